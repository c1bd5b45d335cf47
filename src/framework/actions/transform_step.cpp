/*
 * Starts a change of placement on an object's TransformMover and, if told to wait, polls it until
 * it stops. AssignValues has to come before Run or Skip, since it resolves the object, the marker
 * and the vector that Perform hands on. While waiting, isRunning separates the call that starts
 * the change from the later ones that only ask about it.
 */
#include "framework/actions/transform_step.h"

#include "engine/world.h"
#include "framework/motion/transform_mover.h"

namespace tide::framework {

TransformStep::TransformStep() {
  isDisplayed = true;
  category = ActionCategory::Object;
  title = "Transform";
  description = "Moves, rotates or scales an object, or copies a marker's placement, at once or over time.";
}

void TransformStep::AssignValues(ParameterList& parameters) {
  const engine::World& w = world();
  obToMove = AssignSceneObject(w, parameters, parameterID, constantID, obToMove);
  marker = AssignComponent<Marker>(w, parameters, markerParameterID, markerID, marker);
  // Kept apart from newVector, so the stored value remains the fallback on the next run.
  vector_ = AssignVector3(parameters, vectorParameterID, newVector);
}

TransformMover* TransformStep::Mover() const {
  engine::SceneObject* object = obToMove.get();
  return object ? object->Find<TransformMover>() : nullptr;
}

void TransformStep::Perform(TransformMover& mover, float time) {
  const engine::AnimationCurve* curve = moveMethod == MoveMethod::CustomCurve ? &timeCurve : nullptr;
  if (transformType == TransformType::CopyMarker) {
    if (Marker* m = marker.get()) mover.Move(*m, moveMethod, inWorldSpace, time, curve);
    return;
  }
  mover.Move(vector_, moveMethod, inWorldSpace, time, transformType, doEulerRotation, curve, clearExisting);
}

float TransformStep::Run() {
  // Looked up on each call, so a wait ends if the object or its mover has gone.
  TransformMover* mover = Mover();
  if (!mover) {
    isRunning = false;
    return 0;
  }
  if (isRunning) {
    if (mover->IsMoving(transformType)) return kDefaultPauseTime;
    isRunning = false;
    return 0;
  }
  Perform(*mover, transitionTime);
  // With a transitionTime of 0 the step ends at once even with willWait; with 2 it pauses a frame
  // and is called again.
  if (willWait && transitionTime > 0) {
    isRunning = true;
    return kDefaultPauseTime;
  }
  return 0;
}

void TransformStep::Skip() {
  if (TransformMover* mover = Mover()) Perform(*mover, 0);
}

void TransformStep::CheckContent(engine::ContentCheck& check) const {
  check.Parameter("parameterID", parameterID);
  check.Parameter("vectorParameterID", vectorParameterID);
  check.Parameter("markerParameterID", markerParameterID);
}

}  // namespace tide::framework
