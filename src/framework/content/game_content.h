#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/scene_content.h"
#include "engine/content/types.h"
#include "framework/content/content_source.h"
#include "framework/content/game_index.h"

namespace tide::engine {
class Scene;
class World;
}  // namespace tide::engine

namespace tide::framework {

// What a scene document's "setup" makes for it before its own objects.
enum class SceneSetup {
  None,
  // The framework's set-up: "GameEngine" with the ten per-scene services, "MainCamera" (the
  // label, a camera and the framework's main camera) and "Player".
  Adventure,
};

// The objects SceneSetup::Adventure makes, as a scene document would write them.
const engine::Json& AdventureSetupObjects();

// A game's content, read and checked whole: game.json (the scene index, the first scene, global
// variables, inventory items, menus, settings and the asset index) and one document per scene.
// Nothing reaches a world until Install, and only content without faults is ever installed.
class GameContent : public std::enable_shared_from_this<GameContent> {
 public:
  static constexpr const char* kGameFile = "game.json";

  // The content, or nullptr with every fault (up to 50) in `faults`, one line each.
  static std::shared_ptr<const GameContent> Read(const ContentSource& source,
                                                 std::shared_ptr<const engine::Types> types,
                                                 std::vector<std::string>& faults);

  // Registers every scene with the world's scene registry (a builder per scene, from its checked
  // document), sets the global variables, the inventory items, the menus and the settings, and
  // adds the assets to the world's resources. Each world gets objects of its own.
  void Install(engine::World& world) const;
  // Registers this content's builder of one scene with a world that has the game installed
  // (from content whose game.json was the same), its assets found among the world's: how a
  // changed scene file reaches a running game. False when the scene is not in this content.
  bool RegisterScene(engine::World& world, std::string_view name) const;
  // Gives the world's pictures drawn from `file` (content whose game.json was the same) this
  // content's pixels of it, in place, so that whatever shows them shows the new ones. The names
  // of the pictures changed; none when the file is no picture's.
  std::vector<std::string> RefreshPictures(engine::World& world, std::string_view file) const;

  const std::string& firstScene() const { return firstScene_; }
  const std::vector<SceneEntry>& scenes() const { return scenes_; }
  // A scene of the index by name: how names that arrive while the game runs are looked up.
  const SceneEntry* FindScene(std::string_view name) const;
  const engine::Types& types() const { return *types_; }
  // The constant IDs of a scene's objects, each with its object's path; empty for a scene not
  // in the index.
  std::map<int, std::string> ConstantIds(std::string_view sceneName) const;
  // Whether some scene of the content has an object at `path` ("Quay/Crate", names from the
  // scene's root): what a timeline may name before anything runs.
  bool HasObject(std::string_view path) const;

 private:
  struct SceneDocument {
    SceneEntry entry;
    engine::Json document;
    SceneSetup setup = SceneSetup::None;
    bool readOver = false;  // it has the set-up or an object made from a template
  };

  void BuildScene(engine::Scene& scene, const SceneDocument& document,
                  const std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>>& assets) const;
  // How a scene document of this content is read: its set-up and the game's templates.
  engine::SceneReadOptions ReadOptions(const SceneDocument& document) const;

  std::shared_ptr<const engine::Types> types_;
  engine::Json game_;
  std::string firstScene_;
  std::vector<SceneEntry> scenes_;
  std::vector<SceneDocument> documents_;
  // The template assets of game.json, by name (their entries in game_).
  std::map<std::string, engine::BaseObject, std::less<>> templates_;
  // The names of game.json's other assets, with their types: what a template name may miss.
  std::map<std::string, std::string, std::less<>> otherAssets_;
  // The bytes of the assets' files (pictures, sounds), by asset name, read and checked with
  // the rest and decoded into each world's own assets.
  std::map<std::string, std::string, std::less<>> assetFiles_;
};

// The keys of game.json but its asset index ("assets", a list of assets by name and type), and
// the keys of a scene document but its objects ("objects"), as the type table describes fields.
std::vector<engine::FieldInfo> GameFileFields(const engine::Types& types);
std::vector<engine::FieldInfo> SceneFileFields(const engine::Types& types);

// `content check DIR`: every fault of the content folder, one line each; none when it is sound.
std::vector<std::string> CheckContent(const std::filesystem::path& folder, std::shared_ptr<const engine::Types> types);

// A scene as a scene document, {"localVariables": [...], "objects": [...]}; what cannot be
// written goes to `faults`.
engine::Json WriteSceneDocument(const engine::Scene& scene, const engine::Types& types,
                                std::vector<std::string>& faults, const std::string& file = "scene");

}  // namespace tide::framework
