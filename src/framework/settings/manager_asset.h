#pragma once

#include "engine/resources.h"

namespace tide::framework {

// The eight kinds of manager asset the framework is configured by.
enum class ManagerKind { Actions, Scenes, Settings, Inventory, Variables, Speech, Cursors, Menus };
inline constexpr int kManagerKindCount = 8;

class ManagerAsset : public engine::Asset {
 public:
  explicit ManagerAsset(ManagerKind kind) : kind_(kind) {}
  ManagerKind kind() const { return kind_; }

 private:
  ManagerKind kind_;
};

}  // namespace tide::framework
