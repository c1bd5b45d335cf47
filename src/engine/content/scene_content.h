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

// The object tree of a scene document, under its "objects" key: each object
//   {"name": "Quay", "label": "", "layer": 0, "on": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [{"type": "Hotspot", "enabled": true, fields...}, ...],
//    "children": [objects...]}
// with everything but the name optional. References between objects (paths such as
// "Quay/Crate", or constant IDs) are resolved once the whole tree is read.
struct SceneReadOptions {
  const Types& types;
  std::string file;  // as fault lines name it
  std::function<std::shared_ptr<Asset>(std::string_view)> findAsset;
  // Top-level keys of the document that belong to the caller.
  std::vector<std::string> reserved;
  // What the game declares, for the checks of the components' own (none when null).
  const DeclaredContent* declared = nullptr;
};

// Reads the document's tree into objects of its own, outside any world, to find every fault
// (unknown types and fields, wrong kinds, dangling references, a constant ID used twice) without
// building anything.
void CheckSceneObjects(const Json& document, const SceneReadOptions& options, Faults& faults);

// Builds the document's tree into `scene` (inside a scene build, where no component hook has
// run yet). The document should have passed CheckSceneObjects: faults met here are still
// reported, and what they concern is left at its defaults.
void BuildSceneObjects(Scene& scene, const Json& document, const SceneReadOptions& options, Faults& faults);

// Every constant ID of the document's objects, with the path of the object that has it
// ("Quay/Crate"): how a saved game's records are named for a person.
std::map<int, std::string> NumberedObjects(const Json& document, const SceneReadOptions& options);

// The scene's object tree as a document {"objects": [...]}: every component of a registered
// type with its fields that differ from their defaults. What cannot be written (a component of
// an unregistered type, a reference to an object outside the scene, or to one whose path another
// object shares and which has no constant ID) is a fault.
Json WriteSceneObjects(const Scene& scene, const Types& types, Faults& faults, const std::string& file = "scene");

}  // namespace tide::engine
