/*
 * Turns the type table into two descriptions of the content format: a Markdown listing for people
 * and JSON schemas for editors and validators. Both walk the same field descriptions, so a newly
 * registered type turns up in each without a change here. The listing flattens nested records into
 * table rows, while the schemas put types, families and scene objects under "$defs" and link them
 * by reference, which lets objects nest to any depth. A new field kind needs a case in both
 * KindText and ValueSchema.
 */
#include "content/type_docs.h"

#include "content/content.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <vector>

#include "engine/content/field_json.h"
#include "engine/template.h"
#include "framework/content/game_content.h"

namespace tide {

namespace {

using engine::FieldInfo;
using engine::FieldKind;
using engine::Json;
using engine::TypeInfo;

// Families in the order a reader meets them; any other after these, by name.
constexpr std::string_view kFamilyOrder[] = {"component", "step", "dialogue option", "asset"};

// The four known families are returned even when the table has no type of them, so callers must
// skip the empty ones. Other families are collected once each and sorted, which keeps the output
// independent of registration order.
std::vector<std::string> Families(const engine::Types& types) {
  std::vector<std::string> out;
  for (auto family : kFamilyOrder) out.emplace_back(family);
  std::vector<std::string> others;
  for (const auto& type : types.all())
    if (std::find(out.begin(), out.end(), type->familyName) == out.end() &&
        std::find(others.begin(), others.end(), type->familyName) == others.end())
      others.push_back(type->familyName);
  std::sort(others.begin(), others.end());
  out.insert(out.end(), others.begin(), others.end());
  return out;
}

// The pointers lead into the table and are good only while it lives.
std::vector<const TypeInfo*> TypesOf(const engine::Types& types, std::string_view family) {
  std::vector<const TypeInfo*> out;
  for (const auto& type : types.all())
    if (type->familyName == family) out.push_back(type.get());
  std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return out;
}

std::string Plural(std::string_view noun) { return std::string(noun) + "s"; }

// "dialogue option" becomes "Dialogue options". The cast to unsigned char is needed because
// toupper is undefined for negative char values.
std::string Heading(std::string_view family) {
  std::string out = Plural(family);
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// ---- the listing ----

std::string EnumText(const FieldInfo& field) {
  // Values that simply count 0, 1, 2 in order are left out. With values 1 and 2 the text becomes
  // "`a` = 1, `b` = 2", as the position no longer tells the number.
  bool plain = true;
  for (size_t i = 0; i < field.enumValues.size(); ++i) plain = plain && field.enumValues[i].second == static_cast<int>(i);
  std::string out = "one of ";
  for (size_t i = 0; i < field.enumValues.size(); ++i) {
    if (i) out += ", ";
    out += fmt::format("`{}`", field.enumValues[i].first);
    if (!plain) out += fmt::format(" = {}", field.enumValues[i].second);
  }
  return out;
}

std::string KindText(const FieldInfo& field) {
  std::string kind;
  switch (field.kind) {
    case FieldKind::Bool: kind = "true or false"; break;
    case FieldKind::Int: kind = "integer"; break;
    case FieldKind::Float: kind = "number"; break;
    case FieldKind::Text: kind = "text"; break;
    case FieldKind::Vector2: kind = "`[x, y]`"; break;
    case FieldKind::Vector3: kind = "`[x, y, z]`"; break;
    case FieldKind::Vector4: kind = "`[x, y, z, w]`"; break;
    case FieldKind::Quaternion: kind = "rotation `[x, y, z, w]`"; break;
    case FieldKind::Colour: kind = "colour `[r, g, b, a]`"; break;
    case FieldKind::Curve: kind = "curve `[[time, value], ...]`"; break;
    case FieldKind::Enum: kind = EnumText(field); break;
    case FieldKind::Reference:
      kind = field.target == "SceneObject" ? "an object of the scene (path or constant ID)"
                                           : fmt::format("the {} of an object of the scene (path or constant ID)",
                                                         field.target);
      break;
    case FieldKind::Asset:
      kind = field.target == "Asset" ? "an asset (by name)" : fmt::format("{} asset (by name)", field.target);
      break;
    // Returns at once because this kind is a list by nature; the ending below could put a second
    // "list of" in front.
    case FieldKind::Items: return fmt::format("list of {} `{{\"type\": ...}}`", Plural(field.target));
    case FieldKind::Record: kind = "record"; break;
  }
  return field.list ? "list of: " + kind : kind;
}

// A bare "|" would end the Markdown table cell, so the text "a|b" is printed as "a\|b". The
// replace handler swaps invalid UTF-8 for a substitute character where the default one would
// throw.
std::string Cell(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string out;
  for (char c : text) {
    if (c == '|') out += '\\';
    out += c;
  }
  return "`" + out + "`";
}

// Calls itself for records, growing the prefix: a list record `parameters` gives rows such as
// `parameters[].ID`, a single record `area` would give `area.ID`. A list record also shows its own
// default, since the rows below describe one entry and not the list.
void FieldRows(const std::vector<FieldInfo>& fields, const std::string& prefix, std::string& out) {
  for (const FieldInfo& field : fields) {
    const std::string name = prefix + field.name;
    // A record's default is its fields', listed below it.
    const bool below = field.kind == FieldKind::Record && !field.list;
    out += fmt::format("| `{}` | {} | {} |\n", name, KindText(field), below ? "" : Cell(field.defaultValue));
    if (field.kind == FieldKind::Record) FieldRows(field.fields, name + (field.list ? "[]." : "."), out);
  }
}

// TypesText appends rows of its own straight after this text, so it must end with the last row's
// newline and nothing more.
std::string FieldTable(const std::vector<FieldInfo>& fields) {
  if (fields.empty()) return "No fields.\n";
  std::string out = "| field | kind | default |\n|---|---|---|\n";
  FieldRows(fields, "", out);
  return out;
}

// Both the full listing and the single-type output are made of this, so the two agree on a type.
std::string TypeSection(const TypeInfo& type) {
  std::string kind = engine::WithArticle(type.familyName);
  kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
  return fmt::format("### {}\n\n{}: `{{\"type\": \"{}\", ...}}`\n\n{}{}", type.name, kind, type.name,
                     FieldTable(type.fieldInfo), type.note.empty() ? "" : "\n" + type.note);
}

// ---- the schemas ----

constexpr std::string_view kDraft = "https://json-schema.org/draft/2020-12/schema";

// "dialogue option" becomes "family.dialogue_option". The prefix keeps families apart from types,
// which share "$defs" under their bare names, and the underscore keeps spaces out of the "$ref"
// address.
std::string DefName(std::string_view family) {
  std::string out = "family.";
  for (char c : family) out += c == ' ' ? '_' : c;
  return out;
}

// Equal limits demand exactly n numbers.
Json Numbers(size_t n) {
  return Json{{"type", "array"},
              {"items", {{"type", "number"}}},
              {"minItems", n},
              {"maxItems", n}};
}

// Declared early because records and fields describe each other: RecordSchema calls FieldSchema,
// which comes back through ValueSchema for a nested record.
Json FieldSchema(const FieldInfo& field);

// Keys outside `properties` are refused, which catches misspelt field names. A caller that allows
// further keys must therefore add them to `properties`.
Json RecordSchema(const std::vector<FieldInfo>& fields) {
  Json properties = Json::object();
  for (const FieldInfo& f : fields) properties[f.name] = FieldSchema(f);
  return Json{{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
}

// Describes one value and ignores `field.list`; FieldSchema wraps the result in an array where
// that is needed.
Json ValueSchema(const FieldInfo& field) {
  switch (field.kind) {
    case FieldKind::Bool: return Json{{"type", "boolean"}};
    case FieldKind::Int:
      // Integers in JSON have no size limit, so the range of int is spelled out.
      return Json{{"type", "integer"},
                  {"minimum", std::numeric_limits<int>::min()},
                  {"maximum", std::numeric_limits<int>::max()}};
    case FieldKind::Float: {
      // Held as a double so that both limits are written as ordinary JSON numbers; anything
      // outside them would not fit a finite float.
      const double most = std::numeric_limits<float>::max();
      return Json{{"type", "number"}, {"minimum", -most}, {"maximum", most}};
    }
    case FieldKind::Text: return Json{{"type", "string"}};
    case FieldKind::Vector2: return Numbers(2);
    case FieldKind::Vector3: return Numbers(3);
    case FieldKind::Vector4:
    case FieldKind::Quaternion:
    case FieldKind::Colour: return Numbers(4);
    case FieldKind::Curve: return Json{{"type", "array"}, {"items", Numbers(2)}};
    case FieldKind::Enum: {
      // The schema made here accepts names only. The numbers just fill the description, and
      // WithNumbers adds them as accepted values.
      Json names = Json::array(), numbers = Json::array();
      for (const auto& [name, value] : field.enumValues) {
        names.push_back(name);
        numbers.push_back(value);
      }
      // By name, or by its number.
      return Json{{"enum", std::move(names)}, {"description", "or its number, one of " + numbers.dump()}};
    }
    // A string is a path, an integer a constant ID, and null stands for no object.
    case FieldKind::Reference: return Json{{"type", Json::array({"string", "integer", "null"})}};
    case FieldKind::Asset: return Json{{"type", Json::array({"string", "null"})}};
    // A link rather than a copy, so a family whose types hold items of that same family does not
    // expand without end.
    case FieldKind::Items: return Json{{"$ref", "#/$defs/" + DefName(field.target)}};
    case FieldKind::Record: return RecordSchema(field.fields);
  }
  return Json::object();
}

// An enum's number is accepted as well as its name.
Json WithNumbers(const FieldInfo& field, Json schema) {
  // An enum with names "a" and "b" for 0 and 1 ends up accepting "a", "b", 0 or 1; other kinds
  // pass through unchanged.
  if (field.kind != FieldKind::Enum) return schema;
  Json numbers = Json::array();
  for (const auto& value : field.enumValues) numbers.push_back(value.second);
  return Json{{"anyOf", Json::array({std::move(schema), Json{{"enum", std::move(numbers)}}})}};
}

Json FieldSchema(const FieldInfo& field) {
  // The number alternative is added before the array is wrapped round it, so each entry of an enum
  // list may be a name or a number on its own.
  Json value = WithNumbers(field, ValueSchema(field));
  Json schema = field.list || field.kind == FieldKind::Items ? Json{{"type", "array"}, {"items", std::move(value)}}
                                                              : std::move(value);
  // A null default normally means there is none to state, and is left out. For references and
  // assets null is a real value, so it is written.
  if (!field.defaultValue.is_null() || field.kind == FieldKind::Reference || field.kind == FieldKind::Asset)
    schema["default"] = field.defaultValue;
  return schema;
}

// Shared by scene objects and templates, so a key added here is accepted in both. The "children"
// link back to the object definition is what allows unlimited nesting.
Json ObjectKeys() {
  const Json vector3 = Numbers(3);
  return Json{{"label", {{"type", "string"}, {"default", ""}}},
              {"layer", {{"type", "integer"}, {"default", 0}}},
              {"on", {{"type", "boolean"}, {"default", true}}},
              {"position", vector3},
              {"rotation", vector3},
              {"scale", vector3},
              {"components", {{"type", "array"}, {"items", {{"$ref", "#/$defs/" + DefName("component")}}}}},
              {"children", {{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}}}};
}

// What an item of a family holds beside its type's fields.
Json TypeSchema(const TypeInfo& type) {
  // RecordSchema refuses unlisted keys, so "type", "enabled" and "name" have to be added to the
  // properties here or valid items would fail.
  Json schema = RecordSchema(type.fieldInfo);
  Json& properties = schema["properties"];
  // A template holds an object (its name is objectName).
  if (type.name == engine::Template::kTypeName) properties.update(ObjectKeys());
  // Set after the fields and object keys, so it replaces any entry that happens to be called
  // "type".
  properties["type"] = Json{{"const", type.name}};
  if (type.isComponent()) properties["enabled"] = Json{{"type", "boolean"}, {"default", true}};
  Json required = Json::array({"type"});
  // Assets are looked up by name, so theirs is required and may not be empty.
  if (type.familyName == "asset") {
    properties["name"] = Json{{"type", "string"}, {"minLength", 1}};
    required.push_back("name");
  }
  schema["required"] = std::move(required);
  return schema;
}

// An item of a family: {"type": one of its types, that type's fields}.
Json FamilySchema(const engine::Types& types, std::string_view family) {
  // Each case says: if "type" is this name, the item must also fit that type's schema. For
  // {"type": "ShakeStep"} only the ShakeStep case applies. An unknown name is caught by the enum,
  // and a missing "type" by "required", because an `if` on an absent key counts as met.
  Json names = Json::array();
  Json cases = Json::array();
  for (const TypeInfo* type : TypesOf(types, family)) {
    names.push_back(type->name);
    cases.push_back(Json{{"if", {{"properties", {{"type", {{"const", type->name}}}}}}},
                         {"then", {{"$ref", "#/$defs/" + type->name}}}});
  }
  return Json{{"type", "object"},
              {"required", Json::array({"type"})},
              {"properties", {{"type", {{"enum", std::move(names)}}}}},
              {"allOf", std::move(cases)}};
}

Json ObjectSchema();

Json Definitions(const engine::Types& types) {
  Json defs = Json::object();
  for (const std::string& family : Families(types)) {
    // Skipping an empty family avoids an empty "allOf", which JSON Schema does not permit. It also
    // means that a "$ref" to a family resolves only if the table holds at least one type of it.
    if (TypesOf(types, family).empty()) continue;
    defs[DefName(family)] = FamilySchema(types, family);
  }
  for (const auto& type : types.all()) defs[type->name] = TypeSchema(*type);
  // An object of a scene, as a template holds one too.
  defs["object"] = ObjectSchema();
  return defs;
}

Json ObjectSchema() {
  // The pattern refuses a slash, as in "Room/Door", but would let an empty name through; minLength
  // stops that.
  Json properties = Json{{"name", {{"type", "string"}, {"minLength", 1}, {"pattern", "^[^/]*$"}}},
                         {"template", {{"type", "string"}}}};
  properties.update(ObjectKeys());
  return Json{{"type", "object"},
              {"required", Json::array({"name"})},
              {"properties", std::move(properties)},
              {"additionalProperties", false}};
}

// The assets every game's index must hold.
Json RequiredAssetsSchema(const engine::Types& types) {
  // An array schema can carry only one "contains", so each required asset gets its own schema and
  // the caller joins them with "allOf". Name and type must match in the same entry: two assets
  // that each have one of them right do not count.
  Json all = Json::array();
  for (const auto& required : types.requiredAssets)
    all.push_back(Json{{"contains",
                        {{"type", "object"},
                         {"required", Json::array({"name", "type"})},
                         {"properties", {{"name", {{"const", required.name}}}, {"type", {{"const", required.type}}}}}}}});
  return all;
}

std::string RequiredAssetsText(const engine::Types& types) {
  if (types.requiredAssets.empty()) return "";
  std::string out = "\nThe asset index must hold";
  for (size_t i = 0; i < types.requiredAssets.size(); ++i) {
    const auto& required = types.requiredAssets[i];
    // `why` is set in the middle of a sentence, as in "(a run logs "No OrvanaSettings!" without
    // it)", so it has to be a clause without a full stop.
    out += fmt::format("{} `\"{}\"`, {} asset ({} without it)", i ? ";" : "", required.name,
                       engine::WithArticle(required.type), required.why);
  }
  return out + ".\n";
}

}  // namespace

std::string TypesText(const engine::Types& types) {
  std::string out =
      "# Content types\n\n"
      "Every type a content file may name, with its fields: each field's kind, its default (what a\n"
      "field left out keeps) and, for a choice, its names. `tidewater content types` prints this from\n"
      "the runner's type table and `tidewater content types TYPE` one type of it; this file is that\n"
      "output (`bash scripts/update-types-doc.sh` writes it again, and a test fails when it differs).\n"
      "How each kind is written is in docs/content.md, under \"Values\". A component also takes\n"
      "`\"enabled\"` (true or false, `true` by default); an asset of game.json's index takes its\n"
      "`\"name\"`. A record's own fields are listed under it (`parameters[].ID`: the `ID` of each entry\n"
      "of `parameters`).\n\n"
      "## game.json\n\n" +
      FieldTable(framework::GameFileFields(types)) +
      "| `assets` | list of assets `{\"name\": ..., \"type\": ...}` | `[]` |\n" +
      RequiredAssetsText(types) +
      "\n## Scene documents\n\n" +
      FieldTable(framework::SceneFileFields(types)) +
      "| `objects` | list of objects (docs/content.md, \"A scene document\") | `[]` |\n";
  // Empty families are passed over so that no heading stands without a type beneath it.
  for (const std::string& family : Families(types)) {
    const auto list = TypesOf(types, family);
    if (list.empty()) continue;
    out += fmt::format("\n## {}\n", Heading(family));
    for (const TypeInfo* type : list) {
      out += '\n';
      out += TypeSection(*type);
    }
  }
  return out;
}

// Gives nothing for a name the table does not know, leaving the message to the caller.
std::optional<std::string> TypeText(const engine::Types& types, std::string_view name) {
  const TypeInfo* type = types.Find(name);
  if (!type) return std::nullopt;
  return TypeSection(*type);
}

engine::Json GameSchema(const engine::Types& types) {
  Json schema = Json{{"$schema", kDraft}, {"title", "game.json of a Tidewater content folder"}};
  Json record = RecordSchema(framework::GameFileFields(types));
  // Assigned after the record is made, so it takes the place of any "assets" property that came
  // from the fields.
  record["properties"]["assets"] =
      Json{{"type", "array"}, {"items", {{"$ref", "#/$defs/" + DefName("asset")}}}};
  record["required"] = Json::array({"firstScene", "scenes"});
  // "contains" says nothing about a key that is absent, so "assets" must become required as well.
  // With no required assets the key stays optional.
  if (!types.requiredAssets.empty()) {
    record["properties"]["assets"]["allOf"] = RequiredAssetsSchema(types);
    record["required"].push_back("assets");
  }
  // Merges the record's keys into the top level beside "$schema" and "title"; the definitions go
  // in last.
  schema.update(record);
  schema["$defs"] = Definitions(types);
  return schema;
}

// Unlike GameSchema this sets no "required" list, so a scene document may leave out any of its
// keys, "objects" included.
engine::Json SceneSchema(const engine::Types& types) {
  Json schema = Json{{"$schema", kDraft}, {"title", "A scene document of a Tidewater content folder"}};
  Json record = RecordSchema(framework::SceneFileFields(types));
  record["properties"]["objects"] = Json{{"type", "array"}, {"items", {{"$ref", "#/$defs/object"}}}};
  schema.update(record);
  schema["$defs"] = Definitions(types);
  return schema;
}

bool WriteSchemas(const engine::Types& types, const std::filesystem::path& folder, std::string& problem) {
  std::error_code error;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(folder, error);
  if (error) {
    problem = fmt::format("cannot make {}: {}", folder.string(), error.message());
    return false;
  }
  // If the first file fails the second is not attempted, so `problem` keeps the reason for the
  // first. A failure of the second leaves the first, already new, in place.
  return WriteTextFile(folder / "game.schema.json", GameSchema(types).dump(2) + "\n", problem) &&
         WriteTextFile(folder / "scene.schema.json", SceneSchema(types).dump(2) + "\n", problem);
}

}  // namespace tide
