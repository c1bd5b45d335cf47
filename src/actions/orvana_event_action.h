#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/content/content_check.h"
#include "framework/actions/action_step.h"

namespace tide {

// The older publisher event step: one of four generic event types with an integer argument,
// through the facade's seven-argument event call.
class OrvanaEventAction : public framework::ActionStep {
 public:
  static constexpr std::string_view kTypeName = "OrvanaEventAction";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("_toTrigger", _toTrigger);
    v("_arg", _arg);
  }

  static constexpr std::array<std::string_view, 4> Events = {"play", "onboarding.complete", "milestone", "complete"};

  int _toTrigger = 0;
  int _arg = 0;

  OrvanaEventAction();

  float Run() override;
  // The events `_toTrigger` numbers, for the type's listing; a number past them is a fault.
  static std::string ContentNote();
  void CheckContent(engine::ContentCheck& check) const;
};

}  // namespace tide
