/*
 * Exercises two action steps inside a live scene: one writes a value into a parameter of an action
 * list or list asset, the other answers a question about the carried inventory. A fixture builds
 * the list and its step; a test then fills in the step's fields, runs the list for a few frames
 * and reads back the parameter, the log or the answer. Parameter tests rebuild the target between
 * cases, so they look it up again after a run. The inventory step gets its world from the runner,
 * so its fixture runs the list once before a test asks anything.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "actions/action_inventory_check.h"
#include "actions/action_param_set.h"
#include "actions/step_fixture.h"
#include "engine/random.h"
#include "framework/actions/action_list_asset.h"
#include "framework/actions/action_list_runner.h"
#include "framework/inventory/inventory_manager.h"
#include "framework/inventory/runtime_inventory.h"
#include "framework/options/options.h"
#include "framework/scenes/constant_id.h"
#include "framework/settings/references.h"
#include "framework/variables/variables.h"

namespace tide {
namespace {

using engine::LogLevel;
using framework::ActionList;
using framework::ActionListAsset;
using framework::ActionParameter;
using framework::ParameterType;
using framework::Variable;
using framework::VariableType;
using Method = ActionParamSet::SetParamMethod;

// The step sits in the same list whose parameter 1 it writes, because changeOwn is on. Tests that
// aim at another list or an asset switch changeOwn off first.
struct ParamSet : testing::StepTest {
  ActionParamSet* step = nullptr;
  ParamSet() {
    // Without this the lookup by ID finds nothing, as the test of a missing target shows with a
    // second list.
    list->useParameters = true;
    step = &AddStep<ActionParamSet>();
    step->changeOwn = true;
    step->parameterID = 1;
    // Tests compare the whole list of warnings or entries, so anything logged during set-up has to
    // be gone.
    log->Clear();
  }
  // Starts over with a single fresh parameter 1, so no value survives from an earlier case. It
  // drops the other parameters as well, which is why a source parameter must be added after this
  // call. Do not use a reference from before the call.
  ActionParameter& Target(ParameterType type) {
    list->parameters.clear();
    return list->AddParameter(1, type, "target");
  }
  // Dereferences the lookup unchecked, so the ID must exist in a list that has useParameters on.
  ActionParameter& param(int id) { return *list->GetParameter(id); }
  std::vector<std::string> Warnings() const { return log->Messages(LogLevel::Warning); }
};

// The two casts pin the numbers behind the enumerators, so a new enumerator inserted ahead of
// either one fails here.
TEST_F(ParamSet, ConstructorDefaults) {
  ActionParamSet fresh;
  EXPECT_EQ(fresh.title, "Set parameter");
  EXPECT_EQ(fresh.category, framework::ActionCategory::ActionList);
  EXPECT_TRUE(fresh.isDisplayed);
  EXPECT_EQ(fresh.parameterID, -1);
  EXPECT_EQ(fresh.parameterToCopyID, -1);
  EXPECT_EQ(static_cast<int>(Method::CopiedFromParameter), 3);
  EXPECT_EQ(static_cast<int>(ActionParamSet::ActionListSource::Asset), 1);
}

// Both ends must be reachable: with 2 and 4 the results are exactly 2, 3 and 4, whichever field
// holds the larger number.
TEST_F(ParamSet, RandomIntegersIncludeBothEndsAndAReversedRangeIsSwapped) {
  step->setParamMethod = Method::Random;
  // A fixed seed makes the draws repeatable from one test run to the next.
  world.random().Seed(7);
  for (auto [low, high] : {std::pair{2, 4}, std::pair{4, 2}}) {
    Target(ParameterType::Integer);
    step->intValue = low;
    step->intValueMax = high;
    std::set<int> seen;
    // With three equally likely values, the chance that 200 draws miss one is about 3 * (2/3)^200,
    // which is negligible.
    for (int i = 0; i < 200; ++i) {
      RunList();
      seen.insert(param(1).intValue);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4})) << low << ".." << high;
  }
  // Ends at the edges of the integer range do not overflow.
  Target(ParameterType::Integer);
  // The range holds a single value. Computing an exclusive upper end as INT_MAX + 1 would overflow
  // a signed int, so this catches an inclusive draw built that way.
  step->intValue = INT_MAX;
  step->intValueMax = INT_MAX;
  RunList();
  EXPECT_EQ(param(1).intValue, INT_MAX);
}

TEST_F(ParamSet, RandomFloatsAndBooleans) {
  step->setParamMethod = Method::Random;
  Target(ParameterType::Float);
  step->floatValue = 3;
  step->floatValueMax = 1;  // reversed
  // The bounds are checked as a closed interval from 1 to 3, although the fields hold them the
  // other way round.
  for (int i = 0; i < 50; ++i) {
    RunList();
    EXPECT_GE(param(1).floatValue, 1.0f);
    EXPECT_LE(param(1).floatValue, 3.0f);
  }
  Target(ParameterType::Boolean);
  std::set<int> seen;
  // A random boolean is stored in intValue as 0 or 1. If both are equally likely, 100 draws leave
  // no realistic chance of seeing just one of them.
  for (int i = 0; i < 100; ++i) {
    RunList();
    seen.insert(param(1).intValue);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  EXPECT_TRUE(Warnings().empty());
}

// A refused type costs one warning that names the type and leaves the parameter's slots as they
// were.
TEST_F(ParamSet, OtherTypesCannotBeSetRandomly) {
  step->setParamMethod = Method::Random;
  const std::pair<ParameterType, const char*> types[] = {{ParameterType::String, "String"},
                                                         {ParameterType::Vector3, "Vector3"},
                                                         {ParameterType::SceneObject, "SceneObject"}};
  for (const auto& [type, name] : types) {
    // The warnings are compared as a whole, so the one from the previous type must not remain.
    log->Clear();
    ActionParameter& target = Target(type);
    // These marker values would be lost if the step wrote anything before refusing the type.
    target.stringValue = "kept";
    target.intValue = 12;
    RunList();
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{Line(std::string("Parameters of type '") + name + "' cannot be set randomly.")});
    EXPECT_EQ(param(1).stringValue, "kept");
    EXPECT_EQ(param(1).intValue, 12);
  }
}

// All the source fields are filled at once with different values, so reading the wrong one for a
// type shows up. setParamMethod stays at its default, which takes the values entered on the step.
TEST_F(ParamSet, EnteredValuesGoIntoTheSlotOfTheTargetsType) {
  auto& door = scene->CreateObject("Door");
  door.Add<framework::ConstantId>(55);
  auto asset = std::make_shared<engine::Asset>();
  step->intValue = 9;
  step->floatValue = 1.5f;
  step->stringValue = "Cove";
  step->vector3Value = {1, 2, 3};
  step->assetObjectValue = asset;
  step->gameobjectValue = engine::Handle<engine::SceneObject>(door);
  // Differs from intValue on purpose: a scene object target must end up with 55 in its integer
  // slot, not 9.
  step->gameObjectConstID = 55;
  // These five types share the integer slot; for the first three the number serves as an ID.
  for (ParameterType type : {ParameterType::InventoryItem, ParameterType::GlobalVariable, ParameterType::LocalVariable,
                             ParameterType::Integer, ParameterType::Boolean}) {
    Target(type);
    RunList();
    EXPECT_EQ(param(1).intValue, 9) << static_cast<int>(type);
  }
  Target(ParameterType::String);
  RunList();
  EXPECT_EQ(param(1).stringValue, "Cove");
  Target(ParameterType::Float);
  RunList();
  EXPECT_EQ(param(1).floatValue, 1.5f);
  Target(ParameterType::Vector3);
  RunList();
  EXPECT_EQ(param(1).vector3, (engine::Vector3{1, 2, 3}));
  Target(ParameterType::AssetObject);
  RunList();
  EXPECT_EQ(param(1).assetObject, asset);
  Target(ParameterType::SceneObject);
  RunList();
  EXPECT_EQ(param(1).sceneObject.get(), &door);
  // A scene object parameter carries both the reference and the constant ID, the latter in
  // intValue.
  EXPECT_EQ(param(1).intValue, 55);
}

// The target's type picks the slot, not the variable's: a String variable with 7 in intValue still
// gives a Boolean target 7.
TEST_F(ParamSet, CopiesFromAGlobalVariableByTheTargetsType) {
  step->setParamMethod = Method::CopiedFromGlobalVariable;
  step->globalVariableID = 4;
  services().globalVariables().Add(Variable{.id = 4,
                                            .type = VariableType::String,
                                            .intValue = 7,
                                            .floatValue = 0.25f,
                                            .textValue = "Harbour",
                                            .vector3Value = {4, 5, 6},
                                            .textTranslations = {"Hafen"}});
  Target(ParameterType::Boolean);
  RunList();
  EXPECT_EQ(param(1).intValue, 7);  // any integer, not only 0 or 1
  Target(ParameterType::Float);
  RunList();
  EXPECT_EQ(param(1).floatValue, 0.25f);
  Target(ParameterType::Vector3);
  RunList();
  EXPECT_EQ(param(1).vector3, (engine::Vector3{4, 5, 6}));
  Target(ParameterType::String);
  RunList();
  EXPECT_EQ(param(1).stringValue, "Harbour");
  // Language 1 selects the first translation, index 0 of textTranslations, so language 0 stands
  // for the original text.
  services().options().optionsData = framework::OptionsData{.language = 1};
  RunList();
  EXPECT_EQ(param(1).stringValue, "Hafen");  // in the player's language

  // No such variable: nothing changes and nothing is said.
  step->globalVariableID = 99;
  // The old variable holds 7, so a remaining 3 shows that nothing was copied from it.
  Target(ParameterType::Integer).intValue = 3;
  RunList();
  EXPECT_EQ(param(1).intValue, 3);
  // The log has not been cleared since the fixture was built, so this covers the successful copies
  // above too.
  EXPECT_TRUE(log->entries.empty());
}

// Unlike the copy from a variable, this takes over all the value slots whatever the target's type
// is. ID, label and type remain the target's own.
TEST_F(ParamSet, CopiesEverySlotFromAnotherParameterAndKeepsTheTargetsType) {
  step->setParamMethod = Method::CopiedFromParameter;
  step->parameterToCopyID = 2;
  auto& door = scene->CreateObject("Door");
  auto asset = std::make_shared<engine::Asset>();
  // Must come before the source is added, since it empties the parameter list.
  Target(ParameterType::Integer);
  // The assignment replaces the whole parameter, including what AddParameter set, so ID, label and
  // type are given again. Without the ID, the lookup of parameter 2 would fail.
  list->AddParameter(2, ParameterType::String, "source") = ActionParameter{
      .ID = 2,
      .label = "source",
      .parameterType = ParameterType::String,
      .intValue = 4,
      .floatValue = 2.5f,
      .stringValue = "Cove",
      .sceneObject = engine::Handle<engine::SceneObject>(door),
      .assetObject = asset,
      .vector3 = {1, 1, 2},
  };
  RunList();
  const ActionParameter& target = param(1);
  EXPECT_EQ(target.ID, 1);
  EXPECT_EQ(target.label, "target");
  EXPECT_EQ(target.parameterType, ParameterType::Integer);
  EXPECT_EQ(target.intValue, 4);
  EXPECT_EQ(target.floatValue, 2.5f);
  EXPECT_EQ(target.stringValue, "Cove");
  EXPECT_EQ(target.sceneObject.get(), &door);
  EXPECT_EQ(target.assetObject, asset);
  EXPECT_EQ(target.vector3, (engine::Vector3{1, 1, 2}));

  // No parameter has ID 8. This warning speaks of copying, whereas a missing target has a text of
  // its own.
  step->parameterToCopyID = 8;
  RunList();
  EXPECT_EQ(Warnings(), std::vector<std::string>{Line("Cannot copy parameter value since it cannot be found!")});
}

TEST_F(ParamSet, ATargetThatCannotBeFoundIsAWarning) {
  Target(ParameterType::Integer);
  step->parameterID = 5;
  RunList();
  EXPECT_EQ(Warnings(), std::vector<std::string>{Line("Cannot set parameter value since it cannot be found!")});

  // Another list without parameters offers nothing to find.
  auto& other = scene->CreateObject("Other").Add<ActionList>();
  // The parameter exists, but useParameters is still off on this list, so the step is told there
  // is none.
  other.AddParameter(1, ParameterType::Integer);
  step->changeOwn = false;
  step->parameterID = 1;
  step->actionList = engine::Handle<ActionList>(other);
  log->Clear();
  RunList();
  EXPECT_EQ(Warnings(), std::vector<std::string>{Line("Cannot set parameter value since it cannot be found!")});
  // The same parameter with the same ID is found as soon as the list uses parameters.
  other.useParameters = true;
  step->intValue = 6;
  RunList();
  EXPECT_EQ(other.GetParameter(1)->intValue, 6);
}

// A list that runs an asset has two sets of parameters. While syncParamValues is on the asset's
// are written; once it is off the list's own are.
TEST_F(ParamSet, AListInTheSceneFoundByConstantIDThatRunsAnAssetSetsTheAssetsParameter) {
  auto asset = std::make_shared<ActionListAsset>();
  // Parameters are switched on for the asset alone, which is enough for the list that runs it,
  // even when that list keeps its own values.
  asset->useParameters = true;
  asset->AddParameter(1, ParameterType::Integer).intValue = 0;
  auto& holder = scene->CreateObject("Front");
  holder.Add<framework::ConstantId>(77);
  auto& front = holder.Add<ActionList>();
  front.source = ActionList::Source::AssetFile;
  front.assetFile = asset;
  front.AddParameter(1, ParameterType::Integer).intValue = 0;
  step->changeOwn = false;
  // The actionList handle stays empty, so the constant ID is the one way to reach the list.
  step->actionListConstID = 77;
  step->intValue = 3;
  RunList();
  EXPECT_EQ(asset->GetParameter(1)->intValue, 3);
  EXPECT_EQ(front.GetParameter(1)->intValue, 0);
  front.syncParamValues = false;  // the list keeps values of its own
  // A new number tells the two writes apart: the list gets 4 while the asset still holds 3 from
  // the first run.
  step->intValue = 4;
  RunList();
  EXPECT_EQ(front.GetParameter(1)->intValue, 4);
  EXPECT_EQ(asset->GetParameter(1)->intValue, 3);
}

// An asset parameter needs the constant ID beside the object reference, so the step reads it from
// the object's component and stores both.
TEST_F(ParamSet, ASceneObjectPassedToAnAssetKeepsItsConstantID) {
  auto asset = std::make_shared<ActionListAsset>();
  asset->AddParameter(1, ParameterType::SceneObject).intValue = 0;
  auto& chest = scene->CreateObject("Chest");
  chest.Add<framework::ConstantId>(31);
  step->changeOwn = false;
  step->actionListSource = ActionParamSet::ActionListSource::Asset;
  step->actionListAsset = asset;
  step->gameobjectValue = engine::Handle<engine::SceneObject>(chest);
  list->Interact();
  world.Step(0.1f);
  EXPECT_EQ(step->gameObjectConstID, 31);  // recorded as the values were assigned
  EXPECT_EQ(asset->GetParameter(1)->sceneObject.get(), &chest);
  EXPECT_EQ(asset->GetParameter(1)->intValue, 31);

  // Without a constant-ID component: a warning about the object, and the reference alone.
  auto& barrel = scene->CreateObject("Barrel");
  // The first run recorded the chest's 31 here; it is reset so that the barrel is judged by its
  // own missing component.
  step->gameObjectConstID = 0;
  step->gameobjectValue = engine::Handle<engine::SceneObject>(barrel);
  RunList();
  // Stops the test on failure, because the next lines index the first entry. The log was not
  // cleared after the chest, so a count of one also shows that the chest caused no message.
  ASSERT_EQ(log->entries.size(), 1u);
  EXPECT_EQ(log->entries[0].message,
            Line("Barrel requires a Constant ID component in order to be passed as a parameter to an asset."));
  EXPECT_EQ(log->entries[0].context, "Barrel");
  EXPECT_EQ(asset->GetParameter(1)->sceneObject.get(), &barrel);
  EXPECT_EQ(asset->GetParameter(1)->intValue, 0);
}

// Here the step itself lives in the asset and writes to that asset's parameter, so the constant ID
// is looked up even though changeOwn is on.
TEST_F(ParamSet, AnAssetsStepSettingItsOwnSceneObjectParameterFixesUpTheConstantID) {
  auto asset = std::make_shared<ActionListAsset>();
  asset->useParameters = true;
  asset->AddParameter(1, ParameterType::SceneObject).intValue = 0;
  auto& own = asset->AddStep<ActionParamSet>();
  // Adding a step to an asset marks it as belonging to one; a step added to a scene list stays
  // unmarked.
  EXPECT_TRUE(own.isAssetFile);
  EXPECT_FALSE(step->isAssetFile);
  own.changeOwn = true;
  own.parameterID = 1;
  auto& chest = scene->CreateObject("Chest");
  chest.Add<framework::ConstantId>(31);
  own.gameobjectValue = engine::Handle<engine::SceneObject>(chest);
  // The asset is started through the runner directly, and the fixture's own list is not involved.
  services().runner().Run(asset);
  world.Run(2, 0.1f);
  // The test never set this field, so 31 can only have come from the chest's component.
  EXPECT_EQ(own.gameObjectConstID, 31);
}

// Supplies its own settings and item definitions through the references resource and keeps
// pointers to both. A test can therefore alter them after set-up, and the step sees the change.
struct InventoryCheck : testing::StepTest {
  ActionInventoryCheck* check = nullptr;
  int trueRuns = 0;
  framework::RuntimeInventory& inventory() { return services().runtimeInventory(); }
  std::shared_ptr<framework::Settings> settings = std::make_shared<framework::Settings>();
  std::shared_ptr<framework::InventoryManager> items = std::make_shared<framework::InventoryManager>();

  InventoryCheck() {
    auto references = std::make_shared<framework::References>();
    references->slot(framework::ManagerKind::Settings) = settings;
    references->slot(framework::ManagerKind::Inventory) = items;
    // Registered before the list first runs, so the step finds these managers from its first run
    // on.
    world.resources().Add(framework::References::kResourceName, references);
    // Items 1 and 3 are counted in numbers, so they can be carried in multiples.
    items->items = {{.id = 1, .categoryID = 0, .canCarryMultiple = true},
                    {.id = 2, .categoryID = 0},
                    {.id = 3, .categoryID = 5, .canCarryMultiple = true}};
    check = &AddStep<ActionInventoryCheck>();
    RunList();  // the runner gives the step its world
  }
  // Evaluates the condition at once, without running the list, so a test can change fields or
  // carried items and ask again with no frame in between.
  bool Answer() { return check->CheckCondition(); }
};

// The step has already run once in the fixture, so this also shows that a run leaves these values
// alone.
TEST_F(InventoryCheck, ConstructorDefaults) {
  EXPECT_EQ(check->title, "Check");
  EXPECT_EQ(check->description,
            "Queries whether or not the player is carrying an item. If the player can carry multiple amounts of the "
            "item, more options will show.");
  EXPECT_EQ(check->category, framework::ActionCategory::Inventory);
  EXPECT_EQ(check->intValue, 1);
  EXPECT_EQ(check->parameterID, -1);
  EXPECT_EQ(check->intValueParameterID, -1);
  EXPECT_EQ(check->ifFalse.outcome, framework::NextStep::Outcome::Stop);
  EXPECT_EQ(check->ifFalse.skipTo, -1);
  EXPECT_EQ(check->ifTrue.outcome, framework::NextStep::Outcome::Continue);
  EXPECT_EQ(check->ifTrue.skipTo, -1);
  EXPECT_EQ(check->numSockets, 2);
}

TEST_F(InventoryCheck, ByDefaultAsksWhetherTheItemIsCarriedAtAll) {
  check->invID = 2;
  EXPECT_FALSE(Answer());
  // Item 2 cannot be carried in multiples, yet the plain question needs no more than one to be
  // true.
  inventory().Add(2, 3);
  EXPECT_TRUE(Answer());
  // A negative amount takes items away, and three is enough to leave none.
  inventory().Add(2, -3);
  EXPECT_FALSE(Answer());
}

// For a specific item the units are compared, here 2 of item 1. NumberOfItemsCarrying counts
// different items instead: 2 + 1 + 1 units are carried, but the answer is 3, or 2 within category
// 0.
TEST_F(InventoryCheck, CountsCompareWithTheCondition) {
  using C = ActionInventoryCheck::IntCondition;
  inventory().Add(1, 2);
  inventory().Add(2, 1);
  inventory().Add(3, 1);
  struct Case {
    ActionInventoryCheck::InvCheckType type;
    bool doCount;
    bool inCategory;
    C condition;
    int value;
    bool answer;
  };
  using T = ActionInventoryCheck::InvCheckType;
  // LessThan and MoreThan are strict, so 2 is not more than 2. An unknown condition is false even
  // where the numbers match, as the row with 9 shows.
  const Case cases[] = {
      {T::CarryingSpecificItem, true, false, C::EqualTo, 2, true},
      {T::CarryingSpecificItem, true, false, C::EqualTo, 1, false},
      {T::CarryingSpecificItem, true, false, C::NotEqualTo, 1, true},
      {T::CarryingSpecificItem, true, false, C::LessThan, 3, true},
      {T::CarryingSpecificItem, true, false, C::MoreThan, 2, false},
      {T::CarryingSpecificItem, true, false, static_cast<C>(9), 2, false},
      {T::NumberOfItemsCarrying, false, false, C::EqualTo, 3, true},  // compares even without doCount
      {T::NumberOfItemsCarrying, false, false, C::EqualTo, 1, false},
      {T::NumberOfItemsCarrying, false, true, C::EqualTo, 2, true},  // category 0: items 1 and 2
      {T::NumberOfItemsCarrying, true, true, C::MoreThan, 2, false},
      {static_cast<T>(7), true, false, C::EqualTo, 0, true},  // another type counts 0
  };
  // Stays 1 throughout. Rows that count all items must ignore it, or they would find 2 instead of
  // 3.
  check->invID = 1;
  check->categoryIDToCheck = 0;
  for (const Case& c : cases) {
    check->invCheckType = c.type;
    check->doCount = c.doCount;
    check->checkNumberInCategory = c.inCategory;
    check->intCondition = c.condition;
    check->intValue = c.value;
    // The message names the type, condition and value, which identifies the failing row.
    EXPECT_EQ(Answer(), c.answer) << static_cast<int>(c.type) << " " << static_cast<int>(c.condition) << " " << c.value;
  }
}

TEST_F(InventoryCheck, AnotherPlayersInventoryCountsOnlyWhereEachPlayerKeepsTheirOwn) {
  // Set before adding, because an Add without a player goes to the active one.
  inventory().activePlayerID = 1;
  inventory().Add(4, 1);     // the active player's
  inventory().Add(5, 1, 2);  // player 2's
  check->setPlayer = true;
  check->playerID = 2;
  struct Case {
    framework::PlayerSwitching switching;
    bool shared;
    bool carries4, carries5;
  };
  // Player 2 is consulted just in the first row, where switching is allowed and inventories are
  // separate: item 5 is found and item 4 is not. The other two rows fall back to the active player
  // and give the opposite answers.
  const Case cases[] = {
      {framework::PlayerSwitching::Allow, false, false, true},
      {framework::PlayerSwitching::DoNotAllow, false, true, false},  // playerID ignored
      {framework::PlayerSwitching::Allow, true, true, false},
  };
  for (const Case& c : cases) {
    settings->playerSwitching = c.switching;
    settings->shareInventory = c.shared;
    check->invID = 4;
    EXPECT_EQ(Answer(), c.carries4);
    check->invID = 5;
    EXPECT_EQ(Answer(), c.carries5);
  }
}

// Assigning values copies a parameter into the step if its type fits; otherwise the step's field
// keeps what it had.
TEST_F(InventoryCheck, ParametersOfTheRightTypeSupplyTheItemAndTheNumber) {
  list->AddParameter(0, ParameterType::InventoryItem).intValue = 3;
  list->AddParameter(1, ParameterType::Integer).intValue = 1;
  // Holds 9 in its integer slot, so a step that skipped the type check would end up with 9.
  list->AddParameter(2, ParameterType::Float).intValue = 9;
  check->parameterID = 0;
  check->intValueParameterID = 1;
  check->doCount = true;
  check->intValue = 5;
  inventory().Add(3, 1);
  framework::ParameterList& parameters = list->parameters;
  check->AssignValues(parameters);
  EXPECT_EQ(check->invID, 3);
  EXPECT_EQ(check->intValue, 1);
  check->parameterID = 2;  // not an inventory item: the stored value stays
  check->intValueParameterID = 2;
  check->AssignValues(parameters);
  EXPECT_EQ(check->invID, 3);
  EXPECT_EQ(check->intValue, 1);

  // In a list: the true outcome continues, the false one stops the list.
  int after = 0;
  // Placed after the check, this counts how often the list gets past it. Returning 0 means it asks
  // for no wait.
  struct Count : framework::ActionStep {
    int* n;
    explicit Count(int* c) : n(c) {}
    float Run() override {
      ++*n;
      return 0;
    }
  };
  list->AddStep<Count>(&after);
  check->parameterID = 0;
  check->intValueParameterID = 1;
  // One of item 3 is carried and the number is 1, so the default comparison for equality holds and
  // the list goes on.
  RunList();
  EXPECT_EQ(after, 1);
  // Now two are carried and 2 is not 1, so the list stops before the counter.
  inventory().Add(3, 1);
  RunList();
  EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace tide
