#include "framework/save/record_serialiser.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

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
float ToFloat(double d, std::string_view token) {
  const float f = static_cast<float>(d);
  if (static_cast<double>(f) == d) return f;
  const float other =
      std::nextafter(f, d > f ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity());
  if (static_cast<double>(f) + static_cast<double>(other) != 2 * d) return f;
  float exact = f;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), exact);
  return result.ec == std::errc() ? exact : f;
}

}  // namespace

namespace {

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
    at = std::copy(f.name.begin(), f.name.end(), at);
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
        at = std::to_chars(at, end, value).ptr;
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

bool RecordSerialiser::ReadFields(std::string_view text, std::span<Field> fields, std::string* why) {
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
