#include "engine/content/json_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>

#include "engine/content/field_json.h"
#include "engine/number_text.h"

namespace tide::engine {

namespace {

// The library's own parser keeps an object's keys in order by looking each new one up among those
// before it, and grows the object by copying every value already in it, deep: quadratic in the
// keys, and recursive in the depth. This builder gathers an open object's members in a list of
// its own, finds its keys by their hashes, and makes the object once, at its end, in one
// allocation.
class Builder {
 public:
  using Int = Json::number_integer_t;
  using Unsigned = Json::number_unsigned_t;
  using Float = Json::number_float_t;
  using String = Json::string_t;
  using Binary = Json::binary_t;

  // Room for every level there may be, at once: growing the list later would move the open
  // values about.
  Builder(Json& out, std::vector<JsonProblem>& problems) : out_(out), problems_(problems), before_(problems.size()) {
    levels_.reserve(kJsonDepthLimit);
  }

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool value) { return Put(Json(value)); }
  bool number_integer(Int value) { return Put(Json(value)); }
  bool number_unsigned(Unsigned value) { return Put(Json(value)); }
  bool number_float(Float value, const String&) { return Put(Json(value)); }
  bool string(String& value) { return Put(Json(std::move(value))); }
  bool binary(Binary& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) { return Open(true); }
  bool start_array(std::size_t) { return Open(false); }

  bool key(String& key) {
    Level& top = levels_[depth_ - 1];
    top.skip = Seen(top, key);
    repeated_ = repeated_ || top.skip;
    // No more are kept than a fault list shows: a text of a million repeats keeps fifty.
    if (top.skip && problems_.size() < before_ + Faults::kLimit)
      problems_.push_back(
          {PointerTo(Pointer(depth_ - 1), key), fmt::format("the key {} is written twice", Shown(Json(key)))});
    top.key = std::move(key);
    return true;
  }

  // A level's lists are kept for the next value at its depth, their room with them: the values
  // are moved out of them into one exactly as large.
  bool end_object() {
    Level& top = levels_[--depth_];
    Json object = Json::object();
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    members.reserve(top.members.size());
    for (auto& [key, value] : top.members) members.emplace_back(std::move(key), std::move(value));
    top.members.clear();
    return Put(std::move(object));
  }

  bool end_array() {
    Level& top = levels_[--depth_];
    Json array = Json::array();
    auto& items = array.get_ref<Json::array_t&>();
    items.reserve(top.items.size());
    std::move(top.items.begin(), top.items.end(), std::back_inserter(items));
    top.items.clear();
    return Put(std::move(array));
  }

  bool repeated() const { return repeated_; }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // The library's text without its prefix ("[json.exception.parse_error.101] "); a number past
    // the range of a double comes here too.
    std::string what = e.what();
    if (what.starts_with("[json.exception.")) {
      if (auto end = what.find("] "); end != std::string::npos) what = what.substr(end + 2);
    }
    problems_.push_back({"", "invalid JSON: " + what});
    return false;
  }

 private:
  struct Level {
    bool object = false;
    bool skip = false;  // the value for a key already written: read, then dropped
    std::string key;
    // The members by their keys' hashes, open addressed: the hash's high half and the index + 1
    // (0: free). Made only once an object has more than a few keys, which are looked through.
    std::vector<std::uint64_t> slots;
    std::vector<std::pair<std::string, Json>> members;
    std::vector<Json> items;
  };

  bool Open(bool object) {
    if (depth_ >= static_cast<std::size_t>(kJsonDepthLimit)) {
      problems_.push_back({Pointer(depth_), fmt::format("values nest deeper than {} levels", kJsonDepthLimit)});
      return false;
    }
    if (depth_ == levels_.size()) levels_.emplace_back();
    Level& level = levels_[depth_++];
    level.object = object;
    level.skip = false;
    level.slots.clear();
    return true;
  }

