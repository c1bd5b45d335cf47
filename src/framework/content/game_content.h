#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/types.h"

namespace tide::engine {
class Scene;
class World;
}  // namespace tide::engine

namespace tide::framework {

// One scene of the game's index.
struct SceneEntry {
  std::string name;
  int buildNumber = -1;
  std::string file;  // relative to the content folder: "scenes/harbour.json"

  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("buildNumber", buildNumber);
    v("file", file);
  }
};

// A menu element's labels in one language, slot by slot.
struct MenuLabels {
  int language = 0;
  std::vector<std::string> slots;

  template <class V>
  void Fields(V& v) {
    v("language", language);
    v("slots", slots);
  }
};

struct MenuElementContent {
  std::string title;
  bool isVisible = true;
  bool isClickable = true;
  std::vector<MenuLabels> labels;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("isVisible", isVisible);
    v("isClickable", isClickable);
    v("labels", labels);
  }
};

struct MenuContent {
  std::string title;
  bool isVisible = false;
  std::vector<MenuElementContent> elements;

  template <class V>
  void Fields(V& v) {
    v("title", title);
    v("isVisible", isVisible);
    v("elements", elements);
  }
};

// Where content files come from: a folder, or texts kept in memory (the runner's own slice).
// Files are named as game.json names them, relative to the content's root.
class ContentSource {
 public:
  virtual ~ContentSource() = default;
  // The file's text; false with the reason in `problem` ("is not inside the content folder").
  virtual bool Read(const std::string& file, std::string& text, std::string& problem) const = 0;
};

// A content folder on disk. A file must stay inside it: a name that is absolute or goes up
// ("..") is refused, and so is one that a link leads out of the folder.
class FolderSource : public ContentSource {
 public:
  explicit FolderSource(std::filesystem::path root) : root_(std::move(root)) {}
  bool Read(const std::string& file, std::string& text, std::string& problem) const override;

 private:
  std::filesystem::path root_;
};

class MemorySource : public ContentSource {
 public:
  explicit MemorySource(std::map<std::string, std::string> files) : files_(std::move(files)) {}
  bool Read(const std::string& file, std::string& text, std::string& problem) const override;
  const std::map<std::string, std::string>& files() const { return files_; }

 private:
  std::map<std::string, std::string> files_;
};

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
  };

  void BuildScene(engine::Scene& scene, const SceneDocument& document,
                  const std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>>& assets) const;

  std::shared_ptr<const engine::Types> types_;
  engine::Json game_;
  std::string firstScene_;
  std::vector<SceneEntry> scenes_;
  std::vector<SceneDocument> documents_;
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

// A document as content files are written for a person to edit: what fits in 100 columns on one
// line ({"type": "Hotspot", "useList": "ExitDoor"}, [0, -2, 0]), anything longer one item a line
// with two-space indents, and a newline at the end.
std::string ContentText(const engine::Json& document);

}  // namespace tide::framework
