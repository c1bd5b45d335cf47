#include "framework/actions/action_list_runner.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/time.h"
#include "engine/world.h"
#include "framework/actions/action_list_asset.h"
#include "framework/debug_log.h"

namespace tide::framework {

namespace {
std::string ListName(const ActionListContent& content) {
  if (auto* list = dynamic_cast<const ActionList*>(&content)) return list->name();
  if (auto* asset = dynamic_cast<const ActionListAsset*>(&content)) return asset->name();
  return {};
}
}  // namespace

ActionListContent* ActionListRunner::ListRun::content() const {
  if (asset) return asset.get();
  ActionList* l = list.get();
  return l && !l->destroyPending() ? l : nullptr;  // a closing scene takes its lists with it
}

// The list may be closing with its scene by now, but it is still there to be named.
std::string ActionListRunner::RunName(const ListRun& run) {
  if (run.asset) return ListName(*run.asset);
  const ActionList* list = run.list.get();
  return list ? ListName(*list) : std::string();
}

void ActionListRunner::Run(ActionList& list, bool skipped) {
  // A list that fronts an asset runs the asset's steps: with the asset's parameter values
  // when the list keeps them in step, else with its own.
  if (list.source == ActionList::Source::AssetFile && list.assetFile) {
    if (list.syncParamValues || !list.assetFile->useParameters)
      Run(list.assetFile, skipped);
    else
      Run(list.assetFile, list.parameters, skipped);
    return;
  }
  auto run = std::make_unique<ListRun>();
  run->list = engine::Handle<ActionList>(list);
  run->skipped = skipped;
  Start(std::move(run));
}

void ActionListRunner::Run(std::shared_ptr<ActionListAsset> asset, bool skipped) {
  if (!asset) return;
  ParameterList parameters = asset->parameters;
  Run(std::move(asset), std::move(parameters), skipped);
}

void ActionListRunner::Run(std::shared_ptr<ActionListAsset> asset, ParameterList parameters, bool skipped) {
  if (!asset) return;
  auto run = std::make_unique<ListRun>();
  run->asset = std::move(asset);
  run->assetParameters = std::move(parameters);
  run->skipped = skipped;
  Start(std::move(run));
}

void ActionListRunner::Start(std::unique_ptr<ListRun> run) {
  // A list whose scene is closing goes with it; starting it would only leave a run with no steps.
  const ActionListContent* content = run->content();
  if (!content) return;
  Stop(*content);
  runs_.push_back(std::move(run));
}

void ActionListRunner::Skip(const ActionListContent& list) {
  for (auto& run : runs_)
    if (!run->done && run->content() == &list) run->skipped = true;
}

void ActionListRunner::Stop(const ActionListContent& list) {
  for (auto& run : runs_) {
    if (run->done || run->content() != &list) continue;
    if (run->stepStarted && run->index < list.actions.size() && list.actions[run->index])
      list.actions[run->index]->isRunning = false;
    run->done = true;
  }
}

void ActionListRunner::StopAll() {
  for (auto& run : runs_)
    if (!run->done)
      if (const ActionListContent* content = run->content()) Stop(*content);
  for (auto& run : runs_) run->done = true;
}

bool ActionListRunner::IsRunning(const ActionListContent& list) const {
  return std::any_of(runs_.begin(), runs_.end(), [&](const auto& r) { return !r->done && r->content() == &list; });
}

bool ActionListRunner::AnyRunning() const {
  return std::any_of(runs_.begin(), runs_.end(), [](const auto& r) { return !r->done && r->content(); });
}

void ActionListRunner::Process() {
  const float dt = world().time().frameTime();
  world_ = &world();
  // One budget for the whole pass: a list that starts itself again as it ends (or two that start
  // each other) adds runs as fast as the pass walks them, so a cap per run would never be reached.
  int budget = kMaxStepsPerPass;
  ListRun* last = nullptr;  // the run the budget was spent on
  // Steps may start lists, which joins runs_; each run lives on the heap, so hold it by pointer.
  for (size_t i = 0; i < runs_.size() && budget > 0; ++i) {
    ListRun* run = runs_[i].get();
    if (run->done) continue;
    Open open;
    if (!OpenRun(*run, open)) continue;  // its scene has closed
    if (run->skipped)
      AdvanceSkipped(*run, open, budget);
    else
      Advance(*run, open, dt, budget);
    last = run;
  }
  const bool capped = budget <= 0 && last && AnyRunning();
  // Said once while the cap goes on being hit, frame after frame; not every frame.
  if (capped && !capped_)
    DebugLog::Warning(world(), fmt::format("Action list '{}' ran {} steps in one frame; it goes on next frame",
                                           RunName(*last), kMaxStepsPerPass));
  capped_ = capped;
  std::erase_if(runs_, [](const auto& r) { return r->done; });
}

bool ActionListRunner::OpenRun(ListRun& run, Open& open) {
  if (run.asset) {
    open = {run.asset.get(), nullptr, &run.assetParameters};
    return true;
  }
  ActionList* list = run.list.get();
  if (!list || list->destroyPending()) {
    run.done = true;
    return false;
  }
  open = {list, list, &list->parameters};
  return true;
}

// Small enough to sit inside the step loop; what a failure does is kept out of it.
template <class Body>
inline bool ActionListRunner::Guarded(ListRun& run, ActionStep& step, Body&& body) {
  try {
    body();
    return true;
  } catch (...) {
    Failed(run, step);
    return false;
  }
}

void ActionListRunner::Failed(ListRun& run, ActionStep& step) {
  try {
    throw;
  } catch (const std::exception& e) {
    // A failing step ends its list; the game goes on.
    DebugLog::Error(world(),
                    fmt::format("Action list '{}' stopped: step {} failed: {}", RunName(run), run.index, e.what()));
  } catch (...) {
    // Anything else thrown ends only this list as well; the other lists run on.
    DebugLog::Error(world(),
                    fmt::format("Action list '{}' stopped: step {} failed: unknown error", RunName(run), run.index));
  }
  step.isRunning = false;
  run.done = true;
}

inline bool ActionListRunner::StartStep(ListRun& run, const Open& open, ActionStep& step) {
  step.world_ = world_;
  step.isRunning = false;
  run.stepStarted = true;
  run.waiting = false;
  return Guarded(run, step, [&] { step.AssignValues(*open.parameters); });
}

inline NextStep ActionListRunner::NextOf(ListRun& run, ActionStep& step, const StepList& actions, bool& failed) {
  try {
    return step.End(actions);
  } catch (...) {
    Failed(run, step);
    failed = true;
    return NextStep::Stop();
  }
}

inline void ActionListRunner::EndStep(ListRun& run, ActionStep& step, const StepList& actions) {
  step.isRunning = false;
  run.stepStarted = false;
  run.waiting = false;
  bool failed = false;
  const NextStep next = NextOf(run, step, actions, failed);
  if (failed) return;
  if (next.outcome == NextStep::Outcome::Continue) {
    ++run.index;  // most steps: nothing more to look at
    return;
  }
  Follow(run, next, actions.size());
}

void ActionListRunner::Follow(ListRun& run, const NextStep& next, size_t count) {
  switch (next.outcome) {
    case NextStep::Outcome::Continue: ++run.index; break;
    case NextStep::Outcome::Stop: run.done = true; break;
    case NextStep::Outcome::Skip:
      if (next.skipTo < 0 || static_cast<size_t>(next.skipTo) >= count) {
        DebugLog::Warning(world(), fmt::format("Action list '{}' has no step {} to skip to; the list ends here",
                                               RunName(run), next.skipTo));
        run.done = true;
      } else {
        run.index = static_cast<size_t>(next.skipTo);
      }
      break;
    case NextStep::Outcome::RunList: {
      run.done = true;
      const bool skipped = run.skipped;
      if (ActionList* other = next.list.get())
        Run(*other, skipped);
      else if (next.asset)
        Run(next.asset, skipped);
      break;
    }
  }
}

inline ActionStep* ActionListRunner::CurrentStep(ListRun& run, const Open& open) {
  if (open.sceneList && open.sceneList->destroyPending()) {
    run.done = true;  // a step has closed the list's scene
    return nullptr;
  }
  const StepList& actions = open.content->actions;
  for (;;) {
    if (run.index >= actions.size()) {
      run.done = true;
      return nullptr;
    }
    if (ActionStep* step = actions[run.index].get()) return step;
    ++run.index;  // an empty slot
  }
}

namespace {

// The part of a frame by which a wait may fall short of a frame boundary and still end there.
constexpr double kWaitTolerance = 1e-3;

}  // namespace

void ActionListRunner::Advance(ListRun& run, const Open& open, float frameTime, int& budget) {
  const StepList& actions = open.content->actions;
  while (!run.done) {
    if (budget <= 0) return;
    --budget;
    ActionStep* step = CurrentStep(run, open);
    if (!step) return;
    if (!run.stepStarted) {
      if (!StartStep(run, open, *step)) return;
    } else if (run.waiting) {
      if (run.waitFor > 0) {
        run.waited += frameTime;
        // A wait of whole frames ends on its last frame, though the sum of the frames' times
        // comes a rounding short of it.
        if (run.waited < run.waitFor - kWaitTolerance * frameTime) return;
      }
      run.waiting = false;
      if (!step->isRunning) {
        EndStep(run, *step, actions);
        continue;
      }
    }
    float wait = 0;
    if (stepObserver) stepObserver(*step);
    if (!Guarded(run, *step, [&] { wait = step->Run(); })) return;
    if (wait == 0) {
      EndStep(run, *step, actions);
      continue;
    }
    run.waiting = true;
    run.waitFor = wait;
    run.waited = 0;
    return;
  }
}

void ActionListRunner::AdvanceSkipped(ListRun& run, const Open& open, int& budget) {
  const StepList& actions = open.content->actions;
  while (!run.done) {
    if (budget <= 0) return;
    --budget;
    ActionStep* step = CurrentStep(run, open);
    if (!step) return;
    if (!run.stepStarted && !StartStep(run, open, *step)) return;
    if (stepObserver) stepObserver(*step);
    if (!Guarded(run, *step, [&] { step->Skip(); })) return;
    EndStep(run, *step, actions);
  }
}

}  // namespace tide::framework
