#pragma once

#include <string_view>

#include "engine/resources.h"
#include "framework/actions/action_list.h"

namespace tide::framework {

// An action list stored as a data asset. Each run gets its own copy of the parameters.
class ActionListAsset : public engine::Asset, public ActionListContent {
 public:
  static constexpr std::string_view kTypeName = "ActionListAsset";
  template <class V>
  void Fields(V& v) {
    ActionListContent::Fields(v);
  }

 protected:
  bool isAssetContent() const override { return true; }
};

}  // namespace tide::framework
