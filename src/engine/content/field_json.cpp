/*
 * Moves the fields of C++ objects to and from JSON, and describes them, through one visitor
 * interface: a type's field function names its fields, and the visitor passed in decides what
 * happens to them. JsonReader fills the object and turns mismatches and unknown keys into faults,
 * JsonWriter builds the JSON, and Describer lists the fields with their defaults. Nested records
 * and items come back through ReadFields, ReadItem and their writing twins, with a longer pointer
 * and the same context. Reading goes on after a fault, so one pass can report many. The defaults
 * DescribeFields stores are what WriteFields can later leave out.
 */
#include "engine/content/field_json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/number_text.h"

namespace tide::engine {

void Faults::Add(std::string_view file, std::string_view pointer, std::string_view message) {
  // Past the limit a fault is only counted, which keeps the list bounded however broken a file is;
  // lines() tells the count at the end.
  if (full()) {
    ++leftOut_;
    return;
  }
  if (pointer.empty())
    lines_.push_back(fmt::format("{}: {}", file, message));
  else
    lines_.push_back(fmt::format("{}: {}: {}", file, pointer, message));
}

namespace {

constexpr std::string_view kMorePrefix = "... and ";

// N of a closing "... and N more" line, or 0 for any other line.
size_t MoreCount(const std::string& line) {
  // The digits begin right after the prefix and strtoull stops at the space before "more", so "...
  // and 12 more" gives 12. This has to match the line that lines() and LimitFaultLines write.
  if (!line.starts_with(kMorePrefix) || !line.ends_with(" more")) return 0;
  return std::strtoull(line.c_str() + kMorePrefix.size(), nullptr, 10);
}

}  // namespace

std::vector<std::string> Faults::lines() const {
  // The count goes into the copy and not into lines_, so that faults can still be added after a
  // call.
  std::vector<std::string> out = lines_;
  if (leftOut_) out.push_back(fmt::format("{}{} more", kMorePrefix, leftOut_));
  return out;
}

void LimitFaultLines(std::vector<std::string>& lines) {
  // Joined lists may each carry a closing count, so those are added up and lines past the limit
  // count one each: a "... and 3 more" with five lines too many ends as one "... and 8 more". The
  // result has at most kLimit + 1 lines, and running this again on it changes nothing.
  size_t more = 0;
  std::vector<std::string> kept;
  for (auto& line : lines) {
    if (const size_t n = MoreCount(line)) {
      more += n;
    } else if (kept.size() < Faults::kLimit) {
      kept.push_back(std::move(line));
    } else {
      ++more;
    }
  }
  if (more) kept.push_back(fmt::format("{}{} more", kMorePrefix, more));
  lines = std::move(kept);
}

namespace {

// Whether a value nests no deeper than `depth` levels; written out, a deeper one would be cut
// short anyway, and the library's writer would recurse through all of it.
bool Shallow(const Json& value, int depth) {
  // The root uses up one level and so does each list or object within: with a depth of 4,
  // [[[[1]]]] passes and a fifth nested list does not, even an empty one. The walk stops at that
  // depth, so its own recursion is bounded too.
  if (!value.is_structured()) return true;
  if (depth == 0) return false;
  for (const auto& item : value)
    if (!Shallow(item, depth - 1)) return false;
  return true;
}

}  // namespace

std::string Shown(const Json& value) {
  if (!Shallow(value, 4)) return value.is_array() ? "a deeply nested list" : "a deeply nested object";
  // Text that is not valid UTF-8 is written with replacement characters, since the library's
  // default is to throw, here in the middle of reporting a fault. Anything over 40 bytes is cut to
  // 37 and three dots.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

namespace {

// Keys with "/" or "~" are escaped as JSON pointers want.
std::string EscapedKey(std::string_view key) {
  // Both are replaced in one pass over the input, so a "~" written by one escape is not escaped
  // again: "a/b~c" becomes "a~1b~0c".
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

}  // namespace

std::string WithArticle(std::string_view noun) {
  const bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun.front()) != std::string_view::npos;
  return fmt::format("{} {}", vowel ? "an" : "a", noun);
}

std::string PointerTo(std::string_view pointer, std::string_view key) {
  // The key is one step, whatever it holds: a "/" within it is escaped and does not start a new
  // one. The overload for an index needs no escaping.
  std::string out(pointer);
  out += '/';
  out += EscapedKey(key);
  return out;
}

std::string PointerTo(std::string_view pointer, size_t index) { return fmt::format("{}/{}", pointer, index); }

namespace {

// A float as the shortest decimal that reads back as the same float ("0.2", not
// 0.20000000298023224), so that files stay readable.
Json FloatJson(float value) {
  // JSON has no infinity or NaN, so those become null.
  if (!std::isfinite(value)) return Json(nullptr);
  char buffer[32];
  const char* end = WriteFloat(buffer, buffer + sizeof buffer, value).ptr;
  double shortest = 0;
  // The short text is read back as a double, which then prints just as briefly; casting the float
  // directly would carry its rounding error into the file.
  ReadDouble(buffer, end, shortest);
  // Whole values are stored as integers, so 2.0 is written as 2. The bound keeps the cast within
  // long long and within the range where a double holds whole numbers exactly.
  if (shortest == std::floor(shortest) && std::fabs(shortest) < 1e15) return Json(static_cast<long long>(shortest));
  return Json(shortest);
}

Json FloatsJson(std::initializer_list<float> values) {
  Json out = Json::array();
  for (float f : values) out.push_back(FloatJson(f));
  return out;
}

bool ReadFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // Converting a double beyond the float range is undefined, so 1e39 is refused before the cast.
  // Nothing is written to out on failure.
  if (std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadFloats(const Json& j, float* out, size_t n) {
  // The length has to match exactly. A bad element stops the reading with the earlier ones already
  // in out, which is why ReadScalar passes a temporary array and builds the value only on success.
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (!ReadFloat(j[i], out[i])) return false;
  return true;
}

Json ScalarJson(FieldKind kind, const void* value) {
  switch (kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(value);
    case FieldKind::Int: return *static_cast<const int*>(value);
    case FieldKind::Float: return FloatJson(*static_cast<const float*>(value));
    case FieldKind::Text: return *static_cast<const std::string*>(value);
    case FieldKind::Vector2: {
      const auto& v = *static_cast<const Vector2*>(value);
      return FloatsJson({v.x, v.y});
    }
    case FieldKind::Vector3: {
      const auto& v = *static_cast<const Vector3*>(value);
      return FloatsJson({v.x, v.y, v.z});
    }
    case FieldKind::Vector4: {
      const auto& v = *static_cast<const Vector4*>(value);
      return FloatsJson({v.x, v.y, v.z, v.w});
    }
    case FieldKind::Quaternion: {
      const auto& q = *static_cast<const Quaternion*>(value);
      return FloatsJson({q.x, q.y, q.z, q.w});
    }
    case FieldKind::Colour: {
      const auto& c = *static_cast<const Colour*>(value);
      return FloatsJson({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Curve: {
      Json out = Json::array();
      for (const auto& key : static_cast<const AnimationCurve*>(value)->keys())
        out.push_back(FloatsJson({key.time, key.value}));
      return out;
    }
    default: return nullptr;
  }
}

// Reads a scalar; on a mismatch returns what was expected, for the fault line.
const char* ReadScalar(FieldKind kind, const Json& j, void* value) {
  // The target is written only after the whole value has passed, so a mismatch leaves the field as
  // it was. The kind alone tells what the pointer leads to, so the two have to match.
  switch (kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) return "expected true or false";
      *static_cast<bool*>(value) = j.get<bool>();
      return nullptr;
    case FieldKind::Int: {
      if (!j.is_number_integer()) return "expected an integer";
      // Large non-negative numbers are held as unsigned and have to be compared as such:
      // 18446744073709551615 read as long long would come out as -1 and pass the range test.
      if (j.is_number_unsigned() ? j.get<unsigned long long>() > static_cast<unsigned long long>(INT32_MAX)
                                 : (j.get<long long>() < INT32_MIN || j.get<long long>() > INT32_MAX))
        return "expected an integer in range";
      *static_cast<int*>(value) = j.get<int>();
      return nullptr;
    }
    case FieldKind::Float: return ReadFloat(j, *static_cast<float*>(value)) ? nullptr : "expected a number";
    case FieldKind::Text:
      if (!j.is_string()) return "expected a text";
      *static_cast<std::string*>(value) = j.get<std::string>();
      return nullptr;
    case FieldKind::Vector2: {
      float f[2];
      if (!ReadFloats(j, f, 2)) return "expected [x, y]";
      *static_cast<Vector2*>(value) = Vector2(f[0], f[1]);
      return nullptr;
    }
    case FieldKind::Vector3: {
      float f[3];
      if (!ReadFloats(j, f, 3)) return "expected [x, y, z]";
      *static_cast<Vector3*>(value) = Vector3(f[0], f[1], f[2]);
      return nullptr;
    }
    case FieldKind::Vector4: {
      float f[4];
      if (!ReadFloats(j, f, 4)) return "expected [x, y, z, w]";
      *static_cast<Vector4*>(value) = Vector4(f[0], f[1], f[2], f[3]);
      return nullptr;
    }
    case FieldKind::Quaternion: {
      float f[4];
      if (!ReadFloats(j, f, 4)) return "expected [x, y, z, w]";
      *static_cast<Quaternion*>(value) = QuaternionXYZW(f[0], f[1], f[2], f[3]);
      return nullptr;
    }
    case FieldKind::Colour: {
      float f[4];
      if (!ReadFloats(j, f, 4)) return "expected [r, g, b, a]";
      *static_cast<Colour*>(value) = Colour{f[0], f[1], f[2], f[3]};
      return nullptr;
    }
    case FieldKind::Curve: {
      if (!j.is_array()) return "expected a list of [time, value] keys";
      // Built aside, so a bad key halfway leaves the old curve whole.
      AnimationCurve curve;
      for (const auto& key : j) {
        float f[2];
        if (!ReadFloats(key, f, 2)) return "expected a list of [time, value] keys";
        curve.AddKey(f[0], f[1]);
      }
      *static_cast<AnimationCurve*>(value) = std::move(curve);
      return nullptr;
    }
    default: return "expected nothing";
  }
}

template <class T>
void ReadScalarList(ReadContext& context, const Json& j, const std::string& pointer, FieldKind kind, void* list) {
  auto& out = *static_cast<std::vector<T>*>(list);
  // The file's list replaces whatever the object started with. An element that cannot be read gets
  // a fault and goes in as an empty T, so the later ones keep their index.
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    T value{};
    if (const char* expected = ReadScalar(kind, j[i], &value))
      context.faults.Add(context.file, PointerTo(pointer, i), fmt::format("{}, got {}", expected, Shown(j[i])));
    out.push_back(std::move(value));
  }
}

void ReadBoolList(ReadContext& context, const Json& j, const std::string& pointer, void* list) {
  auto& out = *static_cast<std::vector<bool>*>(list);
  out.clear();
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_boolean())
      context.faults.Add(context.file, PointerTo(pointer, i), "expected true or false, got " + Shown(j[i]));
    out.push_back(j[i].is_boolean() && j[i].get<bool>());
  }
}

template <class T>
Json ScalarListJson(FieldKind kind, const void* list) {
  Json out = Json::array();
  for (const T& value : *static_cast<const std::vector<T>*>(list)) out.push_back(ScalarJson(kind, &value));
  return out;
}

std::string EnumChoices(const EnumNames& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) out += ", ";
    out += names.name(i);
  }
  return out;
}

class JsonReader final : public FieldVisitor {
 public:
  // An object's members are held as their underlying sequence, so that Take can reach them by
  // position. Anything but an object leaves members_ null: no field is found and Finish has
  // nothing to report.
  JsonReader(ReadContext& context, const Json& object, const std::string& pointer)
      : context_(context),
        pointer_(pointer),
        members_(object.is_object()
                     ? &static_cast<const Json::object_t::Container&>(object.get_ref<const Json::object_t&>())
                     : nullptr) {
    if (members_ && members_->size() > kMarked) takenPast_.assign(members_->size() - kMarked, false);
  }

