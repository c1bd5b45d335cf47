/*
 * Saves and restores an object's layer, placement, track position and transitions through one
 * shared record type. Text records and already decoded ones both end in Apply, which marks the
 * object as loaded. Creation applies the start state only while that mark is unset, so a record
 * restored earlier is not overwritten by it.
 */
#include "motion/remember_moveable.h"

#include "engine/layers.h"
#include "engine/world.h"
#include "framework/save/record_serialiser.h"
#include "framework/services/persistent_services.h"
#include "motion/draggable.h"
#include "motion/moveable.h"

namespace tide {

using framework::RecordSerialiser;

void RememberMoveable::PutOnLayer(bool on) {
  const framework::Settings& settings = framework::PersistentServices::Get(world()).settings();
  const int layer = world().layers().NumberOf(on ? settings.hotspotLayer : settings.deactivatedLayer);
  // A negative number means there is no such layer to use, so the object stays on the one it has.
  if (layer >= 0) sceneObject().layer = layer;
}

void RememberMoveable::OnCreated() {
  if (loadedData) return;
  const bool on = startState == StartState::On;
  if (auto* drag = sceneObject().Find<DragBase>()) on ? drag->TurnOn() : drag->TurnOff();
  PutOnLayer(on);
}

void RememberMoveable::SaveData(std::string& out) {
  framework::MoveableData data;
  data.objectID = constantID;
  data.savePrevented = savePrevented;
  const framework::Settings& settings = framework::PersistentServices::Get(world()).settings();
  // Interactivity is read back from the layer, the same one that PutOnLayer(true) assigns, and not
  // from the drag component.
  data.isOn = sceneObject().layer == world().layers().NumberOf(settings.hotspotLayer);
  if (auto* draggable = sceneObject().Find<Draggable>()) {
    data.trackValue = draggable->trackValue;
    data.revolutions = draggable->revolutions;
  }
  const engine::Transform& t = sceneObject().transform();
  const engine::Vector3 p = t.position(), e = t.eulerDegrees(), s = t.localScale;
  data.LocX = p.x;
  data.LocY = p.y;
  data.LocZ = p.z;
  data.RotX = e.x;
  data.RotY = e.y;
  data.RotZ = e.z;
  data.ScaleX = s.x;
  data.ScaleY = s.y;
  data.ScaleZ = s.z;
  // Comes after the transform's values are in the record, so whatever the moveable writes there
  // takes precedence over them.
  if (auto* moveable = sceneObject().Find<Moveable>()) moveable->SaveData(data);
  RecordSerialiser::Write(data, out);
}

void RememberMoveable::LoadData(std::string_view stringData) {
  framework::MoveableData data;
  if (!RecordSerialiser::Read(stringData, data)) {
    // With the mark cleared, a creation that follows falls back on startState.
    loadedData = false;
    return;
  }
  Apply(data);
}

void RememberMoveable::LoadCheckedRecord(std::string_view, const framework::MoveableData& checked) { Apply(checked); }

void RememberMoveable::Apply(const framework::MoveableData& data) {
  savePrevented = data.savePrevented;
  // Leaves before loadedData is set: a record with saving prevented changes nothing but the flag,
  // and does not count as loaded.
  if (savePrevented) return;
  if (auto* drag = sceneObject().Find<DragBase>()) data.isOn ? drag->TurnOn() : drag->TurnOff();
  PutOnLayer(data.isOn);
  engine::Transform& t = sceneObject().transform();
  t.position(engine::Vector3(data.LocX, data.LocY, data.LocZ));
  t.eulerDegrees(engine::Vector3(data.RotX, data.RotY, data.RotZ));
  t.localScale = engine::Vector3(data.ScaleX, data.ScaleY, data.ScaleZ);
  if (auto* draggable = sceneObject().Find<Draggable>()) {
    // The restored placement must not go on being governed by a drag that was under way before the
    // load.
    draggable->isHeld = false;
    if (draggable->dragMode == Draggable::DragMode::LockToTrack) {
      if (DragTrack* track = draggable->track.get()) {
        // The automatic movement is stopped (snapping to its target) before the record's track
        // value is set, so that the snap cannot overwrite the value being restored.
        draggable->StopAutoMove(true);
        draggable->trackValue = data.trackValue;
        draggable->revolutions = data.revolutions;
        // Runs after the transform was set from the record, so on a locked track the object's
        // final place comes from the track value. It needs the restored trackValue, hence the
        // assignment first.
        track->SetPositionAlong(draggable->trackValue, *draggable);
      }
    }
  }
  if (auto* moveable = sceneObject().Find<Moveable>()) moveable->LoadData(data);
  loadedData = true;
}

}  // namespace tide
