#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_json.h"
#include "engine/content/types.h"

namespace tide::engine {

class Scene;
class SceneObject;

// The object tree of a scene document, under its "objects" key: each object
//   {"name": "Quay", "label": "", "layer": 0, "on": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Hotspot", "enabled": true, fields...}, ...],
//    "children": [objects...]}
// with everything but the name optional. References between objects (paths such as
// "Quay/Crate", or constant IDs) are resolved once the whole tree is read.
// An object another is read over: a template's object, or one a scene's set-up makes. `object`
// holds the object keys (label, layer, on, position, rotation, scale, components, children; its
// other keys are the holder's own); faults in it name `file` and `pointer`.
struct BaseObject {
  const Json* object = nullptr;
  std::string file;
  std::string pointer;
  // Whether its faults are told where it is read (a template's, when it is checked on its own);
  // otherwise they would repeat at every object read over it.
  bool reportFaults = false;
};

// How an object is read over a base (a template it names, or a made object of its name): its
// own keys win over the base's; each of its components merges into the base's component of the
// same type (the first of that type with the first, the second with the second; the fields it
// gives win, the others keep the base's), or is added after the base's when the base has no
// such one; each child merges the same way into the base's child of its name, or is added after
// the base's children. References written in a base are relative to the object read over it:
// "." is that object, "Glass" its child, "Glass/Rim" the child's child.
struct SceneReadOptions {
  const Types& types;
  std::string file;  // as fault lines name it
  std::function<std::shared_ptr<Asset>(std::string_view)> findAsset;
  // Top-level keys of the document that belong to the caller.
  std::vector<std::string> reserved;
  // What the game declares, for the checks of the components' own (none when null).
  const DeclaredContent* declared = nullptr;
  // Templates by name, for objects {"template": name, ...}; nullptr for a name that is none,
  // with why in the text ("asset \"Sky\" is a Texture2D, not a Template").
  std::function<const BaseObject*(std::string_view name, std::string& why)> findTemplate;
  // Roots the scene gets before its own: a root of the document of the same name is read over
  // the made one, in its place.
  std::vector<BaseObject> madeRoots;
};

// Reads the document's tree into objects of its own, outside any world, to find every fault
// (unknown types and fields, wrong kinds, dangling references, a constant ID used twice) without
// building anything.
void CheckSceneObjects(const Json& document, const SceneReadOptions& options, Faults& faults);

// Builds the document's tree into `scene` (inside a scene build, where no component hook has
// run yet). The document should have passed CheckSceneObjects: faults met here are still
// reported, and what they concern is left at its defaults.
void BuildSceneObjects(Scene& scene, const Json& document, const SceneReadOptions& options, Faults& faults);

// Whether the document's tree, made objects and templates included, has an object at `path`.
bool HasObjectAt(const Json& document, const SceneReadOptions& options, std::string_view path);

// Fits out `object`, made at run time, as an object {"template": name} of a scene document in its
// scene would be (its name, place and turn stay its own).
void BuildFromTemplate(SceneObject& object, std::string_view templateName, const SceneReadOptions& options,
                       Faults& faults);

// Every constant ID of the document's objects, with the path of the object that has it
// ("Quay/Crate"): how a saved game's records are named for a person.
std::map<int, std::string> NumberedObjects(const Json& document, const SceneReadOptions& options);

// The scene's object tree as a document {"objects": [...]}: every component of a registered
// type with its fields that differ from their defaults. What cannot be written (a component of
// an unregistered type, a reference to an object outside the scene, or to one whose path another
// object shares and which has no constant ID) is a fault.
Json WriteSceneObjects(const Scene& scene, const Types& types, Faults& faults, const std::string& file = "scene");

}  // namespace tide::engine