  void Scalar(std::string_view name, FieldKind kind, void* value) override {
    // A key that is absent leaves the field at the value it came with, and is no fault.
    if (const Json* j = Take(name))
      if (const char* expected = ReadScalar(kind, *j, value))
        Fault(name, fmt::format("{}, got {}", expected, Shown(*j)));
  }
  void ScalarList(std::string_view name, FieldKind kind, void* list) override {
    const Json* j = TakeList(name);
    if (!j) return;
    const std::string at = PointerTo(pointer_, name);
    switch (kind) {
      case FieldKind::Bool: return ReadBoolList(context_, *j, at, list);
      case FieldKind::Int: return ReadScalarList<int>(context_, *j, at, kind, list);
      case FieldKind::Float: return ReadScalarList<float>(context_, *j, at, kind, list);
      case FieldKind::Text: return ReadScalarList<std::string>(context_, *j, at, kind, list);
      case FieldKind::Vector2: return ReadScalarList<Vector2>(context_, *j, at, kind, list);
      case FieldKind::Vector3: return ReadScalarList<Vector3>(context_, *j, at, kind, list);
      default: return;
    }
  }
  void Enum(std::string_view name, int& value, const EnumNames& names) override {
    if (const Json* j = Take(name)) ReadEnum(*j, PointerTo(pointer_, name), value, names);
  }
  void EnumList(std::string_view name, std::vector<int>& values, const EnumNames& names) override {
    const Json* j = TakeList(name);
    if (!j) return;
    values.assign(j->size(), 0);
    for (size_t i = 0; i < j->size(); ++i) ReadEnum((*j)[i], PointerTo(PointerTo(pointer_, name), i), values[i], names);
  }
  void Reference(std::string_view name, ReferenceSlot& slot) override {
    if (const Json* j = Take(name)) ReadReference(*j, PointerTo(pointer_, name), slot);
  }
  void ReferenceList(std::string_view name, ReferenceListSlot& list) override {
    const Json* j = TakeList(name);
    if (!j) return;
    // The list has its full size before any slot is taken, as ReadReference keeps clones of the
    // slots for later.
    list.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      auto slot = list.At(i);
      ReadReference((*j)[i], PointerTo(PointerTo(pointer_, name), i), *slot);
    }
  }
  void AssetReference(std::string_view name, AssetSlot& slot) override {
    if (const Json* j = Take(name)) ReadAsset(*j, PointerTo(pointer_, name), slot);
  }
  void AssetList(std::string_view name, AssetListSlot& list) override {
    const Json* j = TakeList(name);
    if (!j) return;
    list.Resize(j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      auto slot = list.At(i);
      ReadAsset((*j)[i], PointerTo(PointerTo(pointer_, name), i), *slot);
    }
  }
  void Items(std::string_view name, ItemsSlot& items) override {
    const Json* j = TakeList(name);
    if (!j) return;
    items.Clear();
    const std::string at = PointerTo(pointer_, name);
    for (size_t i = 0; i < j->size(); ++i) {
      // The pointer uses the index in the file. An item that could not be made is left out, so
      // with a bad first item the file's second one becomes the list's first.
      MadeItem item = ReadItem(context_, (*j)[i], PointerTo(at, i), items.family());
      if (item.get()) items.Append(item.release());
    }
  }
  void Record(std::string_view name, RecordSlot& record) override {
    const Json* j = Take(name);
    if (!j) return;
    const std::string at = PointerTo(pointer_, name);
    if (!j->is_object()) return context_.faults.Add(context_.file, at, "expected an object, got " + Shown(*j));
    // A record's fields get a reader of their own, so its unknown keys are reported at its own
    // pointer and cannot be mixed up with this object's.
    ReadFields(context_, *j, at, [&](FieldVisitor& v) { record.Visit(v); });
  }
  void RecordList(std::string_view name, RecordListSlot& list) override {
    const Json* j = TakeList(name);
    if (!j) return;
    list.Resize(j->size());
    const std::string at = PointerTo(pointer_, name);
    for (size_t i = 0; i < j->size(); ++i) {
      const Json& item = (*j)[i];
      if (!item.is_object()) {
        context_.faults.Add(context_.file, PointerTo(at, i), "expected an object, got " + Shown(item));
        // The entry stays in the list as Resize left it, and the others keep their index.
        continue;
      }
      ReadFields(context_, item, PointerTo(at, i), [&](FieldVisitor& v) { list.Visit(i, v); });
    }
  }

