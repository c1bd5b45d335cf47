#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"

namespace tide::engine {

// The rich-text renderer's interface label: it lays out its text with inline styling; the
// stand-in keeps the text.
class RichTextLabel : public Component {
 public:
  static constexpr std::string_view kTypeName = "RichTextLabel";
  template <class V>
  void Fields(V& v) {
    std::string shown = text_;
    v("text", shown);
    text_ = shown;
  }

  const std::string& text() const { return text_; }
  void text(const std::string& value) { text_ = value; }

 private:
  std::string text_;
};

}  // namespace tide::engine
