#pragma once

#include <vector>
#include "engine/component.h"

namespace tide::framework {

// Saved games. Only the start of a load is modelled here.
class SaveSystem : public engine::Component {
 public:
  void LoadGame(int slot) { requestedLoads.push_back(slot); }
  std::vector<int> requestedLoads;
};

}  // namespace tide::framework
