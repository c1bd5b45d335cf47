#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/analytics_event.h"
#include "engine/analytics/analytics_sink.h"

namespace tide::engine {

// What the analytics service made of an event. The numbers are the service's own.
enum class AnalyticsResult { Sent = 0, Disabled = 1, InvalidName = 2 };

// The engine's analytics service: custom events with a name and named values, delivered to
// every sink. Main thread only.
class Analytics {
 public:
  AnalyticsResult Send(const std::string& name, const AnalyticsValues& values);

  bool enabled() const { return enabled_; }
  void enabled(bool on) { enabled_ = on; }

  void AddSink(std::shared_ptr<AnalyticsSink> sink);
  void RemoveSink(const std::shared_ptr<AnalyticsSink>& sink);

 private:
  bool enabled_ = true;
  std::vector<std::shared_ptr<AnalyticsSink>> sinks_;
};

}  // namespace tide::engine
