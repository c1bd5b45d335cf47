#pragma once

#include "framework/actions/check_step.h"

namespace tide {

// Asks whether the player carries an item, or how many items, and follows the true or the
// false outcome.
class ActionInventoryCheck : public framework::CheckStep {
 public:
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
  bool CheckCondition() override;
};

}  // namespace tide
