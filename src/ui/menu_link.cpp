/*
 * Looks up a menu and an element by name once, on the first frame, then answers label, visibility
 * and click requests through the stored handles. Until that lookup succeeds, and again after
 * destruction, the label is empty, visibility is false and a click does nothing.
 */
#include "ui/menu_link.h"

#include "engine/interface/text_mesh.h"
#include "engine/world.h"
#include "framework/debug_log.h"
#include "framework/menus/player_menus.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"

namespace tide {

using framework::DebugLog;

void MenuLink::OnFirstFrame() {
  if (menuName.empty() || elementName.empty()) return;
  auto& menus = framework::PersistentServices::Get(world()).playerMenus();
  bool menuFailed = false, elementFailed = false;
  menu_ = engine::Handle<framework::Menu>(menus.GetMenuWithName(menuName, &menuFailed));
  element_ = engine::Handle<framework::MenuElement>(menus.GetElementWithName(menuName, elementName, &elementFailed));
  // One failure clears both handles, so menu() does not expose a menu whose element was not found.
  if (menuFailed || elementFailed) {
    menu_.reset();
    element_.reset();
    DebugLog::Warning(world(), "Cannot find Menu Element with name: " + elementName + " on Menu: " + menuName,
                      &sceneObject());
  }
}

void MenuLink::OnPhysicsStep() {
  // The label is fetched again on each step, so a changed language reaches the mesh without any
  // notification.
  if (!element_ || !setTextLabels) return;
  // The player's language is the one the framework's options hold, as for every other text.
  if (auto* mesh = sceneObject().Find<engine::TextMesh>())
    mesh->text = GetLabel(framework::PersistentServices::Get(world()).options().GetLanguage());
}

void MenuLink::OnDestroyed() {
  menu_.reset();
  element_.reset();
}

const std::string& MenuLink::GetLabel(int languageNumber) const {
  // The result is a reference, so the empty text needs storage that outlives the call.
  static const std::string none;
  return element_ ? element_->GetLabel(slot, languageNumber) : none;
}

bool MenuLink::IsVisible() const {
  const framework::Menu* m = menu_.get();
  const framework::MenuElement* e = element_.get();
  // An element flagged visible on a hidden menu still gives false.
  return e && m && m->IsVisible() && e->isVisible;
}

void MenuLink::Interact() {
  framework::MenuElement* element = element_.get();
  if (!element) return;
  if (!element->isClickable) DebugLog::Info(world(), "Cannot click on " + elementName, &sceneObject());
  framework::PersistentServices::Get(world()).playerMenus().SimulateClick(menuName, *element, slot);
}

void MenuLink::CheckContent(engine::ContentCheck& check) const {
  // An object without a menu name passes, since OnFirstFrame skips the lookup for it too.
  if (menuName.empty()) return;
  check.Menu("menuName", menuName);
  if (!elementName.empty()) check.MenuElement("elementName", menuName, elementName);
}

}  // namespace tide
