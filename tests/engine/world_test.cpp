/*
 * Drives a world frame by frame and checks what its components, scenes, routines, handles and
 * posed objects do at each point. The shared fixture holds a world with no console log, a sink
 * that captures log lines, and a journal into which recording components write the hooks they get,
 * so that order is compared as a list of strings. Tests usually run the setup, clear the journal,
 * then step the world and compare. Because destroyed objects and closed scenes are freed at the
 * end of a frame, checks that something is gone come after a step.
 */
#include "engine/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/capture_log_sink.h"
#include "engine/scene_registry.h"
#include "engine/tree_walk.h"

namespace tide::engine {
namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Component {
 public:
  // Recorders that share a journal are told apart by label: with "a" the entries read "a:created",
  // with the default "r:created".
  explicit Recorder(std::vector<std::string>& journal, std::string label = "r")
      : journal_(journal), label_(std::move(label)) {}
  // Runs just after the "frame" note is written, so whatever it sets off stands later in the
  // journal than that note.
  std::function<void()> onFrame;

 protected:
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override {
    Note("frame");
    // Calling an empty std::function throws, and a recorder may be used without setting one.
    if (onFrame) onFrame();
  }
  void OnLateFrame() override { Note("late"); }
  void OnPhysicsStep() override { Note("physics"); }
  void OnGui() override { Note("gui"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* what) { journal_.push_back(label_ + ":" + what); }
  std::vector<std::string>& journal_;
  std::string label_;
};

// The class name is part of the log text that one test expects, "Thrower on bad failed in OnFrame:
// boom", so renaming it breaks that test.
class Thrower : public Component {
 protected:
  void OnFrame() override { throw std::runtime_error("boom"); }
};

struct WorldTest : ::testing::Test {
  // The body runs after all member initializers, so log already holds its sink here although it is
  // declared further down.
  WorldTest() { world.log().AddSink(log); }
  World world{WorldOptions{.consoleLog = false}};
  std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
  std::vector<std::string> journal;
};

TEST_F(WorldTest, HooksRunInTheFrameOrder) {
  auto& object = world.CreateObject("o");
  object.Add<Recorder>(journal);
  // The object is active, so both hooks run inside Add, before any frame. The first-frame hook
  // waits for the first step.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled"}));
  journal.clear();

  world.Step(0.02f);  // exactly one physics step
  EXPECT_EQ(journal, (std::vector<std::string>{"r:first", "r:physics", "r:frame", "r:late", "r:gui"}));
  journal.clear();

  // Half the time of the step above, so the physics entry is missing, and the first-frame hook
  // does not come a second time.
  world.Step(0.01f);  // not enough game time for a physics step
  EXPECT_EQ(journal, (std::vector<std::string>{"r:frame", "r:late", "r:gui"}));
}

TEST_F(WorldTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesHandles) {
  auto& object = world.CreateObject("o");
  auto& recorder = object.Add<Recorder>(journal);
  Handle<SceneObject> objectHandle(object);
  Handle<Recorder> componentHandle(recorder);
  // Gets the one-time hooks out of the way. The two steps of 0.001 add up to far less than the
  // 0.02 of a physics step, which keeps physics out of the expected list.
  world.Step(0.001f);
  journal.clear();

  // The object is destroyed from inside its own component's hook, so the component has to stay
  // valid until that hook returns.
  recorder.onFrame = [&] {
    world.Destroy(object);
    EXPECT_TRUE(objectHandle);  // still there until the frame ends
  };
  world.Step(0.001f);
  // No "late" or "gui" follows "frame": a component whose destruction is pending gets no more
  // per-frame hooks, only the two for its going.
  EXPECT_EQ(journal, (std::vector<std::string>{"r:frame", "r:disabled", "r:destroyed"}));
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(objectHandle.get(), nullptr);
}

TEST_F(WorldTest, AChildMovedOutOfADestroyedParentGoesAtTheEndOfTheFrameToo) {
  auto& parent = world.CreateObject("parent");
  auto& child = parent.CreateChild("child");
  child.Add<Recorder>(journal, "child");
  Handle<SceneObject> childHandle(child);
  world.Step(0.01f);
  journal.clear();

  world.Destroy(parent);
  // Destroying the parent has already claimed the child, so making it a root does not rescue it.
  // The journal also shows no frame hook for it in the step that frees it.
  child.MoveUnder(nullptr);
  world.Step(0.01f);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(journal, (std::vector<std::string>{"child:disabled", "child:destroyed"}));

  // Closing the scene afterwards has nothing left of it to free.
  world.CloseScene(*world.activeScene());
  // Gives any reference to the freed objects that was left behind two frames in which to show
  // itself.
  world.Run(2, 0.01f);
}

TEST_F(WorldTest, AnExceptionInOneHookIsLoggedAndTheFrameGoesOn) {
  // Made before the good object, so the exception comes while there is still work left in the
  // frame.
  world.CreateObject("bad").Add<Thrower>();
  world.CreateObject("good").Add<Recorder>(journal);
  world.Step(0.01f);
  EXPECT_EQ(log->Messages(LogLevel::Error), (std::vector<std::string>{"Thrower on bad failed in OnFrame: boom"}));
  // The late hook belongs to a later phase than the one that threw, so finding it shows that the
  // whole frame went on and not just the rest of one loop.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "r:late"), journal.end());
}

TEST_F(WorldTest, ActivationDrivesEnableAndCreatedWaitsForAnActiveObject) {
  auto& parent = world.CreateObject("parent");
  parent.SwitchOn(false);
  auto& child = parent.CreateChild("child");
  auto& recorder = child.Add<Recorder>(journal);
  // The child is switched on itself but lies under an inactive parent, and that is enough to hold
  // back even the created hook.
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(recorder.isLive());

  parent.SwitchOn(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled"}));
  // The component's own switch outlasts its parent's: after this, turning the parent off and on
  // adds no second "disabled" and no second "enabled" to the journal.
  recorder.enabled(false);
  parent.SwitchOn(false);
  parent.SwitchOn(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"r:created", "r:enabled", "r:disabled"}));
}

TEST_F(WorldTest, SceneLoadsCreateComponentsAfterTheWholeSceneIsBuilt) {
  std::vector<std::string> seen;
  world.sceneRegistry().Register("Harbour", 2, [&](Scene& scene) {
    scene.CreateObject("a").Add<Recorder>(journal, "a");
    scene.CreateObject("b").Add<Recorder>(journal, "b");
    // Looks at the journal after both components were added but before the builder returns: an
    // entry already there would mean that hooks ran while the scene was half built.
    seen.push_back(journal.empty() ? "nothing yet" : "too early");
  });
  Scene* scene = world.OpenScene("Harbour");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"nothing yet"}));
  // Once the builder has returned, the hooks run component by component: b is created only after a
  // is enabled.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:created", "a:enabled", "b:created", "b:enabled"}));
  EXPECT_EQ(world.activeScene(), scene);
  // The build index leads to the same entry as the name. The builder runs again here with the
  // journal already filled and adds "too early" to seen, so seen has to be compared before this
  // line.
  EXPECT_EQ(world.OpenScene(2, SceneOpenMode::Replace)->name(), "Harbour");
}

