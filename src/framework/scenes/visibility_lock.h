#pragma once

namespace tide::framework {

// A component that decides its object's visibility itself and can be locked off, hiding the
// object whatever else says. The framework's visibility step locks and unlocks it instead of
// switching the object's renderer.
class VisibilityLock {
 public:
  virtual ~VisibilityLock() = default;
  virtual void LockedOff(bool lockedOff) = 0;
};

}  // namespace tide::framework
