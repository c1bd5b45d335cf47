/*
 * Reads a game's content, checks it, and sets worlds up from it. Read parses game.json, its
 * assets, templates and scene documents, gathers faults as it goes, and returns content when there
 * are none. Install then reads the kept documents again for one world, fills its resources,
 * services and menus, and registers a builder for each scene, which calls BuildScene when run. The
 * same field lists serve reading, describing and writing, and template lookups point into the kept
 * game document, so that document has to outlive them.
 */
#include "framework/content/game_content.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/content/field_json.h"
#include "engine/content/json_text.h"
#include "engine/content/scene_content.h"
#include "engine/file_reader.h"
#include "engine/log.h"
#include "engine/render/texture_file.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/scene_registry.h"
#include "engine/template.h"
#include "engine/world.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/menus/menu.h"
#include "framework/menus/player_menus.h"
#include "framework/services/persistent_services.h"
#include "framework/settings/references.h"
#include "framework/settings/settings.h"
#include "framework/variables/local_variables.h"
#include "framework/variables/variable.h"

namespace tide::framework {

namespace {

using engine::Json;

// game.json, but for its asset index, which is read on its own (assets are made before their
// fields are read, so that they can name one another).
struct GameFile {
  std::string firstScene;
  std::vector<SceneEntry> scenes;
  std::vector<Variable> globalVariables;
  std::vector<InventoryItem> inventory;
  std::vector<MenuContent> menus;
  Settings settings;

  // The one list of game.json's keys: ReadGameFile reads by it and GameFileFields describes by it,
  // so a key added here reaches both.
  template <class V>
  void Fields(V& v) {
    v("firstScene", firstScene);
    v("scenes", scenes);
    v("globalVariables", globalVariables);
    v("inventory", inventory);
    v("menus", menus);
    v("settings", settings);
  }
};

// What a scene document says beside its objects. Its field list is used to read the document, to
// describe it and, in WriteSceneDocument, to write it. A key added here also belongs in SceneKeys.
struct SceneExtras {
  std::vector<Variable> localVariables;
  SceneSetup setup = SceneSetup::None;

  template <class V>
  void Fields(V& v) {
    v("localVariables", localVariables);
    v("setup", setup, {"None", "Adventure"});
  }
};

// The keys of a scene document's own, beside its objects.
std::vector<std::string> SceneKeys() { return {"localVariables", "setup"}; }


// The contains test has to come before the subscript, because a const Json may not be subscripted
// with a key it lacks.
bool IsTemplate(const Json& entry) {
  return entry.is_object() && entry.contains("type") && entry["type"] == engine::Template::kTypeName;
}

// The template assets of game.json by name, and the other assets' types by name.
void IndexTemplates(const Json& game, std::map<std::string, engine::BaseObject, std::less<>>& templates,
                    std::map<std::string, std::string, std::less<>>& others) {
  // A missing or malformed list is passed over quietly, since ReadAssets is the one that reports
  // it. The same holds for entries without a usable name. With two entries of one name and kind,
  // emplace keeps the first, as ReadAssets does.
  const auto list = game.find("assets");
  if (list == game.end() || !list->is_array()) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    const std::string& name = entry["name"].get_ref<const std::string&>();
    // The map keeps the address of the entry, not a copy, so the game document must neither be
    // destroyed nor have its asset list changed while the map is in use.
    if (IsTemplate(entry))
      templates.emplace(name, engine::BaseObject{&entry, GameContent::kGameFile, engine::PointerTo("/assets", i)});
    else if (entry.contains("type") && entry["type"].is_string())
      others.emplace(name, entry["type"].get<std::string>());
  }
}

// Makes the lookup that the scene reader calls for a "template" name. It holds both maps by
// reference, so they must outlive the returned function. The reason is filled in when the name
// belongs to an asset of another type; for an unknown name it is left as the caller passed it.
std::function<const engine::BaseObject*(std::string_view, std::string&)> TemplateFinder(
    const std::map<std::string, engine::BaseObject, std::less<>>& templates,
    const std::map<std::string, std::string, std::less<>>& others) {
  return [&templates, &others](std::string_view name, std::string& why) -> const engine::BaseObject* {
    if (auto it = templates.find(name); it != templates.end()) return &it->second;
    if (auto it = others.find(name); it != others.end())
      why = fmt::format("asset \"{}\" is {}, not a Template", name, engine::WithArticle(it->second));
    return nullptr;
  };
}

// Whether an object of `objects`, or below one, but the root named `except` (when it names one)
// and what is below it, is one `is` picks.
template <class Is>
bool AnyObject(const Json& objects, std::string_view except, Is&& is, int depth = 0) {
  // The depth limit bounds the recursion on deeply nested documents; objects below it count as not
  // matching.
  if (!objects.is_array() || depth > 100) return false;
  for (const Json& object : objects) {
    if (!object.is_object()) continue;
    // The exception holds for roots alone. An object of that name further down is tested like any
    // other, and the recursive call passes an empty name.
    if (depth == 0 && !except.empty() && object.contains("name") && object["name"] == except) continue;
    if (is(object)) return true;
    if (auto children = object.find("children"); children != object.end() && AnyObject(*children, "", is, depth + 1))
      return true;
  }
  return false;
}

// Looks at the object's own components, not at its children's; AnyObject does the walk downwards.
// Entries that are no object or have no type are skipped, so the document need not have been
// checked yet.
bool Carries(const Json& object, std::string_view type) {
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const Json& c : *components)
      if (c.is_object() && c.contains("type") && c["type"] == type) return true;
  return false;
}