TEST_F(WorldTest, ABuilderMayRegisterScenesWhileItRuns) {
  std::string label(64, 'x');  // a capture big enough to live outside the function object
  world.sceneRegistry().Register("Harbour", 2, [&, label](Scene& scene) {
    // Eight new entries may make the registry move its storage while one of its own builders is
    // running.
    for (int i = 0; i < 8; ++i) world.sceneRegistry().Register("Room" + std::to_string(i), 10 + i, nullptr);
    world.sceneRegistry().Register("Harbour", 2, nullptr);  // content replacing its own entry
    // Reads the capture after the entry that held this builder has been replaced, so the running
    // builder must outlive its entry.
    scene.CreateObject(label);
  });
  Scene* scene = world.OpenScene("Harbour");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name(), "Harbour");
  EXPECT_NE(scene->FindObject(label), nullptr);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(WorldTest, ObjectsOutsideTheSceneBeingBuiltGetTheirHooksAtOnce) {
  world.sceneRegistry().Register("Harbour", 2, [&](Scene& scene) {
    scene.CreateObject("inScene").Add<Recorder>(journal, "scene");
    // The persistent scene is not the one being built, so this component gets its hooks inside
    // Add, ahead of "built", while the one in the new scene waits for the builder to end.
    world.persistentScene().CreateObject("holder").Add<Recorder>(journal, "holder");
    journal.push_back("built");
  });
  world.OpenScene("Harbour");
  EXPECT_EQ(journal,
            (std::vector<std::string>{"holder:created", "holder:enabled", "built", "scene:created", "scene:enabled"}));
}

TEST_F(WorldTest, SingleLoadClosesOpenScenesButKeepsPersistentObjects) {
  world.sceneRegistry().Register("One", 1, [](Scene& s) { s.CreateObject("inOne"); });
  world.sceneRegistry().Register("Two", 2, [](Scene& s) { s.CreateObject("inTwo"); });
  Scene* one = world.OpenScene("One");
  Handle<Scene> oneHandle(one);
  auto& kept = one->CreateObject("kept");
  // Moves the object into the persistent scene, where the next load does not reach it. Its address
  // stays the same, as the last check of the test shows.
  world.KeepAcrossLoads(kept);
  Handle<SceneObject> inOne(one->FindObject("inOne"));

  // With no mode given, opening replaces what is open: One is closed and Two becomes the active
  // scene.
  Scene* two = world.OpenScene("Two");
  // One and its objects are freed at the end of a frame, so the handles are read only after this
  // step.
  world.Step(0.01f);
  EXPECT_FALSE(oneHandle);
  EXPECT_FALSE(inOne);
  // The persistent scene is not in this list: Two alone makes the count 1, though the kept object
  // still has a scene.
  EXPECT_EQ(world.scenes().size(), 1u);
  EXPECT_EQ(world.activeScene(), two);
  EXPECT_EQ(world.persistentScene().FindObject("kept"), &kept);
}

TEST_F(WorldTest, ObjectsMadeInAClosedSceneGoWithIt) {
  world.sceneRegistry().Register("Harbour", 1, [&](Scene& scene) {
    auto& crate = scene.CreateObject("crate").Add<Recorder>(journal, "crate");
    crate.onFrame = [&] {
      // Closing the scene, then leaving something behind in it during the same frame.
      if (!scene.isLoaded()) return;
      // Closes the scene from a hook of one of its own components, so the scene and the crate must
      // both stay usable for the rest of the hook. From here on isLoaded() is false, which makes
      // the guard above skip a second close.
      world.CloseScene(scene);
      // Made after the close, this object has no later close to take it away, so the freeing at
      // the end of the same frame must include it.
      scene.CreateObject("debris").Add<Recorder>(journal, "debris");
    };
  });
  world.OpenScene("Harbour");
  world.Step(0.01f);
  EXPECT_TRUE(world.scenes().empty());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "debris:destroyed"), 1);
  journal.clear();
  // Debris that was freed but still queued for hooks would write to the journal in these frames.
  world.Run(2, 0.01f);
  EXPECT_TRUE(journal.empty());
}

