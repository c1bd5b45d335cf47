#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/running_platform.h"
#include "play/trace.h"
#include "play/view.h"

namespace tide::play {

struct PlayOptions {
  std::string content;   // empty: the slice built into the library
  // The type table content is read with: by default the library's (tide::ContentTypes()); a
  // game with types of its own makes one with tide::BuildContentTypes.
  std::shared_ptr<const engine::Types> types;
  std::string timeline;  // empty: the content's own timeline
  tide::engine::RunningPlatform platform = tide::engine::RunningPlatform::Desktop;
  std::optional<int> frames;  // how many frames to run; by default until the timeline quits or ends
  double step = 1.0 / 60.0;
  std::string saveDir;  // empty: "saves" beside the preference store
  std::string traceFile;
  TraceFormat traceFormat = TraceFormat::Text;
  bool quiet = false;
  tide::engine::LogLevel logLevel = tide::engine::LogLevel::Info;
  std::string record;
  std::string replay;
  bool window = false;     // play in a window, with the mouse, touch and keyboard
  bool software = false;   // the window draws with SDL's software renderer
  std::string screenshot;  // a PNG of the last frame (with no window: drawn off screen)
  // A gamepad played from this script of gamepad events (the timeline's), plugged in as a real
  // one would be (play/pad_script.h).
  std::string gamepadScript;
  // Watches a content folder's files while it plays, in a window always: a changed file is
  // checked and, when sound, its scene rebuilt in place with its state kept (content_watch.h).
  bool watchContent = false;
  int watchEvery = 15;  // frames between looks at the files
  // Runs at the start of each frame, before its timeline events: where a test drives a device
  // outside the timeline, as a person would.
  std::function<void(int frame)> beforeFrame;
};

// Plays a session; returns the process's exit code. `openView` opens the window or the
// screenshot's picture that the options ask for (the runner passes OpenWindowView); without
// one, asking for either is refused with exit 2.
int Play(const PlayOptions& options, const OpenView& openView = {});

}  // namespace tide::play
