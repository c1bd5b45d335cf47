// The runner without a window (the WebAssembly build): --window and --screenshot are refused
// with a reason; a run without them plays as it does anywhere.
#include "play/play.h"
#include "play_window/window_view.h"

namespace tide::play {

std::unique_ptr<View> OpenWindowView(engine::World&, const engine::Types&, Session&, Trace&,
                                     const PlayOptions& options, std::string& error) {
  if (options.window || !options.screenshot.empty())
    error = "this build has no window: --window and --screenshot are not available";
  return nullptr;
}

}  // namespace tide::play