TEST_F(WorldTest, AdditiveScenesOpenBesideTheActiveOneAndObjectsMoveBetweenThem) {
  world.sceneRegistry().Register("Main", 0, [](Scene& s) { s.CreateObject("camera").label("MainCamera"); });
  world.sceneRegistry().Register("Side", 4, nullptr);
  Scene* main = world.OpenScene("Main");
  // Opened by build index and beside the others, so Main stays open and stays the active scene.
  Scene* side = world.OpenScene(4, SceneOpenMode::Beside);
  ASSERT_NE(side, nullptr);
  EXPECT_EQ(world.activeScene(), main);
  EXPECT_EQ(world.scenes().size(), 2u);

  auto& wanderer = main->CreateObject("wanderer");
  // The object changes scene without being copied: the same address is found in Side and no longer
  // in Main.
  world.MoveObjectToScene(wanderer, *side);
  EXPECT_EQ(wanderer.scene(), side);
  EXPECT_EQ(side->FindObject("wanderer"), &wanderer);
  EXPECT_EQ(main->FindObject("wanderer"), nullptr);
  EXPECT_EQ(world.FindLabelled("MainCamera")->name(), "camera");

  // Closing the active scene passes that role to the one still open, at once and without waiting
  // for a frame.
  world.CloseScene(*main);
  EXPECT_EQ(world.activeScene(), side);
}

TEST_F(WorldTest, AReopenedSceneIsBuiltAfreshInItsPlaceAsTheMainOneOrBesideIt) {
  // Each build of a scene is numbered, so that the one built again is told from the first.
  int builds = 0;
  // The three scenes share one count through the reference: opening Main, Left and Right gives
  // main1, left2 and right3, and reopening Left and then Main gives left4 and main5.
  auto builder = [&builds](const std::string& name) {
    return [&builds, name](Scene& s) { s.CreateObject(name + std::to_string(++builds)); };
  };
  world.sceneRegistry().Register("Main", 0, builder("main"));
  world.sceneRegistry().Register("Left", 1, builder("left"));
  world.sceneRegistry().Register("Right", 2, builder("right"));
  std::vector<std::pair<std::string, SceneOpenMode>> heard;
  // The returned subscription is held to the end of the test, because the listener ends with it.
  auto listening = world.AddSceneLoadedListener([&](Scene& s, SceneOpenMode mode) {
    // What is being built is the active scene exactly when it is the main one.
    EXPECT_EQ(world.activeScene() == &s, mode == SceneOpenMode::Replace);
    heard.emplace_back(s.name(), mode);
  });
  world.OpenScene("Main");
  world.OpenScene("Left", SceneOpenMode::Beside);
  world.OpenScene("Right", SceneOpenMode::Beside);
  heard.clear();
  // Puts the first root's name beside each scene's name, so one list shows both the place of a
  // scene and which build it came from. Each open scene needs a root here, since front() of an
  // empty list is undefined.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& s : world.scenes()) out.push_back(s->name() + ":" + s->roots().front()->name());
    return out;
  };

  // Follows an object of the first build of Left, to show later when the replaced scene's objects
  // are freed.
  Handle<SceneObject> first(*world.FindScene("Left")->FindObject("left2"));
  Scene* left = world.ReopenScene(*world.FindScene("Left"));
  ASSERT_NE(left, nullptr);
  // Left keeps its place between Main and Right instead of moving to the end, and as it was open
  // beside Main, Main stays active.
  EXPECT_EQ(names(), (std::vector<std::string>{"Main:main1", "Left:left4", "Right:right3"}));
  EXPECT_EQ(world.activeScene()->name(), "Main");
  // Reopening the active scene replaces only that scene: Left and Right stay open, although the
  // listener is told Replace.
  Scene* main = world.ReopenScene(*world.activeScene());
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"Main:main5", "Left:left4", "Right:right3"}));
  EXPECT_EQ(world.activeScene(), main);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, SceneOpenMode>>{{"Left", SceneOpenMode::Beside},
                                                                       {"Main", SceneOpenMode::Replace}}));
  // The old scenes' objects go at the end of the frame, as a closed scene's do.
  EXPECT_TRUE(first);
  world.Step(0.01f);
  EXPECT_FALSE(first);

  // One no longer registered is left as it was; one closed is not built again.
  Scene& right = *world.FindScene("Right");
  world.sceneRegistry().Register("Other", 2, nullptr);  // takes Right's build number, and so its entry
  // The refusal comes before anything is closed, so Right stays open as the same scene object.
  EXPECT_EQ(world.ReopenScene(right), nullptr);
  EXPECT_EQ(world.FindScene("Right"), &right);
  world.CloseScene(*left);
  // No frame has been stepped since the close, so the scene can still be named by reference here,
  // and the refusal can log its name.
  EXPECT_EQ(world.ReopenScene(*left), nullptr);
  EXPECT_EQ(world.FindScene("Left"), nullptr);
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{"Scene 'Right' cannot be built again: it is not registered",
                                      "Scene 'Left' cannot be built again: it is not open"}));
}

TEST_F(WorldTest, UnknownScenesAreRefusedWithAnError) {
  EXPECT_EQ(world.OpenScene("Nowhere"), nullptr);
  EXPECT_EQ(world.OpenScene(9), nullptr);
  EXPECT_EQ(log->Messages(LogLevel::Error),
            (std::vector<std::string>{"Scene 'Nowhere' cannot be loaded: it is not registered",
                                      "Scene with build index 9 cannot be loaded: it is not registered"}));
}

