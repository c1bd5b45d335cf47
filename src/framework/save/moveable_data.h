#pragma once

namespace tide::framework {

// The saved placement, interactivity and drag-track position of a moveable object. The field
// names are the save-file format.
struct MoveableData {
  int objectID = 0;
  bool savePrevented = false;
  bool isOn = false;
  float trackValue = 0;
  int revolutions = 0;
  float LocX = 0, LocY = 0, LocZ = 0;
  bool doEulerRotation = false;
  float RotW = 0;
  float RotX = 0, RotY = 0, RotZ = 0;
  float ScaleX = 0, ScaleY = 0, ScaleZ = 0;
  bool inWorldSpace = false;
};

}  // namespace tide::framework
