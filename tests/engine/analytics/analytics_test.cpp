#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/analytics/analytics.h"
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

// A text that is not valid UTF-8 (a variable filled from outside, a cut-off byte sequence) is
// written with U+FFFD in place of each bad byte, in the name, a key or a value, and the sinks
// after the JSON one still get the event.
TEST(Analytics, JsonLinesReplaceBytesThatAreNotUtf8) {
  std::ostringstream out;
  Analytics analytics;
  auto capture = std::make_shared<CaptureAnalyticsSink>();
  analytics.AddSink(std::make_shared<JsonLinesAnalyticsSink>(out));
  analytics.AddSink(capture);
  EXPECT_EQ(analytics.Send("bad\xff", {{"k\xc3", std::string("caf\xc3\xa9 \xe2\x82")}}), AnalyticsResult::Sent);
  EXPECT_EQ(out.str(), "{\"event\":\"bad\xef\xbf\xbd\",\"values\":{\"k\xef\xbf\xbd\":\"caf\xc3\xa9 \xef\xbf\xbd\"}}\n");
  ASSERT_EQ(capture->events.size(), 1u);
  EXPECT_EQ(capture->events[0].name, "bad\xff");  // the event itself is not changed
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