  // The keys no field took, as faults.
  void Finish(std::initializer_list<std::string_view> reserved, std::string_view typeName) {
    // Runs after the fields have been visited, since what Take has not marked by then is held to
    // be unknown. A "*" among the reserved keys lets any key through.
    for (auto r : reserved)
      if (r == "*") return;
    for (size_t i = 0; members_ && i < members_->size(); ++i) {
      if (Taken(i)) continue;
      const std::string& key = (*members_)[i].first;
      bool known = false;
      for (auto r : reserved) known = known || r == key;
      if (known) continue;
      if (typeName.empty())
        context_.faults.Add(context_.file, PointerTo(pointer_, key), "unknown field");
      else
        context_.faults.Add(context_.file, PointerTo(pointer_, key), fmt::format("unknown field of {}", typeName));
    }
  }

 private:
  // A field's key, looked for from the one after the last found: a file lists a class's fields
  // in the order its Fields does, so the next key is mostly the one asked for. Once every key is
  // taken, the fields left are not there, unlooked for.
  const Json* Take(std::string_view name) {
    const size_t count = members_ ? members_->size() : 0;
    // Goes round the keys from next_, wrapping at the end, and counts only untaken ones, so it
    // ends once count - taken_ have been compared. With keys a, b, c and b asked for first, next_
    // is 2; c is then found at once, and a after the wrap. A name asked for twice is not found the
    // second time.
    for (size_t looked = 0, i = next_; looked < count - taken_; ++i) {
      if (i == count) i = 0;
      if (Taken(i)) continue;
      ++looked;
      const std::string& key = (*members_)[i].first;
      if (key.size() != name.size() || std::memcmp(key.data(), name.data(), name.size()) != 0) continue;
      MarkTaken(i);
      next_ = i + 1;
      return &(*members_)[i].second;
    }
    return nullptr;
  }
  // Which keys have been taken: the first kMarked in a mask, any past them in a list.
  static constexpr size_t kMarked = 64;
  // The mask has 64 bits and a shift by 64 or more is undefined, so the key at index 64 is the
  // first to use the list, at place 0.
  bool Taken(size_t i) const { return i < kMarked ? (takenMask_ >> i) & 1 : takenPast_[i - kMarked]; }
  // To be called once per key, or taken_ would no longer match the marks and Take would stop too
  // early.
  void MarkTaken(size_t i) {
    if (i < kMarked)
      takenMask_ |= std::uint64_t{1} << i;
    else
      takenPast_[i - kMarked] = true;
    ++taken_;
  }
  const Json* TakeList(std::string_view name) {
    // A value of the wrong kind still counts as taken, so the key gets one fault and is not
    // reported as unknown too.
    const Json* j = Take(name);
    if (j && !j->is_array()) {
      Fault(name, "expected a list, got " + Shown(*j));
      return nullptr;
    }
    return j;
  }
  void Fault(std::string_view name, std::string_view message) {
    context_.faults.Add(context_.file, PointerTo(pointer_, name), message);
  }

