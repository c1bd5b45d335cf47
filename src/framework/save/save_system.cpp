#include "framework/save/save_system.h"

#include <simdjson.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <system_error>

#include "engine/durable_file.h"
#include "engine/file_reader.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list_runner.h"
#include "framework/debug_log.h"
#include "framework/menus/player_menus.h"
#include "framework/motion/transition_owner.h"
#include "framework/save/record_serialiser.h"
#include "framework/save/save_records.h"
#include "framework/save/scene_store.h"
#include "framework/services/persistent_services.h"

namespace tide::framework {

std::filesystem::path SaveSystem::SlotFile(int slot) const {
  return saveFolder / ("save_" + std::to_string(slot) + ".json");
}

void SaveSystem::StopAllMoving() {
  // The list is kept between calls (a load stops every moving object of a large scene); taken
  // out while in use, so that a call from inside a stop gets one of its own.
  std::vector<TransitionOwner*> owners = std::move(owners_);
  owners.clear();
  // Room for a large scene's at once the first time, rather than grown a step at a time.
  owners.reserve(1024);
  for (const auto& scene : world().scenes()) scene->FindAllComponents<TransitionOwner>(owners, true);
  world().persistentScene().FindAllComponents<TransitionOwner>(owners, true);
  for (TransitionOwner* owner : owners) owner->StopMoving();
  owners.clear();
  owners_ = std::move(owners);
}

void SaveSystem::StopEverything() {
  PersistentServices::Get(world()).runner().StopAll();
  StopAllMoving();
}

std::string SaveSystem::WriteSavedGame() {
  SceneStore& store = PersistentServices::Get(world()).sceneStore();
  for (const auto& scene : world().scenes()) store.SaveScene(*scene);

  // Room for the whole text at once: each record's text, escaped (about a tenth longer), and
  // its frame.
  std::size_t room = 64;
  for (const auto& [name, records] : store.scenes()) {
    room += name.size() + 48;
    room += records.bytes() + records.bytes() / 8 + 24 * records.size();
    if (const auto* locals = store.FindLocals(name))
      for (const auto& local : *locals) room += local.size() + local.size() / 8 + 4;
  }
  std::string text;
  text.reserve(room);
  text += "{\"activeScene\":";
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
      char id[16];
      text += "{\"id\":";
      text.append(id, std::to_chars(id, id + sizeof id, records[i].id).ptr);
      text += ",\"data\":";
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
  text += ']';
  // The scenes open beside the active one, in the order they opened, so that a load opens them
  // again; left out when there are none, so such a save is as it has always been.
  bool firstSub = true;
  for (const auto& scene : world().scenes()) {
    if (scene.get() == world().activeScene()) continue;
    text += firstSub ? ",\"subScenes\":[" : ",";
    firstSub = false;
    RecordSerialiser::WriteString(scene->name(), text);
  }
  if (!firstSub) text += ']';
  text += '}';
  return text;
}

bool IsSlotFile(std::string_view name, std::string_view ending) {
  constexpr std::string_view kStart = "save_";
  if (name.size() <= kStart.size() + ending.size() || !name.starts_with(kStart) || !name.ends_with(ending))
    return false;
  std::string_view number = name.substr(kStart.size(), name.size() - kStart.size() - ending.size());
  if (number.starts_with('-')) number.remove_prefix(1);
  if (number.empty()) return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

bool IsSlotFileName(std::string_view name) { return IsSlotFile(name, ".json"); }

std::string ErrorText(int error) { return std::generic_category().message(error); }

}  // namespace

bool SaveSystem::SaveGame(int slot) {
  problem_.clear();
  if (saveFolder.empty()) {
    problem_ = "saving to disk is off";
    return false;
  }
  // A system lock step can lock saving (during a cut-scene, say): the slot keeps what it held.
  if (PersistentServices::Get(world()).playerMenus().lockSave) {
    problem_ = "saving is locked";
    DebugLog::Warning(world(), "Cannot save the game to slot " + std::to_string(slot) + ": saving is locked");
    return false;
  }
  const std::filesystem::path file = SlotFile(slot);
  auto fail = [&](std::string why) {
    problem_ = std::move(why);
    DebugLog::Error(world(), "Cannot save the game to slot " + std::to_string(slot) + ": " + problem_);
    return false;
  };
  std::string text;
  try {
    text = WriteSavedGame();
  } catch (const std::exception& e) {
    return fail(std::string("its records could not be written (") + e.what() + ")");
  }
  // The real cause when the folder cannot be made (a read-only or missing home), rather than
  // the missing folder the temporary file then meets.
  std::error_code ec;
  std::filesystem::create_directories(saveFolder, ec);
  if (ec) return fail("could not make the folder " + saveFolder.string() + " (" + ErrorText(ec.value()) + ")");
  // Saves killed half way leave their temporary files; those of slot files go now.
  engine::RemoveStaleTemporaries(saveFolder, IsSlotFileName);
  const engine::DurableWrite result = engine::WriteFileDurably(file, text, 0600);
  if (!result.written) return fail(std::string(result.failure) + " (" + ErrorText(result.error) + ")");
  if (!result.folderSynced)
    DebugLog::Warning(world(), "The game saved to slot " + std::to_string(slot) +
                                   " may not survive a power cut: its folder could not be synced");
  return true;
}

namespace {

struct SavedScene {
  std::string name;
  SceneRecords records;
  std::vector<std::string> locals;
  // Each record's fields as the check read them into a moveable record, in the records' order.
  std::vector<MoveableData> checked;
  // The records the reader could not check as it read them (not as the writer writes them), in
  // order: the full check reads their texts once the whole saved game has read.
  std::vector<std::size_t> unchecked;
};

struct SavedGame {
  std::string activeScene;
  std::vector<SavedScene> scenes;
  std::vector<std::string> subScenes;  // open beside the active one, in the order they opened
};

// Each reader is all or nothing: false leaves its target partly filled, and the caller drops
// it; `why` then says what is wrong, the outermost part first.

bool Wrong(std::string& why, std::string_view what) {
  why.assign(what);
  return false;
}

bool Wrong(std::string& why, simdjson::error_code error) {
  why = std::string("not a saved game (") + simdjson::error_message(error) + ")";
  return false;
}

// Every field name a save record uses, with its kind: a record is checked against them all, so
// that a damaged one is found before anything is restored, in any scene, open or not.
class RecordCheck {
 public:
  RecordCheck() {
    // The container's first, so that the ID lists of every record land in `lists_`.
    Take(lists_);
    Take(moveable_);
    Take(navMesh_);
    Take(visibility_);
  }

