/*
 * Checks a saved game, and prints it for a person. Both commands load the file with ReadText and
 * pass the text to FirstFault, which stops at the first thing wrong. ShowSave then reads the same
 * text again with no tests of its own, relying on what FirstFault has established, so a check
 * dropped there can break the printing. A record is JSON text inside a JSON string: a marker field
 * tells which component wrote it, and so which type it is decoded into.
 */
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
#include "engine/world.h"
#include "framework/save/moveable_data.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"
#include "framework/save/save_system.h"
#include "framework/scenes/constant_id.h"
#include "play/game_source.h"

namespace tidewater {

using tide::play::PlayableGame;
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

// `field.value` points into the record the table was made from, so that record must still be
// alive, and the casts hold only while `kind` matches the member's type.
std::string FieldText(const Field& field) {
  switch (field.kind) {
    case Field::Kind::Int: return std::to_string(*static_cast<int*>(field.value));
    case Field::Kind::Bool: return *static_cast<bool*>(field.value) ? "true" : "false";
    case Field::Kind::Float: return fmt::format("{}", *static_cast<float*>(field.value));
    case Field::Kind::Text: {
      const auto& text = *static_cast<std::optional<std::string>*>(field.value);
      // dump() quotes and escapes the text, so a line break stays on one printed line and an empty
      // text shows as "", distinct from an absent one.
      return text ? Json(*text).dump() : "(absent)";
    }
  }
  return {};
}

// One function per record type, so that kKinds can hold plain function pointers. The fields are
// copied out as text because the record ends with the call.
template <class R>
bool Decode(std::string_view text, std::vector<std::pair<std::string, std::string>>& fields, std::string* why) {
  R record;
  if (!framework::RecordSerialiser::Read(text, record, why)) return false;
  // The table is kept by name: a range over the view of a temporary would outlive the table.
  auto table = framework::RecordSerialiser::TableOf(record);
  for (const Field& field : table.view()) fields.emplace_back(std::string(field.name), FieldText(field));
  return true;
}

// The kinds of the field names of R, for naming the field that is wrong.
template <class R>
std::map<std::string, Field::Kind, std::less<>> Kinds() {
  R record;
  std::map<std::string, Field::Kind, std::less<>> kinds;
  auto table = framework::RecordSerialiser::TableOf(record);
  for (const Field& field : table.view()) kinds.emplace(std::string(field.name), field.kind);
  return kinds;
}

// KindOf takes the first row whose marker is present, so a marker must be a field that records of
// the other rows lack. A new row also needs a branch in KindsOf.
constexpr RecordKind kKinds[] = {
    {"RememberMoveable", "trackValue", Decode<framework::MoveableData>},
    {"RememberVisibility", "fadeTime", Decode<framework::VisibilityData>},
    {"RememberContainer", "_counts", Decode<framework::ContainerData>},
    {"RememberNavMesh2D", "_linkedIDs", Decode<framework::NavMesh2DData>},
};

// The last return is for RememberNavMesh2D. A component without a branch would fall to it too, and
// its fields would be checked against the wrong type.
std::map<std::string, Field::Kind, std::less<>> KindsOf(std::string_view component) {
  if (component == "RememberMoveable") return Kinds<framework::MoveableData>();
  if (component == "RememberVisibility") return Kinds<framework::VisibilityData>();
  if (component == "RememberContainer") return Kinds<framework::ContainerData>();
  return Kinds<framework::NavMesh2DData>();
}

// Looks at the names of the fields, not their values: {"fadeTime": 0.5} gives the
// RememberVisibility row. Null when no marker is present.
const RecordKind* KindOf(const Json& data) {
  for (const auto& kind : kKinds)
    if (data.contains(kind.marker)) return &kind;
  return nullptr;
}

// An integer passes for a Float, but 3.0 is refused for an Int, and null matches none of the
// kinds, not even Text.
bool Matches(const Json& value, Field::Kind kind) {
  switch (kind) {
    case Field::Kind::Int: return value.is_number_integer();
    case Field::Kind::Bool: return value.is_boolean();
    case Field::Kind::Float: return value.is_number();
    case Field::Kind::Text: return value.is_string();
  }
  return false;
}

std::string_view KindName(Field::Kind kind) {
  switch (kind) {
    case Field::Kind::Int: return "an integer";
    case Field::Kind::Bool: return "true or false";
    case Field::Kind::Float: return "a number";
    case Field::Kind::Text: return "a text";
  }
  return "";
}

// Prints the problem itself, so a caller has only to return its exit code. `text` is left as it
// was on failure.
bool ReadText(const std::string& file, std::string& text) {
  // A slot of any size the save system itself would load.
  tide::engine::FileText read = tide::engine::ReadFileChecked(file, tide::framework::SaveSystem::kDefaultMaxSlotBytes);
  if (!read.read) {
    fmt::print(stderr, "tidewater: {} {}\n", file, read.problem);
    return false;
  }
  text = std::move(read.text);
  return true;
}

// The first fault of a saved game, as "where: what"; empty when it has none.
std::string FirstFault(const std::string& text) {
  // With exceptions off, bad JSON gives a discarded value instead of a throw.
  Json game = Json::parse(text, nullptr, false);
  if (game.is_discarded()) return "the file is not JSON";
  if (!game.is_object()) return "the saved game is not a JSON object";
  // `contains` comes first because [] on this non-const object would add a missing member as null.
  if (!game.contains("activeScene") || !game["activeScene"].is_string()) return "activeScene: expected a text";
  if (!game.contains("scenes") || !game["scenes"].is_array()) return "scenes: expected a list";
  for (size_t s = 0; s < game["scenes"].size(); ++s) {
    const Json& scene = game["scenes"][s];
    // The place is told by index until the name is known to be a text, then by name. A record's
    // place gains its constant ID in the same way.
    std::string where = fmt::format("scene {}", s);
    if (!scene.is_object()) return where + ": expected an object";
    if (!scene.contains("name") || !scene["name"].is_string()) return where + ": name: expected a text";
    where = fmt::format("scene \"{}\"", scene["name"].get<std::string>());
    // A scene without "records" or without "locals" has no fault; ShowSave takes a missing list as
    // empty.
    if (scene.contains("records")) {
      if (!scene["records"].is_array()) return where + ": records: expected a list";
      for (size_t r = 0; r < scene["records"].size(); ++r) {
        const Json& record = scene["records"][r];
        std::string at = fmt::format("{}, record {}", where, r);
        if (!record.is_object()) return at + ": expected an object";
        if (!record.contains("id") || !record["id"].is_number_integer()) return at + ": id: expected an integer";
        at = fmt::format("{}, record {} (constant ID {})", where, r, record["id"].get<long long>());
        if (!record.contains("data") || !record["data"].is_string()) return at + ": data: expected a text";
        Json data = Json::parse(record["data"].get<std::string>(), nullptr, false);
        if (data.is_discarded() || !data.is_object()) return at + ": data: the record text is not a JSON object";
        const RecordKind* kind = KindOf(data);
        if (!kind) return at + ": no save-data component writes a record with these fields";
        // Fields are compared before the record is decoded so that the message can name the wrong
        // one: a Bool field holding 1 gives "expected true or false, got 1".
        const auto kinds = KindsOf(kind->component);
        for (const auto& [name, value] : data.items()) {
          auto known = kinds.find(name);
          if (known == kinds.end()) continue;  // the reader skips names it does not know, as the game does
          if (!Matches(value, known->second))
            return fmt::format("{} ({}): {}: expected {}, got {}", at, kind->component, name, KindName(known->second),
                               value.dump());
        }
        // The decoded fields are thrown away here; what counts is whether the reader accepts the
        // record.
        std::vector<std::pair<std::string, std::string>> fields;
        std::string why;
        if (!kind->decode(record["data"].get<std::string>(), fields, &why))
          return fmt::format("{} ({}): {}", at, kind->component, why.empty() ? "the record does not read" : why);
      }
    }
    if (scene.contains("locals")) {
      if (!scene["locals"].is_array()) return where + ": locals: expected a list";
      for (size_t l = 0; l < scene["locals"].size(); ++l) {
        const Json& local = scene["locals"][l];
        if (!local.is_string()) return fmt::format("{}, local variable {}: expected a text", where, l);
        framework::LocalVariableData variable;
        std::string why;
        if (!framework::RecordSerialiser::Read(local.get<std::string>(), variable, &why))
          return fmt::format("{}, local variable {}: {}", where, l, why.empty() ? "the record does not read" : why);
      }
    }
  }
  return {};
}

// The names of the objects with a constant ID in a scene of the content, by ID.
std::map<long long, std::string> ObjectNames(const PlayableGame& game, const std::string& sceneName) {
  // The scene is built in a World made for this call, and the names are copied out before it is
  // destroyed. A scene the content lacks gives an empty map, and ShowSave then prints IDs alone.
  std::map<long long, std::string> names;
  tide::engine::World world{tide::engine::WorldOptions{.consoleLog = false}};
  // Switched off before the game is installed, so that lines logged while the scene is built do
  // not mix with the printed save.
  world.log().enabled(false);
  InstallGame(game, world);
  if (!world.sceneRegistry().Find(sceneName)) return names;
  tide::engine::Scene* scene = world.OpenScene(sceneName);
  if (!scene) return names;
  // When two objects share an ID, emplace keeps the first name.
  for (auto* id : world.FindAllComponents<framework::ConstantId>(true))
    names.emplace(id->constantID, id->sceneObject().name());
  return names;
}

}  // namespace

