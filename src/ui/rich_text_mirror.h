#pragma once

#include "engine/component.h"
#include "engine/interface/interface_text.h"
#include "engine/interface/rich_text_label.h"
#include "engine/object.h"

namespace tide {

// Copies a standard interface text into a rich-text label every frame. Without either end it
// does nothing.
class RichTextMirror : public engine::Component {
 public:
  engine::Handle<engine::InterfaceText> textToCopyFrom;
  engine::Handle<engine::RichTextLabel> textMeshToCopyTo;

 protected:
  void OnFrame() override {
    const engine::InterfaceText* from = textToCopyFrom.get();
    engine::RichTextLabel* to = textMeshToCopyTo.get();
    if (from && to) to->text(from->text);
  }
};

}  // namespace tide