  // Whether the open object has `key` already; when not, it is noted as the next member's.
  static bool Seen(Level& level, const std::string& key) {
    constexpr std::size_t kLookedThrough = 8;
    const std::size_t count = level.members.size();
    if (level.slots.empty() && count < kLookedThrough) {
      for (const auto& member : level.members)
        if (member.first == key) return true;
      return false;
    }
    if ((count + 1) * 2 > level.slots.size()) {  // at most half full
      std::vector<std::uint64_t> grown(std::max<std::size_t>(32, level.slots.size() * 2), 0);
      for (std::size_t i = 0; i < count; ++i) Place(grown, Hash(level.members[i].first), i);
      level.slots.swap(grown);
    }
    const std::uint64_t hash = Hash(key);
    const std::size_t mask = level.slots.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const std::uint64_t slot = level.slots[at];
      if (slot == 0) {
        level.slots[at] = Slot(hash, count);
        return false;
      }
      // The hash's high half is kept beside the index, so that most keys are told apart unread.
      if ((slot >> 32) == (hash >> 32) && level.members[(slot & 0xffffffffu) - 1].first == key) return true;
    }
  }
  // A key's hash, seeded afresh each run: a file cannot be written whose keys all land on one
  // slot, as it could be against a hash known in advance.
  static std::uint64_t Hash(std::string_view key) {
    static const std::uint64_t seed = [] {
      std::random_device device;
      return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    std::uint64_t hash = seed ^ (key.size() * 0x9e3779b97f4a7c15u);
    for (std::size_t at = 0; at < key.size(); at += 8) {
      std::uint64_t chunk = 0;
      std::memcpy(&chunk, key.data() + at, std::min<std::size_t>(8, key.size() - at));
      hash = Mix(hash ^ chunk);
    }
    return Mix(hash);
  }
  static std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdu;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53u;
    return x ^ (x >> 33);
  }
  static std::uint64_t Slot(std::uint64_t hash, std::size_t index) {
    return (hash & 0xffffffff00000000u) | static_cast<std::uint32_t>(index + 1);
  }
  static void Place(std::vector<std::uint64_t>& slots, std::uint64_t hash, std::size_t index) {
    const std::size_t mask = slots.size() - 1;
    std::size_t at = hash & mask;
    while (slots[at] != 0) at = (at + 1) & mask;
    slots[at] = Slot(hash, index);
  }

  bool Put(Json value) {
    if (depth_ == 0) {
      out_ = std::move(value);
      return true;
    }
    Level& top = levels_[depth_ - 1];
    if (!top.object)
      top.items.push_back(std::move(value));
    else if (!top.skip)
      top.members.emplace_back(std::move(top.key), std::move(value));
    return true;
  }

  // Where the value now being read sits, within the first `levels` open values.
  std::string Pointer(std::size_t levels) const {
    std::string pointer;
    for (std::size_t i = 0; i < levels; ++i) {
      const Level& open = levels_[i];
      pointer = open.object ? PointerTo(pointer, open.key) : PointerTo(pointer, open.items.size());
    }
    return pointer;
  }

  Json& out_;
  std::vector<JsonProblem>& problems_;
  std::size_t before_;         // problems there were before this text
  bool repeated_ = false;      // a key was written twice, whether its problem was kept or not
  std::vector<Level> levels_;  // those below depth_ are open
  std::size_t depth_ = 0;
};

// The common case read straight, by a reader that knows only well-formed documents: anything it
// is not sure of (a fault of any kind, a key written twice, a \u escape, a number it cannot read
// exactly as the library would, nesting past the limit) makes it give up, and the text is read
// again by the library's parser above, which finds and words the problems. What it reads is the
// same document, each value of the same kind, bit for bit.
class QuickReader {
 public:
  explicit QuickReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {
    levels_.reserve(16);
  }

  bool Read(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return at_ == end_;
  }

