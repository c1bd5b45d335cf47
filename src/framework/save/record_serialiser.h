#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tide::framework {

// Turns save records into JSON text and back, every field under its name. Scene changes store
// and restore every record of a scene, so both directions avoid a document tree: writing goes
// straight into the text with std::to_chars, reading walks the text once with simdjson's
// on-demand parser. Reading is all or nothing: a record that does not parse, or has a field of
// the wrong JSON type, reads as nothing. Fields the text leaves out keep their defaults; names
// the record does not know are skipped.
class RecordSerialiser {
 public:
  struct Field {
    enum class Kind { Int, Bool, Float, Text };
    std::string_view name;
    Kind kind;
    void* value;
  };
  static constexpr std::size_t kMaxFields = 24;
  struct FieldList {
    std::array<Field, kMaxFields> fields;
    std::size_t count = 0;
    void operator()(std::string_view name, int& v) { Add(name, Field::Kind::Int, &v); }
    void operator()(std::string_view name, bool& v) { Add(name, Field::Kind::Bool, &v); }
    void operator()(std::string_view name, float& v) { Add(name, Field::Kind::Float, &v); }
    void operator()(std::string_view name, std::optional<std::string>& v) { Add(name, Field::Kind::Text, &v); }
    void Add(std::string_view name, Field::Kind kind, void* value) {
      if (count < kMaxFields) fields[count++] = Field{name, kind, value};
    }
  };

  // Appends the record's text to `out`.
  template <class R>
  static void Write(const R& record, std::string& out) {
    FieldList list;
    const_cast<R&>(record).Fields(list);
    WriteFields(list, out);
  }
  template <class R>
  static std::string Write(const R& record) {
    std::string out;
    Write(record, out);
    return out;
  }

  // Fills `record` only when the whole text reads; false leaves it untouched.
  template <class R>
  static bool Read(std::string_view text, R& record) {
    R scratch;
    FieldList list;
    scratch.Fields(list);
    if (!ReadFields(text, list)) return false;
    record = std::move(scratch);
    return true;
  }
  template <class R>
  static std::optional<R> Read(std::string_view text) {
    R record;
    if (!Read(text, record)) return std::nullopt;
    return record;
  }

  static void WriteFields(const FieldList& list, std::string& out);
  static bool ReadFields(std::string_view text, FieldList& list);

  // Appends `text` as a JSON string, quotes included.
  static void WriteString(std::string_view text, std::string& out);
};

// ID list strings: decimal integers joined by "|", the empty string for an empty list.
std::string WriteIdList(const std::vector<int>& ids);
// Fills `ids` from an ID list string; an absent or empty string gives an empty list. False, with
// `ids` emptied, when a piece is not a decimal integer in the 32-bit range.
bool ReadIdList(const std::optional<std::string>& text, std::vector<int>& ids);

}  // namespace tide::framework
