/*
 * Stores the back-end's joypad manager as a handle, not a raw pointer.
 */
#include "publisher/platform.h"

#include "publisher/gamepad/orv_joypad_manager.h"

namespace tide {

void Platform::joypadManager(OrvJoypadManager* manager) { joypadManager_ = engine::Handle<OrvJoypadManager>(manager); }

}  // namespace tide
