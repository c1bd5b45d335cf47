#pragma once

namespace tide::framework {

// A component that runs timed transform changes. The framework stops them all before a saved
// game loads and when it switches itself off; it finds these among the components of its scenes.
class TransitionOwner {
 public:
  virtual ~TransitionOwner() = default;
  virtual void StopMoving() = 0;
};

}  // namespace tide::framework
