#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/fields.h"
#include "engine/content/types.h"

namespace tide::engine {

// What is wrong with a content folder, one line per fault:
//   scenes/harbour.json: /objects/3/components/0/sceneNumber: expected an integer, got "two"
// At most kLimit are kept, and the others counted; a reader goes on after a fault to find them.
class Faults {
 public:
  static constexpr size_t kLimit = 50;

  void Add(std::string_view file, std::string_view pointer, std::string_view message);
  // The faults kept, then "... and N more" when some were left out.
  std::vector<std::string> lines() const;
  bool empty() const { return lines_.empty(); }
  bool full() const { return lines_.size() >= kLimit; }
  // Every fault met, those left out included.
  size_t count() const { return lines_.size() + leftOut_; }

 private:
  std::vector<std::string> lines_;
  size_t leftOut_ = 0;
};

// Keeps the first Faults::kLimit lines of a list and closes it with "... and N more" for the rest
// (a list already closed so keeps its count).
void LimitFaultLines(std::vector<std::string>& lines);

// A noun with its article: "a step", "an asset".
std::string WithArticle(std::string_view noun);

// A value as a fault line shows it: its JSON text, cut short when long.
std::string Shown(const Json& value);

// A JSON pointer one step further down: "/objects" + "3" gives "/objects/3".
std::string PointerTo(std::string_view pointer, std::string_view key);
std::string PointerTo(std::string_view pointer, size_t index);

// A reference read but not yet resolved: the scene has to be read to its end first.
struct PendingReference {
  std::string pointer;
  Json value;  // a path (text) or an object number
  std::unique_ptr<ReferenceSlot> slot;
};

struct ReadContext {
  const Types& types;
  Faults& faults;
  std::string file;  // as the fault lines name it, relative to the content folder
  // Assets by name; empty when the document may name none.
  std::function<std::shared_ptr<Asset>(std::string_view)> findAsset;
  // Where references go to be resolved; nullptr where a document may hold none (an asset).
  std::vector<PendingReference>* references = nullptr;
};

// Reads an object's keys into `self`'s fields, a `type` given as a pointer to its family base.
// A key that is no field is a fault, except the `reserved` keys that belong to the caller ("*"
// reserves every other key).
void ReadFields(ReadContext& context, const Json& object, const std::string& pointer, const TypeInfo& type, void* self,
                std::initializer_list<std::string_view> reserved = {});
// The same for any visit of fields (a record that is no registered type).
void ReadFields(ReadContext& context, const Json& object, const std::string& pointer,
                const std::function<void(FieldVisitor&)>& visit, std::initializer_list<std::string_view> reserved = {});
// Reads one item of a family: {"type": name, fields...}. Empty (with the fault noted) when bad.
MadeItem ReadItem(ReadContext& context, const Json& item, const std::string& pointer, const std::type_info& family);

struct WriteContext {
  const Types& types;
  Faults* faults = nullptr;
  std::string file;
  // How a reference to this object is written (its path or number); null, with a fault added,
  // when it cannot be.
  std::function<Json(SceneObject&, const std::string& pointer)> referenceTo;
};

// Writes `self`'s fields into `out` (an object). Fields at their type's default are left out
// when `skipDefaults` holds.
void WriteFields(WriteContext& context, const TypeInfo& type, void* self, Json& out, const std::string& pointer,
                 bool skipDefaults = true);
void WriteFields(WriteContext& context, const std::function<void(FieldVisitor&)>& visit, Json& out,
                 const std::string& pointer);
// {"type": name, fields...} for an item of a registered type.
Json WriteItem(WriteContext& context, const TypeInfo& type, void* item, const std::string& pointer);

// Fills a type's field descriptions and defaults from a newly made one.
void DescribeFields(const Types& types, TypeInfo& type);
// The descriptions and defaults of any visit of fields (a record that is no registered type),
// made on values as they start.
std::vector<FieldInfo> DescribeVisit(const Types& types, const std::function<void(FieldVisitor&)>& visit);

}  // namespace tide::engine
