#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/analytics/capture_analytics_sink.h"
#include "engine/analytics/json_lines_analytics_sink.h"
#include "engine/world.h"

namespace tide::engine {
namespace {

TEST(Analytics, JsonLinesWriteOneLinePerEventWithEveryKindOfValue) {
  std::ostringstream out;
  Analytics analytics;
  analytics.AddSink(std::make_shared<JsonLinesAnalyticsSink>(out));
  EXPECT_EQ(analytics.Send("level \"one\"", {{"b", true}, {"f", 0.1f}, {"i", -3}, {"s", std::string("a\nb")}}),
            AnalyticsResult::Sent);
  EXPECT_EQ(analytics.Send("empty", {}), AnalyticsResult::Sent);
  EXPECT_EQ(analytics.Send("nan", {{"f", std::nanf("")}}), AnalyticsResult::Sent);
  EXPECT_EQ(out.str(),
            "{\"event\":\"level \\\"one\\\"\",\"values\":{\"b\":true,\"f\":0.1,\"i\":-3,\"s\":\"a\\nb\"}}\n"
            "{\"event\":\"empty\",\"values\":{}}\n"
            "{\"event\":\"nan\",\"values\":{\"f\":null}}\n");
}

TEST(Analytics, RefusesAnEventWithoutNameAndEverythingWhileSwitchedOff) {
  World world{WorldOptions{.consoleLog = false}};
  auto capture = std::make_shared<CaptureAnalyticsSink>();
  world.analytics().AddSink(capture);
  EXPECT_EQ(world.analytics().Send("", {{"a", 1}}), AnalyticsResult::InvalidName);
  world.analytics().enabled(false);
  EXPECT_EQ(world.analytics().Send("start", {}), AnalyticsResult::Disabled);
  world.analytics().enabled(true);
  world.analytics().RemoveSink(capture);
  EXPECT_EQ(world.analytics().Send("start", {}), AnalyticsResult::Sent);
  EXPECT_TRUE(capture->events.empty());
}

}  // namespace
}  // namespace tide::engine
