#pragma once

#include <string>
#include <string_view>

#include "engine/animation/animation_curve.h"
#include "engine/content/content_check.h"
#include "engine/quaternion.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "framework/actions/action_step.h"
#include "framework/motion/move_method.h"
#include "framework/scenes/marker.h"

namespace tide::framework {

class TransformMover;

// Moves, rotates or scales an object, or copies a marker's placement onto it, at once or over
// time, through the object's moving component. Told to wait, it asks that component once a
// frame whether the change is still under way and ends when it is not.
class TransformStep : public ActionStep {
 public:
  static constexpr std::string_view kTypeName = "TransformStep";
  template <class V>
  void Fields(V& v) {
    ActionStep::Fields(v);
    v("obToMove", obToMove);
    v("constantID", constantID);
    v("parameterID", parameterID);
    v("transformType", transformType, {"Translate", "Rotate", "Scale", "CopyMarker"});
    v("moveMethod", moveMethod, {"Linear", "Smooth", "Curved", "EaseIn", "EaseOut", "CustomCurve"});
    v("inWorldSpace", inWorldSpace);
    v("transitionTime", transitionTime);
    v("newVector", newVector);
    v("vectorParameterID", vectorParameterID);
    v("doEulerRotation", doEulerRotation);
    v("timeCurve", timeCurve);
    v("clearExisting", clearExisting);
    v("marker", marker);
    v("markerID", markerID);
    v("markerParameterID", markerParameterID);
  }

  engine::Handle<engine::SceneObject> obToMove;
  int constantID = 0;
  int parameterID = -1;
  TransformType transformType = TransformType::Translate;
  MoveMethod moveMethod = MoveMethod::Linear;
  bool inWorldSpace = false;
  float transitionTime = 0;
  engine::Vector3 newVector{0, 0, 0};
  int vectorParameterID = -1;
  bool doEulerRotation = false;
  engine::AnimationCurve timeCurve;
  bool clearExisting = true;
  engine::Handle<Marker> marker;
  int markerID = 0;
  int markerParameterID = -1;

  TransformStep();

  void AssignValues(ParameterList& parameters) override;
  // The parameters it names, against its list's.
  void CheckContent(engine::ContentCheck& check) const;
  static std::string ContentNote() {
    return "`Translate` moves the object to `newVector` (a place, local or, with `inWorldSpace`, in "
           "the world), not by it. Every transform type moves the object through its Moveable: an object "
           "without one is left where it is.\n";
  }
  float Run() override;
  // A skipped list puts the object where the change would have left it, at once.
  void Skip() override;

 private:
  TransformMover* Mover() const;
  void Perform(TransformMover& mover, float time);

  engine::Vector3 vector_{0, 0, 0};
};

}  // namespace tide::framework
