#include "framework/save/record_serialiser.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/number_text.h"
#include "engine/utf8.h"

namespace tide::framework {

namespace {

template <class N>
void AppendNumber(N value, std::string& out) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

// The float a number's text stands for, from its value read as a double. Rounding the text to
// a double first and then to a float can go wrong once: when the double lands exactly halfway
// between two floats (7.038531e-26 does), the text itself decides, read straight as a float.
float ToFloatNear(double d, float f, std::string_view token);
inline float ToFloat(double d, std::string_view token) {
  const float f = static_cast<float>(d);
  if (static_cast<double>(f) == d) return f;
  return ToFloatNear(d, f, token);
}

// A double's bits (std::bit_cast, which emscripten's C++ library lacks).
std::uint64_t BitsOf(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

float ToFloatNear(double d, float f, std::string_view token) {
  // Halfway between two floats of the normal range, a double's bits below a float's precision
  // are a one and 28 zeros.
  if (std::abs(d) >= static_cast<double>(std::numeric_limits<float>::min()) &&
      (BitsOf(d) & ((std::uint64_t{1} << 29) - 1)) != std::uint64_t{1} << 28)
    return f;
  const float other =
      std::nextafter(f, d > f ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity());
  if (static_cast<double>(f) + static_cast<double>(other) != 2 * d) return f;
  float exact = f;
  const auto result = engine::ReadFloat(token.data(), token.data() + token.size(), exact);
  return result.ec == std::errc() ? exact : f;
}

}  // namespace

namespace {

// Names are short: they are compared and copied a word at a time, the last word overlapping
// the one before it.
inline std::uint64_t Load8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}
inline std::uint32_t Load4(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (Load8(a + i) != Load8(b + i)) return false;
    return Load8(a + n - 8) == Load8(b + n - 8);
  }
  if (n >= 4) return Load4(a) == Load4(b) && Load4(a + n - 4) == Load4(b + n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}
inline char* CopyBytes(char* to, const char* from, std::size_t n) {
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8) std::memcpy(to + i, from + i, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
  }
  return to + n;
}

// True for the bytes a JSON string cannot hold as they are.
constexpr bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Appends `text`, each byte that needs it escaped, a run of plain bytes at a time.
void AppendEscaped(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char* run = text.data();
  const char* const end = text.data() + text.size();
  for (const char* at = run; at != end; ++at) {
    const auto c = static_cast<unsigned char>(*at);
    if (!NeedsEscape(c)) continue;
    out.append(run, at);
    if (c == '"' || c == '\\') {
      const char pair[2] = {'\\', static_cast<char>(c)};
      out.append(pair, 2);
    } else {
      const char code[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      out.append(code, 6);
    }
    run = at + 1;
  }
  out.append(run, end);
}

}  // namespace

void RecordSerialiser::WriteString(std::string_view text, std::string& out) {
  out.push_back('"');
  if (simdjson::validate_utf8(text.data(), text.size())) {
    AppendEscaped(text, out);
  } else {
    // One byte that is not UTF-8 would make the whole saved game unreadable: each byte that
    // does not start a well-formed sequence is written as U+FFFD instead.
    while (!text.empty()) {
      const std::size_t length = engine::Utf8SequenceLength(text);
      if (length == 0) {
        out.append("\xEF\xBF\xBD");
        text.remove_prefix(1);
        continue;
      }
      std::size_t good = length;
      while (good < text.size()) {
        const std::size_t more = engine::Utf8SequenceLength(text.substr(good));
        if (more == 0) break;
        good += more;
      }
      AppendEscaped(text.substr(0, good), out);
      text.remove_prefix(good);
    }
  }
  out.push_back('"');
}

void RecordSerialiser::WriteFields(std::span<const Field> fields, std::string& out) {
  // Names and numbers go into a buffer on the stack, passed to `out` when it fills and at the
  // end; texts, which may be long, go straight to `out`.
  char buffer[512];
  char* at = buffer;
  char* const end = buffer + sizeof buffer;
  constexpr std::ptrdiff_t kFieldRoom = 64;  // a name, its quotes, colon and comma, and a number
  auto flush = [&] {
    out.append(buffer, at);
    at = buffer;
  };
  *at++ = '{';
  bool first = true;
  for (const Field& f : fields) {
    if (f.kind == Field::Kind::Text && !static_cast<const std::optional<std::string>*>(f.value)->has_value()) continue;
    if (end - at < kFieldRoom + static_cast<std::ptrdiff_t>(f.name.size())) flush();
    if (!first) *at++ = ',';
    first = false;
    *at++ = '"';
    at = CopyBytes(at, f.name.data(), f.name.size());
    *at++ = '"';
    *at++ = ':';
    switch (f.kind) {
      case Field::Kind::Int: at = std::to_chars(at, end, *static_cast<const int*>(f.value)).ptr; break;
      case Field::Kind::Bool: {
        const std::string_view word = *static_cast<const bool*>(f.value) ? "true" : "false";
        at = std::copy(word.begin(), word.end(), at);
        break;
      }
      case Field::Kind::Float: {
        float value = *static_cast<const float*>(f.value);
        // JSON has no spelling for NaN or infinity; such a value is stored as 0 rather than
        // making the whole record unreadable.
        if (!std::isfinite(value)) value = 0;
        // A whole number below 10,000 is written as its digits, shorter than any exponent
        // form: the same text as the float's, written as an integer's (much faster).
        if (std::abs(value) < 10000.0f) {
          const int whole = static_cast<int>(value);
          if (static_cast<float>(whole) == value && (whole != 0 || !std::signbit(value))) {
            at = std::to_chars(at, end, whole).ptr;
            break;
          }
        }
        at = engine::WriteFloat(at, end, value).ptr;
        break;
      }
      case Field::Kind::Text:
        flush();
        WriteString(**static_cast<const std::optional<std::string>*>(f.value), out);
        break;
    }
  }
  *at++ = '}';
  flush();
}

namespace {

bool Refuse(std::string* why, std::string_view reason) {
  if (why) why->assign(reason);
  return false;
}

bool Refuse(std::string* why, std::string_view name, std::string_view expected) {
  if (why) {
    why->assign("field \"");
    why->append(name);
    why->append("\": expected ");
    why->append(expected);
  }
  return false;
}

}  // namespace

namespace {

// Powers of ten a double holds exactly.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Reads a record as WriteFields writes it, and nothing else: every step that meets anything it
// does not expect gives up, and the full reader reads the text instead. With `kEscaped` the text
// is the inside of a JSON string, each quote of the record written \", and the record's own
// text (every such backslash dropped) is copied to `out` as it is read, a run between two
// escapes at a time.
template <bool kEscaped>
class WrittenRecord {
 public:
  using Field = RecordSerialiser::Field;