  void ReadEnum(const Json& j, const std::string& at, int& value, const EnumNames& names) {
    // An enum is given by name or by number. A number has to pass names.Has as well, so one that
    // merely fits an int is not enough.
    if (j.is_string()) {
      if (!names.Find(j.get_ref<const std::string&>(), value))
        context_.faults.Add(context_.file, at,
                            fmt::format("unknown value {} (one of {})", Shown(j), EnumChoices(names)));
    } else if (j.is_number_integer()) {
      const long long n = j.get<long long>();
      if (n < INT32_MIN || n > INT32_MAX || !names.Has(static_cast<int>(n)))
        context_.faults.Add(context_.file, at, fmt::format("value {} out of range (one of {})", n, EnumChoices(names)));
      else
        value = static_cast<int>(n);
    } else {
      context_.faults.Add(context_.file, at, fmt::format("expected one of {}, got {}", EnumChoices(names), Shown(j)));
    }
  }

  void ReadReference(const Json& j, const std::string& at, ReferenceSlot& slot) {
    // Null is handled before the test for references, so an asset may hold an empty reference
    // though it cannot name a scene object.
    if (j.is_null()) {
      slot.SetObject(nullptr);
      slot.SetComponent(nullptr);
      return;
    }
    if (!j.is_string() && !j.is_number_integer()) {
      context_.faults.Add(context_.file, at, "expected an object path, a constant ID or null, got " + Shown(j));
      return;
    }
    if (!context_.references) {
      context_.faults.Add(context_.file, at, "an asset cannot refer to scene objects, got " + Shown(j));
      return;
    }
    // Only the form is checked here. The value waits with a clone of the slot, as the slot itself
    // may be gone when the reference is resolved: ReferenceList takes its slots one at a time
    // inside a loop.
    context_.references->push_back(PendingReference{at, j, slot.Clone()});
  }

