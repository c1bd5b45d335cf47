#pragma once

#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/world.h"
#include "framework/actions/action_parameter.h"
#include "framework/actions/action_step.h"

// A step of the game's own, beside the library's: the README's example.
class ActionWave : public tide::framework::ActionStep {
 public:
  // Its name and settings as content names them (engine/content/fields.h lists the forms).
  static constexpr std::string_view kTypeName = "ActionWave";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);  // the outcome and the other settings every step has
    v("handParameterID", handParameterID);
    v("hand", hand);
  }

  int handParameterID = -1;
  int hand = 0;

  ActionWave() {
    isDisplayed = true;
    category = tide::framework::ActionCategory::Object;
    title = "Wave";
  }
  void AssignValues(tide::framework::ParameterList& parameters) override {
    hand = tide::framework::AssignInteger(parameters, handParameterID, hand);
  }
  float Run() override {
    if (!isRunning) {
      world().log().Info("Waving with hand " + std::to_string(hand));
      isRunning = true;
      return 0.5f;  // wait half a second, then run again
    }
    isRunning = false;
    return 0;  // done: End picks the next step
  }
};
