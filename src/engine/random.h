#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>

namespace tide::engine {

// Uniform random numbers from one seedable source, so a test or a replay can fix the sequence.
class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}
  void Seed(std::uint32_t seed) { generator_.seed(seed); }

  // A float from min to max, both ends possible. A reversed range is drawn with its ends swapped.
  float Range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (min == max) return min;
    // The draw is half-open below the float after max; rounding can still land on that float
    // itself, which is past the range.
    return std::min(max, std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(generator_));
  }
  // An integer from min up to but not including max; min when the range is empty. A reversed
  // range is drawn with its ends swapped.
  int RangeExclusive(int min, int max) {
    if (max < min) std::swap(min, max);
    if (static_cast<long long>(max) - min <= 1) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator_);
  }
  // From 0 to 1, both ends possible.
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 generator_;
};

}  // namespace tide::engine
