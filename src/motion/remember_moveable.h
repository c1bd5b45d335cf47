#pragma once

#include <string>
#include <string_view>

#include "framework/save/save_data_component.h"

namespace tide {

// Keeps a moveable or draggable object's placement, interactivity, track position and
// unfinished transitions (stored as if already finished).
class RememberMoveable : public framework::SaveDataComponent {
 public:
  static constexpr std::string_view kTypeName = "RememberMoveable";
  template <class V>
  void Fields(V& v) {
    SaveDataComponent::Fields(v);
    v("startState", startState, {"On", "Off"});
  }

  enum class StartState { On = 0, Off = 1 };

  StartState startState = StartState::On;
  bool loadedData = false;

  using SaveDataComponent::SaveData;
  void SaveData(std::string& out) override;
  void LoadData(std::string_view stringData) override;
  void LoadCheckedRecord(std::string_view record, const framework::MoveableData& checked) override;

 protected:
  void OnCreated() override;

 private:
  void PutOnLayer(bool on);
  void Apply(const framework::MoveableData& data);
};

}  // namespace tide
