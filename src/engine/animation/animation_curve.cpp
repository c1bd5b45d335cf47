/*
 * Inserts keys by binary search and interpolates between the two keys around a time; an empty
 * curve evaluates to 0.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

namespace tide::engine {

void AnimationCurve::AddKey(float time, float value) {
  // A key whose time is already present goes after the existing one.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  keys_.insert(at, Key{time, value});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.25 = 2.5.
  return a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace tide::engine