 private:
  struct Level {
    std::vector<std::pair<std::string, Json>> members;
    std::vector<Json> items;
  };

  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }
  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
      return false;
    at_ += word.size();
    return true;
  }

  bool Value(Json& out, std::size_t depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = Json(std::move(text));
        return true;
      }
      case 't':
        if (!Literal("true")) return false;
        out = Json(true);
        return true;
      case 'f':
        if (!Literal("false")) return false;
        out = Json(false);
        return true;
      case 'n':
        if (!Literal("null")) return false;
        out = Json(nullptr);
        return true;
      default: return Number(out);
    }
  }

  // A level's lists are kept for the next value at its depth, their room with them; the values
  // are moved out of them into one exactly as large, as the library's reader above does.
  Level& LevelAt(std::size_t depth) {
    if (depth == levels_.size()) levels_.emplace_back();
    return levels_[depth];
  }

  bool Object(Json& out, std::size_t depth) {
    if (depth >= static_cast<std::size_t>(kJsonDepthLimit)) return false;
    ++at_;
    SkipSpace();
    const std::size_t first = LevelAt(depth).members.size();
    if (at_ != end_ && *at_ == '}') {
      ++at_;
      out = Json::object();
      return true;
    }
    for (;;) {
      if (at_ == end_ || *at_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (at_ == end_ || *at_ != ':') return false;
      ++at_;
      SkipSpace();
      Json value;
      if (!Value(value, depth + 1)) return false;
      levels_[depth].members.emplace_back(std::move(key), std::move(value));
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == ',') {
        ++at_;
        SkipSpace();
        continue;
      }
      if (*at_ != '}') return false;
      ++at_;
      break;
    }
    auto& members = levels_[depth].members;
    if (Repeats(members, first)) return false;
    out = Json::object();
    auto& made = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    made.reserve(members.size() - first);
    for (std::size_t i = first; i < members.size(); ++i)
      made.emplace_back(std::move(members[i].first), std::move(members[i].second));
    members.resize(first);
    return true;
  }

  // Whether a key is written twice among the members from `first`.
  bool Repeats(const std::vector<std::pair<std::string, Json>>& members, std::size_t first) {
    const std::size_t count = members.size() - first;
    if (count < 2) return false;
    if (count <= 8) {
      for (std::size_t i = first; i < members.size(); ++i)
        for (std::size_t j = first; j < i; ++j)
          if (members[i].first == members[j].first) return true;
      return false;
    }
    keys_.clear();
    for (std::size_t i = first; i < members.size(); ++i) keys_.push_back(members[i].first);
    std::sort(keys_.begin(), keys_.end());
    return std::adjacent_find(keys_.begin(), keys_.end()) != keys_.end();
  }

  bool Array(Json& out, std::size_t depth) {
    if (depth >= static_cast<std::size_t>(kJsonDepthLimit)) return false;
    ++at_;
    SkipSpace();
    const std::size_t first = LevelAt(depth).items.size();
    if (at_ != end_ && *at_ == ']') {
      ++at_;
      out = Json::array();
      return true;
    }
    for (;;) {
      Json value;
      if (!Value(value, depth + 1)) return false;
      levels_[depth].items.push_back(std::move(value));
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == ',') {
        ++at_;
        SkipSpace();
        continue;
      }
      if (*at_ != ']') return false;
      ++at_;
      break;
    }
    auto& items = levels_[depth].items;
    out = Json::array();
    auto& made = out.get_ref<Json::array_t&>();
    made.reserve(items.size() - first);
    std::move(items.begin() + static_cast<std::ptrdiff_t>(first), items.end(), std::back_inserter(made));
    items.resize(first);
    return true;
  }

  // A text with the plain escapes; a \u escape, a control character or a byte that is not part
  // of well-formed UTF-8 gives up.
  bool String(std::string& out) {
    ++at_;
    const char* run = at_;
    for (;;) {
      if (at_ == end_) return false;
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        out.append(run, at_);
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        out.append(run, at_);
        if (++at_ == end_) return false;
        switch (*at_) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          default: return false;
        }
        run = ++at_;
        continue;
      }
      if (c < 0x80) {
        ++at_;
        continue;
      }
      if (!Utf8()) return false;
    }
  }
  // One well-formed UTF-8 sequence of two to four bytes.
  bool Utf8() {
    const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(at_[i]); };
    const auto in = [&byte](std::ptrdiff_t i, unsigned lo, unsigned hi) { return byte(i) >= lo && byte(i) <= hi; };
    const std::ptrdiff_t left = end_ - at_;
    const unsigned c = byte(0);
    std::ptrdiff_t length = 0;
    unsigned lo = 0x80, hi = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (left < length || !in(1, lo, hi)) return false;
    for (std::ptrdiff_t i = 2; i < length; ++i)
      if (!in(i, 0x80, 0xBF)) return false;
    at_ += length;
    return true;
  }

  // A number as the library reads one: without a point or an exponent, a signed integer when it
  // has a minus sign, else an unsigned one; with either, a double. One out of its kind's range
  // gives up (the library then reads an integer too large as a double, or finds a fault).
  bool Number(Json& out) {
    const char* start = at_;
    if (at_ != end_ && *at_ == '-') ++at_;
    if (at_ == end_) return false;
    if (*at_ == '0') {
      ++at_;
    } else if (*at_ >= '1' && *at_ <= '9') {
      while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    } else {
      return false;
    }
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
      whole = false;
      if (++at_ == end_ || *at_ < '0' || *at_ > '9') return false;
      while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      if (++at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || *at_ < '0' || *at_ > '9') return false;
      while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
    }
    if (whole) {
      if (*start == '-') {
        Json::number_integer_t value = 0;
        const auto [stop, error] = std::from_chars(start, at_, value);
        if (error != std::errc() || stop != at_) return false;
        out = Json(value);
      } else {
        Json::number_unsigned_t value = 0;
        const auto [stop, error] = std::from_chars(start, at_, value);
        if (error != std::errc() || stop != at_) return false;
        out = Json(value);
      }
      return true;
    }
    double value = 0;
    const auto [stop, error] = ReadDouble(start, at_, value);
    if (error != std::errc() || stop != at_ || !std::isfinite(value)) return false;
    out = Json(value);
    return true;
  }

  const char* at_;
  const char* end_;
  std::vector<Level> levels_;
  std::vector<std::string_view> keys_;
};

}  // namespace

bool ReadJsonText(std::string_view text, Json& out, std::vector<JsonProblem>& problems) {
  {
    Json read;
    if (QuickReader(text).Read(read)) {
      out = std::move(read);
      return true;
    }
  }
  const std::size_t before = problems.size();
  Json read;
  Builder builder(read, problems);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  if (!parsed || builder.repeated() || problems.size() != before) return false;
  out = std::move(read);
  return true;
}

}  // namespace tide::engine