int CheckSave(const std::string& file) {
  std::string text;
  if (!ReadText(file, text)) return 1;
  if (std::string fault = FirstFault(text); !fault.empty()) {
    fmt::print(stderr, "{}: {}\n", file, fault);
    return 1;
  }
  fmt::print("{}: the saved game reads\n", file);
  return 0;
}

// Standard output gets nothing until the saved game and the content have both been read, so a
// failure there leaves no half-printed game. Faults of the saved game return 1, those of the
// content 2.
int ShowSave(const std::string& file, const std::string& content) {
  std::string text;
  if (!ReadText(file, text)) return 1;
  if (std::string fault = FirstFault(text); !fault.empty()) {
    fmt::print(stderr, "{}: {}\n", file, fault);
    return 1;
  }
  // The content names the objects: its scenes are built, without running, to find them.
  std::optional<PlayableGame> game;
  if (!content.empty()) {
    std::vector<std::string> faults;
    game.emplace();
    if (!ReadGame(content, *game, faults)) {
      for (const auto& fault : faults) fmt::print(stderr, "{}\n", fault);
      return 2;
    }
  }
  // This form of parse throws on bad JSON, but FirstFault has already parsed the same text.
  const Json saved = Json::parse(text);
  fmt::print("Saved game {}\n", file);
  fmt::print("Active scene: {}\n", saved["activeScene"].get<std::string>());
  for (const Json& scene : saved["scenes"]) {
    const std::string name = scene["name"].get<std::string>();
    fmt::print("\nScene \"{}\"\n", name);
    std::map<long long, std::string> names;
    if (game) names = ObjectNames(*game, name);
    const Json records = scene.value("records", Json::array());
    if (records.empty()) fmt::print("  no records\n");
    for (const Json& record : records) {
      const long long id = record["id"].get<long long>();
      const std::string data = record["data"].get<std::string>();
      // `kind` needs no null test below, because FirstFault refuses a record without a marker.
      const RecordKind* kind = KindOf(Json::parse(data));
      auto known = names.find(id);
      fmt::print("  {} of object {}{}\n", kind->component, id,
                 known != names.end() ? fmt::format(" \"{}\"", known->second) : std::string());
      std::vector<std::pair<std::string, std::string>> fields;
      kind->decode(data, fields, nullptr);
      for (const auto& [field, value] : fields) fmt::print("    {:<18} {}\n", field, value);
    }
    const Json locals = scene.value("locals", Json::array());
    for (const Json& local : locals) {
      // Dereferenced without a test, since FirstFault has already read the same text into the same
      // type.
      auto variable = framework::RecordSerialiser::Read<framework::LocalVariableData>(local.get<std::string>());
      fmt::print("  local variable {}: integer {}, number {}, text {}, vector ({}, {}, {})\n", variable->id,
                 variable->intValue, variable->floatValue,
                 variable->textValue ? Json(*variable->textValue).dump() : "(absent)", variable->vectorX,
                 variable->vectorY, variable->vectorZ);
    }
  }
  return 0;
}

}  // namespace tidewater
