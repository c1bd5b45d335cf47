/*
 * Passes a label from each lifetime callback to one Write method, so the log shows the order of
 * the calls.
 */
#pragma once

#include <string_view>

#include "engine/component.h"

namespace tide {

// Logs each stage of its object's life, for diagnosis.
class LifetimeTracker : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "LifetimeTracker";
  template <class V>
  void Fields(V&) {}

 protected:
  // The labels end in a space because Write appends the name directly: an object named Door gives
  // "LTT Awake Door".
  void OnCreated() override { Write("LTT Awake "); }
  void OnFirstFrame() override { Write("LTT Start "); }
  void OnEnabled() override { Write("LTT OnEnable "); }
  void OnDisabled() override { Write("LTT OnDisable "); }
  void OnDestroyed() override { Write("LTT OnDestroy "); }

 private:
  void Write(std::string_view stage) const;
};

}  // namespace tide
