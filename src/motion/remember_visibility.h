/*
 * Declares a save component that gives an object a start state until a record takes over, with
 * loadedData marking the change.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/object.h"
#include "framework/save/save_data_component.h"
#include "presentation/limit_visibility.h"

namespace tide {

// Keeps whether the object is shown, its sprite fade, its sprite colour and its tint.
class RememberVisibility : public framework::SaveDataComponent {
 public:
  static constexpr std::string_view kTypeName = "RememberVisibility";
  template <class V>
  void Fields(V& v) {
    SaveDataComponent::Fields(v);
    v("startState", startState, {"On", "Off"});
    v("affectChildren", affectChildren);
    v("saveColour", saveColour);
  }

  enum class StartState { On = 0, Off = 1 };

  StartState startState = StartState::On;
  bool affectChildren = false;
  // Has an effect only on an object with a sprite renderer and no sprite fader.
  bool saveColour = false;
  // While this leads to a component, its lock is saved and restored in place of the renderer's
  // enabled flag.
  engine::Handle<LimitVisibility> limitVisibility;
  bool loadedData = false;

  using SaveDataComponent::SaveData;
  void SaveData(std::string& out) override;
  void LoadData(std::string_view stringData) override;

 protected:
  void OnCreated() override;

 private:
  void SwitchRenderersBelow(bool on);
};

}  // namespace tide