  void ReadAsset(const Json& j, const std::string& at, AssetSlot& slot) {
    if (j.is_null()) return slot.Set(nullptr);
    if (!j.is_string())
      return context_.faults.Add(context_.file, at, "expected an asset name or null, got " + Shown(j));
    const std::string& name = j.get_ref<const std::string&>();
    std::shared_ptr<Asset> asset = context_.findAsset ? context_.findAsset(name) : nullptr;
    if (!asset) return context_.faults.Add(context_.file, at, fmt::format("no asset named {}", Shown(j)));
    // An asset the slot does not accept is not set, so the slot keeps what it had. The fault tells
    // the asset's own type, by its registered name where there is one.
    if (!slot.Accepts(*asset)) {
      const Asset& found = *asset;
      const TypeInfo* type = context_.types.Of(typeid(found));
      return context_.faults.Add(
          context_.file, at,
          fmt::format("asset {} is {}, not {}", Shown(j),
                      WithArticle(type ? type->name : ShortTypeName(typeid(found))), WithArticle(slot.targetType())));
    }
    slot.Set(asset);
  }

  ReadContext& context_;
  const std::string& pointer_;
  const Json::object_t::Container* members_;  // the object's keys and values, in order
  size_t next_ = 0, taken_ = 0;
  std::uint64_t takenMask_ = 0;
  std::vector<bool> takenPast_;
};