  // On success `moveable` holds the record read as a moveable record: the check's table has
  // every field of one, of the same kinds, and is reset to the defaults before each record.
  bool Check(std::string_view text, MoveableData& moveable, std::string& why) {
    Reset();
    if (!RecordSerialiser::ReadFields(text, fields(), &why)) return false;
    return Finish(moveable, why);
  }

  // The same check of a record as it stands in the saved game, `content` being what lies
  // between its string's quotes, when it is as the writer writes it: its text, unescaped, is
  // written to `out` (room for content.size() + RecordSerialiser::kWrittenSlack bytes) and its
  // length returned. npos when the record is anything else or fails the check: Check then
  // reads it in full and says why.
  std::size_t CheckWritten(std::string_view content, char* out, MoveableData& moveable) {
    Reset();
    const std::size_t length = RecordSerialiser::ReadEscapedWrittenFields(content, fields(), out);
    if (length == std::string_view::npos) return length;
    std::string why;
    return Finish(moveable, why) ? length : std::string_view::npos;
  }

 private:
  std::span<RecordSerialiser::Field> fields() { return std::span(fields_.data(), count_); }
  void Reset() {
    lists_ = ContainerData{};
    moveable_ = MoveableData{};
  }
  bool Finish(MoveableData& moveable, std::string& why) {
    moveable = moveable_;
    // The container's record, listed first, took the fields every record opens with.
    moveable.objectID = lists_.objectID;
    moveable.savePrevented = lists_.savePrevented;
    const ContainerData& lists = lists_;
    if (!lists.linkedIDs && !lists.counts && !lists.IDs) return true;
    std::vector<int> linked, counts, ids;
    const struct {
      const std::optional<std::string>& text;
      std::vector<int>& ids;
      std::string_view name;
    } idLists[] = {
        {lists.linkedIDs, linked, "_linkedIDs"}, {lists.counts, counts, "_counts"}, {lists.IDs, ids, "_IDs"}};
    for (const auto& list : idLists)
      if (!ReadIdList(list.text, list.ids))
        return Wrong(why, "field \"" + std::string(list.name) + "\": expected whole numbers joined by \"|\"");
    if (!ids.empty() && (linked.size() != ids.size() || counts.size() != ids.size()))
      return Wrong(why, "its lists of items, counts and slots differ in length");
    return true;
  }

