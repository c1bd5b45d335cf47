#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "framework/menus/menu_element.h"

namespace tide::framework {

// A menu of the framework: a title and its elements. Menus and elements are engine objects, so
// whoever keeps one across frames holds a handle that empties when it goes.
class Menu : public engine::NamedObject {
 public:
  explicit Menu(std::string title) : title(std::move(title)) {}

  std::string title;
  bool isVisible = false;
  std::vector<std::unique_ptr<MenuElement>> elements;

  bool IsVisible() const { return isVisible; }
  MenuElement& AddElement(std::string elementTitle) {
    elements.push_back(std::make_unique<MenuElement>(std::move(elementTitle)));
    return *elements.back();
  }
  // nullptr when the menu has no element of that name.
  MenuElement* GetElementWithName(std::string_view name) const {
    for (const auto& element : elements)
      if (element->title == name) return element.get();
    return nullptr;
  }
};

}  // namespace tide::framework
