// The slice's story as a player meets it: what happens once happens once however often the
// player clicks, and what it unlocks shows.

#include <gtest/gtest.h>

#include <string>

#include "play/slice_play_fixture.h"

namespace tide::play {
namespace {

TEST(SliceStory, TheParrotIsTakenOnceAndThenCanBeShownToTheKeeper) {
  struct Case {
    const char* what;
    std::string clicks;
  };
  const Case cases[] = {
      {"one click", "80 press Parrot\n81 release\n"},
      {"three clicks", "80 press Parrot\n81 release\n82 press Parrot\n83 release\n84 press Parrot\n85 release\n"},
      {"again after a save and a load",
       "80 press Parrot\n81 release\n82 save 1\n83 load 1\n90 press Parrot\n91 release\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlicePlay slice;
    const std::string trace =
        slice.Run(std::string(SlicePlay::kToTheLighthouse) + c.clicks + "120 press Keeper\n121 release\n130 quit\n");
    ASSERT_EQ(slice.exitCode, 0) << trace;
    EXPECT_EQ(SlicePlay::Count(trace, "\"event\":\"chapter_complete\""), 1) << trace;
    EXPECT_EQ(SlicePlay::Count(trace, "Event(\"{orvana:event.getparrot"), 1) << trace;
    EXPECT_NE(trace.find("[Show the parrot]"), std::string::npos) << trace;
  }
}

}  // namespace
}  // namespace tide::play
