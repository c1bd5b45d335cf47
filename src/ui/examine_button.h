#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/input/pointer_input.h"
#include "engine/object.h"
#include "engine/scene_object.h"

namespace tide {

// An on-screen examine button for touch screens. Drag an inventory item onto it, or drag from
// it (carrying the examine tool) onto an inventory slot: either examines the item. Its icon
// shows while it is ready and hides while the examine tool is being dragged.
class ExamineButton : public engine::Component, public engine::PointerReceiver {
 public:
  static constexpr std::string_view kTypeName = "ExamineButton";
  template <class V>
  void Fields(V& v) {
    v("ActiveIcon", ActiveIcon);
  }

  // The inventory item that stands for the examine tool.
  static constexpr int ExamineEyeId = 15;

  // A scene setting: the icon shown while the button is ready.
  engine::Handle<engine::SceneObject> ActiveIcon;

  void PointerDragBegan(engine::PointerEvent& event) override;
  void PointerDragged(engine::PointerEvent&) override {}
  void PointerDragEnded(engine::PointerEvent& event) override;
  void PointerPressed(engine::PointerEvent&) override {}
  void PointerDropped(engine::PointerEvent& event) override;

 protected:
  void OnEnabled() override { ShowIcon(true); }
  void OnFrame() override;

 private:
  void ShowIcon(bool on) const;
  void UpdateDragState();
};

}  // namespace tide
