#include "framework/save/save_system.h"

#include <simdjson.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/durable_file.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list_runner.h"
#include "framework/debug_log.h"
#include "framework/motion/transition_owner.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/scene_store.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

std::filesystem::path SaveSystem::SlotFile(int slot) const {
  return saveFolder / ("save_" + std::to_string(slot) + ".json");
}

void SaveSystem::StopAllMoving() {
  for (TransitionOwner* owner : world().FindAllComponents<TransitionOwner>(true)) owner->StopMoving();
}

void SaveSystem::StopEverything() {
  PersistentServices::Get(world()).runner().StopAll();
  StopAllMoving();
}

std::string SaveSystem::WriteSavedGame() {
  SceneStore& store = PersistentServices::Get(world()).sceneStore();
  for (const auto& scene : world().scenes()) store.SaveScene(*scene);

  std::string text = "{\"activeScene\":";
  RecordSerialiser::WriteString(world().activeScene() ? world().activeScene()->name() : "", text);
  text += ",\"scenes\":[";
  bool firstScene = true;
  for (const auto& [name, records] : store.scenes()) {
    if (!firstScene) text += ',';
    firstScene = false;
    text += "{\"name\":";
    RecordSerialiser::WriteString(name, text);
    text += ",\"records\":[";
    for (size_t i = 0; i < records.size(); ++i) {
      if (i) text += ',';
      text += "{\"id\":" + std::to_string(records[i].id) + ",\"data\":";
      RecordSerialiser::WriteString(records[i].data, text);
      text += '}';
    }
    text += "],\"locals\":[";
    if (const auto* locals = store.FindLocals(name)) {
      for (size_t i = 0; i < locals->size(); ++i) {
        if (i) text += ',';
        RecordSerialiser::WriteString((*locals)[i], text);
      }
    }
    text += "]}";
  }
  text += "]}";
  return text;
}

bool SaveSystem::SaveGame(int slot) {
  if (saveFolder.empty()) return false;
  const std::string text = WriteSavedGame();
  const std::filesystem::path file = SlotFile(slot);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  const engine::DurableWrite result = engine::WriteFileDurably(file, text, 0600);
  if (!result.written) {
    DebugLog::Error(world(), "Cannot save the game to slot " + std::to_string(slot) + ": " +
                                 std::string(result.failure) + " (" + std::strerror(result.error) + ")");
    return false;
  }
  if (!result.folderSynced)
    DebugLog::Warning(world(), "The game saved to slot " + std::to_string(slot) +
                                   " may not survive a power cut: its folder could not be synced");
  return true;
}

namespace {

struct SavedScene {
  std::string name;
  std::vector<SceneStore::Record> records;
  std::vector<std::string> locals;
};

struct SavedGame {
  std::string activeScene;
  std::vector<SavedScene> scenes;
};

// Each reader is all or nothing: false leaves its target partly filled, and the caller drops it.

// {"id": <int>, "data": <text>}, both present.
bool ReadRecord(simdjson::ondemand::value value, SceneStore::Record& kept) {
  simdjson::ondemand::object record;
  if (value.get_object().get(record)) return false;
  bool hasId = false, hasData = false;
  for (auto part : record) {
    std::string_view key;
    if (part.unescaped_key().get(key)) return false;
    if (key == "id") {
      int64_t id = 0;
      if (part.value().get_int64().get(id)) return false;
      if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) return false;
      kept.id = static_cast<int>(id);
      hasId = true;
    } else if (key == "data") {
      std::string_view data;
      if (part.value().get_string().get(data)) return false;
      kept.data = data;
      hasData = true;
    }
  }
  return hasId && hasData;
}

// A list of objects, each read by `read` into a new element of `out`.
template <class T, class Read>
bool ReadObjects(simdjson::simdjson_result<simdjson::ondemand::value> value, std::vector<T>& out, Read read) {
  simdjson::ondemand::array list;
  if (value.get_array().get(list)) return false;
  for (auto item : list) {
    simdjson::ondemand::value element;
    if (item.get(element)) return false;
    T kept;
    if (!read(element, kept)) return false;
    out.push_back(std::move(kept));
  }
  return true;
}

// {"name": <text>, "records": [<record>...], "locals": [<text>...]}
bool ReadScene(simdjson::ondemand::value value, SavedScene& scene) {
  simdjson::ondemand::object sceneObject;
  if (value.get_object().get(sceneObject)) return false;
  for (auto field : sceneObject) {
    std::string_view key;
    if (field.unescaped_key().get(key)) return false;
    if (key == "name") {
      std::string_view name;
      if (field.value().get_string().get(name)) return false;
      scene.name = name;
    } else if (key == "records") {
      if (!ReadObjects(field.value(), scene.records, ReadRecord)) return false;
    } else if (key == "locals") {
      simdjson::ondemand::array locals;
      if (field.value().get_array().get(locals)) return false;
      for (auto l : locals) {
        std::string_view local;
        if (l.get_string().get(local)) return false;
        scene.locals.emplace_back(local);
      }
    }
  }
  return true;
}

// {"activeScene": <text>, "scenes": [<scene>...]}, and nothing after it.
bool ReadSavedGame(const std::string& text, SavedGame& game) {
  simdjson::ondemand::parser parser;
  simdjson::padded_string padded(text);
  simdjson::ondemand::document doc;
  if (parser.iterate(padded).get(doc)) return false;
  simdjson::ondemand::object root;
  if (doc.get_object().get(root)) return false;
  for (auto entry : root) {
    std::string_view key;
    if (entry.unescaped_key().get(key)) return false;
    if (key == "activeScene") {
      std::string_view name;
      if (entry.value().get_string().get(name)) return false;
      game.activeScene = name;
    } else if (key == "scenes") {
      if (!ReadObjects(entry.value(), game.scenes, ReadScene)) return false;
    }
  }
  const char* location = nullptr;
  return doc.current_location().get(location) == simdjson::OUT_OF_BOUNDS;
}

}  // namespace

bool SaveSystem::LoadGame(int slot) {
  requestedLoads.push_back(slot);
  if (saveFolder.empty()) return false;
  const std::filesystem::path file = SlotFile(slot);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    DebugLog::Warning(world(), "There is no saved game in slot " + std::to_string(slot) + ".");
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ReadSavedGame(text, slot);
}

bool SaveSystem::ReadSavedGame(const std::string& text, int slot) {
  // Read everything first, so that a damaged file changes nothing.
  SavedGame game;
  if (!tide::framework::ReadSavedGame(text, game)) {
    DebugLog::Warning(world(), "The saved game in slot " + std::to_string(slot) + " cannot be read.");
    return false;
  }

  StopEverything();
  SceneStore& store = PersistentServices::Get(world()).sceneStore();
  store.Clear();
  for (auto& scene : game.scenes) store.Put(std::move(scene.name), std::move(scene.records), std::move(scene.locals));

  // A scene opened here restores its records as it loads, through the scene changer.
  engine::Scene* active = world().activeScene();
  engine::Scene* opened = nullptr;
  if (!game.activeScene.empty() && (!active || active->name() != game.activeScene)) {
    if (world().sceneRegistry().Find(game.activeScene)) opened = world().OpenScene(game.activeScene);
  }
  for (const auto& scene : world().scenes())
    if (scene.get() != opened) store.RestoreScene(*scene);
  return true;
}

}  // namespace tide::framework
