#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/life_token.h"
#include "engine/object.h"
#include "framework/actions/action_parameter.h"

namespace tide::engine {
class FieldVisitor;
class World;
}  // namespace tide::engine

namespace tide::framework {

class ActionList;
class ActionListAsset;
class ActionStep;

using StepList = std::vector<std::unique_ptr<ActionStep>>;

// Which step follows when a step ends.
struct NextStep {
  // Out of line, where ActionList and ActionListAsset are complete: every step lists its
  // outcome, and a step's registration then needs no more than the step's own header.
  void Fields(engine::FieldVisitor& v);

  enum class Outcome { Continue, Stop, Skip, RunList };

  Outcome outcome = Outcome::Continue;
  int skipTo = -1;                         // Skip: index of the step to go on with
  engine::Handle<ActionList> list;         // RunList: a list in a scene ...
  std::shared_ptr<ActionListAsset> asset;  // ... or an action-list asset

  static NextStep Continue() { return {}; }
  static NextStep Stop() { return NextStep{Outcome::Stop}; }
  static NextStep SkipTo(int index) { return NextStep{Outcome::Skip, index}; }
  static NextStep Run(ActionList& other);
  static NextStep Run(std::shared_ptr<ActionListAsset> other);
};

enum class ActionCategory { Custom, ActionList, Engine, Inventory, Object, Scene, ThirdParty, Variable };

// One step of an action list. The runner drives it:
//   - before the step first runs: isRunning is cleared and AssignValues gets the list's parameters;
//   - Run returns a wait time in seconds: 0 ends the step; a negative time (kDefaultPauseTime)
//     waits a frame, a positive one that many seconds, and then the step runs again if it still
//     has isRunning set, otherwise it ends;
//   - when it ends, isRunning is cleared and End chooses the next step;
//   - in a skipped list Skip runs instead of Run.
class ActionStep {
 public:
  template <class V>
  void Fields(V& v) {
    v("willWait", willWait);
    v("endAction", endAction);
    v("title", title);
    v("description", description);
  }

  static constexpr float kDefaultPauseTime = -1.0f;

  ActionStep() = default;
  ActionStep(const ActionStep&) = delete;
  ActionStep& operator=(const ActionStep&) = delete;
  virtual ~ActionStep() = default;

 private:
  friend class ActionListRunner;
  // What the runner touches for every step comes first, with the vtable pointer, so that a
  // step costs the runner one cache line; the texts come after.
  engine::World* world_ = nullptr;

 public:
  bool isRunning = false;
  bool isDisplayed = false;
  bool isAssetFile = false;  // the step belongs to an action-list asset, not to a list in a scene
  bool willWait = false;     // a step that can wait for what it started (a fade, a move) does so
  ActionCategory category = ActionCategory::Custom;
  NextStep endAction;  // the configured outcome, which the default End follows
  std::string title;
  std::string description;
  int numSockets = 1;  // how many outcomes the step offers the list's editor

  virtual void AssignValues(ParameterList& parameters) { (void)parameters; }
  virtual float Run() { return 0; }
  // By default a skipped step runs once and its wait time is ignored.
  virtual void Skip() { Run(); }
  // The step to go on with; a step may make the record afresh each time.
  virtual NextStep End(const StepList& actions) {
    (void)actions;
    return endAction;
  }

  // The world of the runner that runs this step. A step that no runner has started has none:
  // asking for it then is an error (std::logic_error), which the runner turns into a log line.
  engine::World& world() const;
  bool hasWorld() const { return world_ != nullptr; }

  // Expires when the step is destroyed, for callbacks that may outlive it.
  engine::LifeToken::Watch lifeToken() const { return life_.watch(); }

 private:
  engine::LifeToken life_;
};

}  // namespace tide::framework
