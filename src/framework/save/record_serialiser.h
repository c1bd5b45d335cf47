#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <version>

namespace tide::framework {

// Turns save records into JSON text and back, every field under its name. Scene changes store
// and restore every record of a scene, so both directions avoid a document tree: writing goes
// straight into the text with std::to_chars, reading walks the text once with simdjson's
// on-demand parser. Reading is all or nothing: a record that does not parse, or has a field of
// the wrong JSON type, reads as nothing. A float that is not finite is written as 0, as JSON
// has no spelling for it; every text is escaped so that it reads back whole. Fields the text leaves out keep their
// defaults; names the record does not know are skipped.
class RecordSerialiser {
 public:
  struct Field {
    enum class Kind { Int, Bool, Float, Text };
    std::string_view name;
    Kind kind = Kind::Int;
    void* value = nullptr;
  };

#if defined(__cpp_lib_constexpr_string) && defined(__cpp_lib_constexpr_vector)
  static constexpr bool kCountedAsCompiled = true;
  // How many fields a record lists, counted as it compiles, so that a table always holds them
  // all however many a record gains.
  template <class R>
  static constexpr std::size_t FieldCount() {
    R record{};
    Counter counter;
    record.Fields(counter);
    return counter.count;
  }
#else
  // A C++ library whose strings and vectors cannot be made as the program compiles (emscripten's)
  // cannot count a record's fields then: every table has this much room, and a record that lists
  // more is refused as it is written or read, never written past the table.
  static constexpr bool kCountedAsCompiled = false;
  template <class R>
  static constexpr std::size_t FieldCount() {
    return 64;
  }
#endif

  // A record's fields in the order it lists them, pointing into the record.
  template <std::size_t N>
  struct FieldTable {
    std::array<Field, N> fields{};
    std::size_t count = 0;
    void operator()(std::string_view name, int& v) { Add(name, Field::Kind::Int, &v); }
    void operator()(std::string_view name, bool& v) { Add(name, Field::Kind::Bool, &v); }
    void operator()(std::string_view name, float& v) { Add(name, Field::Kind::Float, &v); }
    void operator()(std::string_view name, std::optional<std::string>& v) { Add(name, Field::Kind::Text, &v); }
    void Add(std::string_view name, Field::Kind kind, void* value) {
      if constexpr (!kCountedAsCompiled)
        if (count == N) throw std::length_error("a save record lists more fields than its table holds");
      fields[count++] = Field{name, kind, value};
    }
    // Only of a table kept by name: the view of a temporary table would dangle in a range-for.
    std::span<Field> view() & { return {fields.data(), count}; }
    std::span<Field> view() && = delete;
  };
  template <class R>
  static FieldTable<FieldCount<R>()> TableOf(R& record) {
    FieldTable<FieldCount<R>()> table;
    record.Fields(table);
    return table;
  }

  // Appends the record's text to `out`.
  template <class R>
  static void Write(const R& record, std::string& out) {
    auto table = TableOf(const_cast<R&>(record));
    WriteFields(table.view(), out);
  }
  template <class R>
  static std::string Write(const R& record) {
    std::string out;
    Write(record, out);
    return out;
  }

  // Fills `record` only when the whole text reads; false leaves it untouched and, when `why` is
  // given, says what is wrong in words for a log line ("field \"LocX\": expected a number").
  template <class R>
  static bool Read(std::string_view text, R& record, std::string* why = nullptr) {
    R scratch;
    auto table = TableOf(scratch);
    if (!ReadFields(text, table.view(), why)) return false;
    record = std::move(scratch);
    return true;
  }
  template <class R>
  static std::optional<R> Read(std::string_view text) {
    R record;
    if (!Read(text, record)) return std::nullopt;
    return record;
  }

  static void WriteFields(std::span<const Field> fields, std::string& out);
  // Reads a record's text into `fields`: first as WriteFields writes it (ReadWrittenFields),
  // then, when the text is anything else, in full (ReadFieldsInFull). Both give the same values
  // and accept and refuse the same texts; the first is several times faster.
  static bool ReadFields(std::string_view text, std::span<Field> fields, std::string* why = nullptr);
  // The full reader: any JSON object, with spaces, escapes, unknown names and any number form.
  static bool ReadFieldsInFull(std::string_view text, std::span<Field> fields, std::string* why = nullptr);
  // The quick reader, of a text exactly as WriteFields writes it: no spaces, names as written,
  // numbers in the forms std::to_chars gives that a double holds exactly, texts of printable
  // ASCII without escapes. True when it read the whole text, to the values the full reader
  // gives; false when the text is anything else (the fields may then be partly written, and
  // the full reader, writing every field the text names, decides).
  static bool ReadWrittenFields(std::string_view text, std::span<Field> fields);
  // The quick reader of a record as it stands inside a JSON string of a larger document:
  // `content` is what lies between the string's quotes, the record's quotes escaped as \".
  // On success the record's text (the string unescaped) is written to `out`, which must have
  // room for content.size() + kWrittenSlack bytes; and the kWrittenSlack bytes after `content`
  // must be readable (a padded document's are). Returns the text's length, or npos when the
  // content is anything else and the string must be unescaped and read in full.
  static constexpr std::size_t kWrittenSlack = 16;
  static std::size_t ReadEscapedWrittenFields(std::string_view content, std::span<Field> fields, char* out);

  // Appends `text` as a JSON string, quotes included.
  static void WriteString(std::string_view text, std::string& out);

 private:
  struct Counter {
    std::size_t count = 0;
    template <class T>
    constexpr void operator()(std::string_view, T&) {
      ++count;
    }
  };
};

// ID list strings: decimal integers joined by "|", the empty string for an empty list.
std::string WriteIdList(const std::vector<int>& ids);
// Fills `ids` from an ID list string; an absent or empty string gives an empty list. False, with
// `ids` emptied, when a piece is not a decimal integer in the 32-bit range.
bool ReadIdList(const std::optional<std::string>& text, std::vector<int>& ids);

}  // namespace tide::framework