class JsonWriter final : public FieldVisitor {
 public:
  JsonWriter(WriteContext& context, Json& out, const std::string& pointer, const Json* defaults)
      : context_(context), out_(out), pointer_(pointer), defaults_(defaults) {}

  void Scalar(std::string_view name, FieldKind kind, void* value) override { Put(name, ScalarJson(kind, value)); }
  void ScalarList(std::string_view name, FieldKind kind, void* list) override {
    switch (kind) {
      case FieldKind::Bool: {
        Json out = Json::array();
        for (bool b : *static_cast<const std::vector<bool>*>(list)) out.push_back(b);
        return Put(name, std::move(out));
      }
      case FieldKind::Int: return Put(name, ScalarListJson<int>(kind, list));
      case FieldKind::Float: return Put(name, ScalarListJson<float>(kind, list));
      case FieldKind::Text: return Put(name, ScalarListJson<std::string>(kind, list));
      case FieldKind::Vector2: return Put(name, ScalarListJson<Vector2>(kind, list));
      case FieldKind::Vector3: return Put(name, ScalarListJson<Vector3>(kind, list));
      default: return;
    }
  }
  void Enum(std::string_view name, int& value, const EnumNames& names) override { Put(name, EnumJson(value, names)); }
  void EnumList(std::string_view name, std::vector<int>& values, const EnumNames& names) override {
    Json out = Json::array();
    for (int v : values) out.push_back(EnumJson(v, names));
    Put(name, std::move(out));
  }
  void Reference(std::string_view name, ReferenceSlot& slot) override {
    Put(name, ReferenceJson(slot, PointerTo(pointer_, name)));
  }
  void ReferenceList(std::string_view name, ReferenceListSlot& list) override {
    Json out = Json::array();
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back(ReferenceJson(*list.At(i), PointerTo(PointerTo(pointer_, name), i)));
    Put(name, std::move(out));
  }
  void AssetReference(std::string_view name, AssetSlot& slot) override { Put(name, AssetJson(slot)); }
  void AssetList(std::string_view name, AssetListSlot& list) override {
    Json out = Json::array();
    for (size_t i = 0; i < list.size(); ++i) out.push_back(AssetJson(*list.At(i)));
    Put(name, std::move(out));
  }
  void Items(std::string_view name, ItemsSlot& items) override {
    Json out = Json::array();
    const std::string at = PointerTo(pointer_, name);
    for (size_t i = 0; i < items.size(); ++i) {
      const TypeInfo* type = context_.types.Of(items.TypeAt(i));
      if (!type) {
        if (context_.faults)
          context_.faults->Add(context_.file, PointerTo(at, i),
                               fmt::format("{} is not a registered type", ShortTypeName(items.TypeAt(i))));
        continue;
      }
      out.push_back(WriteItem(context_, *type, items.At(i), PointerTo(at, i)));
    }
    Put(name, std::move(out));
  }
  void Record(std::string_view name, RecordSlot& record) override {
    Json out = Json::object();
    // Records are written without defaults to compare with, so one differing in a single field is
    // written whole.
    WriteFields(
        context_, [&](FieldVisitor& v) { record.Visit(v); }, out, PointerTo(pointer_, name));
    Put(name, std::move(out));
  }
  void RecordList(std::string_view name, RecordListSlot& list) override {
    Json out = Json::array();
    const std::string at = PointerTo(pointer_, name);
    for (size_t i = 0; i < list.size(); ++i) {
      Json item = Json::object();
      WriteFields(
          context_, [&](FieldVisitor& v) { list.Visit(i, v); }, item, PointerTo(at, i));
      out.push_back(std::move(item));
    }
    Put(name, std::move(out));
  }

