#include "engine/input/screen_pointer.h"

#include "engine/gui.h"
#include "engine/headless_gui.h"
#include "engine/input/pointer_input.h"
#include "engine/render/draw_list.h"
#include "engine/world.h"

namespace tide::engine {

namespace {

// The button in front at a point: the one drawn last.
const HeadlessGui::Drawn* ButtonAt(const HeadlessGui* gui, const Vector2& at) {
  const HeadlessGui::Drawn* found = nullptr;
  if (gui)
    for (const auto& d : gui->drawn())
      if (d.rect.Contains(at.x, at.y)) found = &d;
  return found;
}

}  // namespace

void ScreenPointer::Apply(World& world, const DrawList& list, PointerAction action, const Vector2& at,
                          PointerButton button) {
  HeadlessGui* gui = world.gui().headless();
  PointerInput& pointer = world.pointer();
  last_ = at;
  if (action == PointerAction::Press) {
    if (const auto* onButton = ButtonAt(gui, at)) {
      guiPress_ = true;
      onPanel_ = false;
      guiRect_ = onButton->rect;
      return;
    }
    // A menu's panel keeps the press from the scene behind it; it clicks nothing.
    if (gui && gui->Covers(at.x, at.y)) {
      guiPress_ = true;
      onPanel_ = true;
      return;
    }
  }
  if (guiPress_) {
    if (action == PointerAction::Release) {
      guiPress_ = false;
      // The click lands on the button the press began on, wherever the pass draws it first.
      if (const auto* onButton = ButtonAt(gui, at); !onPanel_ && onButton && onButton->rect == guiRect_)
        gui->ClickAt(at.x, at.y);
    }
    return;
  }
  pointer.PointAt(list.ObjectAt(at, takesPointer));
  pointer.MoveTo(at);
  if (action == PointerAction::Press) pointer.Press(button);
  if (action == PointerAction::Release) pointer.Release(button);
}

}  // namespace tide::engine