// What the set-up makes for a document: each made object but those whose part the document
// already gives an object of its own (one of another name that carries the service locator,
// the MainCamera label or main camera, or the player).
std::vector<engine::BaseObject> MadeRoots(const Json& document, SceneSetup setup) {
  // For example, an Adventure scene whose player is a root named "Hero" with a Player component
  // gets GameEngine and MainCamera made for it, but no second Player. A root that is itself named
  // "Player" does not count as a replacement, so the made one is still handed to the reader.
  std::vector<engine::BaseObject> out;
  if (setup != SceneSetup::Adventure) return out;
  static const Json none = Json::array();
  // The static empty array gives the reference something lasting to bind to when the document has
  // no objects.
  const Json& objects = document.is_object() && document.contains("objects") ? document["objects"] : none;
  const Json& made = AdventureSetupObjects();
  for (size_t i = 0; i < made.size(); ++i) {
    // These names are the ones AdventureSetupObjects writes. An object renamed there has to be
    // renamed in the tests below, or its part would be made even when the document brings its own.
    const std::string& name = made[i]["name"].get_ref<const std::string&>();
    bool given = false;
    if (name == "GameEngine")
      given = AnyObject(objects, name, [](const Json& o) { return Carries(o, "ServiceLocator"); });
    else if (name == "MainCamera")
      given = AnyObject(objects, name, [](const Json& o) {
        return (o.contains("label") && o["label"] == "MainCamera") || Carries(o, "MainCamera");
      });
    else if (name == "Player")
      given = AnyObject(objects, name, [](const Json& o) { return Carries(o, "Player"); });
    // Points into the static set-up document, which lasts as long as the program, so the result
    // may be kept freely.
    if (!given) out.push_back(engine::BaseObject{&made[i], "setup", engine::PointerTo("", i)});
  }
  return out;
}

using AssetMap = std::map<std::string, std::shared_ptr<engine::Asset>, std::less<>>;

// Each problem the parser finds becomes a fault of its own, at its place in the file.
bool Parse(const std::string& text, const std::string& file, Json& out, engine::Faults& faults) {
  std::vector<engine::JsonProblem> problems;
  if (engine::ReadJsonText(text, out, problems)) return true;
  for (const auto& problem : problems) faults.Add(file, problem.pointer, problem.message);
  return false;
}

// Fills an asset from its file's bytes: a texture's pixels from a PNG, a clip's samples from a
// WAV. False with the reason when the bytes are no such file.
bool FillFromFile(engine::Asset& asset, const std::string& bytes, std::string& why) {
  // The asset's own class decides how the bytes are read, not the file's name or ending.
  if (auto* texture = dynamic_cast<engine::Texture*>(&asset)) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto decoded = engine::DecodePng(std::span(data, bytes.size()), &why);
    if (!decoded) return false;
    texture->width = decoded->width;
    texture->height = decoded->height;
    texture->pixels = std::move(decoded->pixels);
    // Called once size and pixels are both in place, so that whatever it refreshes sees the new
    // image whole.
    texture->PixelsChanged();
    return true;
  }
  if (auto* clip = dynamic_cast<engine::AudioClip*>(&asset)) {
    auto parsed = engine::AudioClip::ParseWav(std::vector<unsigned char>(bytes.begin(), bytes.end()), why);
    if (!parsed) return false;
    clip->TakeSamples(std::move(*parsed));
    return true;
  }
  // Other kinds of asset take nothing from a file, so there is nothing that could fail.
  return true;
}

// The file an asset names: a texture's or a clip's "file"; empty for none.
const std::string* AssetFile(const engine::Asset& asset) {
  if (const auto* texture = dynamic_cast<const engine::Texture*>(&asset))
    return texture->source.empty() ? nullptr : &texture->source;
  if (const auto* clip = dynamic_cast<const engine::AudioClip*>(&asset))
    return clip->file.empty() ? nullptr : &clip->file;
  return nullptr;
}

// Reads and checks the file of every asset that names one.
void ReadAssetFiles(const Json& game, const AssetMap& assets, const ContentSource& source,
                    std::map<std::string, std::string, std::less<>>& files, engine::Faults& faults) {
  // Runs after ReadAssets, because the file names are fields of the finished assets. The list is
  // walked by index so that a fault can point at its entry, for example "/assets/3/file".
  const auto list = game.find("assets");
  if (list == game.end() || !list->is_array()) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
    const auto found = assets.find(entry["name"].get<std::string>());
    // An entry that made no asset already has its fault from ReadAssets.
    if (found == assets.end()) continue;
    const std::string* file = AssetFile(*found->second);
    if (!file) continue;
    const std::string at = engine::PointerTo(engine::PointerTo("/assets", i), "file");
    std::string bytes, problem;
    if (!source.Read(*file, bytes, problem)) {
      faults.Add(GameContent::kGameFile, at, fmt::format("\"{}\" {}", *file, problem));
      continue;
    }
    std::string why;
    if (!FillFromFile(*found->second, bytes, why)) {
      faults.Add(GameContent::kGameFile, at, fmt::format("\"{}\" does not read: {}", *file, why));
      continue;
    }
    // The bytes are kept as they were read, so that Install can decode them afresh for each world
    // without going back to the source.
    files.insert_or_assign(found->first, std::move(bytes));
  }
}

