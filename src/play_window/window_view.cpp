#include "play_window/window_view.h"

#include <SDL_events.h>
#include <SDL_keycode.h>
#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "play/content_watch.h"
#include "play/play.h"
#include "framework/characters/subtitles.h"
#include "framework/input/hover.h"
#include "framework/options/options.h"
#include "framework/services/persistent_services.h"
#include "play/session.h"
#include "play/trace.h"
#include "play_window/player_interface.h"
#include "play_window/scene_keys.h"
#include "window/game_window.h"
#include "window/window_gui.h"

namespace tide::play {

namespace {

std::string Coordinate(float value) { return fmt::format("{}", static_cast<int>(value)); }

// While no menu shows: the keyboard's focus and the gamepad's cursor, when there are.
tide::window::SceneMarks SceneMarksOf(Session& session) {
  tide::window::SceneMarks marks;
  if (session.menuShows()) return marks;
  if (auto focused = session.focused()) {
    marks.focus = focused->rect;
    marks.focusLabel = tide::framework::LabelOf(*focused->object);
  }
  if (session.padCursor().shown()) marks.cursor = session.padCursor().position();
  return marks;
}

class SdlWindowView : public View {
 public:
  SdlWindowView(tide::engine::World& world, const tide::engine::Types& types, Session& session, Trace& trace,
                const PlayOptions& options)
      : world_(world), types_(types), session_(session), trace_(trace), options_(options), window_(world), interface_(world, session, window_) {}

  ~SdlWindowView() override {
    trace_.Watch(nullptr);
    // A window closed by the player before the last frame: its last picture is the screenshot.
    if (!written_ && !options_.screenshot.empty() && picture_.width > 0) Write(picture_, session_.frame());
  }

  bool Open(std::string& error) {
    tide::window::WindowOptions windowOptions;
    windowOptions.offscreen = !options_.window;
    windowOptions.software = options_.software;
    windowOptions.sound = options_.window;
    if (!window_.Open(windowOptions, &error)) {
      if (options_.window)
        error = "cannot open a window: " + error + "; play without --window" +
                (options_.screenshot.empty() ? ", or with --screenshot FILE for a picture of the last frame" : "");
      return false;
    }
    // The player's pointer is the session's input, recorded like any other.
    window_.onPointer = [this](tide::engine::PointerAction action, const tide::engine::Vector2& at,
                               tide::engine::PointerButton button) {
      if (interface_.TakePointer(action, at, button)) return;
      TimelineEvent event;
      event.frame = session_.frame();
      if (action == tide::engine::PointerAction::Release) {
        event.words = {"release"};
      } else {
        event.words = {action == tide::engine::PointerAction::Press ? "press" : "move", Coordinate(at.x),
                       Coordinate(at.y)};
      }
      session_.Enter(event, InputFrom::Window);
    };
    // The keyboard's picks in menus enter the session as the timeline's "choose" does, so a
    // recording of them replays to the same choice.
    window_.onChoose = [this](const char* how) {
      session_.Enter(TimelineEvent{session_.frame(), {"choose", how}}, InputFrom::Window);
    };
    // A real gamepad picks in menus through the session too.
    session_.realGamepadsPick = options_.window;
    // Without a mouse: the keyboard focuses and uses what is on screen and pans the view, and a
    // gamepad's cursor moves over it; the window shows both.
    window_.onSceneKey = [this](const SDL_KeyboardEvent& key) { return sceneKeys_.Key(key); };
    window_.sceneMarks = [this] { return SceneMarksOf(session_); };
    // F5 saves to slot 1 and F9 loads it, as the timeline's save and load do (and recorded so).
    window_.onKey = [this](int key) {
      if (interface_.TakeKey(key)) return;
      if (key == SDLK_F5) session_.Enter(TimelineEvent{session_.frame(), {"save", "1"}}, InputFrom::Window);
      if (key == SDLK_F9) session_.Enter(TimelineEvent{session_.frame(), {"load", "1"}}, InputFrom::Window);
      // F11 and Alt+Enter: the options' fullscreen, which the window follows.
      if (key == SDLK_F11) session_.Enter(TimelineEvent{session_.frame(), {"fullscreen"}}, InputFrom::Window);
    };
    // Escape pauses (the pause menu has the way out), recorded as the timeline's "pause" is.
    window_.onEscape = [this] { session_.Enter(TimelineEvent{session_.frame(), {"pause"}}, InputFrom::Window); };
    // A speech line plays at its speaker's speech volume, which the line read from the host as
    // it started. Other sounds follow the host's sound-effect volume as the framework hears it
    // (its volume handler passes it on to the options' listeners, which the view joins as soon
    // as the framework is there), so the window asks nothing of the facade, which the trace
    // would show; until the host says otherwise it is 1.
    window_.sound().gain = [this](const tide::engine::AudioSource& source) {
      const float listener = world_.audio().listenerVolume();
      if (const auto* subtitles = tide::framework::Subtitles::Find(world_))
        if (const tide::framework::Character* speaker = subtitles->SpeakerPlaying(source))
          return listener * speaker->speechVolume;
      return listener * *soundFx_;
    };
    // On Android and iOS the host shows the ad; the window shows that it is up.
    if (window_.gui()) window_.gui()->hostAdShowing = [this] { return session_.hostAdShowing(); };
    // The overlay shows each component's fields from the content type table.
    window_.overlay().types = &types_;
    trace_.Watch([this](std::string_view line) {
      std::lock_guard lock(linesMutex_);  // the Android host's threads write to the trace too
      lines_.emplace_back(line);
      if (lines_.size() > 40) lines_.pop_front();
    });
    // What the content watch last found: the faults of a changed file, or what it rebuilt.
    window_.overlay().contentNote = [this] {
      tide::window::DeveloperOverlay::ContentNote note;
      if (const ContentWatch* watch = session_.contentWatch()) {
        note.frame = watch->report().frame;
        note.faulty = watch->report().faulty;
        note.lines = watch->report().lines;
      }
      return note;
    };
    window_.overlay().traceLines = [this] {
      std::lock_guard lock(linesMutex_);
      return std::vector<std::string>(lines_.begin(), lines_.end());
    };
    return true;
  }

