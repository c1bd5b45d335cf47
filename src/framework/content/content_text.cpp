#include "framework/content/content_text.h"

namespace tide::framework {

using engine::Json;

namespace {

std::string Scalar(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// On one line, with a space after each colon and comma.
std::string Flat(const Json& value) {
  if (value.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Flat(value[i]);
    return out + "]";
  }
  if (value.is_object()) {
    std::string out = "{";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      out += (first ? "" : ", ") + Scalar(Json(it.key())) + ": " + Flat(it.value());
      first = false;
    }
    return out + "}";
  }
  return Scalar(value);
}

constexpr size_t kLineWidth = 100;

// What fits on the rest of a line stays on it; anything longer opens up, one item a line.
void Emit(const Json& value, size_t column, size_t indent, std::string& out) {
  std::string flat = Flat(value);
  if (!value.is_structured() || value.empty() || column + flat.size() <= kLineWidth) {
    out += flat;
    return;
  }
  const std::string inner(indent + 2, ' ');
  const bool array = value.is_array();
  out += array ? "[\n" : "{\n";
  size_t i = 0;
  for (auto it = value.begin(); it != value.end(); ++it, ++i) {
    out += inner;
    size_t at = inner.size();
    if (!array) {
      const std::string key = Scalar(Json(it.key())) + ": ";
      out += key;
      at += key.size();
    }
    Emit(it.value(), at, indent + 2, out);
    out += i + 1 < value.size() ? ",\n" : "\n";
  }
  out += std::string(indent, ' ') + (array ? "]" : "}");
}

}  // namespace

std::string ContentText(const engine::Json& document) {
  std::string out;
  Emit(document, 0, 0, out);
  return out + "\n";
}

}  // namespace tide::framework
