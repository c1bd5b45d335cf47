// The runner without a window (the WebAssembly build): --window and --screenshot are refused
// with a reason; a run without them plays as it does anywhere.
#include "window_play.h"

namespace tidewater {

std::unique_ptr<WindowView> OpenWindowView(tide::engine::World&, Session&, Trace&, const PlayOptions& options,
                                           std::string& error) {
  if (options.window || !options.screenshot.empty())
    error = "this build has no window: --window and --screenshot are not available";
  return nullptr;
}

}  // namespace tidewater
