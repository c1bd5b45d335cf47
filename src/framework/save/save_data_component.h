#pragma once

#include <string>
#include <string_view>

#include "framework/save/state_recorder.h"
#include "framework/scenes/constant_id.h"

namespace tide::framework {

// A component that keeps part of its object's state across scene changes and saved games. It
// carries the object's constant ID (the record is filed under it; 0 keeps nothing) and a
// save-prevented flag, and turns its state into a record string and back.
class SaveDataComponent : public ConstantId, public StateRecorder {
 public:
  template <class V>
  void Fields(V& v) {
    ConstantId::Fields(v);
    v("savePrevented", savePrevented);
  }

  bool savePrevented = false;

  // Appends the record to `out`.
  virtual void SaveData(std::string& out) = 0;
  // The record on its own. Components declaring SaveData(std::string&) bring this in with
  // `using SaveDataComponent::SaveData;`.
  std::string SaveData() {
    std::string out;
    SaveData(out);
    return out;
  }
  virtual void LoadData(std::string_view stringData) = 0;

  int RecordId() const override { return constantID; }
  void SaveRecord(std::string& out) override { SaveData(out); }
  void LoadRecord(std::string_view record) override { LoadData(record); }
};

// What a save-data component that keeps a navigation mesh's holes says about itself, so that
// the mesh can tell whether its hole changes will be saved.
class NavMeshHoleKeeper {
 public:
  virtual ~NavMeshHoleKeeper() = default;
};

}  // namespace tide::framework
