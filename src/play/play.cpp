#include "play/play.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/analytics/json_lines_analytics_sink.h"
#include "engine/file_reader.h"
#include "engine/input/pointer_input.h"
#include "engine/java/java_vm.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/resources.h"
#include "engine/scene_registry.h"
#include "engine/terminal_text.h"
#include "engine/web/web_browser.h"
#include "engine/world.h"
#include "framework/inventory/inventory_bar.h"
#include "framework/menus/menu_gui.h"
#include "framework/menus/pause_menu.h"
#include "framework/save/save_system.h"
#include "framework/services/persistent_services.h"
#include "play/content_watch.h"
#include "play/game_check.h"
#include "play/game_source.h"
#include "play/gamepad_names.h"
#include "play/host_driver.h"
#include "play/pad_script.h"
#include "play/step_trace.h"
#include "publisher/orvana.h"
#include "scenes/orvana_host_services.h"
#include "play/session.h"

namespace tide::play {

namespace {

using tide::Orvana;
using tide::engine::World;

// The lines the world writes while it is made, before the tap is on: handed to the first sink.
class EarlyLines : public tide::engine::LogSink {
 public:
  explicit EarlyLines(Trace& trace) : trace_(trace) {}
  void Write(const tide::engine::LogLine& line) override {
    if (open_) trace_.Add(line);
  }
  void Close() { open_ = false; }

 private:
  Trace& trace_;
  bool open_ = true;
};

class TraceAnalytics : public tide::engine::AnalyticsSink {
 public:
  explicit TraceAnalytics(Trace& trace) : trace_(trace) {}
  void Write(const tide::engine::AnalyticsEvent& event) override {
    trace_.Add(Source::Analytics, tide::engine::JsonLinesAnalyticsSink::Line(event));
  }

 private:
  Trace& trace_;
};

bool ReadFile(const std::filesystem::path& path, std::string& text, std::string& why) {
  tide::engine::FileText read = tide::engine::ReadFileChecked(path);
  if (!read.read) {
    why = fmt::format("{} {}", path.string(), read.problem);
    return false;
  }
  text = std::move(read.text);
  return true;
}

// Saved games go to --save-dir, else beside the preference store, in "saves". A folder that
// cannot be made turns saving off with its reason; the run goes on.
void SetSaveFolder(World& world, Trace& trace, const PlayOptions& options, const std::filesystem::path& preferences) {
  std::filesystem::path folder = options.saveDir;
  if (folder.empty() && !preferences.empty()) folder = preferences.parent_path() / "saves";
  if (folder.empty()) {
    trace.Add(Source::Save, "there is no folder for saved games (no home folder); saving is off");
    return;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    trace.Add(Source::Save, fmt::format("cannot make the folder for saved games {}: {}; saving is off", folder.string(),
                                        error.message()));
    return;
  }
  tide::framework::PersistentServices::Get(world).saveSystem().saveFolder = folder;
}

// Progress on standard error for long runs, when a person is watching it. Not while the trace
// itself goes to a terminal: its lines would start where the progress left off, and they count
// the frames already.
class Progress {
 public:
  // A window's run has no end to count towards.
  Progress(int total, bool traceOnStdout)
      : on_(total >= 600 && total != std::numeric_limits<int>::max() && ::isatty(STDERR_FILENO) &&
            !(traceOnStdout && ::isatty(STDOUT_FILENO))),
        total_(total) {}
  void Frame(int frame) {
    if (on_ && frame % 60 == 0) fmt::print(stderr, "\rframe {} of {}", frame, total_);
  }
  ~Progress() {
    if (on_) fmt::print(stderr, "\r\033[K");
  }

