/*
 * Puts numbers outside an enum into fields of several steps and checks that the list still
 * finishes with exactly one warning. One test holds a table of cases; a case adds its own step
 * through a lambda, and a shared loop clears the list and the log, runs the step and compares the
 * warnings. A new field needs just another row, with a step filled in far enough for the field to
 * be read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "actions/action_analytics_send_event.h"
#include "actions/action_inventory_check.h"
#include "actions/action_scene_add.h"
#include "actions/action_system_lock.h"
#include "actions/action_tint_map.h"
#include "actions/step_fixture.h"
#include "framework/tint/follow_tint_map.h"

namespace tide {
namespace {

using engine::LogLevel;

// A number past an enum's values, as content or old data can hold, is ignored with one warning
// that names the step and the field.
struct EnumField : testing::StepTest {};

TEST_F(EnumField, AValueOutOfRangeIsIgnoredWithOneWarningNamingStepAndField) {
  struct Case {
    const char* name;
    // The steps have different types, so a case adds its own here; it takes the fixture to reach
    // AddStep and scene.
    std::function<void(EnumField&)> add;
    std::string warning;
  };
  const Case cases[] = {
      {"scene-add mode",
       [](EnumField& t) {
         t.AddStep<ActionSceneAdd>().sceneAddRemove = static_cast<ActionSceneAdd::SceneAddRemove>(7);
       },
       "ActionSceneAdd step: sceneAddRemove is 7, which is none of its values; it is ignored."},
      {"lock type",
       [](EnumField& t) { t.AddStep<ActionSystemLock>().cameraLock = static_cast<framework::LockType>(42); },
       "ActionSystemLock step: cameraLock is 42, which is none of its values; it is ignored."},
      {"save lock type",
       [](EnumField& t) { t.AddStep<ActionSystemLock>().saveLock = static_cast<framework::LockType>(-1); },
       "ActionSystemLock step: saveLock is -1, which is none of its values; it is ignored."},
      {"tint method",
       [](EnumField& t) {
         auto& step = t.AddStep<ActionTintMap>();
         // The step gets an existing follower, which leaves the method number as the odd value in
         // it.
         step.tintFollower = engine::Handle<framework::FollowTintMap>(
             t.scene->CreateObject("Lamp").Add<framework::FollowTintMap>());
         step.tintMapMethod = static_cast<ActionTintMap::TintMapMethod>(9);
       },
       "ActionTintMap step: tintMapMethod is 9, which is none of its values; it is ignored."},
      {"inventory check type",
       [](EnumField& t) {
         t.AddStep<ActionInventoryCheck>().invCheckType = static_cast<ActionInventoryCheck::InvCheckType>(9);
       },
       "ActionInventoryCheck step: invCheckType is 9, which is none of its values; it is ignored."},
      {"inventory condition",
       [](EnumField& t) {
         auto& step = t.AddStep<ActionInventoryCheck>();
         // With doCount off, a check on a specific item asks whether it is carried at all and the
         // condition plays no part.
         step.doCount = true;
         step.intCondition = static_cast<ActionInventoryCheck::IntCondition>(9);
       },
       "ActionInventoryCheck step: intCondition is 9, which is none of its values; it is ignored."},
      {"analytics type",
       [](EnumField& t) {
         auto& step = t.AddStep<ActionAnalyticsSendEvent>();
         step.analyticsID = "chapter";
         step.numParameters = 3;
         step.parameterNames = {"a", "b", "c"};
         using Type = ActionAnalyticsSendEvent::AnalyticsParameterType;
         // Two bad types stand around a good one. The expected text mentions 42 and not 43, so the
         // field is reported once and not per position.
         step.parameterTypes = {static_cast<Type>(42), Type::Int, static_cast<Type>(43)};
         step.parameterIntegers = {0, 1, 0};
       },
       "ActionAnalyticsSendEvent step: parameterTypes is 42, which is none of its values; it is ignored."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A step left from the case before would run and warn again, and the comparison with a single
    // warning would fail.
    list->actions.clear();
    log->Clear();
    c.add(*this);
    RunList();
    EXPECT_FALSE(list->IsRunning());
    EXPECT_EQ(log->Messages(LogLevel::Warning), std::vector<std::string>{framework::DebugLog::Line(c.warning)});
  }
}

}  // namespace
}  // namespace tide
