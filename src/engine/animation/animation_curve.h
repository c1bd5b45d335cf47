#pragma once

#include <vector>

namespace tide::engine {

// A keyframed float curve: keys in time order, evaluated by straight lines between them and
// held flat before the first and after the last.
class AnimationCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Key> keys) : keys_(keys) {}

  // Keeps the keys in time order.
  void AddKey(float time, float value);
  const std::vector<Key>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

  float Evaluate(float time) const;

 private:
  std::vector<Key> keys_;
};

}  // namespace tide::engine