  template <class R>
  void Take(R& record) {
    auto table = RecordSerialiser::TableOf(record);
    for (const auto& field : table.view()) {
      bool known = false;
      for (std::size_t i = 0; i < count_ && !known; ++i) known = fields_[i].name == field.name;
      if (!known) fields_[count_++] = field;
    }
  }

  ContainerData lists_;
  MoveableData moveable_;
  NavMesh2DData navMesh_;
  VisibilityData visibility_;
  static constexpr std::size_t kRoom =
      RecordSerialiser::FieldCount<ContainerData>() + RecordSerialiser::FieldCount<MoveableData>() +
      RecordSerialiser::FieldCount<NavMesh2DData>() + RecordSerialiser::FieldCount<VisibilityData>();
  std::array<RecordSerialiser::Field, kRoom> fields_{};
  std::size_t count_ = 0;
};

constexpr bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// {"id": <int>, "data": <text>}, both present; added to the scene's records when it reads. A
// record's text as the writer writes it is checked as it is read and unescaped straight into
// the scene's records; any other is unescaped by the parser and left to the full check.
bool ReadRecord(simdjson::ondemand::value value, SavedScene& scene, RecordCheck& check, std::string& why) {
  simdjson::ondemand::object record;
  if (value.get_object().get(record)) return Wrong(why, "not an object");
  SceneRecords& out = scene.records;
  bool hasId = false;
  int keptId = 0;
  enum class Data { None, Written, Viewed } data = Data::None;
  std::size_t writtenLength = 0;
  std::string_view viewed;
  MoveableData fields;
  for (auto part : record) {
    simdjson::ondemand::field member;
    if (auto error = std::move(part).get(member)) return Wrong(why, error);
    // Keys as written first; only a key that is neither is unescaped to be compared.
    bool isId = member.key() == "id", isData = !isId && member.key() == "data";
    if (!isId && !isData) {
      std::string_view key;
      if (auto error = member.unescaped_key().get(key)) return Wrong(why, error);
      isId = key == "id";
      isData = key == "data";
    }
    if (isId) {
      int64_t id = 0;
      if (member.value().get_int64().get(id) || id < std::numeric_limits<int>::min() ||
          id > std::numeric_limits<int>::max())
        return Wrong(why, "\"id\" is not a whole number in the 32-bit range");
      keptId = static_cast<int>(id);
      hasId = true;
    } else if (isData) {
      simdjson::ondemand::value text = member.value();
      if (data == Data::Written) out.DropOpened();  // a second "data": the last counts
      data = Data::None;
      std::string_view token = text.raw_json_token();
      while (!token.empty() && IsJsonSpace(token.back())) token.remove_suffix(1);
      if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
        const std::string_view content = token.substr(1, token.size() - 2);
        char* to = out.Open(content.size() + RecordSerialiser::kWrittenSlack);
        writtenLength = check.CheckWritten(content, to, fields);
        simdjson::ondemand::raw_json_string skipped;
        if (writtenLength != std::string_view::npos && !text.get_raw_json_string().get(skipped)) {
          data = Data::Written;
          continue;
        }
        out.DropOpened();
      }
      // Unescaped into the parser's own buffer, which lasts as long as the document.
      if (text.get_string().get(viewed)) return Wrong(why, "\"data\" is not a text");
      data = Data::Viewed;
    }
  }
  if (!hasId) return Wrong(why, "it has no \"id\"");
  if (data == Data::None) return Wrong(why, "it has no \"data\"");
  if (data == Data::Written) {
    out.AddOpened(keptId, writtenLength);
    scene.checked.push_back(fields);
  } else {
    out.Add(keptId, viewed);
    scene.unchecked.push_back(out.size() - 1);
    scene.checked.emplace_back();
  }
  return true;
}

// A list of records, into one text: `room` bytes are set aside for it at once (the whole saved
// game's text, which the unescaped records of one scene never exceed), and what is not used is
// given back after. `end` is the end of the saved game's text.
bool ReadRecords(simdjson::simdjson_result<simdjson::ondemand::value> value, SavedScene& scene, RecordCheck& check,
                 const char* end, std::size_t room, std::string& why) {
  simdjson::ondemand::array list;
  if (value.get_array().get(list)) return Wrong(why, "not a list");
  // Not counted first: a list that breaks part way must be refused at the record it breaks in,
  // and a count that meets the break cannot rewind to read up to it. The lists are sized after
  // the first record instead, as if every record took as much of the text as it did.
  scene.records.reserve(0, room);
  for (auto item : list) {
    simdjson::ondemand::value element;
    if (auto error = item.get(element)) return Wrong(why, error);
    const bool first = scene.records.empty();
    const char* start = first ? element.raw_json_token().data() : nullptr;
    if (!ReadRecord(element, scene, check, why)) {
      why = "record " + std::to_string(scene.records.size() + 1) + ": " + why;
      return false;
    }
    const char* after = nullptr;
    if (first && !element.current_location().get(after) && after > start && after < end) {
      const std::size_t expected = 1 + static_cast<std::size_t>(end - after) / static_cast<std::size_t>(after - start);
      scene.records.reserve(expected, room);
      scene.checked.reserve(expected);
    }
  }
  scene.records.Trim();
  if (scene.checked.capacity() > 2 * scene.checked.size() + 16) scene.checked.shrink_to_fit();
  return true;
}

// An element to read into: one kept from an earlier read when there is one.
template <class T>
T TakeSpare(std::vector<T>* spares) {
  if (!spares || spares->empty()) return T{};
  T kept = std::move(spares->back());
  spares->pop_back();
  return kept;
}

// A list, each item read by `read` into a new element of `out` (or a spare one, emptied);
// `what` names an item in `why`.
template <class T, class Read>
bool ReadList(simdjson::simdjson_result<simdjson::ondemand::value> value, std::vector<T>& out, std::string_view what,
              std::string& why, Read read, std::vector<T>* spares = nullptr) {
  simdjson::ondemand::array list;
  if (value.get_array().get(list)) return Wrong(why, "not a list");
  for (auto item : list) {
    simdjson::ondemand::value element;
    if (auto error = item.get(element)) return Wrong(why, error);
    T kept = TakeSpare(spares);
    if (!read(element, kept, why)) {
      why = std::string(what) + " " + std::to_string(out.size() + 1) + ": " + why;
      return false;
    }
    out.push_back(std::move(kept));
  }
  return true;
}

bool ReadLocal(simdjson::ondemand::value value, std::string& local, std::string& why) {
  std::string_view text;
  if (value.get_string().get(text)) return Wrong(why, "not a text");
  local = text;
  return true;
}

// {"name": <text>, "records": [<record>...], "locals": [<text>...]}
bool ReadScene(simdjson::ondemand::value value, SavedScene& scene, RecordCheck& check, const char* end,
               std::size_t room, std::string& why) {
  simdjson::ondemand::object sceneObject;
  if (value.get_object().get(sceneObject)) return Wrong(why, "not an object");
  bool named = false;
  for (auto field : sceneObject) {
    std::string_view key;
    if (auto error = field.unescaped_key().get(key)) return Wrong(why, error);
    if (key == "name") {
      std::string_view name;
      if (field.value().get_string().get(name)) return Wrong(why, "\"name\" is not a text");
      scene.name = name;
      named = true;
    } else if (key == "records") {
      if (!ReadRecords(field.value(), scene, check, end, room, why)) {
        why = "\"records\": " + why;
        return false;
      }
    } else if (key == "locals") {
      if (!ReadList(field.value(), scene.locals, "local variable", why, ReadLocal)) {
        why = "\"locals\": " + why;
        return false;
      }
    }
  }
  // The writer names every scene; a scene without a name is no scene it wrote.
  if (!named) return Wrong(why, "it has no \"name\"");
  return true;
}

// {"activeScene": <text>, "scenes": [<scene>...]}, and nothing after it.
// What a read fills, kept between reads: the parser's buffers, a padded copy of a text that
// has no room after it, the read game's lists (each scene's checked fields) and the records'
// lists that the store gave back when a later game replaced them.
struct ReadRoom {
  simdjson::ondemand::parser parser;
  std::string padded;
  SavedGame game;
  std::vector<SavedScene> spareScenes;
  std::vector<SceneRecords> spareRecords;

