#pragma once

#include <memory>
#include <string>

#include "play.h"

namespace tide::engine {
class World;
}

namespace tidewater {

class Session;
class Trace;

// The window onto a session (--window), or the picture of it (--screenshot) with no window at
// all. What the player does in the window reaches the session as timeline events, so a
// recording of a windowed session replays to the same trace without one.
class WindowView {
 public:
  virtual ~WindowView() = default;
  // Takes the window's events before the frame's timeline events; false once it is closed.
  virtual bool BeforeFrame(int frame) = 0;
  // Draws the frame just run; on the last one writes the screenshot, when asked for.
  // False when the screenshot could not be written.
  virtual bool AfterFrame(int frame, bool last) = 0;
};

// nullptr, with nothing to do, when neither --window nor --screenshot is given; nullptr with
// `error` set when the window cannot open.
std::unique_ptr<WindowView> OpenWindowView(tide::engine::World& world, Session& session, Trace& trace,
                                           const PlayOptions& options, std::string& error);

}  // namespace tidewater