// Makes every asset of the index, then reads their fields (and, given what the game declares,
// checks what they name).
AssetMap ReadAssets(const Json& game, const engine::Types& types, engine::Faults& faults,
                    const engine::DeclaredContent* declared = nullptr) {
  // Works in two passes over the index. The first makes an empty asset for each sound entry, the
  // second reads the fields, so an asset may name one that stands later in the list. An entry with
  // a fault is left out and the rest go on, so that one reading reports as much as it can.
  AssetMap assets;
  auto list = game.find("assets");
  if (list == game.end()) return assets;
  if (!list->is_array()) {
    faults.Add(GameContent::kGameFile, "/assets", "expected a list of assets, got " + engine::Shown(*list));
    return assets;
  }
  struct Made {
    const engine::TypeInfo* type;
    std::shared_ptr<engine::Asset> asset;
    size_t index;
  };
  std::vector<Made> made;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const std::string at = engine::PointerTo("/assets", i);
    if (!entry.is_object()) {
      faults.Add(GameContent::kGameFile, at,
                 "expected an asset {\"name\": ..., \"type\": ...}, got " + engine::Shown(entry));
      continue;
    }
    auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      faults.Add(GameContent::kGameFile, at, "an asset needs a \"name\"");
      continue;
    }
    auto type = entry.find("type");
    const engine::TypeInfo* info =
        type != entry.end() && type->is_string() ? types.Find(type->get<std::string>()) : nullptr;
    if (type == entry.end() || !type->is_string()) {
      faults.Add(GameContent::kGameFile, at, "an asset needs a \"type\"");
      continue;
    }
    if (!info) {
      faults.Add(GameContent::kGameFile, engine::PointerTo(at, "type"), "unknown type " + engine::Shown(*type));
      continue;
    }
    // The type table also holds types that are not assets, such as components. This test is what
    // makes the cast to Asset below valid.
    if (*info->family != typeid(engine::Asset)) {
      faults.Add(GameContent::kGameFile, engine::PointerTo(at, "type"),
                 fmt::format("{} is {}, not an asset", info->name, engine::WithArticle(info->familyName)));
      continue;
    }
    const std::string& assetName = name->get_ref<const std::string&>();
    // The first asset of a name stays; a later one is reported and not made.
    if (assets.count(assetName)) {
      faults.Add(GameContent::kGameFile, engine::PointerTo(at, "name"),
                 fmt::format("the asset name {} is used twice", engine::Shown(*name)));
      continue;
    }
    engine::MadeItem item(*info);
    // Ownership passes from the made item to the shared pointer here, before anything else can
    // leave the loop.
    std::shared_ptr<engine::Asset> asset(static_cast<engine::Asset*>(item.release()));
    asset->name(assetName);
    assets.emplace(assetName, asset);
    made.push_back(Made{info, asset, i});
  }
  // Names are looked up in the finished map. An asset found this way may not have had its own
  // fields read yet, so what is stored is a reference to it and not its contents.
  engine::ReadContext context{types, faults, GameContent::kGameFile, [&assets](std::string_view name) {
                                auto it = assets.find(name);
                                return it == assets.end() ? nullptr : it->second;
                              }};
  for (const Made& m : made) {
    const std::string at = engine::PointerTo("/assets", m.index);
    // Compared after the fields are read: an asset whose fields gave faults skips its type's
    // check, which would otherwise judge half-read values and report the same mistake again.
    const size_t before = faults.count();
    // A template entry also carries the keys of an object. They are listed as known here and are
    // read when the template is checked or built as an object.
    if (IsTemplate((*list)[m.index]))
      engine::ReadFields(context, (*list)[m.index], at, *m.type, m.asset.get(),
                         {"name", "type", "label", "layer", "on", "position", "rotation", "scale", "components",
                          "children"});
    else
      engine::ReadFields(context, (*list)[m.index], at, *m.type, m.asset.get(), {"name", "type"});
    if (declared && m.type->check && faults.count() == before) {
      engine::ContentCheck check(types, *declared, faults, GameContent::kGameFile, at);
      m.type->check(m.asset.get(), check);
    }
  }
  return assets;
}

