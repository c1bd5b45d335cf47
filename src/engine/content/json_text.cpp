#include "engine/content/json_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>

#include "engine/content/field_json.h"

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

}  // namespace

bool ReadJsonText(std::string_view text, Json& out, std::vector<JsonProblem>& problems) {
  const std::size_t before = problems.size();
  Json read;
  Builder builder(read, problems);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  if (!parsed || builder.repeated() || problems.size() != before) return false;
  out = std::move(read);
  return true;
}

}  // namespace tide::engine