  // Empties `game`, keeping what its lists hold room for.
  void Reset() {
    game.activeScene.clear();
    game.subScenes.clear();
    for (SavedScene& scene : game.scenes) {
      scene.name.clear();
      scene.records.clear();
      scene.locals.clear();
      scene.checked.clear();
      scene.unchecked.clear();
      spareScenes.push_back(std::move(scene));
    }
    game.scenes.clear();
    // A scene whose records went to the store reads into lists the store gave back.
    for (SavedScene& scene : spareScenes)
      if (scene.records.bytes() == 0 && !spareRecords.empty()) {
        scene.records = std::move(spareRecords.back());
        spareRecords.pop_back();
      }
  }
};

bool ReadGame(const std::string& text, ReadRoom& room, RecordCheck& check, std::string& why) {
  SavedGame& game = room.game;
  // The file reader leaves the parser's padding free past the text; a text from elsewhere is
  // copied once into a padded buffer.
  simdjson::padded_string_view view;
  if (text.capacity() >= text.size() + simdjson::SIMDJSON_PADDING) {
    view = simdjson::padded_string_view(text.data(), text.size(), text.capacity());
  } else {
    room.padded.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    room.padded.assign(text);
    view = simdjson::padded_string_view(room.padded.data(), room.padded.size(), room.padded.capacity());
  }
  simdjson::ondemand::parser& parser = room.parser;
  simdjson::ondemand::document doc;
  if (auto error = parser.iterate(view).get(doc)) return Wrong(why, error);
  simdjson::ondemand::object root;
  if (auto error = doc.get_object().get(root)) return Wrong(why, error);
  bool hasActive = false, hasScenes = false;
  for (auto entry : root) {
    std::string_view key;
    if (auto error = entry.unescaped_key().get(key)) return Wrong(why, error);
    if (key == "activeScene") {
      std::string_view name;
      if (entry.value().get_string().get(name)) return Wrong(why, "\"activeScene\" is not a text");
      game.activeScene = name;
      hasActive = true;
    } else if (key == "scenes") {
      hasScenes = true;
      const char* const end = view.data() + view.size();
      auto readScene = [&](simdjson::ondemand::value scene, SavedScene& kept, std::string& sceneWhy) {
        return ReadScene(scene, kept, check, end, text.size(), sceneWhy);
      };
      if (!ReadList(entry.value(), game.scenes, "scene", why, readScene, &room.spareScenes)) return false;
    } else if (key == "subScenes") {
      if (!ReadList(entry.value(), game.subScenes, "sub-scene", why, ReadLocal)) {
        why = "\"subScenes\": " + why;
        return false;
      }
    }
  }
  const char* location = nullptr;
  if (doc.current_location().get(location) != simdjson::OUT_OF_BOUNDS) return Wrong(why, "text after the saved game");
  // The writer writes both: a text without them is no saved game, and loading it would empty
  // every scene's records.
  if (!hasActive) return Wrong(why, "it has no \"activeScene\"");
  if (!hasScenes) return Wrong(why, "it has no \"scenes\"");
  return true;
}

// Every record and local variable of the saved game reads, or `why` names the first that does
// not: the scene, the record and the field. The records the reader checked already pass.
bool CheckGame(SavedGame& game, RecordCheck& check, std::string& why) {
  for (SavedScene& scene : game.scenes) {
    auto where = [&] { return "scene \"" + scene.name + "\""; };
    for (const std::size_t r : scene.unchecked) {
      if (check.Check(scene.records[r].data, scene.checked[r], why)) continue;
      why = where() + ", record " + std::to_string(r + 1) + " (ID " + std::to_string(scene.records[r].id) + "): " + why;
      return false;
    }
    for (std::size_t l = 0; l < scene.locals.size(); ++l) {
      LocalVariableData data;
      if (RecordSerialiser::Read(scene.locals[l], data, &why)) continue;
      why = where() + ", local variable " + std::to_string(l + 1) + ": " + why;
      return false;
    }
  }
  return true;
}
// The whole verdict on a saved game's text, the load's and the save tool's: false with `why`
// when anything of it does not read.
bool ReadAndCheck(const std::string& text, ReadRoom& room, std::string& why) {
  try {
    RecordCheck check;
    return ReadGame(text, room, check, why) && CheckGame(room.game, check, why);
  } catch (const std::exception& e) {
    why = std::string("it could not be read (") + e.what() + ")";
    return false;
  }
}

}  // namespace

