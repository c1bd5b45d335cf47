#pragma once

#include <string>
#include <string_view>

#include "framework/save/save_data_component.h"

namespace tide {

// Keeps the slots of the object's container: item, count and slot ID of each, in slot order.
class RememberContainer : public framework::SaveDataComponent {
 public:
  static constexpr std::string_view kTypeName = "RememberContainer";

  using SaveDataComponent::SaveData;
  void SaveData(std::string& out) override;
  void LoadData(std::string_view stringData) override;
};

}  // namespace tide
