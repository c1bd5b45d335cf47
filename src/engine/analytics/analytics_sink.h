#pragma once

#include "engine/analytics/analytics_event.h"

namespace tide::engine {

// Where the analytics service delivers its events.
class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Write(const AnalyticsEvent& event) = 0;
};

}  // namespace tide::engine
