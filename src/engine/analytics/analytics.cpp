#include "engine/analytics/analytics.h"

#include <algorithm>

namespace tide::engine {

AnalyticsResult Analytics::Send(const std::string& name, const AnalyticsValues& values) {
  if (!enabled_) return AnalyticsResult::Disabled;
  if (name.empty()) return AnalyticsResult::InvalidName;
  const AnalyticsEvent event{name, values};
  // A sink may add or remove sinks as it writes: deliver to the ones there now.
  const auto sinks = sinks_;
  for (const auto& sink : sinks) sink->Write(event);
  return AnalyticsResult::Sent;
}

void Analytics::AddSink(std::shared_ptr<AnalyticsSink> sink) {
  if (sink) sinks_.push_back(std::move(sink));
}

void Analytics::RemoveSink(const std::shared_ptr<AnalyticsSink>& sink) { std::erase(sinks_, sink); }

}  // namespace tide::engine