TEST_F(WorldTest, AsyncLoadsCompleteAtTheStartOfTheNextFrame) {
  world.sceneRegistry().Register("Later", 3, nullptr);
  auto op = world.OpenSceneInBackground("Later");
  // The call only queues the load. The operation it returns is shared with the world, which fills
  // in the scene and marks it done during the next step.
  EXPECT_FALSE(op->isDone);
  world.Step(0.01f);
  EXPECT_TRUE(op->isDone);
  ASSERT_TRUE(op->scene);
  EXPECT_EQ(op->scene->name(), "Later");
}

TEST_F(WorldTest, RoutinesResumeEachFrameUntilTheyFinishOrTheirOwnerStops) {
  auto& object = world.CreateObject("o");
  auto& owner = object.Add<Recorder>(journal);
  int a = 0, b = 0;
  // Returning false ends a routine: ++a < 3 holds for 1 and 2 and fails at 3, so a stays at 3
  // through the last two of the five frames, while b gains one in each.
  owner.StartRoutine([&] { return ++a < 3; });
  owner.StartRoutine([&] { return ++b < 100; });
  world.Run(5, 0.01f);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  // Disabling the owner is enough to keep its routines from resuming, so two more frames leave b
  // at 5.
  owner.enabled(false);
  world.Run(2, 0.01f);
  EXPECT_EQ(b, 5);
}

TEST_F(WorldTest, StopRoutinesFromInsideARoutineStopsItToo) {
  auto& owner = world.CreateObject("o").Add<Recorder>(journal);
  int stopper = 0, other = 0, later = 0;
  // Started before the stopper, so in the second frame it has already taken its step when the stop
  // comes. That is why it ends at 2 and not 1.
  owner.StartRoutine([&] { return ++other < 100; });
  owner.StartRoutine([&] {
    if (++stopper == 2) {
      owner.StopRoutines();
      owner.StartRoutine([&] { return ++later < 100; });  // started after the stop: runs on
    }
    // Asks to go on even in the call that stopped everything. The stop wins, and stopper stays at
    // 2.
    return true;
  });
  // In frames 1 and 2 both other and stopper reach 2, and the stop comes in frame 2. The new
  // routine then resumes in frames 3 and 4, so later is 2 as well.
  world.Run(4, 0.01f);
  EXPECT_EQ(stopper, 2);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(later, 2);
}

TEST_F(WorldTest, ReparentingKeepsTheWorldPositionAndRefusesCycles) {
  auto& parent = world.CreateObject("parent");
  parent.transform().localPosition = {10, 0, 0};
  auto& child = world.CreateObject("child");
  child.transform().localPosition = {12, 1, 0};
  // The world position (12, 1, 0) is kept by rewriting the local one: less the parent's (10, 0, 0)
  // it becomes (2, 1, 0).
  child.MoveUnder(&parent);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_TRUE(NearlyEqual(child.transform().localPosition, Vector3(2, 1, 0)));
  EXPECT_TRUE(NearlyEqual(child.transform().position(), Vector3(12, 1, 0)));

  // Would close a loop, parent under child under parent. It is refused with one log line and the
  // parent stays a root.
  parent.MoveUnder(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_EQ(log->Count("Cannot make an object the child of itself or of one of its children"), 1);
}

// A component knows whether its object has a parent without asking the object, through every
// way an object gains or loses one.
TEST_F(WorldTest, AComponentKnowsWhetherItsObjectHasAParent) {
  struct Plain : Component {};
  auto& parent = world.CreateObject("parent");
  auto& root = world.CreateObject("root");
  auto& early = root.Add<Plain>();
  EXPECT_FALSE(early.objectHasParent());
  root.MoveUnder(&parent);
  // Added after the move, where early was there before it: one must be told of the change, the
  // other must start with the right answer.
  auto& late = root.Add<Plain>();
  EXPECT_TRUE(early.objectHasParent());
  EXPECT_TRUE(late.objectHasParent());
  EXPECT_TRUE(parent.CreateChild("made under").Add<Plain>().objectHasParent());
  // Both components have to hear of the loss, whichever side of the first move they were added on.
  root.MoveUnder(nullptr);
  EXPECT_FALSE(early.objectHasParent());
  EXPECT_FALSE(late.objectHasParent());
  parent.MoveUnder(&parent);  // refused: nothing changes
  EXPECT_FALSE(parent.Add<Plain>().objectHasParent());
}

TEST_F(WorldTest, ComponentsInChildrenAreFoundDepthFirstAndInactiveOnlyWhenAsked) {
  auto& root = world.CreateObject("root");
  auto& a = root.Add<Recorder>(journal, "a");
  auto& hidden = root.CreateChild("hidden");
  auto& b = hidden.Add<Recorder>(journal, "b");
  auto& c = root.CreateChild("shown").Add<Recorder>(journal, "c");
  hidden.SwitchOn(false);

  // Starts from root and includes root's own component, which is why a comes first in both lists.
  std::vector<Recorder*> active, all;
  root.FindAllBelow(active);
  root.FindAllBelow(all, /*includeInactive=*/true);
  EXPECT_EQ(active, (std::vector<Recorder*>{&a, &c}));
  // hidden was made before the other child, so b stands between a and c once inactive objects are
  // asked for.
  EXPECT_EQ(all, (std::vector<Recorder*>{&a, &b, &c}));
}

TEST(WorldLife, ItsTokenExpiresWithTheWorld) {
  // A weak pointer, so the test itself does not keep the token alive past the world.
  std::weak_ptr<const bool> token;
  {
    World world{WorldOptions{.consoleLog = false}};
    token = world.lifeToken();
    EXPECT_FALSE(token.expired());
  }
  EXPECT_TRUE(token.expired());
}

TEST(WorldLife, ATokenEndedEarlyExpiresEveryWatchAndMakesNoNewLife) {
  LifeToken life;
  LifeToken::Watch before = life.watch();
  life.End();
  EXPECT_TRUE(before.expired());
  EXPECT_TRUE(life.watch().expired());
  // Ended before anyone took a watch: the first watch taken afterwards must already be expired.
  LifeToken unwatched;
  unwatched.End();
  EXPECT_TRUE(unwatched.watch().expired());
}

}  // namespace
}  // namespace tide::engine

