#pragma once

#include <ostream>
#include <string>

#include "engine/analytics/analytics_sink.h"

namespace tide::engine {

// Writes each event as one line of JSON: {"event":"name","values":{"key":value,...}}, keys in
// order, floats in their shortest round-trip form.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsSink(std::ostream& out) : out_(out) {}
  void Write(const AnalyticsEvent& event) override;

  static std::string Line(const AnalyticsEvent& event);

 private:
  std::ostream& out_;
};

}  // namespace tide::engine
