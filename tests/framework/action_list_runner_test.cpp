/*
 * Checks the order and the frame in which the steps of action lists run, wait, skip, branch, fail
 * and hand over to other lists. The usual path is to fill a list with Probe steps, start it with
 * Interact and advance the world with Step, as starting a list only queues it for the next frame.
 * Probes write each call into a trace shared by the fixture, stamped with the frame number, and
 * tests compare the whole trace, so an extra or missing call fails as surely as a wrong order.
 * Tests that loop over cases keep one world throughout, so frame numbers go on rising and each
 * case measures from its own start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/time.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/check_step.h"
#include "framework/debug_log.h"
#include "framework_fixture.h"

namespace tide::framework {
namespace {

using testing::FrameworkTest;

// A step that reports what happens to it and returns wait times from a script.
struct Probe : ActionStep {
  Probe(std::vector<std::string>& trace, std::string name, std::vector<float> waits = {0}, bool keepRunning = true)
      : trace(trace), name(std::move(name)), waits(std::move(waits)), keepRunning(keepRunning) {}
  std::vector<std::string>& trace;
  std::string name;
  // Must hold at least one value, as Run indexes from the last one. Once the script is used up its
  // last value repeats: {-1} waits a frame every time.
  std::vector<float> waits;
  // When false, the step returns its wait but leaves isRunning false, which tells the runner to
  // move on after the wait instead of calling Run again.
  bool keepRunning;
  size_t runs = 0;
  // Starts at a value unlike the -1 handed to AssignInteger, so a step whose AssignValues was
  // never called can be told from one that was.
  int parameterSeen = -100;

  // Records isRunning as the runner left it, so the traces also show that a step is not yet marked
  // as running when its values are assigned.
  void AssignValues(ParameterList& parameters) override {
    parameterSeen = AssignInteger(parameters, 0, -1);
    trace.push_back(name + ".assign(running=" + (isRunning ? "1" : "0") + ")");
  }
  float Run() override {
    float w = waits[std::min(runs, waits.size() - 1)];
    ++runs;
    // A wait of 0 clears the flag whatever keepRunning says, so a script ending in 0 finishes the
    // step. With {-1, -1, 0} the flag is true after two runs and false after the third.
    isRunning = keepRunning && w != 0;
    trace.push_back(name + ".run@" + std::to_string(world().time().frameNumber()));
    return w;
  }
  void Skip() override { trace.push_back(name + ".skip"); }
};

struct Runner : FrameworkTest {
  std::vector<std::string> trace;
  ActionList* list = nullptr;
  Runner() { list = &world.CreateObject("Exit").Add<ActionList>(); }
};

// Interact alone makes IsRunning true, but the trace is filled only by Step. Both steps carry
// frame 1, so a step that returns 0 costs no frame, and each step gets its values just before it
// runs, not all at the start.
TEST_F(Runner, ZeroEndsTheStepAndTheListGoesOnInTheSameFrame) {
  list->AddStep<Probe>(trace, "a");
  list->AddStep<Probe>(trace, "b");
  list->Interact();
  EXPECT_TRUE(list->IsRunning());
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.assign(running=0)", "a.run@1", "b.assign(running=0)", "b.run@1"}));
  EXPECT_FALSE(list->IsRunning());
}

TEST_F(Runner, WaitTimesFollowTheRunningFlag) {
  struct Case {
    const char* what;
    std::vector<float> waits;
    bool keepRunning;
    std::vector<std::string> expected;  // runs of step a, then b's run
  };
  // Frames are 0.1 s long and numbered from the start of the case. A wait of 0.25 s begun in frame
  // 1 has seen 0.2 s by frame 3 and 0.3 s by frame 4, so it resumes in frame 4. The flag then
  // decides whether a runs again there or b follows directly.
  const Case cases[] = {
      {"pause runs again next frame while running", {-1, -1, 0}, true, {"a.run@1", "a.run@2", "a.run@3", "b.run@3"}},
      {"pause without the flag ends after a frame", {-1}, false, {"a.run@1", "b.run@2"}},
      {"a positive time waits that long", {0.25f, 0}, true, {"a.run@1", "a.run@4", "b.run@4"}},
      {"a positive time without the flag ends after the wait", {0.25f}, false, {"a.run@1", "b.run@4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    trace.clear();
    auto& content = world.CreateObject("List").Add<ActionList>();
    content.AddStep<Probe>(trace, "a", c.waits, c.keepRunning);
    content.AddStep<Probe>(trace, "b");
    content.Interact();
    const long start = world.time().frameNumber();
    // Six frames outlast the slowest case, which ends in its fourth, so a step that ran too often
    // or too late would still show in the trace.
    for (int i = 0; i < 6; ++i) Step(1, 0.1f);
    std::vector<std::string> runs;
    for (const auto& t : trace)
      if (t.find(".run@") != std::string::npos) {
        // Rebases the frame stamp on the start of the case. The second case starts at frame 6, so
        // its "a.run@7" becomes "a.run@1". Assign entries are left out because they carry no
        // frame.
        auto at = t.find('@');
        runs.push_back(t.substr(0, at + 1) + std::to_string(std::stol(t.substr(at + 1)) - start));
      }
    EXPECT_EQ(runs, c.expected);
    EXPECT_FALSE(content.IsRunning());
  }
}

// A wait that is a whole number of frames resumes on that frame: summed in floats, 2 s at 1/60 s
// would come to a hair under 2 s after 120 frames and wait a 121st.
TEST_F(Runner, AWaitOfWholeFramesResumesOnItsLastFrame) {
  struct Case {
    float wait, step;
    long frames;
  };
  const Case cases[] = {
      {2.0f, 1.0f / 60, 120}, {1.0f, 1.0f / 60, 60}, {3.0f, 1.0f / 30, 90},
      {0.7f, 0.1f, 7},        {0.3f, 0.1f, 3},       {10.0f, 1.0f / 60, 600},
      {0.25f, 0.1f, 3},  // not whole: the frame that passes it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wait << " s at " << c.step << " s a frame");
    trace.clear();
    auto& content = world.CreateObject("List").Add<ActionList>();
    content.AddStep<Probe>(trace, "a", std::vector<float>{c.wait}, false);
    content.AddStep<Probe>(trace, "b");
    content.Interact();
    // One frame starts the list and c.frames more should finish it; the bound allows one further.
    // A wait of 120 that took 121 frames would thus still run b and be reported as 121, and a list
    // that never ended could not hang the test.
    for (long i = 0; i <= c.frames + 1 && content.IsRunning(); ++i) Step(1, c.step);
    // The four entries are the assign and run of a, then of b, so the runs sit at 1 and 3. The
    // assertion guards that indexing when b never ran.
    ASSERT_EQ(trace.size(), 4u);
    const auto frameOf = [](const std::string& t) { return std::stol(t.substr(t.find('@') + 1)); };
    EXPECT_EQ(frameOf(trace[3]) - frameOf(trace[1]), c.frames);
  }
}

TEST_F(Runner, EndChoosesTheNextStep) {
  auto& other = world.CreateObject("Other").Add<ActionList>();
  other.AddStep<Probe>(trace, "other");
  auto& a = list->AddStep<Probe>(trace, "a");
  list->AddStep<Probe>(trace, "b");
  auto& c = list->AddStep<Probe>(trace, "c");
  list->AddStep<Probe>(trace, "d");
  // Step numbers count from 0, so 2 is c and b is passed over. When c then runs the other list, d
  // is never reached, and the other list starts in the same frame.
  a.endAction = NextStep::SkipTo(2);
  c.endAction = NextStep::Run(other);
  list->Interact();
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.assign(running=0)", "a.run@1", "c.assign(running=0)", "c.run@1",
                                             "other.assign(running=0)", "other.run@1"}));

  // Two frames have passed, so the restarted list runs in frame 3. Changing endAction between runs
  // takes effect, and Stop keeps b, c and d from running.
  trace.clear();
  a.endAction = NextStep::Stop();
  list->Interact();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.assign(running=0)", "a.run@3"}));
}

// End may make its record afresh on each call; the runner follows what it was given.
TEST_F(Runner, EndMayMakeTheNextStepAfresh) {
  struct Chooser : ActionStep {
    ActionList* other = nullptr;
    int ends = 0;
    // The count lives in the step and outlasts a run of the list, so the first Interact leads to c
    // and the second to the other list.
    NextStep End(const StepList&) override { return ++ends == 1 ? NextStep::SkipTo(2) : NextStep::Run(*other); }
  };
  auto& other = world.CreateObject("Other").Add<ActionList>();
  other.AddStep<Probe>(trace, "other");
  list->AddStep<Chooser>().other = &other;
  list->AddStep<Probe>(trace, "b");
  list->AddStep<Probe>(trace, "c");
  list->Interact();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"c.assign(running=0)", "c.run@1"}));
  trace.clear();
  list->Interact();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"other.assign(running=0)", "other.run@2"}));
}

TEST_F(Runner, SkipToAMissingStepEndsTheListWithAWarning) {
  list->name("Door");
  list->AddStep<Probe>(trace, "a").endAction = NextStep::SkipTo(7);
  list->Interact();
  Step();
  EXPECT_FALSE(list->IsRunning());
  EXPECT_TRUE(log->Contains(DebugLog::Line("Action list 'Door' has no step 7 to skip to; the list ends here")));

  // The same from a list whose step closes the list's own scene.
  struct CloseOwnScene : ActionStep {
    // The scene is closed before the runner follows endAction, so the warning has to be worked out
    // for a list on its way out. It must still carry the name, here that of the object, as the
    // list is given none.
    float Run() override {
      world().CloseScene(*world().FindScene("Other"));
      return 0;
    }
  };
  engine::Scene& other = world.CreateScene("Other", 2);
  auto& closing = other.CreateObject("Lift").Add<ActionList>();
  closing.AddStep<CloseOwnScene>().endAction = NextStep::SkipTo(4);
  closing.Interact();
  Step();
  EXPECT_FALSE(services().runner().AnyRunning());
  EXPECT_TRUE(log->Contains(DebugLog::Line("Action list 'Lift' has no step 4 to skip to; the list ends here")));
}

// Step a is already under way, so it gets Skip without a second assign. Steps b and c are assigned
// and skipped but never run, all in one frame. The Stop on c is still obeyed, so d is not touched.
TEST_F(Runner, ASkippedListSkipsItsRemainingStepsOnTheNextPass) {
  list->AddStep<Probe>(trace, "a", std::vector<float>{-1});
  list->AddStep<Probe>(trace, "b");
  list->AddStep<Probe>(trace, "c").endAction = NextStep::Stop();
  list->AddStep<Probe>(trace, "d");
  list->Interact();
  Step();
  list->Skip();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.assign(running=0)", "a.run@1", "a.skip", "b.assign(running=0)",
                                             "b.skip", "c.assign(running=0)", "c.skip"}));
  EXPECT_FALSE(list->IsRunning());
}

TEST_F(Runner, SkippingAListThatIsNotRunningSkipsAllOfIt) {
  list->AddStep<Probe>(trace, "a", std::vector<float>{-1});
  list->AddStep<Probe>(trace, "b").endAction = NextStep::Stop();
  list->AddStep<Probe>(trace, "c");
  // Skip starts an idle list in skipping mode: it counts as running at once, but its steps are
  // skipped only in the next Step, and none of them is run.
  list->Skip();
  EXPECT_TRUE(list->IsRunning());
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.assign(running=0)", "a.skip", "b.assign(running=0)", "b.skip"}));
  EXPECT_FALSE(list->IsRunning());
}

TEST_F(Runner, AssetRunsGetTheirOwnParametersAndSceneListsUseTheirs) {
  auto asset = std::make_shared<ActionListAsset>();
  asset->AddParameter(0, ParameterType::Integer).intValue = 5;
  auto& step = asset->AddStep<Probe>(trace, "a");
  // A copy, changed to 9 while the asset keeps 5. The step must see the 9 of this run, and the
  // asset must still hold 5 afterwards, or one run would leak its values into the next.
  ParameterList given = asset->parameters;
  given[0].intValue = 9;
  services().runner().Run(asset, given);
  Step();
  EXPECT_EQ(step.parameterSeen, 9);
  EXPECT_EQ(asset->parameters[0].intValue, 5);

  list->AddParameter(0, ParameterType::Integer).intValue = 3;
  auto& own = list->AddStep<Probe>(trace, "b");
  list->Interact();
  Step();
  EXPECT_EQ(own.parameterSeen, 3);
}

TEST_F(Runner, AFailingStepEndsItsListWithAnErrorAndTheFrameGoesOn) {
  struct Throws : ActionStep {
    float Run() override { throw std::runtime_error("You can only show one ad at a time"); }
  };
  list->name("Exit");
  list->AddStep<Throws>();
  list->AddStep<Probe>(trace, "after");
  list->Interact();
  Step();
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(list->IsRunning());
  EXPECT_TRUE(
      log->Contains(DebugLog::Line("Action list 'Exit' stopped: step 0 failed: You can only show one ad at a time")));
}

// An int is not a std::exception, so there is no message to quote and the log says "unknown
// error". Over three frames the step runs once and logs once, which shows that the failed list is
// not retried, while the other list keeps its full script.
TEST_F(Runner, AStepThatThrowsAnythingEndsOnlyItsOwnList) {
  struct ThrowsNumber : ActionStep {
    int runs = 0;
    float Run() override {
      ++runs;
      throw 42;
    }
  };
  list->name("Exit");
  auto& failing = list->AddStep<ThrowsNumber>();
  auto& other = world.CreateObject("Other").Add<ActionList>();
  other.name("Other");
  other.AddStep<Probe>(trace, "o", std::vector<float>{-1, -1, 0});
  list->Interact();
  other.Interact();
  Step(3);
  EXPECT_EQ(failing.runs, 1);
  EXPECT_FALSE(list->IsRunning());
  EXPECT_EQ(trace, (std::vector<std::string>{"o.assign(running=0)", "o.run@1", "o.run@2", "o.run@3"}));
  EXPECT_EQ(log->Count(DebugLog::Line("Action list 'Exit' stopped: step 0 failed: unknown error")), 1);
}

// Lists that start one another as they end would keep one pass going for ever.
TEST_F(Runner, ListsThatRestartEachOtherAreHeldToOnePassOfStepsAFrame) {
  struct Case {
    const char* what;
    bool twoLists;
    bool skipped;
  };
  const Case cases[] = {
      {"a list that runs itself again", false, false},
      {"two lists that run each other", true, false},
      {"a skipped list that runs itself again", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log->Clear();
    auto& a = world.CreateObject("A").Add<ActionList>();
    a.name("Loop");
    auto& b = world.CreateObject("B").Add<ActionList>();
    b.name("Back");
    // With one list, a names itself and b is never started; with two, a and b hand over to each
    // other. These steps end at once, so nothing in the lists themselves would end the frame.
    a.AddStep<ActionStep>().endAction = NextStep::Run(c.twoLists ? b : a);
    b.AddStep<ActionStep>().endAction = NextStep::Run(a);
    auto& bystander = world.CreateObject("C").Add<ActionList>();
    int bystanderRuns = 0;
    struct Count : ActionStep {
      int& n;
      explicit Count(int& n) : n(n) {}
      float Run() override {
        ++n;
        isRunning = true;
        return -1;
      }
    };
    // The step keeps a reference to a counter local to this case, so the list has to be stopped
    // before the case ends; a later frame would otherwise write to a dead variable.
    bystander.AddStep<Count>(bystanderRuns);
    bystander.Interact();
    services().runner().Run(a, c.skipped);
    const long start = world.time().frameNumber();
    Step(3);
    EXPECT_EQ(world.time().frameNumber(), start + 3);
    // The bystander waits one frame at a time, so three frames give it at least three runs if the
    // looping lists do not starve it.
    EXPECT_GE(bystanderRuns, 3);
    EXPECT_TRUE(services().runner().IsRunning(a) || services().runner().IsRunning(b));
    const auto warnings = log->Messages(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Action list '"), std::string::npos);
    // The cap may fall while either list is the current one, so either name is accepted. One
    // warning for three frames means it is not repeated each frame.
    EXPECT_TRUE(warnings[0].find("'Loop'") != std::string::npos || warnings[0].find("'Back'") != std::string::npos);
    // The loops never end by themselves and the world is shared, so all three lists are stopped
    // here, or they would run on into the next case.
    services().runner().Stop(a);
    services().runner().Stop(b);
    services().runner().Stop(bystander);
    Step();
  }
}

// A skip that goes back to an earlier step, for ever: capped each frame and said once.
TEST_F(Runner, ASkipLoopThatHitsTheCapSaysSoOnceNamingTheList) {
  list->name("Spin");
  list->AddStep<ActionStep>();
  list->AddStep<ActionStep>().endAction = NextStep::SkipTo(0);
  list->Interact();
  Step(3);
  // Reaching the cap pauses the list rather than ending it: it is still running after three frames
  // that each loop between steps 0 and 1.
  EXPECT_TRUE(list->IsRunning());
  EXPECT_EQ(log->Count(DebugLog::Line("Action list 'Spin' ran 10000 steps in one frame; it goes on next frame")), 1);
}

TEST_F(Runner, AListWhoseSceneClosesStopsRunning) {
  engine::Scene& other = world.CreateScene("Other", 2);
  auto& gone = other.CreateObject("L").Add<ActionList>();
  gone.AddStep<Probe>(trace, "a", std::vector<float>{-1});
  gone.Interact();
  Step();
  // The step would wait for ever, so had the list outlived its scene the two frames below would
  // add "a.run@2" and "a.run@3" to the trace.
  world.CloseScene(other);
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.assign(running=0)", "a.run@1"}));
  EXPECT_FALSE(services().runner().AnyRunning());
}

// The runner looks its list up once a pass; a step that takes the list away mid-pass must
// still stop it before the next step.
struct Closer : ActionStep {
  // Must be set before the list runs, as calling an empty std::function throws. Run returns 0
  // afterwards, which would normally send the runner straight on to the next step.
  std::function<void()> close;
  float Run() override {
    close();
    return 0;
  }
};

TEST_F(Runner, AStepThatTakesItsListAwayStopsItBeforeTheNextStep) {
  struct Case {
    const char* what;
    void (*close)(engine::World&, engine::Scene&, ActionList&);
  };
  const Case cases[] = {
      {"closes the list's scene", [](engine::World& w, engine::Scene& s, ActionList&) { w.CloseScene(s); }},
      {"destroys the list's object",
       [](engine::World& w, engine::Scene&, ActionList& l) { w.Destroy(l.sceneObject()); }},
      {"destroys the list", [](engine::World& w, engine::Scene&, ActionList& l) { w.Destroy(l); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace.clear();
    engine::Scene& other = world.CreateScene("Other", 2);
    auto& closing = other.CreateObject("L").Add<ActionList>();
    closing.AddStep<Probe>(trace, "a");
    closing.AddStep<Closer>().close = [&, close = c.close] { close(world, other, closing); };
    closing.AddStep<Probe>(trace, "b");
    closing.Interact();
    // Worked out before stepping, since the list runs in the frame after the current one and the
    // number differs from case to case.
    const std::string ran = "a.run@" + std::to_string(world.time().frameNumber() + 1);
    Step();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a.assign(running=0)", ran}));
    EXPECT_FALSE(services().runner().AnyRunning());
    // Only the first case closes the scene itself. The others leave it open, so it is closed here
    // and a frame is stepped to let the closing finish before the next case makes its own "Other".
    if (world.FindScene("Other")) world.CloseScene(other);
    Step();
  }
}

TEST_F(Runner, AListOfAClosingSceneCannotBeStartedOrRunTo) {
  engine::Scene& other = world.CreateScene("Other", 2);
  auto& waiting = other.CreateObject("W").Add<ActionList>();
  waiting.AddStep<Probe>(trace, "w", std::vector<float>{-1});
  auto& closing = other.CreateObject("C").Add<ActionList>();
  closing.AddStep<Probe>(trace, "c");
  waiting.Interact();
  Step();
  world.CloseScene(other);  // its lists go at the end of the frame
  // Tries both ways into the closing list: handed over to from a running list, and started
  // directly by Interact. Neither may leave a "c" entry. The waiting list, already running when
  // its scene closed, must not resume in frame 2 either.
  list->AddStep<Probe>(trace, "a").endAction = NextStep::Run(closing);
  list->Interact();
  closing.Interact();
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"w.assign(running=0)", "w.run@1", "a.assign(running=0)", "a.run@2"}));
  EXPECT_FALSE(services().runner().AnyRunning());
}

TEST_F(Runner, CheckStepsBranch) {
  struct Check : CheckStep {
    bool answer = false;
    bool CheckCondition() override { return answer; }
  };
  auto& check = list->AddStep<Check>();
  // The true branch jumps over the "false" step, while the false branch merely continues, so it
  // runs "false" and then falls through to "true". That is why the second run leaves both names in
  // frame 2.
  check.ifTrue = NextStep::SkipTo(2);
  check.ifFalse = NextStep::Continue();
  list->AddStep<Probe>(trace, "false");
  list->AddStep<Probe>(trace, "true").endAction = NextStep::Stop();
  check.answer = true;
  list->Interact();
  Step();
  check.answer = false;
  list->Interact();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"true.assign(running=0)", "true.run@1", "false.assign(running=0)",
                                             "false.run@2", "true.assign(running=0)", "true.run@2"}));
}

}  // namespace
}  // namespace tide::framework

namespace tide::framework {
namespace {

// A step that no runner has started has no world; asking for it is a clear error, not a null
// dereference.
TEST(ActionStepWorld, AStepNoRunnerStartedHasNone) {
  ActionStep step;
  EXPECT_FALSE(step.hasWorld());
  EXPECT_THROW(step.world(), std::logic_error);
}

}  // namespace
}  // namespace tide::framework
