#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/interface/interface_text.h"
#include "engine/interface/rich_text_label.h"
#include "engine/object.h"

namespace tide {

// Copies a standard interface text into a rich-text label every frame. Without either end it
// does nothing.
class RichTextMirror : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "RichTextMirror";
  template <class V>
  void Fields(V& v) {
    v("textToCopyFrom", textToCopyFrom);
    v("textMeshToCopyTo", textMeshToCopyTo);
  }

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