 private:
  void Put(std::string_view name, Json value) {
    // Leaving a default out works because the reader leaves an absent field alone, and a newly
    // made object starts with that value. The comparison is of the whole JSON value: a list with
    // one changed element is written complete.
    if (defaults_) {
      auto it = defaults_->find(name);
      if (it != defaults_->end() && *it == value) return;
    }
    out_[std::string(name)] = std::move(value);
  }
  static Json EnumJson(int value, const EnumNames& names) {
    std::string_view name = names.NameOf(value);
    return name.empty() ? Json(value) : Json(std::string(name));
  }
  Json ReferenceJson(ReferenceSlot& slot, const std::string& at) {
    // An empty reference is null in any context. Only a set one needs referenceTo, and without it
    // is written as null, with a fault if the context collects them.
    SceneObject* target = slot.targetObject();
    if (!target) return nullptr;
    if (!context_.referenceTo) {
      if (context_.faults)
        context_.faults->Add(context_.file, at, "a reference to a scene object cannot be written here");
      return nullptr;
    }
    return context_.referenceTo(*target, at);
  }
  static Json AssetJson(AssetSlot& slot) {
    Asset* asset = slot.get();
    // Files refer to assets by name, so one without a name can only be written as null.
    if (!asset || asset->name().empty()) return nullptr;
    return asset->name();
  }

  WriteContext& context_;
  Json& out_;
  const std::string& pointer_;
  const Json* defaults_;
};

// Collects field descriptions; the defaults come from a writer over the same new instance.
class Describer final : public FieldVisitor {
 public:
  explicit Describer(const Types& types, std::vector<FieldInfo>& out) : types_(types), out_(out) {}

  void Scalar(std::string_view name, FieldKind kind, void*) override { Add(name, kind, false); }
  void ScalarList(std::string_view name, FieldKind kind, void*) override { Add(name, kind, true); }
  void Enum(std::string_view name, int&, const EnumNames& names) override { AddEnum(name, names, false); }
  void EnumList(std::string_view name, std::vector<int>&, const EnumNames& names) override {
    AddEnum(name, names, true);
  }
  void Reference(std::string_view name, ReferenceSlot& slot) override {
    Add(name, FieldKind::Reference, false).target = slot.targetType();
  }
  void ReferenceList(std::string_view name, ReferenceListSlot& list) override {
    list.Resize(1);
    Add(name, FieldKind::Reference, true).target = list.At(0)->targetType();
    list.Resize(0);
  }
  void AssetReference(std::string_view name, AssetSlot& slot) override {
    Add(name, FieldKind::Asset, false).target = slot.targetType();
  }
  void AssetList(std::string_view name, AssetListSlot& list) override {
    // One entry is added at the end to ask its type and then removed, so the entries the object
    // starts with are still there when the defaults are written.
    const size_t n = list.size();
    list.Resize(n + 1);
    Add(name, FieldKind::Asset, true).target = list.At(n)->targetType();
    list.Resize(n);
  }
  void Items(std::string_view name, ItemsSlot& items) override {
    Add(name, FieldKind::Items, true).target = types_.FamilyName(items.family());
  }
  void Record(std::string_view name, RecordSlot& record) override {
    // The reference stays valid because the inner describer adds to info.fields and not to out_,
    // whose growth could move the entry.
    FieldInfo& info = Add(name, FieldKind::Record, false);
    Describer inner(types_, info.fields);
    record.Visit(inner);
    Defaults(info.fields, [&](FieldVisitor& v) { record.Visit(v); });
  }
  void RecordList(std::string_view name, RecordListSlot& list) override {
    FieldInfo& info = Add(name, FieldKind::Record, true);
    // The added entry, at index n, is first described and then written for its defaults, so it may
    // be removed only after both.
    const size_t n = list.size();
    list.Resize(n + 1);
    Describer inner(types_, info.fields);
    list.Visit(n, inner);
    // A new entry's fields, as a record of the list starts.
    Defaults(info.fields, [&](FieldVisitor& v) { list.Visit(n, v); });
    list.Resize(n);
  }

  // Each field's value as a new one writes it.
  void Defaults(std::vector<FieldInfo>& fields, const std::function<void(FieldVisitor&)>& visit) {
    // The writer gets no defaults to compare with, so nothing is skipped as equal. A field for
    // which no value was written keeps its defaultValue as it is.
    WriteContext context{types_};
    Json values = Json::object();
    const std::string top;  // the writer keeps a reference to its pointer
    JsonWriter writer(context, values, top, nullptr);
    visit(writer);
    for (auto& field : fields)
      if (auto it = values.find(field.name); it != values.end()) field.defaultValue = *it;
  }

