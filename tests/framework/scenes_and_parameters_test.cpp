/*
 * Checks how scenes are chosen, changed, added and removed, and how text tokens and action
 * parameters resolve to values. The scene tests share a fixture that registers small scenes and
 * opens Harbour; they ask the scene changer for a move, then read the open scenes, the lamp's
 * state, the player's position or the log. An asynchronous change and an added scene take effect
 * only after Step, so the order of request, Step and check matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene_registry.h"
#include "framework/characters/player.h"
#include "framework/debug_log.h"
#include "framework/save/scene_store.h"
#include "framework/save/state_recorder.h"
#include "framework/scenes/constant_id.h"
#include "framework/scenes/marker.h"
#include "framework/scenes/scene_changer.h"
#include "framework/scenes/scene_settings.h"
#include "framework/variables/variables.h"
#include "framework_fixture.h"

namespace tide::framework {
namespace {

using testing::FrameworkTest;

TEST(SceneReference, ChoosesByNameOnlyWhenTheNameIsNotEmpty) {
  struct Case {
    ChooseSceneBy by;
    std::string name;
    int number;
    SceneReference expected;
    std::string label;
  };
  // An empty name falls back to the number even when choosing by name, and choosing by number
  // drops the name, so Harbour with 4 becomes an unnamed reference labelled 4.
  const Case cases[] = {
      {ChooseSceneBy::Name, "Harbour", -1, {"Harbour", -1}, "Harbour"},
      {ChooseSceneBy::Name, "", 3, {"", 3}, "3"},
      {ChooseSceneBy::Number, "Harbour", 4, {"", 4}, "4"},
  };
  for (const auto& c : cases) {
    SceneReference r = SceneReference::Choose(c.by, c.name, c.number);
    EXPECT_EQ(r, c.expected);
    EXPECT_EQ(r.Label(), c.label);
  }
  // A name decides the match when there is one: Cellar fails although both numbers are 4. With no
  // name the number decides, but -1 counts as no number, so two blank references do not match.
  const SceneReference full{"Harbour", 4};
  EXPECT_TRUE(SceneReference("", 4).Matches(full));
  EXPECT_TRUE(SceneReference("Harbour", -1).Matches(full));
  EXPECT_FALSE(SceneReference("Cellar", 4).Matches(full));
  EXPECT_FALSE(SceneReference("", -1).Matches(SceneReference("", -1)));
}

TEST(ConvertTokens, ReplacesKnownVariablesAndLeavesTheRest) {
  VariableList globals, locals;
  globals.Add(Variable{.id = 2, .type = VariableType::Integer, .intValue = 7});
  globals.Add(Variable{.id = 3, .type = VariableType::String, .textValue = "Cove"});
  locals.Add(Variable{.id = 1, .type = VariableType::Float, .floatValue = 0.5f});
  EXPECT_EQ(ConvertTokens("Island[var:2]", &globals, &locals), "Island7");
  EXPECT_EQ(ConvertTokens("[var:3]-[localvar:1]", &globals, &locals), "Cove-0.5");
  // An ID no variable has, an ID that is not a number and a token without its closing bracket stay
  // in the text as written.
  EXPECT_EQ(ConvertTokens("[var:9][var:x][var:2", &globals, &locals), "[var:9][var:x][var:2");
  EXPECT_EQ(ConvertTokens("[var:2]", nullptr, nullptr), "[var:2]");
}

struct Parameters : FrameworkTest {};

TEST_F(Parameters, StepsTakeParameterValuesOfAFittingTypeOnly) {
  ParameterList list(4);
  list[0] = ActionParameter{.ID = 0, .parameterType = ParameterType::Integer, .intValue = 4};
  list[1] = ActionParameter{.ID = 1, .parameterType = ParameterType::String, .stringValue = "Harbour"};
  list[2] = ActionParameter{.ID = 2, .parameterType = ParameterType::Float, .floatValue = 2.5f};
  list[3] = ActionParameter{.ID = 3, .parameterType = ParameterType::Boolean, .intValue = 1};
  // The last argument is the fallback, returned when the parameter cannot supply a value: a wrong
  // type, as with the string 1 read as an integer, index -1, or ID 5, which the list lacks.
  EXPECT_EQ(AssignInteger(list, 0, 9), 4);
  EXPECT_EQ(AssignInteger(list, 1, 9), 9);
  EXPECT_EQ(AssignInteger(list, 3, 9), 9);  // a Boolean keeps 0/1 in the same slot, but is no number
  EXPECT_TRUE(AssignBoolean(list, 3, false));
  EXPECT_EQ(AssignInteger(list, -1, 9), 9);
  EXPECT_EQ(AssignString(list, 1, "x"), "Harbour");
  EXPECT_EQ(AssignFloat(list, 2, 0), 2.5f);
  EXPECT_EQ(AssignString(list, 5, "x"), "x");
}

TEST_F(Parameters, MarkersComeFromTheParameterThenTheConstantIdThenTheField) {
  auto& byParam = world.CreateObject("ByParam");
  auto& paramMarker = byParam.Add<Marker>();
  auto& byId = world.CreateObject("ById");
  byId.Add<ConstantId>(42);
  auto& idMarker = byId.Add<Marker>();
  auto& stored = world.CreateObject("Stored").Add<Marker>();
  engine::Handle<Marker> field(stored);

  ParameterList list(1);
  list[0].ID = 0;
  list[0].parameterType = ParameterType::SceneObject;
  list[0].sceneObject = engine::Handle<engine::SceneObject>(byParam);
  // All three sources are set here and lead to different markers, so the result shows the order:
  // the parameter's object wins over ID 42 and the field.
  EXPECT_EQ(AssignComponent<Marker>(world, list, 0, 42, field).get(), &paramMarker);
  list[0].sceneObject.reset();
  list[0].intValue = 42;  // the reference is not held: the constant ID finds it
  // The ID passed in is 0, so the 42 can only come from the parameter's intValue.
  EXPECT_EQ(AssignComponent<Marker>(world, list, 0, 0, field).get(), &idMarker);
  EXPECT_EQ(AssignComponent<Marker>(world, list, -1, 42, field).get(), &idMarker);
  EXPECT_EQ(AssignComponent<Marker>(world, list, -1, 0, field).get(), &stored);
  // No object carries ID 77, so the search falls through to the field instead of ending with null.
  EXPECT_EQ(AssignComponent<Marker>(world, list, -1, 77, field).get(), &stored);
}

// A component whose state survives leaving its scene.
struct Lamp : engine::Component, StateRecorder {
  // The lamps in Harbour and Cellar share this ID, so records must be kept per scene, or Harbour's
  // state would turn up in Cellar.
  int id = 5;
  std::string state = "off";
  int RecordId() const override { return id; }
  void SaveRecord(std::string& out) override { out += state; }
  void LoadRecord(std::string_view record) override { state = record; }
};

struct Changer : FrameworkTest {
  Changer() {
    // The builder makes a new Lamp with state off, so a lamp that is lit after a reload must have
    // got that from a saved record.
    world.sceneRegistry().Register("Harbour", 1, [](engine::Scene& s) {
      s.CreateObject("Lamp").Add<Lamp>();
      s.CreateObject("Player").Add<Player>();
      auto& start = s.CreateObject("Start");
      start.transform().position({10, 0, 0});
      auto& engineObject = s.CreateObject("GameEngine");
      engineObject.Add<SceneSettings>().defaultPlayerStart = engine::Handle<Marker>(start.Add<Marker>());
    });
    world.sceneRegistry().Register("Cellar", 2, [](engine::Scene& s) { s.CreateObject("Lamp").Add<Lamp>(); });
    world.OpenScene("Harbour");
  }
  SceneChanger& changer() { return services().sceneChanger(); }
  // Looks the lamp up on each call, since a change of scene brings another one. The result is
  // dereferenced unchecked, so the active scene must hold a Lamp.
  Lamp& lamp() { return *world.activeScene()->FindComponent<Lamp>(); }
};

TEST_F(Changer, LeavingWithSaveKeepsTheSceneStateAndReturningRestoresIt) {
  lamp().state = "lit";
  changer().ChangeScene(SceneReference("", 2), true);
  EXPECT_EQ(world.activeScene()->name(), "Cellar");
  ASSERT_NE(services().sceneStore().Find("Harbour"), nullptr);
  EXPECT_EQ(services().sceneStore().Find("Harbour")->at(0).data, "lit");
  EXPECT_EQ(lamp().state, "off");
  changer().ChangeScene(SceneReference("Harbour", -1), false);
  EXPECT_EQ(lamp().state, "lit");
}

TEST_F(Changer, TheOpenSceneReloadsOnlyWhenForced) {
  lamp().state = "lit";
  // Scene 1 is Harbour, already open, so without the third argument nothing is reloaded and the
  // count stays 0.
  changer().ChangeScene(SceneReference("", 1), true);
  EXPECT_EQ(changer().scenesChanged(), 0);
  EXPECT_EQ(lamp().state, "lit");
  changer().ChangeScene(SceneReference("", 1), true, true);
  EXPECT_EQ(changer().scenesChanged(), 1);
  EXPECT_EQ(lamp().state, "lit");  // a fresh copy of the scene, with the state it was left in
}

TEST_F(Changer, AScenesNotInTheBuildIsRefusedAndTheCurrentOneStays) {
  changer().ChangeScene(SceneReference("Nowhere", -1), true);
  EXPECT_EQ(world.activeScene()->name(), "Harbour");
  EXPECT_TRUE(log->Contains(DebugLog::Line("Cannot change to scene Nowhere: it is not in the build")));
}

TEST_F(Changer, AsynchronousLoadingFinishesOnTheNextFrame) {
  services().defaultSettings().useAsyncLoading = true;
  changer().ChangeScene(SceneReference("", 2), true);
  EXPECT_TRUE(changer().isLoading());
  EXPECT_EQ(world.activeScene()->name(), "Harbour");
  Step();
  EXPECT_FALSE(changer().isLoading());
  EXPECT_EQ(world.activeScene()->name(), "Cellar");
}

struct RelativeChanger : Changer {
  RelativeChanger() {
    world.sceneRegistry().Register("Quay", 3, [](engine::Scene& s) {
      s.CreateObject("Player").Add<Player>();
      auto& start = s.CreateObject("Start");
      start.transform().position({0, 0, 20});
      s.CreateObject("GameEngine").Add<SceneSettings>().defaultPlayerStart =
          engine::Handle<Marker>(start.Add<Marker>());
    });
  }
  // The player stands 2 right and 1 forward of a gate.
  void KeepOffsetFromGate() {
    auto& marker = world.activeScene()->CreateObject("Gate");
    marker.transform().position({1, 0, 1});
    world.activeScene()->FindComponent<Player>()->sceneObject().transform().position({3, 0, 2});
    changer().SetRelativePosition(marker.transform());
  }
  engine::Vector3 PlayerPosition() {
    return world.activeScene()->FindComponent<Player>()->sceneObject().transform().position();
  }
};

TEST_F(RelativeChanger, RelativePositionCarriesThePlayersOffsetToTheNextEntryPoint) {
  KeepOffsetFromGate();
  changer().ChangeScene(SceneReference("Quay", -1), false);
  // The offset is (3, 0, 2) - (1, 0, 1) = (2, 0, 1); added to Quay's start at (0, 0, 20) it gives
  // (2, 0, 21).
  EXPECT_EQ(PlayerPosition(), engine::Vector3(2, 0, 21));
  EXPECT_FALSE(changer().relativePosition());
}

TEST_F(RelativeChanger, ARefusedChangeDropsTheOffsetSoALaterChangeDoesNotMoveThePlayer) {
  struct Case {
    const char* name;
    bool async;
    SceneReference refused;
    bool anotherLoading;
  };
  const Case cases[] = {
      {"the scene is open already", false, SceneReference("", 1), false},
      {"the scene is not in the build", false, SceneReference("Nowhere", -1), false},
      {"another scene is loading", true, SceneReference("Quay", -1), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services().defaultSettings().useAsyncLoading = c.async;
    // Each case needs a new Harbour, its player unmoved. The reload is forced because Harbour is
    // already open in the first case, and Step completes it when loading is asynchronous.
    changer().ChangeScene(SceneReference("Harbour", -1), false, true);
    Step();
    ASSERT_EQ(world.activeScene()->name(), "Harbour");
    // Harbour reloads in the background, without an offset of its own.
    if (c.anotherLoading) changer().ChangeScene(SceneReference("Harbour", -1), false, true);
    KeepOffsetFromGate();
    changer().ChangeScene(c.refused, false);
    EXPECT_FALSE(changer().relativePosition());
    Step();
    ASSERT_EQ(world.activeScene()->name(), "Harbour");
    // Step finished the reload with a new player. Had the refused request's offset been kept, the
    // player would stand at Harbour's start plus the offset, (10, 0, 0) + (2, 0, 1) = (12, 0, 1).
    // The other cases did not rebuild the scene.
    if (c.anotherLoading) {
      EXPECT_EQ(PlayerPosition(), engine::Vector3(0, 0, 0));
    }

    // An offset left over from the refused change would put the player at (2, 0, 21) here.
    changer().ChangeScene(SceneReference("Quay", -1), false);
    Step();
    ASSERT_EQ(world.activeScene()->name(), "Quay");
    EXPECT_EQ(PlayerPosition(), engine::Vector3(0, 0, 0));  // where the scene has it, not moved
  }
}

TEST_F(RelativeChanger, AChangeRefusedWhileAnotherLoadsLeavesThatOnesOffset) {
  services().defaultSettings().useAsyncLoading = true;
  KeepOffsetFromGate();
  // The offset is set before this request, so it belongs to the Quay load and the refusal that
  // follows must not clear it. In the test above, the offset came after the other load had begun,
  // and was dropped.
  changer().ChangeScene(SceneReference("Quay", -1), false);
  changer().ChangeScene(SceneReference("", 2), false);  // refused: Quay is loading
  Step();
  ASSERT_EQ(world.activeScene()->name(), "Quay");
  EXPECT_EQ(PlayerPosition(), engine::Vector3(2, 0, 21));
}

TEST_F(Changer, RemovingRefusesTheOnlySceneAndNamesWhatIsNotOpen) {
  changer().RemoveScene(SceneReference("Harbour", -1));
  EXPECT_EQ(world.scenes().size(), 1u);
  EXPECT_TRUE(log->Contains(DebugLog::Line("Cannot remove scene Harbour: it is the only open scene")));
  changer().RemoveScene(SceneReference("", 9));
  EXPECT_TRUE(log->Contains(DebugLog::Line("Cannot remove scene 9: it is not open")));
}

TEST_F(Changer, AddingASceneOpensItBesideTheMainOneOnTheNextFrame) {
  EXPECT_TRUE(changer().AddSubScene(SceneReference("", 2)));
  EXPECT_FALSE(changer().AddSubScene(SceneReference("Cellar", -1)));  // already on its way
  EXPECT_FALSE(changer().AddSubScene(SceneReference("", 1)));         // the main scene
  Step();
  ASSERT_EQ(world.scenes().size(), 2u);
  EXPECT_EQ(world.activeScene()->name(), "Harbour");
  EXPECT_FALSE(changer().AddSubScene(SceneReference("", 2)));
  EXPECT_FALSE(changer().AddSubScene(SceneReference("", 8)));
  EXPECT_TRUE(log->Contains(DebugLog::Line("Cannot open scene 8: it is not in the build")));
  // Unlike adding, removal needs no Step: the scene is gone from the list at once.
  changer().RemoveScene(SceneReference("", 2));
  EXPECT_EQ(world.scenes().size(), 1u);
}

}  // namespace
}  // namespace tide::framework
