#pragma once

namespace tide::framework {

// A background image that a 2.5D camera shows when it becomes active and hides otherwise.
class BackgroundSwitch {
 public:
  virtual ~BackgroundSwitch() = default;
  virtual void TurnOn() = 0;
  virtual void TurnOff() = 0;
};

}  // namespace tide::framework
