// Content of the system's own classes: what it refuses, and references to objects further down
// the document, which only resolve once the whole scene is read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/action_system_lock.h"
#include "actions/action_tint_map.h"
#include "content_fixture.h"
#include "engine/content/scene_content.h"
#include "engine/scene.h"
#include "engine/scene_registry.h"
#include "engine/world.h"
#include "framework/actions/action_list.h"
#include "framework/camera/game_camera.h"
#include "framework/conversations/conversation.h"
#include "framework/tint/follow_tint_map.h"
#include "presentation/align_to_camera.h"
#include "presentation/limit_visibility.h"
#include "ui/button_dialog.h"

namespace tide {
namespace {

using engine::Json;
using testing::AllTypes;

// Checks a document without a world or scene to build into; an empty result means it was accepted.
// The file name in the context is what each fault line starts with. The null after it is the
// lookup of assets by name, which these documents do not need.
std::vector<std::string> Check(const Json& document) {
  engine::Faults faults;
  engine::CheckSceneObjects(document, {*AllTypes(), "scenes/harbour.json", nullptr, {}}, faults);
  return faults.lines();
}

// One object carrying one component.
Json OneComponent(Json component) {
  return Json{{"objects", Json::array({Json{{"name", "Quay"}, {"components", Json::array({component})}}})}};
}

// One action list holding one step.
Json OneStep(Json step) { return OneComponent(Json{{"type", "ActionList"}, {"actions", Json::array({step})}}); }

// One document to refuse: `what` labels the case in a failure, and `faults` holds the complete
// list of lines expected, in order.
struct Refused {
  const char* what;
  Json document;
  std::vector<std::string> faults;
};

// Whole lists are compared, so a case fails on an extra fault as well as on a missing or reworded
// one.
TEST(SystemContent, RefusesBadSettingsOfTheSystemsClassesWithTheirExactFaults) {
  // Each case puts a single component on a single object, so every path starts the same way; a
  // fault in a step adds /actions/0 to it. In the list of enum values "Int" is accepted and only
  // "Double" is reported, which gives /parameterTypes/1. In the last case "Quay" does resolve, to
  // the very object holding the list, but that object has no component of the type the field
  // wants.
  const std::string at = "scenes/harbour.json: /objects/0/components/0";
  const Refused cases[] = {
      {"a lock value by a name the enum does not have",
       OneStep({{"type", "ActionSystemLock"}, {"cursorLock", "Locked"}}),
       {at + "/actions/0/cursorLock: unknown value \"Locked\" (one of Enabled, Disabled, NoChange)"}},
      {"a lock value by a number out of range",
       OneStep({{"type", "ActionSystemLock"}, {"saveLock", 3}}),
       {at + "/actions/0/saveLock: value 3 out of range (one of Enabled, Disabled, NoChange)"}},
      {"one bad entry in a list of enum values",
       OneStep({{"type", "ActionAnalyticsSendEvent"}, {"parameterTypes", {"Int", "Double"}}}),
       {at + "/actions/0/parameterTypes/1: unknown value \"Double\" (one of String, Int, Float, Bool, Variable)"}},
      {"the store secret, which content never holds",
       OneComponent({{"type", "GalaxyManager"}, {"clientSecret", "0123"}}),
       {at + "/clientSecret: unknown field of GalaxyManager"}},
      {"run-time state of a save-data component",
       OneComponent({{"type", "RememberMoveable"}, {"loadedData", true}}),
       {at + "/loadedData: unknown field of RememberMoveable"}},
      {"a tint-map follower reference to an object without one",
       OneStep({{"type", "ActionTintMap"}, {"tintFollower", "Quay"}}),
       {at + "/actions/0/tintFollower: \"Quay\" has no FollowTintMap"}},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Check(c.document), c.faults);
  }
}

TEST(SystemContent, TwoSaveDataComponentsWithOneConstantIdAreRefused) {
  // A braced list becomes a JSON object only when each of its elements is a pair starting with a
  // text. The braces around whole Json objects therefore make arrays, even where there is just one
  // component. The two components differ in type, yet they share one set of IDs: the later one
  // gets the fault, and the line also names where 5 was first used.
  const Json document = {
      {"objects",
       {Json{{"name", "Crate"}, {"components", {Json{{"type", "RememberMoveable"}, {"constantID", 5}}}}},
        Json{{"name", "Lamp"}, {"components", {Json{{"type", "RememberVisibility"}, {"constantID", 5}}}}}}}};
  EXPECT_EQ(Check(document), std::vector<std::string>{"scenes/harbour.json: /objects/1/components/0: the constant "
                                                      "ID 5 is used twice (also at /objects/0/components/0)"});
}

// Every reference here names an object that the document only reaches later.
TEST(SystemContent, ReferencesToObjectsFurtherDownResolveOnceTheSceneIsRead) {
  // Keeper comes first and refers forward both by path ("Later/Talk") and by constant ID (12, on
  // Far). Several targets carry more than one component, so the type a field wants has to choose:
  // 12 means the TintMap for newTintMap but the GameCamera for cameraToAlignTo, and "Later/Talk"
  // serves as a Conversation and as an ActionList.
  const Json document = Json::parse(R"({"objects": [
    {"name": "Keeper", "components": [
      {"type": "Conversation", "options": [
        {"type": "ButtonDialog", "label": "Goodbye", "conversationAction": "RunOther",
         "newConversation": "Later/Talk", "dialogueOption": "Later/Talk"}]},
      {"type": "ActionList", "actions": [
        {"type": "ActionTintMap", "tintFollower": "Later/Sprite", "newTintMap": 12}]},
      {"type": "LimitVisibility", "limitToCameras": ["Later/Camera", 12]},
      {"type": "AlignToCamera", "cameraToAlignTo": 12}]},
    {"name": "Later", "children": [
      {"name": "Talk", "components": [{"type": "Conversation"}, {"type": "ActionList"}]},
      {"name": "Sprite", "components": [{"type": "FollowTintMap"}]},
      {"name": "Camera", "components": [{"type": "GameCamera"}]},
      {"name": "Far", "components": [
        {"type": "ConstantId", "constantID": 12}, {"type": "GameCamera"}, {"type": "TintMap"}]}]}]})");
  // The check has to accept forward references as well, not just the build below.
  ASSERT_EQ(Check(document), std::vector<std::string>{});

  engine::World world{engine::WorldOptions{.consoleLog = false}};
  // A failed ASSERT inside the lambda leaves only the lambda, and a build that never ran would
  // fail nothing. The flag is set on its last line, so it shows that every check was reached.
  bool built = false;
  world.sceneRegistry().Register("Harbour", 1, [&](engine::Scene& scene) {
    engine::Faults faults;
    engine::BuildSceneObjects(scene, document, {*AllTypes(), "scenes/harbour.json", nullptr, {}}, faults);
    ASSERT_EQ(faults.lines(), std::vector<std::string>{});
    // Objects are found by bare name at whatever depth, which is clear here because no two share a
    // name.
    engine::SceneObject* keeper = scene.FindObject("Keeper");
    engine::SceneObject* talk = scene.FindObject("Talk");
    engine::SceneObject* sprite = scene.FindObject("Sprite");
    engine::SceneObject* camera = scene.FindObject("Camera");
    engine::SceneObject* far = scene.FindObject("Far");
    ASSERT_TRUE(keeper && talk && sprite && camera && far);

    auto* conversation = keeper->Find<framework::Conversation>();
    ASSERT_NE(conversation, nullptr);
    ASSERT_EQ(conversation->options.size(), 1u);
    // Options are held by their base type, so the cast also proves that "type" in the document
    // chose the class that was made.
    auto* option = dynamic_cast<ButtonDialog*>(conversation->options[0].get());
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->label, "Goodbye");
    EXPECT_EQ(option->conversationAction, framework::ConversationAction::RunOther);
    // Both fields name the same object, and each must hold the component of its own type there.
    EXPECT_EQ(option->newConversation.get(), talk->Find<framework::Conversation>());
    EXPECT_EQ(option->dialogueOption.get(), talk->Find<framework::ActionList>());

    auto* list = keeper->Find<framework::ActionList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->actions.size(), 1u);
    auto* tint = dynamic_cast<ActionTintMap*>(list->actions[0].get());
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->tintFollower.get(), sprite->Find<framework::FollowTintMap>());
    EXPECT_EQ(tint->newTintMap.get(), far->Find<framework::TintMap>());

    auto* limit = keeper->Find<LimitVisibility>();
    ASSERT_NE(limit, nullptr);
    // The list itself can be absent, so it is tested before its size is read.
    ASSERT_TRUE(limit->limitToCameras);
    ASSERT_EQ(limit->limitToCameras->size(), 2u);
    // Order is kept: the entry given by path comes first, then the one given by ID.
    EXPECT_EQ((*limit->limitToCameras)[0].get(), camera->Find<framework::GameCamera>());
    EXPECT_EQ((*limit->limitToCameras)[1].get(), far->Find<framework::GameCamera>());

    EXPECT_EQ(keeper->Find<AlignToCamera>()->cameraToAlignTo.get(), far->Find<framework::GameCamera>());
    built = true;
  });
  ASSERT_NE(world.OpenScene("Harbour"), nullptr);
  EXPECT_TRUE(built);
}

}  // namespace
}  // namespace tide
