#include "publisher/platform.h"

#if __has_include("publisher/gamepad/orv_joypad_manager.h")
#include "publisher/gamepad/orv_joypad_manager.h"
#define TIDE_HAS_JOYPAD_MANAGER 1
#endif

namespace tide {

void Platform::joypadManager(OrvJoypadManager* manager) {
#ifdef TIDE_HAS_JOYPAD_MANAGER
  joypadManager_ = engine::Handle<OrvJoypadManager>(manager);
#else
  (void)manager;
#endif
}

}  // namespace tide