namespace tide::engine {
namespace {

// Counts the per-frame hooks it gets; derived classes override some of them.
class FrameCounter : public Component {
 public:
  int frames = 0;

 protected:
  void OnFrame() override { ++frames; }
};
// Overrides nothing itself, so its frame hook is to be found in its base class only.
class DerivedCounter : public FrameCounter {};
class LateOnly : public Component {
 public:
  int late = 0;

 private:
  // Private here, while other classes override hooks as protected or public: the hook is expected
  // to be found and called whatever its access.
  void OnLateFrame() override { ++late; }
};
class Silent : public Component {};

TEST_F(WorldTest, HooksReachComponentsThatOverrideThemAtAnyDepthOfTheirClass) {
  auto& o = world.CreateObject("o");
  auto& direct = o.Add<FrameCounter>();
  auto& derived = o.Add<DerivedCounter>();
  auto& late = o.Add<LateOnly>();
  o.Add<Silent>();
  world.Run(3, 0.1f);
  // Each count equals the number of frames: a hook reached twice in a frame would give 6, one
  // missed 0.
  EXPECT_EQ(direct.frames, 3);
  EXPECT_EQ(derived.frames, 3);
  EXPECT_EQ(late.late, 3);
  // Lookups by type find derived classes too.
  EXPECT_EQ(o.Find<FrameCounter>(), &direct);
  // The direct and the derived counter both match, which makes 2, while Find above returns the
  // first one added.
  EXPECT_EQ(o.FindAll<FrameCounter>().size(), 2u);
  EXPECT_EQ(o.Find<DerivedCounter>(), &derived);
  EXPECT_NE(o.Find<Silent>(), nullptr);
}

// Final classes are probed like the others: each is walked only for the hooks it has.
class FinalCounter final : public FrameCounter {};
class FinalLate final : public Component {
 public:
  int late = 0;

