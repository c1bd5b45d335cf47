#include "engine/analytics/json_lines_analytics_sink.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace tide::engine {

namespace {
// Texts come from the game's data and variables and need not be valid UTF-8: a stray byte
// becomes U+FFFD instead of stopping the event (and the action list that sent it).
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ValueJson(const AnalyticsValue& value) {
  struct Visit {
    std::string operator()(int32_t v) const { return std::to_string(v); }
    // JSON has no NaN or infinity.
    std::string operator()(float v) const { return std::isfinite(v) ? fmt::format("{}", v) : "null"; }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const std::string& v) const { return Quoted(v); }
  };
  return std::visit(Visit{}, value);
}
}  // namespace

std::string JsonLinesAnalyticsSink::Line(const AnalyticsEvent& event) {
  std::string line = "{\"event\":" + Quoted(event.name) + ",\"values\":{";
  bool first = true;
  for (const auto& [key, value] : event.values) {
    if (!first) line += ',';
    first = false;
    line += Quoted(key) + ':' + ValueJson(value);
  }
  line += "}}";
  return line;
}

void JsonLinesAnalyticsSink::Write(const AnalyticsEvent& event) { out_ << Line(event) << '\n' << std::flush; }

}  // namespace tide::engine
