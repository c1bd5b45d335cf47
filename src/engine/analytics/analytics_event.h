#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace tide::engine {

// One named value of an analytics event.
using AnalyticsValue = std::variant<int32_t, float, bool, std::string>;
// The values of one event by name; a name appears once.
using AnalyticsValues = std::map<std::string, AnalyticsValue>;

// A custom analytics event as the service hands it to its sinks.
struct AnalyticsEvent {
  std::string name;
  AnalyticsValues values;
};

}  // namespace tide::engine