 private:
  FieldInfo& Add(std::string_view name, FieldKind kind, bool list) {
    // Two fields of one name would share a JSON key: reading would fill only the first and writing
    // would keep only the last. The returned reference is good until the next Add.
    for (const auto& f : out_)
      if (f.name == name) throw std::logic_error(fmt::format("the field {} is listed twice", name));
    out_.push_back(FieldInfo{.name = std::string(name), .kind = kind, .list = list});
    return out_.back();
  }
  void AddEnum(std::string_view name, const EnumNames& names, bool list) {
    FieldInfo& info = Add(name, FieldKind::Enum, list);
    for (size_t i = 0; i < names.size(); ++i) info.enumValues.emplace_back(std::string(names.name(i)), names.value(i));
  }

  const Types& types_;
  std::vector<FieldInfo>& out_;
};

}  // namespace

void ReadFields(ReadContext& context, const Json& object, const std::string& pointer, const TypeInfo& type, void* self,
                std::initializer_list<std::string_view> reserved) {
  JsonReader reader(context, object, pointer);
  type.fields(self, reader);
  reader.Finish(reserved, type.name);
}

void ReadFields(ReadContext& context, const Json& object, const std::string& pointer,
                const std::function<void(FieldVisitor&)>& visit, std::initializer_list<std::string_view> reserved) {
  JsonReader reader(context, object, pointer);
  visit(reader);
  // A plain record has no type name, so its unknown keys are reported as just "unknown field".
  reader.Finish(reserved, {});
}

// The tests go from shape to type name to family, each ending in a fault and an empty result, as
// the later ones rely on the earlier. Past them the item is returned even when its fields had
// faults, so the fault list and not the result tells whether it was read whole.
MadeItem ReadItem(ReadContext& context, const Json& item, const std::string& pointer, const std::type_info& family) {
  const std::string familyName = context.types.FamilyName(family);
  if (!item.is_object()) {
    context.faults.Add(context.file, pointer,
                       fmt::format("expected {} {{\"type\": ...}}, got {}", WithArticle(familyName), Shown(item)));
    return {};
  }
  auto typeIt = item.find("type");
  if (typeIt == item.end() || !typeIt->is_string()) {
    context.faults.Add(context.file, pointer, fmt::format("{} needs a \"type\"", WithArticle(familyName)));
    return {};
  }
  const std::string& name = typeIt->get_ref<const std::string&>();
  const TypeInfo* type = context.types.Find(name);
  if (!type) {
    context.faults.Add(context.file, PointerTo(pointer, "type"), fmt::format("unknown type {}", Shown(*typeIt)));
    return {};
  }
  if (*type->family != family) {
    context.faults.Add(context.file, PointerTo(pointer, "type"),
                       fmt::format("{} is {}, not {}", name, WithArticle(type->familyName), WithArticle(familyName)));
    return {};
  }
  MadeItem made(*type);
  // "type" is reserved because it is read here and not by a field, and Finish would report it as
  // unknown.
  ReadFields(context, item, pointer, *type, made.get(), {"type"});
  return made;
}

void WriteFields(WriteContext& context, const TypeInfo& type, void* self, Json& out, const std::string& pointer,
                 bool skipDefaults) {
  JsonWriter writer(context, out, pointer, skipDefaults ? &type.defaults : nullptr);
  type.fields(self, writer);
}

void WriteFields(WriteContext& context, const std::function<void(FieldVisitor&)>& visit, Json& out,
                 const std::string& pointer) {
  JsonWriter writer(context, out, pointer, nullptr);
  visit(writer);
}

Json WriteItem(WriteContext& context, const TypeInfo& type, void* item, const std::string& pointer) {
  Json out = Json::object();
  // Set first so that it leads the object; a field named "type" would write over it.
  out["type"] = type.name;
  WriteFields(context, type, item, out, pointer);
  return out;
}

std::vector<FieldInfo> DescribeVisit(const Types& types, const std::function<void(FieldVisitor&)>& visit) {
  std::vector<FieldInfo> fields;
  Describer describer(types, fields);
  // visit runs twice, once to describe and once to write the defaults, so it has to be repeatable.
  visit(describer);
  describer.Defaults(fields, visit);
  return fields;
}

void DescribeFields(const Types& types, TypeInfo& type) {
  MadeItem made(type);
  type.fieldInfo.clear();
  Describer describer(types, type.fieldInfo);
  type.fields(made.get(), describer);
  WriteContext context{types};
  type.defaults = Json::object();
  // Skipping is turned off: type.defaults is the very object being filled, and the values are
  // wanted in full.
  WriteFields(context, type, made.get(), type.defaults, "", false);
  for (auto& field : type.fieldInfo)
    if (auto it = type.defaults.find(field.name); it != type.defaults.end()) field.defaultValue = *it;
}

}  // namespace tide::engine
