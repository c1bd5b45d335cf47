#include "play/save_tool.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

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

namespace tide::play {

namespace {

using engine::TerminalText;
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
      return text ? engine::JsonTerminalText(Json(*text).dump(-1, ' ', false, Json::error_handler_t::replace)) : "(absent)";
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

// The names of the objects with a constant ID in a scene of the content, by ID.
std::map<long long, std::string> ObjectNames(const PlayableGame& game, const std::string& sceneName) {
  std::map<long long, std::string> names;
  engine::World world{engine::WorldOptions{.consoleLog = false}};
  world.log().enabled(false);
  InstallGame(game, world);
  if (!world.sceneRegistry().Find(sceneName)) return names;
  engine::Scene* scene = world.OpenScene(sceneName);
  if (!scene) return names;
  for (auto* id : world.FindAllComponents<framework::ConstantId>(true))
    names.emplace(id->constantID, id->sceneObject().name());
  return names;
}

// The verdict, told: 0 when it reads (saying so only when `sayItReads`), 1 with the fault.
int Verdict(const std::string& text, const std::string& name, bool sayItReads, std::FILE* out, std::FILE* err) {
  if (std::string fault = framework::SaveSystem::CheckSavedGame(text); !fault.empty()) {
    fmt::print(err, "{}: {}\n", TerminalText(name), TerminalText(fault));
    return 1;
  }
  if (sayItReads) fmt::print(out, "{}: the saved game reads\n", TerminalText(name));
  return 0;
}

// The saved game as the load takes it (the verdict was given first).
void Show(const std::string& text, const std::string& name, const PlayableGame* game, std::FILE* out) {
  framework::SaveSystem::Contents saved;
  framework::SaveSystem::CheckSavedGame(text, &saved);
  fmt::print(out, "Saved game {}\n", TerminalText(name));
  fmt::print(out, "Active scene: {}\n", TerminalText(saved.activeScene));
  for (const std::string& beside : saved.subScenes)
    fmt::print(out, "Open beside it: {}\n", TerminalText(beside));
  for (const auto& scene : saved.scenes) {
    fmt::print(out, "\nScene \"{}\"\n", TerminalText(scene.name));
    std::map<long long, std::string> names;
    if (game) names = ObjectNames(*game, scene.name);
    if (scene.records.empty()) fmt::print(out, "  no records\n");
    for (const auto& [id, data] : scene.records) {
      // The load passes over what it does not know without reading it all; a record whose
      // other parts are no JSON is told apart by nothing here.
      const Json fields = Json::parse(data, nullptr, false);
      const RecordKind* kind = fields.is_object() ? KindOf(fields) : nullptr;
      auto known = names.find(id);
      const std::string object =
          known != names.end() ? fmt::format(" \"{}\"", TerminalText(known->second)) : std::string();
      if (!kind) {
        // A record that no component's own field tells apart: its object starts as a new
        // record leaves it, every field zero.
        fmt::print(out, "  a record of object {}{} with no field of one component's own\n", id, object);
        continue;
      }
      fmt::print(out, "  {} of object {}{}\n", kind->component, id, object);
      std::vector<std::pair<std::string, std::string>> decoded;
      kind->decode(data, decoded, nullptr);
      for (const auto& [field, value] : decoded) fmt::print(out, "    {:<18} {}\n", field, value);
    }
    for (const std::string& local : scene.locals) {
      auto variable = framework::RecordSerialiser::Read<framework::LocalVariableData>(local);
      if (!variable) continue;  // the load's check read every one
      fmt::print(out, "  local variable {}: integer {}, number {}, text {}, vector ({}, {}, {})\n", variable->id,
                 variable->intValue, variable->floatValue,
                 variable->textValue
                     ? engine::JsonTerminalText(Json(*variable->textValue).dump(-1, ' ', false, Json::error_handler_t::replace))
                     : "(absent)",
                 variable->vectorX, variable->vectorY, variable->vectorZ);
    }
  }
}

// Runs `tell`, which writes to `out`, then makes sure all it wrote reached `out`: a write that
// fails (a full disk, /dev/full) is a failure of the command, with its reason.
template <class Tell>
int Told(std::FILE* out, std::FILE* err, Tell tell) {
  int code = 0;
  std::string failure;
  try {
    code = tell();
  } catch (const std::system_error& e) {
    failure = e.code().message();
  }
  if (failure.empty() && (std::fflush(out) != 0 || std::ferror(out))) failure = std::strerror(errno);
  if (failure.empty()) return code;
  fmt::print(err, "tidewater: the output could not be written: {}\n", failure);
  return 1;
}

bool ReadText(const std::string& file, std::string& text, std::FILE* err) {
  // A slot of any size the save system itself would load.
  engine::FileText read = engine::ReadFileChecked(file, framework::SaveSystem::kDefaultMaxSlotBytes);
  if (!read.read) {
    fmt::print(err, "tidewater: {} {}\n", TerminalText(file), read.problem);
    return false;
  }
  text = std::move(read.text);
  return true;
}

}  // namespace

int CheckSavedGameText(const std::string& text, const std::string& name, std::FILE* out, std::FILE* err) {
  return Told(out, err, [&] { return Verdict(text, name, true, out, err); });
}

int ShowSavedGameText(const std::string& text, const std::string& name, const PlayableGame* game, std::FILE* out,
                      std::FILE* err) {
  return Told(out, err, [&] {
    if (const int code = Verdict(text, name, false, out, err)) return code;
    Show(text, name, game, out);
    return 0;
  });
}

int CheckSave(const std::string& file) {
  std::string text;
  if (!ReadText(file, text, stderr)) return 1;
  return CheckSavedGameText(text, file, stdout, stderr);
}

int ShowSave(const std::string& file, const std::string& content) {
  std::string text;
  if (!ReadText(file, text, stderr)) return 1;
  // The content names the objects: its scenes are built, without running, to find them.
  std::optional<PlayableGame> game;
  if (!content.empty()) {
    std::vector<std::string> faults;
    game.emplace();
    if (!ReadGame(content, *game, faults)) {
      for (const auto& fault : faults) fmt::print(stderr, "{}\n", TerminalText(fault));
      return 2;
    }
  }
  return ShowSavedGameText(text, file, game ? &*game : nullptr, stdout, stderr);
}

}  // namespace tide::play
