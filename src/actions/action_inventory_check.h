#pragma once

#include <string_view>

#include "engine/content/content_check.h"
#include "framework/actions/check_step.h"

namespace tide {

// Asks whether the player carries an item, or how many items, and follows the true or the
// false outcome.
class ActionInventoryCheck : public framework::CheckStep {
 public:
  static constexpr std::string_view kTypeName = "ActionInventoryCheck";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    // A check step's two outcomes stand in for the single one.
    v("ifTrue", ifTrue);
    v("ifFalse", ifFalse);
    v("parameterID", parameterID);
    v("invID", invID);
    v("invNumber", invNumber);
    v("invCheckType", invCheckType, {"CarryingSpecificItem", "NumberOfItemsCarrying"});
    v("checkNumberInCategory", checkNumberInCategory);
    v("categoryIDToCheck", categoryIDToCheck);
    v("doCount", doCount);
    v("intValueParameterID", intValueParameterID);
    v("intValue", intValue);
    v("intCondition", intCondition, {"EqualTo", "NotEqualTo", "LessThan", "MoreThan"});
    v("setPlayer", setPlayer);
    v("playerID", playerID);
  }

  // The numbers are stored with the game's data.
  enum class InvCheckType { CarryingSpecificItem = 0, NumberOfItemsCarrying = 1 };
  enum class IntCondition { EqualTo = 0, NotEqualTo = 1, LessThan = 2, MoreThan = 3 };

  int parameterID = -1;
  int invID = 0;
  int invNumber = 0;  // stored, not read by the check
  InvCheckType invCheckType = InvCheckType::CarryingSpecificItem;
  bool checkNumberInCategory = false;
  int categoryIDToCheck = 0;
  bool doCount = false;
  int intValueParameterID = -1;
  int intValue = 1;
  IntCondition intCondition = IntCondition::EqualTo;
  bool setPlayer = false;
  int playerID = 0;

  ActionInventoryCheck();

  void AssignValues(framework::ParameterList& parameters) override;
  // What the step names (a parameter, a scene, a variable, an item), against what the list and
  // the content declare.
  void CheckContent(engine::ContentCheck& check) const;
  bool CheckCondition() override;
};

}  // namespace tide
