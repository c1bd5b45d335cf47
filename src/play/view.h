#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tide::engine {
class Types;
class World;
}  // namespace tide::engine

namespace tide::play {

class Session;
class Trace;
struct PlayOptions;

// A view onto a session: a window (--window), or the picture of one (--screenshot) with no
// window at all. What the player does in a window reaches the session as timeline events, so a
// recording of a windowed session replays to the same trace without one.
class View {
 public:
  virtual ~View() = default;
  // Takes the window's events before the frame's timeline events; false once it is closed.
  virtual bool BeforeFrame() = 0;
  // Draws the frame just run; on the last one writes the screenshot, when asked for.
  // False when the screenshot could not be written.
  virtual bool AfterFrame(bool last) = 0;
};

// Opens the view the options ask for. nullptr with nothing to do when they ask for none;
// nullptr with `error` set when it cannot open. The window's play pieces (play_window) give
// one; the play floor itself draws nothing, so a program without a window links no SDL video.
using OpenView = std::function<std::unique_ptr<View>(engine::World& world, const engine::Types& types,
                                                     Session& session, Trace& trace, const PlayOptions& options,
                                                     std::string& error)>;

}  // namespace tide::play
