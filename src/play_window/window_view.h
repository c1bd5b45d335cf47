#pragma once

#include <memory>
#include <string>

#include "play/view.h"

namespace tide::play {

// The view onto a session through the window floor: an SDL window with the mouse, touch and
// keyboard (--window), or an off-screen one for a screenshot. Fits play::OpenView.
std::unique_ptr<View> OpenWindowView(engine::World& world, const engine::Types& types, Session& session,
                                     Trace& trace, const PlayOptions& options, std::string& error);

}  // namespace tide::play