 private:
  bool on_;
  int total_;
};

int PlayIn(World& world, Trace& trace, const PlayableGame& game, const Timeline& timeline, const PlayOptions& options,
           const OpenView& openView, Recorder* recorder, const std::filesystem::path& preferences,
           PadScript* padScript) {
  InstallGame(game, world);
  tide::InstallOrvanaHostServices(world);
  Orvana::ObserveCalls([&trace](std::string_view operation, const std::vector<std::string>& arguments) {
    std::string text = std::string(operation) + '(';
    for (size_t i = 0; i < arguments.size(); ++i) text += (i ? ", " : "") + arguments[i];
    trace.Add(Source::Facade, text + ')');
  });
  struct StopObserving {
    ~StopObserving() { Orvana::ObserveCalls(nullptr); }
  } stopObserving;
  world.analytics().AddSink(std::make_shared<TraceAnalytics>(trace));
  SetSaveFolder(world, trace, options, preferences);
  TraceSteps(world, trace);
  // A store page button's address goes to the trace: a run never starts a browser.
  world.browser().opener([&trace](const std::string& address) {
    trace.Add(Source::Host, fmt::format("browser: the system is asked to open {}; the runner opens nothing", address));
    return true;
  });

  std::unique_ptr<HostDriver> host = MakeHostDriver(world, trace);
  host->Start();
  Session session(world, game.content->types(), trace, *host, recorder);
  if (!options.content.empty() && (options.window || options.watchContent))
    session.WatchContent(std::make_unique<ContentWatch>(world, trace, options.content, game,
                                                        options.types ? options.types : ContentTypes(),
                                                        options.watchEvery));
  // What the game's joypad manager reports, as the game would see it.
  Orvana::RegisterJoypadCallback(
      [&trace, &session](const tide::OrvJoypadEvent& e) {
        trace.Add(Source::Input, fmt::format("joypad {}: {}", e.joypad.index, JoypadSourceName(e.source)));
        // And what it does in a menu: the pad's moves and picks there come through this layer.
        session.Joypad(e);
      },
      "tidewater");

  auto scenes = world.AddSceneLoadedListener([&trace, &world](tide::engine::Scene& scene,
                                                              tide::engine::SceneOpenMode mode) {
    trace.Add(Source::Scene, fmt::format("{} opened {}; the active scene is {}", scene.name(),
                                         mode == tide::engine::SceneOpenMode::Beside ? "beside the others" : "alone",
                                         world.activeScene() ? world.activeScene()->name() : "none"));
  });
  // Menus, the conversation's options among them, are GUI buttons, in a window and without one
  // alike.
  tide::framework::PersistentServices::Get(world).sceneObject().Add<tide::framework::MenuGui>();
  // The pause menu (Escape, a pad's Start), over the rest.
  tide::framework::PauseMenu::Get(world);
  // The bar of the items carried, drawn with the scene.
  tide::framework::InventoryBar::Get(world);
  std::string windowError;
  std::unique_ptr<View> view;
  if (openView) view = openView(world, game.content->types(), session, trace, options, windowError);
  if (!view && !windowError.empty()) {
    fmt::print(stderr, "tidewater: {}\n", windowError);
    return 1;
  }
  // A scripted pad picks in menus as a real one in a window does.
  if (padScript) session.realGamepadsPick = true;
  world.OpenScene(game.firstScene);
  const float step = static_cast<float>(options.step);
  // A window plays until it is closed, unless told how long.
  const int total =
      options.frames ? *options.frames : (options.window ? std::numeric_limits<int>::max() : timeline.lastFrame() + 1);
  Progress progress(total, !options.quiet && options.traceFile.empty());
  size_t next = 0;
  std::string activeBefore(game.firstScene);
  // The scenes open at the end of the last frame: one no longer open has closed.
  auto openScenes = [&world] {
    std::vector<std::string> names;
    for (const auto& scene : world.scenes()) names.push_back(scene->name());
    return names;
  };
  std::vector<std::string> openBefore;
  for (int frame = 0;; ++frame) {
    session.BeginFrame(frame);
    progress.Frame(frame);
    // Quit chosen in the pause menu during the last frame: the run ends as a quit, recorded so.
    if (tide::framework::PauseMenu::Get(world).quitChosen()) {
      session.Enter(TimelineEvent{frame, {"quit"}}, InputFrom::Window);
      break;
    }
    if (frame >= total) {
      // The end of the run is recorded as a quit, so a replay ends on the same frame.
      session.Enter(TimelineEvent{frame, {"quit"}});
      break;
    }
    if (options.beforeFrame) options.beforeFrame(frame);
    if (std::string why; padScript && !padScript->Frame(frame, why))
      fmt::print(stderr, "tidewater: {}: {}\n", options.gamepadScript, why);
    if (ContentWatch* watch = session.contentWatch()) watch->Poll(session);
    session.TakeRealGamepads();
    bool going = !view || view->BeforeFrame();
    if (!going) session.Enter(TimelineEvent{frame, {"quit"}}, InputFrom::Window);
    for (; going && next < timeline.events.size() && timeline.events[next].frame <= frame; ++next)
      if (timeline.events[next].frame == frame) going = session.Enter(timeline.events[next]);
    if (!going) break;
    session.BeforeStep(step);
    world.Step(step);
    session.EndFrame();
    if (view && !view->AfterFrame(frame + 1 == total)) return 1;
    std::vector<std::string> open = openScenes();
    for (const std::string& name : openBefore)
      if (std::find(open.begin(), open.end(), name) == open.end()) trace.Add(Source::Scene, name + " closed");
    openBefore = std::move(open);
    const std::string active = world.activeScene() ? world.activeScene()->name() : "none";
    if (active != activeBefore) trace.Add(Source::Scene, "the active scene is now " + active);
    activeBefore = active;
  }
  Orvana::UnregisterJoypadCallback("tidewater");
  return 0;
}

}  // namespace

int Play(const PlayOptions& options, const OpenView& openView) {
  if ((options.window || !options.screenshot.empty()) && !openView) {
    fmt::print(stderr, "tidewater: this program plays without a window; --window and --screenshot need one\n");
    return 2;
  }
  // The content and the timeline first: a fault in either is found before anything starts.
  PlayableGame game;
  std::vector<std::string> faults;
  if (!ReadGame(options.content, game, faults, options.types ? options.types : ContentTypes())) {
    for (const auto& fault : faults) fmt::print(stderr, "{}\n", tide::engine::TerminalText(fault));
    fmt::print(stderr, "{}\n", UnreadableGameLine(options.content));
    return 2;
  }
  std::string text = game.timelineText;
  std::string name = game.timelineName;
  if (options.replay.empty() && options.timeline.empty() && !game.hasTimeline) {
    fmt::print(stderr, "tidewater: {} has no timeline.txt; give one with --timeline FILE\n", options.content);
    return 2;
  }
  if (!options.replay.empty() || !options.timeline.empty()) {
    name = !options.replay.empty() ? options.replay : options.timeline;
    std::string why;
    if (!ReadFile(name, text, why)) {
      fmt::print(stderr, "tidewater: {}\n", why);
      return 2;
    }
  }
  std::optional<Timeline> timeline = ParseTimeline(text, name, faults);
  if (timeline) CheckTimelineObjects(*timeline, *game.content, name, faults);
  if (!timeline || !faults.empty()) {
    for (const auto& fault : faults) fmt::print(stderr, "{}\n", tide::engine::TerminalText(fault));
    return 2;
  }
  std::unique_ptr<PadScript> padScript;
  if (!options.gamepadScript.empty()) {
    std::string script, why;
    if (!ReadFile(options.gamepadScript, script, why)) {
      fmt::print(stderr, "tidewater: {}\n", why);
      return 2;
    }
    std::optional<Timeline> events = ParseTimeline(script, options.gamepadScript, faults);
    if (events) why = CheckPadScript(*events, options.gamepadScript);
    if (!events || !why.empty()) {
      for (const auto& fault : faults) fmt::print(stderr, "{}\n", tide::engine::TerminalText(fault));
      if (!why.empty()) fmt::print(stderr, "{}\n", tide::engine::TerminalText(why));
      return 2;
    }
    padScript = std::make_unique<PadScript>(std::move(*events));
  }
  std::optional<int> endAt = options.frames;
  // A recording says what it ran under; a replay under anything else would give another trace.
  const RecordingHeader run = HeaderFor(options.platform, options.step, game.contentDigest);
  if (!options.replay.empty()) {
    std::vector<std::string> notes;
    const std::string refused = CheckReplay(ReadHeader(text), run, notes);
    if (!refused.empty()) {
      fmt::print(stderr, "tidewater: {}: {}\n", options.replay, refused);
      return 2;
    }
    for (const auto& note : notes) fmt::print(stderr, "tidewater: {}: {}\n", options.replay, note);
    // What was recorded after changed content came into the game ran on content this run does
    // not have: the replay ends where it came in.
    if (const auto reload = FirstReload(text)) {
      fmt::print(stderr,
                 "tidewater: {}: the recorded session took in changed content at frame {} ({}); the replay ends "
                 "there\n",
                 options.replay, reload->frame, tide::engine::TerminalText(reload->files));
      // Never later than the replay would end without the mark: a mark's frame may be any
      // number, and a recording cut short has no quit to end it.
      const int end = options.window ? std::numeric_limits<int>::max() : timeline->lastFrame() + 1;
      endAt = std::min(endAt ? *endAt : end, reload->frame);
    }
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> traceFile(nullptr, std::fclose);
  if (!options.traceFile.empty()) {
    traceFile.reset(std::fopen(options.traceFile.c_str(), "w"));
    if (!traceFile) {
      fmt::print(stderr, "tidewater: cannot write the trace {}: {}\n", options.traceFile, std::strerror(errno));
      return 1;
    }
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> recordFile(nullptr, std::fclose);
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty()) {
    recordFile.reset(std::fopen(options.record.c_str(), "w"));
    if (!recordFile) {
      fmt::print(stderr, "tidewater: cannot write the recording {}: {}\n", options.record, std::strerror(errno));
      return 1;
    }
    recorder = std::make_unique<Recorder>(recordFile.get());
    recorder->Header(run);
  }

  if (options.platform == tide::engine::RunningPlatform::Android) {
    // The one thing the Android back-end needs from the machine: a JDK and the host's jar.
    try {
      tide::engine::JavaVm::Create();
    } catch (const std::exception& e) {
      fmt::print(stderr, "tidewater: cannot start the Android back-end: {}\n", e.what());
      return 1;
    }
  }

  // The trace and the tap outlive the world: it logs until it is gone.
  Trace trace(options.traceFormat, options.logLevel);
  trace.Outputs(options.quiet || traceFile ? nullptr : stdout, traceFile.get());
  TraceLogTap tap(trace);
  std::string preferencesProblem;
  const auto preferences = tide::engine::PreferenceStore::DefaultFile(&preferencesProblem);
  int code = 0;
  {
    World world{
        tide::engine::WorldOptions{.consoleLog = false, .preferencesFile = preferences, .platform = options.platform}};
    auto early = std::make_shared<EarlyLines>(trace);
    world.log().AddSink(early);
    early->Close();
    world.log().Tap(&tap);
    if (!preferencesProblem.empty()) world.log().Warning(preferencesProblem);
    try {
      PlayOptions run = options;
      run.frames = endAt;
      code = PlayIn(world, trace, game, *timeline, run, openView, recorder.get(), preferences, padScript.get());
    } catch (const HostFailure& failure) {
      fmt::print(stderr, "tidewater: {} (frame {})\n", failure.what(), trace.frame());
      code = 1;
    } catch (const std::exception& failure) {
      fmt::print(stderr, "tidewater: frame {}: {}\n", trace.frame(), failure.what());
      code = 1;
    }
  }
  // Every output is settled once the run is over: a line lost on the way (a full disk), or a
  // last flush or close that fails, makes the run a failure with its reason.
  std::vector<std::string> lost;
  auto settle = [&lost](std::FILE* file, int earlier, bool close, const std::string& what) {
    int error = earlier;
    if (std::fflush(file) != 0 && !error) error = errno;
    if (std::ferror(file) && !error) error = EIO;
    if (close && std::fclose(file) != 0 && !error) error = errno;
    if (error) lost.push_back(fmt::format("cannot write {}: {}", what, std::strerror(error)));
  };
  if (traceFile) {
    const int earlier = trace.WriteError(traceFile.get());
    settle(traceFile.release(), earlier, true, "the trace " + options.traceFile);
  }
  if (recordFile) {
    const int earlier = recorder->error();
    settle(recordFile.release(), earlier, true, "the recording " + options.record);
  }
  settle(stdout, trace.WriteError(stdout), false, "the standard output");
  for (const auto& line : lost) fmt::print(stderr, "tidewater: {}\n", line);
  return lost.empty() ? code : 1;
}

}  // namespace tide::play