// Each asset the type table says every game needs, by name and type.
void CheckRequiredAssets(const Json& game, const engine::Types& types, const AssetMap& assets, engine::Faults& faults) {
  const auto list = game.find("assets");
  // A required asset can fail in two ways: no entry has its name, or the entry is of another type.
  // Each gets its own fault, with the table's reason for needing it.
  for (const engine::Types::RequiredAsset& required : types.requiredAssets) {
    const auto found = assets.find(required.name);
    if (found == assets.end()) {
      // Unless an entry of that name is there but did not read (its own fault says why).
      bool named = false;
      if (list != game.end() && list->is_array())
        for (const Json& entry : *list)
          named = named || (entry.is_object() && entry.contains("name") && entry["name"] == required.name);
      if (!named)
        faults.Add(GameContent::kGameFile, "/assets",
                   fmt::format("no asset named \"{}\" of the type {} ({} without it)", required.name,
                               required.type, required.why));
      continue;
    }
    const engine::Asset& asset = *found->second;
    // Looks the type up by the object's dynamic class. An asset whose class is not in the table
    // counts as a mismatch and is described simply as an asset.
    const engine::TypeInfo* type = types.Of(typeid(asset));
    if (type && type->name == required.type) continue;
    // Finds the entry again by name, since the asset map does not remember positions, so that the
    // fault can point at its "type".
    size_t index = 0;
    for (size_t i = 0; list != game.end() && i < list->size(); ++i)
      if ((*list)[i].is_object() && (*list)[i].contains("name") && (*list)[i]["name"] == required.name) index = i;
    faults.Add(GameContent::kGameFile, engine::PointerTo(engine::PointerTo("/assets", index), "type"),
               fmt::format("the asset \"{}\" is {}, not {} ({} without one)", required.name,
                           engine::WithArticle(type ? type->name : "asset"), engine::WithArticle(required.type),
                           required.why));
  }
}

// What game.json declares, for the checks of what scenes and assets name.
engine::DeclaredContent Declared(const GameFile& file) {
  // Built from the fields as read, before assets and scenes are checked, since those checks ask
  // whether the numbers, names and IDs they use exist here.
  engine::DeclaredContent declared;
  for (const SceneEntry& scene : file.scenes) {
    declared.sceneNumbers.insert(scene.buildNumber);
    declared.sceneNames.insert(scene.name);
  }
  for (const Variable& variable : file.globalVariables) declared.globalVariables.insert(variable.id);
  for (const InventoryItem& item : file.inventory) declared.inventoryItems.insert(item.id);
  for (const MenuContent& menu : file.menus) {
    // The subscript creates the menu's entry even when it has no elements, so the menu's title is
    // still known. Two menus of one title share one set of element names.
    auto& elements = declared.menus[menu.title];
    for (const MenuElementContent& element : menu.elements) elements.insert(element.title);
  }
  return declared;
}

void ReadGameFile(const Json& game, const engine::Types& types, GameFile& out, engine::Faults& faults) {
  // The "assets" key is passed as one to leave alone; without that it would count as a key
  // GameFile does not know.
  engine::ReadContext context{types, faults, GameContent::kGameFile};
  engine::ReadFields(context, game, "", [&](engine::FieldVisitor& v) { out.Fields(v); }, {"assets"});
}

// Whether an object of `objects`, or below one, carries a component of the type (a "type"
// that is no text is a fault the scene reader tells, not a reason to stop).
bool HasComponent(const Json& objects, std::string_view type) {
  return AnyObject(objects, "", [type](const Json& o) { return Carries(o, type); });
}

// Two siblings of one name: a path leads to the first, so the other could never be named, and
// a timeline or a reference meant for it would find the wrong one. `pointer` is the list's, and
// is stepped down and back as the check goes.
void CheckSiblingNames(const Json& list, std::string& pointer, const std::string& file, engine::Faults& faults,
                       int depth = 0) {
  if (!list.is_array() || depth > 100) return;  // the scene reader speaks for a list too deep
  // The siblings by name, each after the first of its name: which first each repeats.
  constexpr size_t kNone = SIZE_MAX;
  // The views point at the names inside the list, so nothing is copied, and the document must not
  // change while they are in use. Sorting them finds repeats without comparing each pair, which
  // matters for scenes with very many objects.
  std::vector<std::pair<std::string_view, size_t>> named;
  named.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& object = list[i];
    if (!object.is_object()) continue;
    if (auto name = object.find("name");
        name != object.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
      named.emplace_back(name->get_ref<const std::string&>(), i);
  }
  // The sort has to be stable: among equal names the lowest index must come first, as it is the
  // one the later ones are reported against.
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Each repeat is traced to the first of its name. With "Door" at 0, 4 and 7, entry 4 gets 0 from
  // its neighbour, and entry 7 takes over entry 4's 0 instead of pointing at 4. The first keeps
  // kNone and is not reported.
  std::vector<size_t> repeats(list.size(), kNone);
  for (size_t i = 1; i < named.size(); ++i)
    if (named[i].first == named[i - 1].first) repeats[named[i].second] = repeats[named[i - 1].second] == kNone
                                                                              ? named[i - 1].second
                                                                              : repeats[named[i - 1].second];
  // The length to cut the shared pointer back to: "/objects" grows to "/objects/2/children" for a
  // child list and is shortened again after it.
  const size_t back = pointer.size();
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& object = list[i];
    if (!object.is_object()) continue;
    if (repeats[i] != kNone) {
      const std::string at = engine::PointerTo(pointer, i);
      faults.Add(file, engine::PointerTo(at, "name"),
                 fmt::format("the name {} is used twice among its siblings (also at {})", engine::Shown(object["name"]),
                             engine::PointerTo(pointer, repeats[i])));
    }
    if (auto children = object.find("children"); children != object.end()) {
      pointer = engine::PointerTo(engine::PointerTo(pointer, i), "children");
      // Names need to differ among siblings only, so each child list is checked on its own; the
      // same name may appear under another parent.
      CheckSiblingNames(*children, pointer, file, faults, depth + 1);
      pointer.resize(back);
    }
  }
}

