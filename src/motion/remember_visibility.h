#pragma once

#include <string>

#include "engine/object.h"
#include "framework/save/save_data_component.h"
#include "presentation/limit_visibility.h"

namespace tide {

// Keeps whether the object is shown, its sprite fade, its sprite colour and its tint.
class RememberVisibility : public framework::SaveDataComponent {
 public:
  enum class StartState { On = 0, Off = 1 };

  StartState startState = StartState::On;
  bool affectChildren = false;
  bool saveColour = false;
  engine::Handle<LimitVisibility> limitVisibility;
  bool loadedData = false;

  std::string SaveData() override;
  void LoadData(const std::string& stringData) override;

 protected:
  void OnCreated() override;

 private:
  void SwitchRenderersBelow(bool on);
};

}  // namespace tide
