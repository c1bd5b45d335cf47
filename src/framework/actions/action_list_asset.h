#pragma once

#include "engine/resources.h"
#include "framework/actions/action_list.h"

namespace tide::framework {

// An action list stored as a data asset. Each run gets its own copy of the parameters.
class ActionListAsset : public engine::Asset, public ActionListContent {
 protected:
  bool isAssetContent() const override { return true; }
};

}  // namespace tide::framework