// Reads more than its name says: the scene's "setup" is filled in along with its local variables.
void ReadLocalVariables(const Json& document, const engine::Types& types, const std::string& file, SceneExtras& extras,
                        engine::Faults& faults) {
  if (!document.is_object()) return;
  // The scene reader speaks for the document's other keys.
  engine::ReadContext context{types, faults, file};
  engine::ReadFields(context, document, "", [&](engine::FieldVisitor& v) { extras.Fields(v); }, {"*"});
}

}  // namespace

// Parsed once, on the first call, and then shared. MadeRoots hands out addresses of these objects,
// so the document must stay static and unchanged. The order of the components is the order the
// services wake in.
const Json& AdventureSetupObjects() {
  // As the exported slice writes them; the services in the order the scene wakes them.
  static const Json made = Json::parse(R"([
    {"name": "GameEngine", "components": [
      {"type": "ServiceLocator"}, {"type": "SceneSettings"}, {"type": "LocalVariables"}, {"type": "PlayerInput"},
      {"type": "QuickTimeEvents"}, {"type": "Dialogue"}, {"type": "Navigation"}, {"type": "ActionListManager"},
      {"type": "PlayerMovement"}, {"type": "MultiSceneChecker"}]},
    {"name": "MainCamera", "label": "MainCamera", "position": [0, 1, -10], "components": [
      {"type": "Camera", "orthographic": true}, {"type": "MainCamera"}]},
    {"name": "Player", "components": [{"type": "Player"}]}
  ])");
  return made;
}