 private:
  void OnLateFrame() override { ++late; }
};
class FinalGui final : public Component {
 public:
  void OnGui() override {}
};
class FinalGoing final : public Component {
 protected:
  void OnDestroyed() override {}
};
class FinalSilent final : public Component {};

TEST(HooksOf, FindsTheHooksOfFinalClassesAsOfOthers) {
  // The first three masks are written out as numbers, so changing the bit of a hook in the engine
  // fails here. The last is taken from the engine's own constant.
  constexpr int kFrame = 2, kLate = 4, kGui = 8, kGoing = kGoingHooks;
  EXPECT_EQ(int{Component::HooksOf<FrameCounter>()}, kFrame);
  EXPECT_EQ(int{Component::HooksOf<FinalCounter>()}, kFrame);
  EXPECT_EQ(int{Component::HooksOf<LateOnly>()}, kLate);
  EXPECT_EQ(int{Component::HooksOf<FinalLate>()}, kLate);
  EXPECT_EQ(int{Component::HooksOf<FinalGui>()}, kGui);
  // This class overrides only OnDestroyed, and that alone must give the mask for the going hooks.
  EXPECT_EQ(int{Component::HooksOf<FinalGoing>()}, kGoing);
  EXPECT_EQ(int{Component::HooksOf<Silent>()}, 0);
  EXPECT_EQ(int{Component::HooksOf<FinalSilent>()}, 0);
}

TEST_F(WorldTest, FinalClassesGetTheHooksTheyHave) {
  auto& o = world.CreateObject("o");
  auto& counter = o.Add<FinalCounter>();
  auto& late = o.Add<FinalLate>();
  o.Add<FinalSilent>();
  world.Run(3, 0.1f);
  EXPECT_EQ(counter.frames, 3);
  EXPECT_EQ(late.late, 3);
}

TEST_F(WorldTest, ADestroyedComponentNeverRunsAHookAgainWhateverItsStateWas) {
  auto& o = world.CreateObject("o");
  auto& gone = o.Add<FrameCounter>();
  auto& disabledThenGone = o.Add<FrameCounter>();
  world.Step(0.1f);
  // One component is enabled and one disabled when they are destroyed, since the two states could
  // be kept in different places and each must be cleared.
  disabledThenGone.enabled(false);
  world.Destroy(gone);
  world.Destroy(disabledThenGone);
  disabledThenGone.enabled(true);  // too late: its destruction is pending
  EXPECT_FALSE(disabledThenGone.isLive() && !disabledThenGone.destroyPending());
  // Handles can still be made after Destroy, because the components are freed only at the end of
  // the next frame.
  Handle<FrameCounter> a(gone), b(disabledThenGone);
  world.Run(2, 0.1f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(o.components().empty());
}

TEST_F(WorldTest, ClosingAWideSceneRunsEveryHookInOrderAndFreesEveryObject) {
  Scene& wide = world.CreateScene("Wide");
  std::vector<Handle<SceneObject>> handles;
  // Each round makes a root and a child with one recorder each: 50 rounds give the 100 destroyed
  // entries counted below.
  for (int i = 0; i < 50; ++i) {
    auto& root = wide.CreateObject("r" + std::to_string(i));
    root.Add<Recorder>(journal, "r" + std::to_string(i));
    auto& child = root.CreateChild("c");
    child.Add<Recorder>(journal, "c" + std::to_string(i));
    handles.emplace_back(root);
    handles.emplace_back(child);
  }
  world.Step(0.1f);
  journal.clear();
  world.CloseScene(wide);
  world.Step(0.1f);
  std::vector<std::string> destroyed;
  // The journal also holds the disabled entries. Only the destroyed ones are kept, cut down to the
  // label before the colon.
  for (const auto& line : journal)
    if (line.ends_with(":destroyed")) destroyed.push_back(line.substr(0, line.find(':')));
  ASSERT_EQ(destroyed.size(), 100u);
  EXPECT_EQ(destroyed[0], "r0");
  EXPECT_EQ(destroyed[1], "c0");
  // Roots go in the order they were made, each followed by its child: r0, c0, r1, c1 and so on,
  // which puts c49 at index 99.
  EXPECT_EQ(destroyed[99], "c49");
  for (const auto& h : handles) EXPECT_FALSE(h);
}

// Objects whose components have no hooks for their going are freed without running any; a
// class with only one of the two, at any place on its object, still gets it.
class DisabledOnly : public Component {
 public:
  // The count lives outside the component, which is freed before the test reads it. It must be set
  // before the component is disabled, as the hook uses it unchecked.
  int* disabled = nullptr;

 private:
  void OnDisabled() override { ++*disabled; }
};
class DestroyedOnly : public Component {
 public:
  int* destroyed = nullptr;

 protected:
  void OnDestroyed() override { ++*destroyed; }
};

TEST_F(WorldTest, ClosingASceneRunsTheGoingHooksOfEachClassThatHasThem) {
  Scene& scene = world.CreateScene("Mixed");
  int disabled = 0, destroyed = 0;
  // Each round adds one component of each counting class, second and third on its object, among
  // silent ones. Three rounds therefore give 3 and 3, with nothing added by the silent child or
  // the quiet root.
  for (int i = 0; i < 3; ++i) {
    auto& o = scene.CreateObject("o");
    o.Add<Silent>();
    o.Add<DisabledOnly>().disabled = &disabled;
    o.CreateChild("c").Add<Silent>();
    scene.CreateObject("quiet").Add<Silent>();
    auto& last = scene.CreateObject("p");
    last.Add<Silent>();
    last.Add<Silent>();
    last.Add<DestroyedOnly>().destroyed = &destroyed;
  }
  world.Step(0.1f);
  world.CloseScene(scene);
  world.Step(0.1f);
  EXPECT_EQ(disabled, 3);
  EXPECT_EQ(destroyed, 3);
}

// A scene of childless roots without going hooks is freed without a walk of its own; whatever
// joins it after it closed, before or while the frame frees it, still gets its hooks and goes.
class OnGoing : public Component {
 public:
  // Called from OnDestroyed, so it runs in the middle of the frame's freeing. When left empty
  // nothing is called.
  std::function<void()> then;

 protected:
  void OnDestroyed() override {
    if (then) then();
  }
};

TEST_F(WorldTest, WhatJoinsAPlainClosingSceneGoesWithItAndRunsItsHooks) {
  struct Case {
    const char* name;
    // Adds to `root` of the closed scene; `other` is an object of another scene.
    std::function<void(World&, SceneObject& root, SceneObject& other, std::vector<std::string>&)> join;
  };
  const std::vector<Case> cases = {
      {"a component on a root",
       [](World&, SceneObject& root, SceneObject&, auto& j) { root.Add<Recorder>(j, "late"); }},
      {"a child of a root",
       [](World&, SceneObject& root, SceneObject&, auto& j) { root.CreateChild("c").Add<Recorder>(j, "late"); }},
      {"a new root", [](World&, SceneObject& root, SceneObject&,
                        auto& j) { root.scene()->CreateObject("n").Add<Recorder>(j, "late"); }},
      {"an object moved under a root",
       [](World&, SceneObject& root, SceneObject& other, auto& j) {
         // Added while the object is still in its open scene, so the move carries a component that
         // is already set up into the closed one.
         other.Add<Recorder>(j, "late");
         other.MoveUnder(&root);
       }},
  };
  // When: right after the close, or from a going hook of an object destroyed in the same frame,
  // queued before the scene or after it.
  enum When { kAfterClose, kHookBefore, kHookAfter };
  for (const auto& c : cases) {
    // Four ways of joining at three moments make twelve runs, each in a world of its own so that
    // pool slots and journal start fresh.
    for (When when : {kAfterClose, kHookBefore, kHookAfter}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(when));
      World w{WorldOptions{.consoleLog = false}};
      std::vector<std::string> j;
      Scene& plain = w.CreateScene("Plain");
      Scene& other = w.CreateScene("Other");
      std::vector<Handle<SceneObject>> handles;
      // Roots with no children and only a silent component keep the scene of the plain kind
      // described above.
      for (int i = 0; i < 4; ++i) handles.emplace_back(plain.CreateObject("r").Add<Silent>().sceneObject());
      // Neither the first nor the last of the four roots, so others are freed both before and
      // after it.
      SceneObject& root = *handles[2];
      SceneObject& outsider = other.CreateObject("outsider");
      // Lives in the other scene, so its going depends on the Destroy calls below and not on the
      // plain scene's close.
      auto& trigger = other.CreateObject("trigger").Add<OnGoing>();
      trigger.then = [&] { c.join(w, root, outsider, j); };
      w.Step(0.1f);
      j.clear();
      Handle<SceneObject> moved(outsider);
      // Standing before or after the close, this call and its twin below decide whether the
      // trigger's hook runs ahead of the scene in the queue or behind it.
      if (when == kHookBefore) w.Destroy(trigger.sceneObject());
      w.CloseScene(plain);
      if (when == kAfterClose) c.join(w, root, outsider, j);
      if (when == kHookAfter) w.Destroy(trigger.sceneObject());
      w.Step(0.1f);
      // Whenever it joined, the late component gets its destroyed hook exactly once: 0 would mean
      // it was freed silently or left behind, 2 that it was handled twice.
      EXPECT_EQ(std::count(j.begin(), j.end(), "late:destroyed"), 1);
      for (const auto& h : handles) EXPECT_FALSE(h);
      EXPECT_EQ(w.scenes().size(), 1u);
      // Nothing of the closed scene is left in the pool: every slot in use is an object, or a
      // component of one, still reachable from an open scene.
      size_t reachable = 0;
      // Counts one slot for the object and one for each of its components, the same units the pool
      // counts in.
      auto count = [&](SceneObject& o) {
        reachable += 1 + o.components().size();
        return WalkStep::Continue;
      };
      for (const auto& s : w.scenes()) WalkTree(*s, count);
      WalkTree(w.persistentScene(), count);
      // A slot that leaked would make the pool's number larger than the count from the walks.
      EXPECT_EQ(w.objectPool().slotsInUse(), reachable);
      // The outsider is moved in only one of the four cases and lives on in the others. What must
      // not happen is that it is still alive with the freed root as its parent; only the address
      // of root is compared.
      EXPECT_FALSE(moved && moved->parent() == &root);
      j.clear();
      w.Run(2, 0.1f);
      EXPECT_TRUE(j.empty());
    }
  }
}

struct Listening : Component {
  int* heard = nullptr;
  // Naming the component as owner ties the listener to its life, so no subscription is kept. The
  // callback reaches the count through the component, so it must not run once the component is
  // freed.
  void Listen() {
    world().AddSceneLoadedListener(*this, [this](Scene&, SceneOpenMode) { ++*heard; });
  }
};

TEST_F(WorldTest, SceneLoadedListenersEndWithTheirOwnerOrTheirSubscription) {
  world.sceneRegistry().Register("Next", 1, [](Scene&) {});
  int ownerHeard = 0, subscribedHeard = 0;
  auto& keeper = world.CreateObject("Keeper");
  // Opening Next replaces the open scenes. Kept across loads, the keeper survives that, so the
  // listener can end only through the Destroy further down.
  world.KeepAcrossLoads(keeper);
  auto& listening = keeper.Add<Listening>();
  listening.heard = &ownerHeard;
  listening.Listen();
  {
    Subscription subscription = world.AddSceneLoadedListener([&](Scene&, SceneOpenMode) { ++subscribedHeard; });
    // The one load both listeners hear. The subscription ends with this block, so the later loads
    // leave its count at 1.
    world.OpenScene("Next");
  }
  EXPECT_EQ(ownerHeard, 1);
  EXPECT_EQ(subscribedHeard, 1);
  world.Destroy(listening);
  world.OpenScene("Next");  // pending destruction: not called
  world.Step(0.1f);         // freed: not called either (it would read freed memory)
  world.OpenScene("Next");
  EXPECT_EQ(ownerHeard, 1);
  EXPECT_EQ(subscribedHeard, 1);
}

TEST_F(WorldTest, TheTreeWalkGoesDepthFirstAndCanSkipASubtreeOrStop) {
  Scene& scene = world.CreateScene("Walk");
  auto& a = scene.CreateObject("a");
  a.CreateChild("a1").CreateChild("a11");
  a.CreateChild("a2");
  scene.CreateObject("b").CreateChild("b1");
  auto& gone = scene.CreateObject("gone");
  gone.CreateChild("under");
  // No frame follows, so the object and its child still exist during the walks, yet neither is in
  // the expected lists: a walk passes over what is about to be destroyed.
  world.Destroy(gone);
  struct Case {
    const char* skip;
    const char* stop;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"", "", {"a", "a1", "a11", "a2", "b", "b1"}},
      {"a1", "", {"a", "a1", "a2", "b", "b1"}},
      {"", "a2", {"a", "a1", "a11", "a2"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> seen;
    WalkTree(scene, [&](SceneObject& o) {
      // Recorded before the answer is given, so the object that skips or stops is in the list
      // itself. Skipping at a1 loses only a11; stopping at a2 loses b and b1.
      seen.push_back(o.name());
      if (o.name() == c.skip) return WalkStep::SkipChildren;
      if (o.name() == c.stop) return WalkStep::Stop;
      return WalkStep::Continue;
    });
    EXPECT_EQ(seen, c.expected) << c.skip << c.stop;
  }
}

}  // namespace
}  // namespace tide::engine

namespace tide::engine {
namespace {

// Content reads settings into components that belong to no object yet; asking one what it is
// must not read a class index it has not been given.
TEST(ComponentKind, AComponentOnNoObjectStillAnswersWhatItIs) {
  std::vector<std::string> journal;
  Recorder loose(journal);
  // Asking through the base type means the answer has to come from the object at run time.
  Component& asBase = loose;
  EXPECT_EQ(asBase.As<Recorder>(), &loose);
  EXPECT_EQ(asBase.As<Thrower>(), nullptr);
}

// A cross-cast to an interface that is no component class: the distance to the interface is
// found once per class and must then hold for every component of that class, and of no other.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 0;
};
// The interface comes second among the bases, so a pointer to it normally differs from the
// component's own address.
struct TaggedPart : Component, Tagged {
  int padding[5] = {};
};
// With the bases the other way round, the interface normally lies before the component part, so
// the distance is negative.
struct TaggedFirst : Tagged, Component {};
// A virtual base has no fixed place across derived classes: its distance belongs to the complete
// class of the object.
struct SharedTag : Component, virtual Tagged {};
// The extra array normally pushes the virtual interface further away than in SharedTag, so a
// distance found for that class must not be reused for this one.
struct LateTag : SharedTag {
  double more[3] = {};
};
// Has no such interface, so the cast must give null, and must go on doing so when asked again.
struct WithoutTag : Component {};

TEST(ComponentKind, ACrossCastFindsTheInterfaceOfEveryComponentOfAClass) {
  World world{WorldOptions{.consoleLog = false}};
  auto& object = world.CreateObject("o");
  std::vector<Component*> components;
  std::vector<Tagged*> expected;
  // Two components of each class: the second checks that a distance found with the first holds for
  // another object.
  for (int i = 0; i < 2; ++i) {
    auto& a = object.Add<TaggedPart>();
    auto& b = object.Add<TaggedFirst>();
    auto& c = object.Add<SharedTag>();
    auto& d = object.Add<LateTag>();
    auto& e = object.Add<WithoutTag>();
    components.insert(components.end(), {&a, &b, &c, &d, &e});
    // The compiler converts each pointer to the interface here, which gives the right address
    // without a run-time cast.
    expected.insert(expected.end(), {&a, &b, &c, &d, nullptr});
  }
  // The second round asks when every class has been seen already, for the null answer as well as
  // the found ones.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < components.size(); ++i) {
      EXPECT_EQ(components[i]->As<Tagged>(), expected[i]) << i;
      EXPECT_EQ(components[i]->As<Tagged>(), dynamic_cast<Tagged*>(components[i])) << i;
    }
}

}  // namespace
}  // namespace tide::engine