  bool BeforeFrame() override {
    ListenToVolumes();
    // Faults of a changed content file open the overlay, where they show.
    if (const ContentWatch* watch = session_.contentWatch(); watch && watch->reports() != reportsSeen_) {
      reportsSeen_ = watch->reports();
      if (watch->report().faulty) window_.overlay().visible = true;
    }
    if (!options_.window) return true;
    return window_.PumpEvents();
  }

  bool AfterFrame(bool last) override {
    if (auto* services = tide::framework::PersistentServices::Find(world_))
      window_.Fullscreen(services->options().fullscreen);
    // A window may be closed at any frame, so with a screenshot asked for each frame is kept.
    const bool capture = !options_.screenshot.empty() && (last || options_.window);
    // The session has built the frame's draw list; the window draws that one.
    window_.Present(session_.drawList(), static_cast<float>(options_.step), capture ? &picture_ : nullptr);
    interface_.FrameDrawn();
    if (options_.window) Pace();
    if (!capture || !last) return true;
    return Write(picture_, session_.frame());
  }

 private:
  void ListenToVolumes() {
    if (listening_) return;
    auto* services = tide::framework::PersistentServices::Find(world_);
    if (!services) return;
    listening_ = true;
    services->options().volumeChanged.push_back([heard = soundFx_](tide::framework::SoundType type, float value) {
      if (type == tide::framework::SoundType::SFX) *heard = value;
    });
  }

  bool Write(const tide::window::Picture& picture, int frame) {
    written_ = true;
    std::string why;
    if (tide::window::WritePng(options_.screenshot, picture, &why)) return true;
    fmt::print(stderr, "tidewater: frame {}: {}\n", frame, why);
    return false;
  }

  // A window plays in real time: each frame waits for its moment on the clock.
  void Pace() {
    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.step));
    if (next_ == Clock::time_point()) next_ = Clock::now();
    next_ += step;
    const auto now = Clock::now();
    if (next_ > now) {
      std::this_thread::sleep_until(next_);
    } else if (now - next_ > 10 * step) {
      next_ = now;  // fell far behind (a breakpoint, a dragged window): start again from now
    }
  }

  tide::engine::World& world_;
  const tide::engine::Types& types_;
  Session& session_;
  Trace& trace_;
  const PlayOptions& options_;
  tide::window::GameWindow window_;
  PlayerInterface interface_;
  SceneKeys sceneKeys_{session_};
  bool written_ = false;
  bool listening_ = false;
  std::uint64_t reportsSeen_ = 0;
  std::shared_ptr<float> soundFx_ = std::make_shared<float>(1.0f);
  tide::window::Picture picture_;
  std::chrono::steady_clock::time_point next_;
  std::mutex linesMutex_;
  std::deque<std::string> lines_;
};

}  // namespace

std::unique_ptr<View> OpenWindowView(tide::engine::World& world, const tide::engine::Types& types, Session& session,
                                     Trace& trace, const PlayOptions& options, std::string& error) {
  if (!options.window && options.screenshot.empty()) return nullptr;
  auto view = std::make_unique<SdlWindowView>(world, types, session, trace, options);
  if (!view->Open(error)) return nullptr;
  return view;
}

}  // namespace tide::play
