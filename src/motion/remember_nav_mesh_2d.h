#pragma once

#include <string>
#include <string_view>

#include "framework/save/save_data_component.h"

namespace tide {

// Keeps which holes the object's 2D navigation mesh has, by their objects' constant IDs.
class RememberNavMesh2D : public framework::SaveDataComponent, public framework::NavMeshHoleKeeper {
 public:
  static constexpr std::string_view kTypeName = "RememberNavMesh2D";

  using SaveDataComponent::SaveData;
  void SaveData(std::string& out) override;
  void LoadData(std::string_view stringData) override;
};

}  // namespace tide
