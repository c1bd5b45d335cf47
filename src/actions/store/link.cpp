/*
 * Opens the configured store page and reports each refusal as a warning and a false result.
 */
#include "actions/store/link.h"

#include "actions/store/store_settings.h"
#include "engine/log.h"
#include "engine/web/web_browser.h"
#include "engine/world.h"

namespace tide {

bool Link::OpenURLsteam() {
  engine::World& w = world();
  // The settings are loaded on each call, so an edited settings file counts from the next press.
  const StoreSettings settings = StoreSettings::Load(w);
  if (!engine::WebBrowser::IsWebAddress(settings.storePage)) {
    w.log().Warning(
        "The store page is not opened: its address in the store settings is not an absolute http or https address.");
    return false;
  }
  if (!w.browser().Open(settings.storePage)) {
    w.log().Warning("The system could not open the store page.");
    return false;
  }
  return true;
}

}  // namespace tide
