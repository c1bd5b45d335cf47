/*
 * Starts the hotspot's list; without one, using it does nothing.
 */
#include "framework/actions/hotspot.h"

namespace tide::framework {

void Hotspot::Use() {
  if (ActionList* list = useList.get()) list->Interact();
}

}  // namespace tide::framework
