#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/content/content_check.h"
#include "engine/object.h"
#include "framework/input/clickable.h"
#include "framework/menus/menu.h"
#include "framework/menus/menu_element.h"

namespace tide {

// Ties a scene object to one element of one of the framework's menus, so the object can show
// the element's label on its text mesh, report whether it is visible, and click it.
class MenuLink : public engine::Component, public framework::Clickable {
 public:
  static constexpr std::string_view kTypeName = "MenuLink";
  template <class V>
  void Fields(V& v) {
    v("menuName", menuName);
    v("elementName", elementName);
    v("slot", slot);
    v("setTextLabels", setTextLabels);
  }

  std::string menuName;
  std::string elementName;
  int slot = 0;
  // Copy the element's label to the object's text mesh every physics step.
  bool setTextLabels = false;

  // The element's label for `slot` in a language; "" without an element.
  const std::string& GetLabel(int languageNumber) const;
  bool IsVisible() const;
  // Clicks the element, as the player would; a click on an element that cannot be clicked is
  // reported and still passed on.
  void Interact();
  // The menu and element it names, against the menus the content declares.
  void CheckContent(engine::ContentCheck& check) const;
  framework::ClickUse clickUse() const override { return framework::ClickUse::MenuElement; }
  void Clicked() override { Interact(); }

  framework::Menu* menu() const { return menu_.get(); }
  framework::MenuElement* element() const { return element_.get(); }

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDestroyed() override;

 private:
  engine::Handle<framework::Menu> menu_;
  engine::Handle<framework::MenuElement> element_;
};

}  // namespace tide