namespace tide::engine {
namespace {

// Nudges its object's placement every late frame, as a lip sync or a look-at does.
struct LateNudge : Component {
  void OnLateFrame() override {
    Transform& t = sceneObject().transform();
    // Adds to the placement instead of setting it, so the changes of several frames pile up unless
    // something puts the old values back.
    t.localPosition.x += 1;
    // This is the raw z part of the quaternion and not an angle, which is why the expected values
    // are plain sums of 0.1.
    t.localRotation.z += 0.1f;
    t.localScale.y += 0.5f;
  }
};

TEST(PosedObjects, ALateHookWorksFromThePoseEachFrameWhileTheUnposedPileUp) {
  struct Case {
    bool posed;
    float x, z, scaleY;  // after three frames
  };
  // Three frames add 3 to x, 0.3 to z and 1.5 to a scale that starts at 1, giving 5, 0.3 and 2.5
  // when unposed. Posed, each frame starts again from the pose, so one nudge remains: 3, 0.1 and
  // 1.5.
  const Case cases[] = {
      {true, 2 + 1, 0.1f, 1.5f},
      {false, 2 + 3, 0.3f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posed);
    World world{WorldOptions{.consoleLog = false}};
    auto& object = world.CreateObject("jaw");
    object.transform().localPosition = {2, 0, 0};
    // Comes after the position is set, because the pose is the placement the object has at this
    // call.
    if (c.posed) world.Pose(object);
    object.Add<LateNudge>();
    world.Run(3, 0.02f);
    EXPECT_FLOAT_EQ(object.transform().localPosition.x, c.x);
    EXPECT_FLOAT_EQ(object.transform().localRotation.z, c.z);
    EXPECT_FLOAT_EQ(object.transform().localScale.y, c.scaleY);
    EXPECT_EQ(world.Posed(object), c.posed);
  }
}

TEST(PosedObjects, PosingAgainMovesThePoseAndUnposingOrDestroyingLetsGo) {
  World world{WorldOptions{.consoleLog = false}};
  auto& object = world.CreateObject("jaw");
  world.Pose(object);
  // Changed after the pose was taken at the origin, so the next frame undoes it.
  object.transform().localPosition = {5, 0, 0};
  world.Step(0.02f);
  EXPECT_EQ(object.transform().localPosition.x, 0);  // put back
  object.transform().localPosition = {5, 0, 0};
  // Takes the present placement as the new pose, replacing the origin, so this time x stays 5
  // through the frame.
  world.Pose(object);
  world.Step(0.02f);
  EXPECT_EQ(object.transform().localPosition.x, 5);
  // From here on a frame leaves the placement alone: the 7 written next is neither put back to 5
  // nor to 0.
  world.Unpose(object);
  object.transform().localPosition = {7, 0, 0};
  world.Step(0.02f);
  EXPECT_EQ(object.transform().localPosition.x, 7);
  EXPECT_FALSE(world.Posed(object));
  world.Pose(object);
  world.Destroy(object);
  world.Run(2, 0.02f);  // the pose of a gone object is dropped, not written through
  EXPECT_EQ(world.FindLabelled("jaw"), nullptr);
}

}  // namespace
}  // namespace tide::engine