// Reports through faultLines: on failure the result is null and the lines tell why, on success
// they are emptied. Trouble with game.json as a whole (unreadable, unparsable, no object) ends the
// reading at once; later faults are gathered so that the person editing sees them together.
std::shared_ptr<const GameContent> GameContent::Read(const ContentSource& source,
                                                     std::shared_ptr<const engine::Types> types,
                                                     std::vector<std::string>& faultLines) {
  engine::Faults faults;
  auto finish = [&]() -> std::shared_ptr<const GameContent> {
    faultLines = faults.lines();
    return nullptr;
  };

  std::string text, problem;
  if (!source.Read(kGameFile, text, problem)) {
    faults.Add(kGameFile, "", problem);
    return finish();
  }
  Json game;
  if (!Parse(text, kGameFile, game, faults)) return finish();
  if (!game.is_object()) {
    faults.Add(kGameFile, "", "expected an object, got " + engine::Shown(game));
    return finish();
  }

  GameFile file;
  ReadGameFile(game, *types, file, faults);
  // Must come before the assets are read, as their checks look names up in it.
  engine::DeclaredContent declared = Declared(file);
  const AssetMap assets = ReadAssets(game, *types, faults, &declared);
  std::map<std::string, std::string, std::less<>> assetFiles;
  ReadAssetFiles(game, assets, source, assetFiles, faults);
  // Comes after the assets are made, since it compares the finished ones with the type table's
  // list.
  CheckRequiredAssets(game, *types, assets, faults);

  for (size_t i = 0; i < file.inventory.size(); ++i)
    if (file.inventory[i].carriedAtStart < 0)
      faults.Add(kGameFile, engine::PointerTo(engine::PointerTo("/inventory", i), "carriedAtStart"),
                 fmt::format("expected 0 or more, got {}", file.inventory[i].carriedAtStart));
  if (file.scenes.empty()) faults.Add(kGameFile, "/scenes", "the scene index has no scenes");
  // The names and numbers met so far. An insert that adds nothing marks a repeat, so the second
  // entry gets the fault, not the first. The names are used again below to test the first scene.
  std::set<std::string, std::less<>> names;
  std::set<int> numbers;
  for (size_t i = 0; i < file.scenes.size(); ++i) {
    const SceneEntry& entry = file.scenes[i];
    const std::string at = engine::PointerTo("/scenes", i);
    if (entry.name.empty())
      faults.Add(kGameFile, engine::PointerTo(at, "name"), "a scene needs a name");
    else if (!names.insert(entry.name).second)
      faults.Add(kGameFile, engine::PointerTo(at, "name"),
                 fmt::format("the scene name \"{}\" is used twice", entry.name));
    if (entry.buildNumber < 0)
      faults.Add(kGameFile, engine::PointerTo(at, "buildNumber"),
                 fmt::format("expected a build number of 0 or more, got {}", entry.buildNumber));
    else if (!numbers.insert(entry.buildNumber).second)
      faults.Add(kGameFile, engine::PointerTo(at, "buildNumber"),
                 fmt::format("the build number {} is used twice", entry.buildNumber));
  }
  // Absence is tested in the document itself, because the field read into the struct would be
  // empty either way. A value that is no text is not compared with the scene names.
  if (!game.contains("firstScene"))
    faults.Add(kGameFile, "", "the game needs a \"firstScene\"");
  else if (game["firstScene"].is_string() && !names.count(file.firstScene))
    faults.Add(kGameFile, "/firstScene", fmt::format("no scene named \"{}\" in the index", file.firstScene));

  auto findAsset = [&assets](std::string_view name) -> std::shared_ptr<engine::Asset> {
    auto it = assets.find(name);
    return it == assets.end() ? nullptr : it->second;
  };
  std::map<std::string, engine::BaseObject, std::less<>> templates;
  std::map<std::string, std::string, std::less<>> otherAssets;
  IndexTemplates(game, templates, otherAssets);
  // Each template on its own, as an object made from it: its faults are told here, once.
  for (const auto& [name, base] : templates) {
    if (!assets.count(name)) continue;  // its entry's own faults are told
    // Worked on as a copy, so that turning fault reporting on does not carry over to the scenes,
    // which use the same templates through the shared map.
    engine::BaseObject told = base;
    told.reportFaults = true;
    const auto named = base.object->find("objectName");
    // The object takes the template's "objectName" when that is text and not empty, otherwise the
    // template's own name.
    const std::string objectName = named != base.object->end() && named->is_string() ? named->get<std::string>() : "";
    // Wraps the template in a scene of one object, as if a scene had placed it: for a template
    // "Lamp" without an object name this becomes {"objects": [{"name": "Lamp", "template":
    // "Lamp"}]}. The ordinary scene check can then be run on it.
    Json virtualDocument = Json::object();
    virtualDocument["objects"] = Json::array({Json{{"name", objectName.empty() ? name : objectName}}});
    engine::SceneReadOptions options{*types, kGameFile, findAsset, {}, &declared};
    // The finder is given a map with just this template, the copy that reports its faults.
    std::map<std::string, engine::BaseObject, std::less<>> one{{name, told}};
    options.findTemplate = TemplateFinder(one, otherAssets);
    virtualDocument["objects"][0]["template"] = name;
    // The options hold the address of the declarations, so a change made after they were built
    // still counts. A template belongs to no particular scene and is checked as being outside one.
    declared.inScene = false;
    engine::CheckSceneObjects(virtualDocument, options, faults);
  }
  std::vector<SceneDocument> documents;
  for (size_t i = 0; i < file.scenes.size(); ++i) {
    const SceneEntry& entry = file.scenes[i];
    const std::string at = engine::PointerTo(engine::PointerTo("/scenes", i), "file");
    std::string sceneText;
    // A scene that cannot be read or parsed is reported and skipped, and the scenes after it are
    // still checked.
    if (!source.Read(entry.file, sceneText, problem)) {
      faults.Add(kGameFile, at, fmt::format("\"{}\" {}", entry.file, problem));
      continue;
    }
    SceneDocument document{entry, {}};
    if (!Parse(sceneText, entry.file, document.document, faults)) continue;
    SceneExtras extras;
    // The extras come first, because the set-up they name decides which roots the scene check is
    // given and the local variables decide which IDs it accepts.
    ReadLocalVariables(document.document, *types, entry.file, extras, faults);
    document.setup = extras.setup;
    // Marks a document whose JSON does not show its whole scene, because a set-up adds roots or a
    // template adds parts. HasObject must then ask the scene reader instead of walking the JSON.
    document.readOver = document.setup != SceneSetup::None ||
                        (document.document.is_object() && document.document.contains("objects") &&
                         AnyObject(document.document["objects"], "", [](const Json& o) { return o.contains("template"); }));
    declared.inScene = true;
    // The declarations are shared by the whole loop, so the previous scene's variables have to go,
    // or this scene could name them without a fault.
    declared.localVariables.clear();
    for (const Variable& local : extras.localVariables) declared.localVariables.insert(local.id);
    engine::SceneReadOptions options{*types, entry.file, findAsset, SceneKeys(), &declared};
    options.findTemplate = TemplateFinder(templates, otherAssets);
    // The roots point into the static set-up document, so they stay valid when the scene document
    // is moved into the list below.
    options.madeRoots = MadeRoots(document.document, document.setup);
    engine::CheckSceneObjects(document.document, options, faults);
    if (document.document.is_object() && document.document.contains("objects")) {
      std::string pointer = "/objects";
      CheckSiblingNames(document.document["objects"], pointer, entry.file, faults);
    }
    // The set-up's GameEngine brings a LocalVariables component, so a scene that uses it may
    // declare variables without writing the component. When the document replaces GameEngine with
    // a service object of its own, that component has to be in the document.
    bool madeLocals = false;
    for (const engine::BaseObject& made : options.madeRoots) madeLocals = madeLocals || Carries(*made.object, "LocalVariables");
    if (!extras.localVariables.empty() && document.document.is_object() && !madeLocals &&
        !(document.document.contains("objects") && HasComponent(document.document["objects"], "LocalVariables")))
      faults.Add(entry.file, "/localVariables", "local variables need a LocalVariables component in the scene");
    documents.push_back(std::move(document));
  }
  // Content with any fault is not handed out, so Install and the scene builders can rely on
  // checked documents.
  if (!faults.empty()) return finish();

  faultLines.clear();
  // Held by a shared pointer from the start, because Install takes further shares through
  // shared_from_this.
  auto content = std::shared_ptr<GameContent>(new GameContent());
  // The parameter is empty from here on, so nothing below may read through it.
  content->types_ = std::move(types);
  content->game_ = std::move(game);
  content->firstScene_ = file.firstScene;
  content->scenes_ = file.scenes;
  content->documents_ = std::move(documents);
  content->assetFiles_ = std::move(assetFiles);
  // Indexed again from the kept document, because the maps used while checking point into the
  // local one and end with this call.
  IndexTemplates(content->game_, content->templates_, content->otherAssets_);
  return content;
}