  WrittenRecord(std::string_view text, char* out)
      : at_(text.data()), end_(text.data() + text.size()), run_(at_), out_(out) {}

  bool Read(std::span<Field> fields) {
    if (!Take('{')) return false;
    if (!Take('}')) {
      std::size_t next = 0;
      while (true) {
        Field* field = Key(fields, next);
        if (!field || !Take(':') || !Value(*field)) return false;
        if (Take(',')) continue;
        if (Take('}')) break;
        return false;
      }
    }
    if (at_ != end_) return false;
    if constexpr (kEscaped) Flush(at_);
    return true;
  }
  // The bytes written to `out`.
  char* written() const { return out_; }

 private:
  bool Take(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool QuoteAt(const char* p) const {
    if constexpr (kEscaped)
      return end_ - p >= 2 && p[0] == '\\' && p[1] == '"';
    else
      return p != end_ && *p == '"';
  }
  bool Quote() {
    if (!QuoteAt(at_)) return false;
    if constexpr (kEscaped) {
      Flush(at_);
      run_ = at_ + 1;  // the backslash is dropped, the quote kept
      at_ += 2;
    } else {
      ++at_;
    }
    return true;
  }
  // Copies what was read since the last escape, 16 bytes at a time: `out` has room past the
  // text's end and the text may be read past its end (ReadEscapedWrittenFields says how far).
  void Flush(const char* to) {
    const std::size_t n = static_cast<std::size_t>(to - run_);
    for (std::size_t i = 0; i < n; i += 16) std::memcpy(out_ + i, run_ + i, 16);
    out_ += n;
  }

  bool NameAt(std::string_view name) const {
    if (static_cast<std::size_t>(end_ - at_) < name.size()) return false;
    return SameBytes(at_, name.data(), name.size()) && QuoteAt(at_ + name.size());
  }
  // The field a key names, trying the one after the last first (records are written in order).
  Field* Key(std::span<Field> fields, std::size_t& next) {
    if (!Quote()) return nullptr;
    std::size_t index = next;
    if (index >= fields.size() || !NameAt(fields[index].name)) {
      index = 0;
      while (index < fields.size() && !NameAt(fields[index].name)) ++index;
      if (index == fields.size()) return nullptr;  // a name the record does not know
    }
    at_ += fields[index].name.size();
    if (!Quote()) return nullptr;
    next = index + 1;
    return &fields[index];
  }

  bool Value(Field& field) {
    switch (field.kind) {
      case Field::Kind::Int: return Int(*static_cast<int*>(field.value));
      case Field::Kind::Bool: return Bool(*static_cast<bool*>(field.value));
      case Field::Kind::Float: return Float(*static_cast<float*>(field.value));
      case Field::Kind::Text: return Text(*static_cast<std::optional<std::string>*>(field.value));
    }
    return false;
  }

  // -?(0|[1-9][0-9]*) in the 32-bit range; "-0" is left to the full reader.
  bool Int(int& value) {
    const char* p = at_;
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    std::int64_t n = 0;
    if (*p == '0') {
      if (negative) return false;
      ++p;
    } else {
      const char* const first = p;
      while (p != end_ && IsDigit(*p) && p - first < 11) n = n * 10 + (*p++ - '0');
      if (negative) n = -n;
      if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    }
    value = static_cast<int>(n);
    at_ = p;
    return true;
  }

  bool Bool(bool& value) {
    const std::size_t left = static_cast<std::size_t>(end_ - at_);
    if (left >= 4 && std::memcmp(at_, "true", 4) == 0) {
      value = true;
      at_ += 4;
      return true;
    }
    if (left >= 5 && std::memcmp(at_, "false", 5) == 0) {
      value = false;
      at_ += 5;
      return true;
    }
    return false;
  }

  // A JSON number of at most 15 digits whose power of ten is within 22: its digits and that
  // power are both exact doubles, so one multiplication or division rounds the text to the
  // double the full reader's parse gives, and ToFloat takes it to the float as the full reader
  // does. Anything longer is left to the full reader.
  bool Float(float& value) {
    const char* p = at_;
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    std::uint64_t digits = 0;
    int count = 0, power = 0;
    if (*p == '0') {
      ++p;
    } else {
      while (p != end_ && IsDigit(*p)) {
        digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
        if (++count > 15) return false;
      }
    }
    if (p != end_ && *p == '.') {
      ++p;
      if (p == end_ || !IsDigit(*p)) return false;
      while (p != end_ && IsDigit(*p)) {
        digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
        if (++count > 15) return false;
        --power;
      }
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      ++p;
      const bool down = p != end_ && *p == '-';
      if (p != end_ && (*p == '-' || *p == '+')) ++p;
      if (p == end_ || !IsDigit(*p)) return false;
      int exponent = 0;
      for (int n = 0; p != end_ && IsDigit(*p); ++n) {
        if (n == 3) return false;
        exponent = exponent * 10 + (*p++ - '0');
      }
      power += down ? -exponent : exponent;
    }
    if (power < -22 || power > 22) return false;
    double d = static_cast<double>(digits);
    d = power < 0 ? d / kExactTens[-power] : d * kExactTens[power];
    if (negative) d = -d;
    value = ToFloat(d, std::string_view(at_, static_cast<std::size_t>(p - at_)));
    at_ = p;
    return true;
  }

  // null, or printable ASCII between quotes with nothing escaped.
  bool Text(std::optional<std::string>& value) {
    if (static_cast<std::size_t>(end_ - at_) >= 4 && std::memcmp(at_, "null", 4) == 0) {
      value.reset();
      at_ += 4;
      return true;
    }
    if (!Quote()) return false;
    const char* const first = at_;
    while (at_ != end_ && *at_ != '"' && *at_ != '\\') {
      if (static_cast<unsigned char>(*at_) < 0x20 || static_cast<unsigned char>(*at_) > 0x7e) return false;
      ++at_;
    }
    const char* const last = at_;
    if (!Quote()) return false;
    value.emplace(first, last);
    return true;
  }

  const char* at_;
  const char* const end_;
  const char* run_;  // the start of what is yet to be copied to `out_`
  char* out_;
};

}  // namespace

bool RecordSerialiser::ReadWrittenFields(std::string_view text, std::span<Field> fields) {
  return WrittenRecord<false>(text, nullptr).Read(fields);
}

std::size_t RecordSerialiser::ReadEscapedWrittenFields(std::string_view content, std::span<Field> fields, char* out) {
  WrittenRecord<true> record(content, out);
  if (!record.Read(fields)) return std::string_view::npos;
  return static_cast<std::size_t>(record.written() - out);
}

bool RecordSerialiser::ReadFields(std::string_view text, std::span<Field> fields, std::string* why) {
  // A text the quick reader gives up on may have had some fields written: the full reader
  // writes every field the text names again, and on failure the caller drops them all.
  return ReadWrittenFields(text, fields) || ReadFieldsInFull(text, fields, why);
}

bool RecordSerialiser::ReadFieldsInFull(std::string_view text, std::span<Field> fields, std::string* why) {
  // One parser and one padded buffer, reused: the save system runs on the main thread only,
  // and a scene's records are read one after another.
  thread_local simdjson::ondemand::parser parser;
  thread_local std::string buffer;
  buffer.assign(text);
  buffer.resize(text.size() + simdjson::SIMDJSON_PADDING);
  simdjson::padded_string_view padded(buffer.data(), text.size(), buffer.size());

  simdjson::ondemand::document doc;
  if (parser.iterate(padded).get(doc)) return Refuse(why, "not JSON");
  simdjson::ondemand::object object;
  if (doc.get_object().get(object)) return Refuse(why, "not a JSON object");
  std::size_t next = 0;
  for (auto entry : object) {
    simdjson::ondemand::field member;
    if (std::move(entry).get(member)) return Refuse(why, "not JSON");
    // Records are written in field order, so the next field is tried first, against the key as
    // written (names need no escapes); any other key is unescaped and looked up.
    Field* field = nullptr;
    if (next < fields.size() && member.key() == fields[next].name) {
      field = &fields[next++];
    } else {
      std::string_view key;
      if (member.unescaped_key().get(key)) return Refuse(why, "not JSON");
      for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == key) {
          field = &fields[i];
          next = i + 1;
          break;
        }
    }
    simdjson::ondemand::value value = member.value();
    if (!field) {
      continue;  // a name this record does not know
    }
    switch (field->kind) {
      case Field::Kind::Int: {
        int64_t n;
        if (value.get_int64().get(n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
          return Refuse(why, field->name, "a whole number in the 32-bit range");
        *static_cast<int*>(field->value) = static_cast<int>(n);
        break;
      }
      case Field::Kind::Bool: {
        bool b;
        if (value.get_bool().get(b)) return Refuse(why, field->name, "true or false");
        *static_cast<bool*>(field->value) = b;
        break;
      }
      case Field::Kind::Float: {
        const std::string_view token = value.raw_json_token();
        double d;
        // Beyond what rounds to a float (no written record holds such a number): damaged.
        // 0x1.ffffffp127 is half a unit above the largest float, where rounding turns infinite.
        if (value.get_double().get(d) || !(std::abs(d) < 0x1.ffffffp127))
          return Refuse(why, field->name, "a number in the float range");
        *static_cast<float*>(field->value) = ToFloat(d, token);
        break;
      }
      case Field::Kind::Text: {
        auto& target = *static_cast<std::optional<std::string>*>(field->value);
        bool isNull = false;
        if (value.is_null().get(isNull)) return Refuse(why, field->name, "a text or null");
        if (isNull) {
          target.reset();
          break;
        }
        std::string_view s;
        if (value.get_string().get(s)) return Refuse(why, field->name, "a text or null");
        target.emplace(s);
        break;
      }
    }
  }
  // Nothing may follow the record.
  const char* location = nullptr;
  if (doc.current_location().get(location) != simdjson::OUT_OF_BOUNDS) return Refuse(why, "text after the record");
  return true;
}

std::string WriteIdList(const std::vector<int>& ids) {
  std::string out;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i) out.push_back('|');
    AppendNumber(ids[i], out);
  }
  return out;
}

bool ReadIdList(const std::optional<std::string>& text, std::vector<int>& ids) {
  ids.clear();
  if (!text || text->empty()) return true;
  std::string_view rest = *text;
  while (true) {
    const std::size_t bar = rest.find('|');
    const std::string_view piece = rest.substr(0, bar);
    int value = 0;
    const char* end = piece.data() + piece.size();
    auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    if (piece.empty() || ec != std::errc() || ptr != end) {
      ids.clear();
      return false;
    }
    ids.push_back(value);
    if (bar == std::string_view::npos) return true;
    rest.remove_prefix(bar + 1);
  }
}

}  // namespace tide::framework
