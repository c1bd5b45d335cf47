#pragma once

#include <string_view>

#include "engine/resources.h"

namespace tide::framework {

// The eight kinds of manager asset the framework is configured by.
enum class ManagerKind { Actions, Scenes, Settings, Inventory, Variables, Speech, Cursors, Menus };
inline constexpr int kManagerKindCount = 8;

// A manager of a kind with no class of its own here is a ManagerAsset of that kind.
class ManagerAsset : public engine::Asset {
 public:
  static constexpr std::string_view kTypeName = "ManagerAsset";
  template <class V>
  void Fields(V& v) {
    v("kind", kind_, {"Actions", "Scenes", "Settings", "Inventory", "Variables", "Speech", "Cursors", "Menus"});
  }

  ManagerAsset() : ManagerAsset(ManagerKind::Actions) {}
  explicit ManagerAsset(ManagerKind kind) : kind_(kind) {}
  ManagerKind kind() const { return kind_; }

 private:
  ManagerKind kind_;
};

}  // namespace tide::framework
