#pragma once

#include <string_view>
#include <vector>

#include "engine/analytics/analytics_sink.h"

namespace tide::engine {

// Keeps every event, for tests.
class CaptureAnalyticsSink : public AnalyticsSink {
 public:
  void Write(const AnalyticsEvent& event) override { events.push_back(event); }

  // The last event with this name, or nullptr.
  const AnalyticsEvent* Last(std::string_view name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  std::vector<AnalyticsEvent> events;
};

}  // namespace tide::engine