// Leaves the asset finder empty; BuildScene sets one for its world, and the lookups of IDs and
// paths do without. The template finder refers to this content's own maps, so the options must not
// outlive the content.
engine::SceneReadOptions GameContent::ReadOptions(const SceneDocument& document) const {
  engine::SceneReadOptions options{*types_, document.entry.file, {}, SceneKeys()};
  options.findTemplate = TemplateFinder(templates_, otherAssets_);
  options.madeRoots = MadeRoots(document.document, document.setup);
  return options;
}

// Returns a pointer into the content's own list, good for as long as the content lives; null when
// no scene has the name.
const SceneEntry* GameContent::FindScene(std::string_view name) const {
  for (const auto& entry : scenes_)
    if (entry.name == name) return &entry;
  return nullptr;
}

// Counts made and template objects as well, since it reads with the scene's full options. An
// unknown scene gives an empty map, which a caller cannot tell from a scene without IDs.
std::map<int, std::string> GameContent::ConstantIds(std::string_view sceneName) const {
  for (const SceneDocument& document : documents_)
    if (document.entry.name == sceneName)
      return engine::NumberedObjects(document.document, ReadOptions(document));
  return {};
}

bool GameContent::HasObject(std::string_view path) const {
  for (const SceneDocument& document : documents_) {
    // A document as written is walked as it stands; one read over made objects or templates is
    // read whole, as its scene is built.
    if (document.readOver) {
      if (engine::HasObjectAt(document.document, ReadOptions(document), path)) return true;
      continue;
    }
    const Json* list = document.document.is_object() && document.document.contains("objects")
                           ? &document.document["objects"]
                           : nullptr;
    // Steps down one name at a time. For "Room/Door" the first round looks for "Room" among the
    // roots, then moves to its children with "Door" left; that part has no slash, so finding it
    // ends the search with true.
    std::string_view rest = path;
    while (list && list->is_array()) {
      const size_t slash = rest.find('/');
      // Without a slash the position is npos, and substr then gives the whole rest.
      const std::string_view name = rest.substr(0, slash);
      const Json* found = nullptr;
      for (const Json& object : *list)
        if (object.is_object() && object.contains("name") && object["name"].is_string() &&
            object["name"].get_ref<const std::string&>() == name) {
          found = &object;
          break;
        }
      // A name missing at one level ends this document's search alone; the next scene is tried
      // from its roots.
      if (!found) break;
      if (slash == std::string_view::npos) return true;
      rest = rest.substr(slash + 1);
      // Null when the object has no children, which ends the loop: the path goes deeper than the
      // tree.
      list = found->contains("children") ? &(*found)["children"] : nullptr;
    }
  }
  return false;
}

// Sets one world up in a fixed order: assets into the resources, then settings and inventory into
// the references, then variables, carried items and menus, and last the scene builders. No scene
// is built here; that happens when a registered builder is called.
void GameContent::Install(engine::World& world) const {
  // Read again from the checked documents, so that each world has objects of its own.
  engine::Faults faults;
  GameFile file;
  ReadGameFile(game_, *types_, file, faults);
  // Shared, because the scene builders registered below keep using the map after this call has
  // returned. No declarations are passed, so the types' own checks are not run a second time.
  auto assets = std::make_shared<AssetMap>(ReadAssets(game_, *types_, faults));
  for (const auto& line : faults.lines()) world.log().Error(line);

  for (const auto& [name, asset] : *assets) {
    if (auto file = assetFiles_.find(name); file != assetFiles_.end()) {
      std::string why;
      FillFromFile(*asset, file->second, why);  // checked when the content was read
    }
    // A template's copies are fitted out as an object made from it in a scene would be.
    if (auto* made = dynamic_cast<engine::Template*>(asset.get()); made && templates_.count(name)) {
      // The function may be called long after Install, so it holds a share of the content, whose
      // maps the finder refers to, and a copy of the asset's name. Assets are looked up through
      // the copy's own world.
      made->build = [self = shared_from_this(), name = name](engine::SceneObject& copy) {
        engine::SceneReadOptions options{*self->types_, kGameFile,
                                         [&copy](std::string_view asset) {
                                           return copy.world().resources().Find<engine::Asset>(asset);
                                         },
                                         {}};
        options.findTemplate = TemplateFinder(self->templates_, self->otherAssets_);
        engine::Faults faults;
        engine::BuildFromTemplate(copy, name, options, faults);
        for (const auto& line : faults.lines()) copy.world().log().Error(line);
      };
    }
    world.resources().Add(name, asset);
  }

  // An existing set of references is kept, and the slots for settings and inventory are replaced
  // in it, so whoever holds the set sees the new managers.
  std::shared_ptr<References> references = References::Find(world);
  if (!references) {
    references = std::make_shared<References>();
    world.resources().Add(References::kResourceName, references);
  }
  auto settings = std::make_shared<Settings>();
  {
    // The same section was read as part of the game file above, where its faults were logged, so
    // they are dropped here.
    engine::Faults ignored;
    engine::ReadContext context{*types_, ignored, kGameFile};
    if (auto it = game_.find("settings"); it != game_.end())
      engine::ReadFields(context, *it, "/settings", [&](engine::FieldVisitor& v) { settings->Fields(v); });
  }
  references->slot(ManagerKind::Settings) = settings;
  auto inventory = std::make_shared<InventoryManager>();
  inventory->items = file.inventory;
  references->slot(ManagerKind::Inventory) = inventory;

  PersistentServices& services = PersistentServices::Get(world);
  // Replaces the world's whole list of global variables with the starting values from game.json.
  services.globalVariables().vars = file.globalVariables;
  // What the player carries when the game starts (a loaded game brings its own).
  for (const InventoryItem& item : file.inventory)
    if (item.carriedAtStart > 0) services.runtimeInventory().Add(item.id, item.carriedAtStart);
  PlayerMenus& menus = services.playerMenus();
  for (const MenuContent& content : file.menus) {
    Menu& menu = menus.AddMenu(content.title);
    menu.isVisible = content.isVisible;
    // Elements are added in the order game.json lists them. A label's place in its list is its
    // slot: two texts for one language fill slots 0 and 1 for that language.
    for (const MenuElementContent& e : content.elements) {
      MenuElement& element = menu.AddElement(e.title);
      element.isVisible = e.isVisible;
      element.isClickable = e.isClickable;
      for (const MenuLabels& labels : e.labels)
        for (size_t slot = 0; slot < labels.slots.size(); ++slot)
          element.SetLabel(static_cast<int>(slot), labels.language, labels.slots[slot]);
    }
  }

  // Each registered builder keeps a share of the content and of the assets, so a scene can still
  // be built after the caller has let go of both.
  auto self = shared_from_this();
  for (size_t i = 0; i < documents_.size(); ++i) {
    const SceneDocument& document = documents_[i];
    // The builder keeps the document's index and finds the document through the content, instead
    // of holding a reference to this loop's variable.
    world.sceneRegistry().Register(
        document.entry.name, document.entry.buildNumber,
        [self, i, assets](engine::Scene& scene) { self->BuildScene(scene, self->documents_[i], *assets); });
  }
}

