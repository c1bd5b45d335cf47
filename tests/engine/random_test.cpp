#include "engine/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tide::engine {
namespace {

// A narrow float range whose draw reaches the top of the generator: the distribution's result
// rounds to the float just past the range, which must come back as the range's end.
TEST(Random, AFloatDrawAtTheTopOfItsRangeStaysInside) {
  struct Case {
    std::uint32_t seed;
    float min, max;
  };
  const Case cases[] = {
      {2114088u, 0.5f, 0.50026691f},  // this seed's first draw is the generator's highest band
      {2114088u, 0.50026691f, 0.5f},  // the same range reversed
  };
  for (const Case& c : cases) {
    Random random(c.seed);
    const float value = random.Range(c.min, c.max);
    EXPECT_GE(value, 0.5f) << c.seed;
    EXPECT_LE(value, 0.50026691f) << c.seed;
  }
}

TEST(Random, IntegerRangesLeaveOutTheirTopAndSwapWhenReversed) {
  Random random(1);
  for (int i = 0; i < 200; ++i) {
    const int forward = random.RangeExclusive(2, 5);
    EXPECT_TRUE(forward >= 2 && forward < 5) << forward;
    const int reversed = random.RangeExclusive(5, 2);
    EXPECT_TRUE(reversed >= 2 && reversed < 5) << reversed;
  }
  EXPECT_EQ(random.RangeExclusive(3, 3), 3);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace tide::engine