std::string SaveSystem::CheckSavedGame(const std::string& text, Contents* contents) {
  ReadRoom room;
  const SavedGame& game = room.game;
  std::string why;
  if (!ReadAndCheck(text, room, why)) return why;
  if (contents) {
    contents->activeScene = game.activeScene;
    contents->subScenes = game.subScenes;
    contents->scenes.clear();
    for (const SavedScene& scene : game.scenes) {
      Contents::Scene& kept = contents->scenes.emplace_back();
      kept.name = scene.name;
      for (std::size_t i = 0; i < scene.records.size(); ++i)
        kept.records.emplace_back(scene.records[i].id, std::string(scene.records[i].data));
      kept.locals = scene.locals;
    }
  }
  return {};
}

bool SaveSystem::LoadGame(int slot) {
  requestedLoads.push_back(slot);
  problem_.clear();
  if (saveFolder.empty()) {
    problem_ = "saving to disk is off";
    return false;
  }
  const std::filesystem::path file = SlotFile(slot);
  engine::FileText read = engine::ReadFileChecked(file, maxSlotBytes, simdjson::SIMDJSON_PADDING);
  if (read.missing) {
    problem_ = "there is no saved game in slot " + std::to_string(slot);
    DebugLog::Warning(world(), "There is no saved game in slot " + std::to_string(slot) + ".");
    return false;
  }
  if (!read.read) {
    problem_ = file.string() + " " + read.problem;
    DebugLog::Warning(world(), "The saved game in slot " + std::to_string(slot) + " cannot be read: " + problem_ + ".");
    return false;
  }
  return ReadSavedGame(read.text, slot);
}