void GameContent::BuildScene(engine::Scene& scene, const SceneDocument& document, const AssetMap& assets) const {
  engine::Faults faults;
  auto findAsset = [&assets](std::string_view name) -> std::shared_ptr<engine::Asset> {
    auto it = assets.find(name);
    return it == assets.end() ? nullptr : it->second;
  };
  // Starts from the options the document was checked with, so that the same templates and made
  // roots apply, and adds this world's assets.
  engine::SceneReadOptions options = ReadOptions(document);
  options.findAsset = findAsset;
  engine::BuildSceneObjects(scene, document.document, options, faults);
  // The variables come after the objects, because the component that holds them is one of those
  // objects. The search includes inactive ones, so a switched-off component still gets its values.
  SceneExtras extras;
  ReadLocalVariables(document.document, *types_, document.entry.file, extras, faults);
  if (!extras.localVariables.empty())
    if (auto* locals = scene.FindComponent<LocalVariables>(true)) locals->vars = extras.localVariables;
  // Checked content builds without faults; anything here is a fault of the checker's.
  for (const auto& line : faults.lines()) scene.world().log().Error(line);
}

// Describes the keys of game.json by visiting an empty GameFile, so the description follows the
// field list. The asset index is not among them, as GameFile does not hold it.
std::vector<engine::FieldInfo> GameFileFields(const engine::Types& types) {
  GameFile file;
  return engine::DescribeVisit(types, [&](engine::FieldVisitor& v) { file.Fields(v); });
}

// Covers the keys beside "objects", which SceneExtras does not hold.
std::vector<engine::FieldInfo> SceneFileFields(const engine::Types& types) {
  SceneExtras extras;
  return engine::DescribeVisit(types, [&](engine::FieldVisitor& v) { extras.Fields(v); });
}

std::vector<std::string> CheckContent(const std::filesystem::path& folder, std::shared_ptr<const engine::Types> types) {
  std::vector<std::string> faults;
  // With an error code a path that is missing or cannot be examined gives false instead of
  // throwing, and is reported as no folder.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    faults.push_back(fmt::format("{}: is not a folder", folder.string()));
    return faults;
  }
  // The content itself is dropped; an empty list of faults means that it read well.
  GameContent::Read(FolderSource(folder), std::move(types), faults);
  return faults;
}

// The reverse of BuildScene: turns a live scene back into a document. Faults do not stop it, so
// the caller has to look at faultLines before using the result.
engine::Json WriteSceneDocument(const engine::Scene& scene, const engine::Types& types,
                                std::vector<std::string>& faultLines, const std::string& file) {
  engine::Faults faults;
  Json document = Json::object();
  // A scene without the component, or with no variables in it, gets no "localVariables" key at
  // all. This also spares a document the fault Read gives for variables that have no component.
  if (auto* locals = scene.FindComponent<LocalVariables>(true); locals && !locals->vars.empty()) {
    // The set-up stays at None, since the objects are written out below and need no set-up to make
    // them.
    SceneExtras extras{locals->vars};
    engine::WriteContext context{types, &faults, file};
    engine::WriteFields(
        context, [&](engine::FieldVisitor& v) { extras.Fields(v); }, document, "");
  }
  Json objects = engine::WriteSceneObjects(scene, types, faults, file);
  // Takes the object list alone out of what the writer returns, so the variables written above
  // stay in place.
  document["objects"] = std::move(objects["objects"]);
  faultLines = faults.lines();
  return document;
}

}  // namespace tide::framework
