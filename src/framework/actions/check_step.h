#pragma once

#include "framework/actions/action_step.h"

namespace tide::framework {

// A step with two outcomes: End tests the condition and follows ifTrue or ifFalse.
class CheckStep : public ActionStep {
 public:
  NextStep ifTrue = NextStep::Continue();
  NextStep ifFalse = NextStep::Stop();

  virtual bool CheckCondition() { return false; }

  float Run() override { return 0; }
  void Skip() override {}
  NextStep End(const StepList& actions) override {
    (void)actions;
    return CheckCondition() ? ifTrue : ifFalse;
  }
};

}  // namespace tide::framework