struct SaveSystem::ReadBuffers {
  ReadRoom room;
  bool busy = false;  // a read inside a read (a restored record loading a game) has its own
};

SaveSystem::SaveSystem() : buffers_(std::make_unique<ReadBuffers>()) {}
SaveSystem::~SaveSystem() = default;

bool SaveSystem::ReadSavedGame(const std::string& text, int slot) {
  problem_.clear();
  std::unique_ptr<ReadBuffers> own;
  ReadBuffers* buffers = buffers_.get();
  if (buffers->busy) {
    own = std::make_unique<ReadBuffers>();
    buffers = own.get();
  }
  buffers->busy = true;
  struct Done {
    ReadBuffers& buffers;
    ~Done() { buffers.busy = false; }
  } done{*buffers};
  ReadRoom& room = buffers->room;
  room.Reset();
  SavedGame& game = room.game;
  // Everything is read and checked first, so that a damaged file changes nothing.
  std::string why;
  if (!ReadAndCheck(text, room, why)) {
    problem_ = std::move(why);
    DebugLog::Warning(world(), "The saved game in slot " + std::to_string(slot) + " cannot be read: " + problem_ + ".");
    return false;
  }

  StopEverything();
  SceneStore& store = PersistentServices::Get(world()).sceneStore();
  store.Clear(&room.spareRecords);
  for (auto& scene : game.scenes) store.Put(scene.name, std::move(scene.records), std::move(scene.locals));
  const std::uint64_t put = store.changes();

  // A scene opened here restores its records as it loads, through the scene changer.
  engine::Scene* active = world().activeScene();
  engine::Scene* opened = nullptr;
  if (!game.activeScene.empty() && (!active || active->name() != game.activeScene)) {
    if (world().sceneRegistry().Find(game.activeScene)) opened = world().OpenScene(game.activeScene);
  }
  // The scenes that were open beside it open again beside it (and restore below, as every open
  // scene does); one open already stays as it is.
  for (const std::string& name : game.subScenes) {
    if (name == game.activeScene || !world().sceneRegistry().Find(name)) continue;
    bool open = false;
    for (const auto& scene : world().scenes()) open = open || scene->name() == name;
    if (!open) world().OpenScene(name, engine::SceneOpenMode::Beside);
  }
  // Scenes open already take the fields the check read; the one opened above read their texts.
  for (const auto& scene : world().scenes()) {
    if (scene.get() == opened) continue;
    // The last saved scene of that name is the one kept; its checked fields are used only while
    // the store keeps just what was put above (opening a scene may have stored another).
    std::span<const MoveableData> checked;
    if (store.changes() == put)
      for (const SavedScene& saved : game.scenes)
        if (saved.name == scene->name()) checked = saved.checked;
    store.RestoreScene(*scene, checked);
  }
  return true;
}

}  // namespace tide::framework
