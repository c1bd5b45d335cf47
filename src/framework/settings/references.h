#pragma once

#include <array>
#include <memory>
#include "engine/resources.h"
#include "framework/settings/manager_asset.h"

namespace tide::engine {
class World;
}

namespace tide::framework {

// The references asset through which the framework finds its managers: one slot per kind.
class References : public engine::Asset {
 public:
  static constexpr const char* kResourceName = "References";

  std::array<std::shared_ptr<ManagerAsset>, kManagerKindCount> slots;

  std::shared_ptr<ManagerAsset>& slot(ManagerKind kind) { return slots[static_cast<size_t>(kind)]; }
  const std::shared_ptr<ManagerAsset>& slot(ManagerKind kind) const { return slots[static_cast<size_t>(kind)]; }

  // The resource asset "References", or nothing when there is none.
  static std::shared_ptr<References> Find(engine::World& world);
};

}  // namespace tide::framework
