#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "framework/actions/action_list.h"

namespace tide::framework {

class ActionListAsset;

// Runs action lists from the frame loop, step by step, with the wait times the steps report.
// It lives with the framework's persistent services, so a list in a scene ends when its scene
// does while an asset's list carries on across scene changes.
class ActionListRunner : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "ActionListRunner";
  template <class V>
  void Fields(V&) {}

  // A list that runs already starts over.
  void Run(ActionList& list, bool skipped = false);
  void Run(std::shared_ptr<ActionListAsset> asset, bool skipped = false);
  void Run(std::shared_ptr<ActionListAsset> asset, ParameterList parameters, bool skipped = false);
  // The list's remaining steps run in skip mode on the runner's next pass.
  void Skip(const ActionListContent& list);
  void Stop(const ActionListContent& list);
  // Stops every running list (a saved game is about to load).
  void StopAll();
  bool IsRunning(const ActionListContent& list) const;
  bool AnyRunning() const;

  // Runs every list now, as the frame loop does. Public for the frame-less paths of tools.
  void Process();

  // A pass that runs more steps than this, over all its lists, holds the rest until the next
  // frame, so a loop of skips or of lists that start each other cannot hang the game.
  static constexpr int kMaxStepsPerPass = 10000;

  // Told of each step each time it runs or is skipped, before it does: how a trace sees steps
  // that leave no other mark. Empty by default.
  std::function<void(const ActionStep&)> stepObserver;

 protected:
  void OnFrame() override { Process(); }

 private:
  // One list under way: a scene's list or an asset's (with its own parameters), and where it is.
  struct ListRun {
    engine::Handle<ActionList> list;
    std::shared_ptr<ActionListAsset> asset;
    ParameterList assetParameters;
    size_t index = 0;
    bool stepStarted = false;  // AssignValues has run for the step at index
    bool waiting = false;      // the step has run and waits to run again
    float waitFor = 0;         // seconds, or negative for a frame
    double waited = 0;         // seconds since the wait began, summed without a float's drift
    bool skipped = false;
    bool done = false;

    ActionListContent* content() const;
  };

  // What a run works on during one pass, looked up once: nothing is freed before the end of
  // the frame, so within a pass only the list's scene closing (or a step stopping the run)
  // can take it away, and both are flags.
  struct Open {
    ActionListContent* content = nullptr;
    const ActionList* sceneList = nullptr;  // null for an asset's run
    ParameterList* parameters = nullptr;
  };

  void Start(std::unique_ptr<ListRun> run);
  static std::string RunName(const ListRun& run);
  // False (and the run is over) when the list is gone.
  static bool OpenRun(ListRun& run, Open& open);
  // Moves past empty slots; the step the run stands at, or nullptr once the run is over.
  static ActionStep* CurrentStep(ListRun& run, const Open& open);
  // Runs a step's work; an error ends the list with a log line. False when it failed.
  template <class Body>
  bool Guarded(ListRun& run, ActionStep& step, Body&& body);
  // Inside a catch: logs the step's failure and ends its run.
  [[gnu::cold]] void Failed(ListRun& run, ActionStep& step);
  // Both spend the pass's step budget.
  void Advance(ListRun& run, const Open& open, float frameTime, int& budget);
  void AdvanceSkipped(ListRun& run, const Open& open, int& budget);
  // False when the step failed as it started (the list has ended).
  bool StartStep(ListRun& run, const Open& open, ActionStep& step);
  void EndStep(ListRun& run, ActionStep& step, const StepList& actions);
  // The step's End, its record made straight in the caller's place; a failure is Failed's.
  NextStep NextOf(ListRun& run, ActionStep& step, const StepList& actions, bool& failed);
  void Follow(ListRun& run, const NextStep& next, size_t count);

  std::vector<std::unique_ptr<ListRun>> runs_;
  engine::World* world_ = nullptr;  // during a pass
  bool capped_ = false;             // the last pass ran out of steps
};

}  // namespace tide::framework
