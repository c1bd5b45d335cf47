#include "engine/content/json_text.h"

#include <fmt/format.h>

#include <unordered_set>
#include <utility>

#include "engine/content/field_json.h"

namespace tide::engine {

namespace {

// The library's own parser keeps an object's keys in order by looking each new one up among those
// before it, and grows the object by copying every value already in it, deep: quadratic in the
// keys, and recursive in the depth. This builder gathers an open object's members in a list of
// its own, knows its keys by hash, and makes the object once, at its end, in one allocation.
class Builder {
 public:
  using Int = Json::number_integer_t;
  using Unsigned = Json::number_unsigned_t;
  using Float = Json::number_float_t;
  using String = Json::string_t;
  using Binary = Json::binary_t;

  Builder(Json& out, std::vector<JsonProblem>& problems) : out_(out), problems_(problems) {}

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
    Level& top = open_.back();
    top.skip = !top.keys.insert(key).second;
    if (top.skip)
      problems_.push_back({PointerTo(Pointer(open_.size() - 1), key), fmt::format("the key {} is written twice", Shown(Json(key)))});
    top.key = std::move(key);
    return true;
  }

  bool end_object() {
    Level top = std::move(open_.back());
    open_.pop_back();
    Json object = Json::object();
    auto& members = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
    members.reserve(top.members.size());
    for (auto& [key, value] : top.members) members.emplace_back(std::move(key), std::move(value));
    return Put(std::move(object));
  }

  bool end_array() {
    Level top = std::move(open_.back());
    open_.pop_back();
    Json array = Json::array();
    array.get_ref<Json::array_t&>() = std::move(top.items);
    return Put(std::move(array));
  }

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
    std::unordered_set<std::string> keys;
    std::vector<std::pair<std::string, Json>> members;
    std::vector<Json> items;
  };

  bool Open(bool object) {
    if (open_.size() >= static_cast<std::size_t>(kJsonDepthLimit)) {
      problems_.push_back({Pointer(open_.size()), fmt::format("values nest deeper than {} levels", kJsonDepthLimit)});
      return false;
    }
    open_.emplace_back().object = object;
    return true;
  }

  bool Put(Json value) {
    if (open_.empty()) {
      out_ = std::move(value);
      return true;
    }
    Level& top = open_.back();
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
      const Level& open = open_[i];
      pointer = open.object ? PointerTo(pointer, open.key) : PointerTo(pointer, open.items.size());
    }
    return pointer;
  }

  Json& out_;
  std::vector<JsonProblem>& problems_;
  std::vector<Level> open_;
};

}  // namespace

bool ReadJsonText(std::string_view text, Json& out, std::vector<JsonProblem>& problems) {
  const std::size_t before = problems.size();
  Json read;
  Builder builder(read, problems);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
  if (!parsed || problems.size() != before) return false;
  out = std::move(read);
  return true;
}

}  // namespace tide::engine
