#include "save_tool.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/file_reader.h"
#include "engine/log.h"
#include "engine/scene_registry.h"
#include "engine/terminal_text.h"
#include "engine/world.h"
#include "framework/save/moveable_data.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"
#include "framework/save/save_system.h"
#include "framework/scenes/constant_id.h"
#include "play/game_source.h"

namespace tidewater {

using tide::play::Game;
using tide::play::InstallGame;
using tide::play::ReadGame;

namespace {

namespace framework = tide::framework;
using Json = nlohmann::json;
using Field = framework::RecordSerialiser::Field;

// A kind of record a save-data component writes, told apart by a field only it has.
struct RecordKind {
  std::string_view component;
  std::string_view marker;
  // Decodes the text and lists its fields; false when it does not read.
  bool (*decode)(std::string_view text, std::vector<std::pair<std::string, std::string>>& fields, std::string* why);
};

std::string FieldText(const Field& field) {
  switch (field.kind) {
    case Field::Kind::Int: return std::to_string(*static_cast<int*>(field.value));
    case Field::Kind::Bool: return *static_cast<bool*>(field.value) ? "true" : "false";
    case Field::Kind::Float: return fmt::format("{}", *static_cast<float*>(field.value));
    case Field::Kind::Text: {
      const auto& text = *static_cast<std::optional<std::string>*>(field.value);
      return text ? tide::engine::TerminalText(Json(*text).dump(-1, ' ', false, Json::error_handler_t::replace))
                  : "(absent)";
    }
  }
  return {};
}

template <class R>
bool Decode(std::string_view text, std::vector<std::pair<std::string, std::string>>& fields, std::string* why) {
  R record;
  if (!framework::RecordSerialiser::Read(text, record, why)) return false;
  // The table is kept by name: a range over the view of a temporary would outlive the table.
  auto table = framework::RecordSerialiser::TableOf(record);
  for (const Field& field : table.view()) fields.emplace_back(std::string(field.name), FieldText(field));
  return true;
}

constexpr RecordKind kKinds[] = {
    {"RememberMoveable", "trackValue", Decode<framework::MoveableData>},
    {"RememberVisibility", "fadeTime", Decode<framework::VisibilityData>},
    {"RememberContainer", "_counts", Decode<framework::ContainerData>},
    {"RememberNavMesh2D", "_linkedIDs", Decode<framework::NavMesh2DData>},
};

const RecordKind* KindOf(const Json& data) {
  for (const auto& kind : kKinds)
    if (data.contains(kind.marker)) return &kind;
  return nullptr;
}

bool ReadText(const std::string& file, std::string& text) {
  // A slot of any size the save system itself would load.
  tide::engine::FileText read = tide::engine::ReadFileChecked(file, tide::framework::SaveSystem::kDefaultMaxSlotBytes);
  if (!read.read) {
    fmt::print(stderr, "tidewater: {} {}\n", tide::engine::TerminalText(file), read.problem);
    return false;
  }
  text = std::move(read.text);
  return true;
}

// The first fault of a saved game, as the game's own load names it; empty when it has none.
std::string FirstFault(const std::string& text) { return framework::SaveSystem::CheckSavedGame(text); }

// The names of the objects with a constant ID in a scene of the content, by ID.
std::map<long long, std::string> ObjectNames(const Game& game, const std::string& sceneName) {
  std::map<long long, std::string> names;
  tide::engine::World world{tide::engine::WorldOptions{.consoleLog = false}};
  world.log().enabled(false);
  InstallGame(game, world);
  if (!world.sceneRegistry().Find(sceneName)) return names;
  tide::engine::Scene* scene = world.OpenScene(sceneName);
  if (!scene) return names;
  for (auto* id : world.FindAllComponents<framework::ConstantId>(true))
    names.emplace(id->constantID, id->sceneObject().name());
  return names;
}

}  // namespace

int CheckSave(const std::string& file) {
  std::string text;
  if (!ReadText(file, text)) return 1;
  if (std::string fault = FirstFault(text); !fault.empty()) {
    fmt::print(stderr, "{}: {}\n", tide::engine::TerminalText(file), tide::engine::TerminalText(fault));
    return 1;
  }
  fmt::print("{}: the saved game reads\n", tide::engine::TerminalText(file));
  return 0;
}

int ShowSave(const std::string& file, const std::string& content) {
  std::string text;
  if (!ReadText(file, text)) return 1;
  if (std::string fault = FirstFault(text); !fault.empty()) {
    fmt::print(stderr, "{}: {}\n", tide::engine::TerminalText(file), tide::engine::TerminalText(fault));
    return 1;
  }
  // The content names the objects: its scenes are built, without running, to find them.
  std::optional<Game> game;
  if (!content.empty()) {
    std::vector<std::string> faults;
    game.emplace();
    if (!ReadGame(content, *game, faults)) {
      for (const auto& fault : faults) fmt::print(stderr, "{}\n", fault);
      return 2;
    }
  }
  // The load's verdict was given above: what follows reads a text it accepts.
  const Json saved = Json::parse(text);
  using tide::engine::TerminalText;
  fmt::print("Saved game {}\n", TerminalText(file));
  fmt::print("Active scene: {}\n", TerminalText(saved["activeScene"].get<std::string>()));
  for (const Json& scene : saved["scenes"]) {
    const std::string name = scene["name"].get<std::string>();
    fmt::print("\nScene \"{}\"\n", TerminalText(name));
    std::map<long long, std::string> names;
    if (game) names = ObjectNames(*game, name);
    const Json records = scene.value("records", Json::array());
    if (records.empty()) fmt::print("  no records\n");
    for (const Json& record : records) {
      const long long id = record["id"].get<long long>();
      const std::string data = record["data"].get<std::string>();
      const RecordKind* kind = KindOf(Json::parse(data));
      auto known = names.find(id);
      const std::string object =
          known != names.end() ? fmt::format(" \"{}\"", TerminalText(known->second)) : std::string();
      if (!kind) {
        // A record that no component's own field tells apart: its object starts as a new
        // record leaves it, every field zero.
        fmt::print("  a record of object {}{} with no field of one component's own\n", id, object);
        continue;
      }
      fmt::print("  {} of object {}{}\n", kind->component, id, object);
      std::vector<std::pair<std::string, std::string>> fields;
      kind->decode(data, fields, nullptr);
      for (const auto& [field, value] : fields) fmt::print("    {:<18} {}\n", field, value);
    }
    const Json locals = scene.value("locals", Json::array());
    for (const Json& local : locals) {
      auto variable = framework::RecordSerialiser::Read<framework::LocalVariableData>(local.get<std::string>());
      fmt::print("  local variable {}: integer {}, number {}, text {}, vector ({}, {}, {})\n", variable->id,
                 variable->intValue, variable->floatValue,
                 variable->textValue
                     ? TerminalText(Json(*variable->textValue).dump(-1, ' ', false, Json::error_handler_t::replace))
                     : "(absent)",
                 variable->vectorX,
                 variable->vectorY, variable->vectorZ);
    }
  }
  return 0;
}

}  // namespace tidewater
