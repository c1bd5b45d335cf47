#include "cli.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include <cmath>
#include <iostream>

#include "content_tool.h"
#include "play/play.h"
#include "play_window/window_view.h"
#include "play/save_tool.h"

namespace tidewater {

namespace {

// CLI11's positive-number check lets NaN through (no comparison with it holds), and a step is
// kept as a float: one past its range would be infinite.
const CLI::Validator FiniteNumber(
    [](std::string& text) {
      double value = 0;
      return CLI::detail::lexical_cast(text, value) && std::isfinite(static_cast<float>(value)) ? std::string()
                                                                             : "Value " + text + " is not a finite number";
    },
    "FINITE");

}  // namespace

namespace {

using tide::engine::LogLevel;
using tide::engine::RunningPlatform;
using tide::play::PlayOptions;
using tide::play::TraceFormat;

// The deepest command the words reached, for the usage printed after a mistake.
const CLI::App* Reached(const CLI::App& app) {
  for (const CLI::App* sub : app.get_subcommands())
    if (sub->parsed()) return Reached(*sub);
  return &app;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  CLI::App app{"Tidewater: plays a point-and-click adventure's content frame by frame and traces what happens.",
               "tidewater"};
  app.set_version_flag("--version", std::string("tidewater ") + TIDEWATER_VERSION);
  app.require_subcommand(1);

  PlayOptions play;
  std::string platform = "desktop";
  std::string traceFormat = "text";
  std::string logLevel = "info";
  int frames = -1;
  CLI::App* playCommand = app.add_subcommand(
      "play", "Plays content (the built-in slice by default) from its timeline and prints the trace");
  playCommand->add_option("--content", play.content, "Content folder to play (default: the built-in slice)")
      ->check(CLI::ExistingDirectory);
  playCommand->add_option("--timeline", play.timeline, "Timeline file to play (default: the content's timeline.txt)")
      ->check(CLI::ExistingFile);
  playCommand->add_option("--platform", platform, "Back-end to run on")
      ->check(CLI::IsMember({"desktop", "android", "ios"}));
  playCommand->add_option("--frames", frames, "Frames to run (default: until the timeline quits or ends)")
      ->check(CLI::NonNegativeNumber);
  playCommand->add_option("--step", play.step, "Seconds per frame (default 1/60)")->check(CLI::PositiveNumber & FiniteNumber);
  playCommand->add_option("--save-dir", play.saveDir, "Folder for saved games (default: saves beside the preferences)");
  playCommand->add_option("--trace", play.traceFile, "Write the trace to this file instead of standard output");
  playCommand->add_option("--trace-format", traceFormat, "text or jsonl")->check(CLI::IsMember({"text", "jsonl"}));
  playCommand->add_flag("--quiet", play.quiet, "Print no trace on standard output");
  playCommand->add_option("--log-level", logLevel, "Least level of engine and framework lines in the trace")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  playCommand->add_option("--record", play.record, "Write what the session received as a timeline");
  auto* replay =
      playCommand->add_option("--replay", play.replay, "Play a recorded timeline back")->check(CLI::ExistingFile);
  playCommand->add_flag("--window", play.window, "Play in a window with the mouse and keyboard (until it is closed)");
  playCommand->add_flag("--software", play.software, "Draw the window with SDL's software renderer");
  playCommand->add_option("--screenshot", play.screenshot,
                          "Write the last frame as a PNG (without --window, drawn with no display)");
  replay->excludes("--timeline");

  CLI::App* content = app.add_subcommand("content", "Checks or exports a content folder");
  content->require_subcommand(1);
  std::string checkFolder;
  CLI::App* check = content->add_subcommand("check", "Reports every fault of a content folder (exit 2 when any)");
  check->add_option("DIR", checkFolder, "Content folder")->required()->check(CLI::ExistingDirectory);
  std::string exportFolder;
  CLI::App* exportCommand = content->add_subcommand("export", "Writes the built-in slice out as a content folder");
  exportCommand->add_option("DIR", exportFolder, "Folder to write (new or empty)")->required();

  CLI::App* save = app.add_subcommand("save", "Shows or checks a saved game; writes nothing");
  save->require_subcommand(1);
  std::string slotFile;
  std::string saveContent;
  CLI::App* show = save->add_subcommand("show", "Prints a slot file for a person");
  show->add_option("FILE", slotFile, "Slot file (save_<slot>.json)")->required()->check(CLI::ExistingFile);
  show->add_option("--content", saveContent, "Content folder, to name the objects")->check(CLI::ExistingDirectory);
  std::string checkFile;
  CLI::App* saveCheck = save->add_subcommand("check", "Exits non-zero naming the first fault of a slot file");
  saveCheck->add_option("FILE", checkFile, "Slot file")->required()->check(CLI::ExistingFile);

  // Without this, a mistaken first word would be reported as a missing command.
  if (argc > 1) {
    const std::string_view first = argv[1];
    if (first.starts_with('-') && first != "--help" && first != "-h" && first != "--version") {
      fmt::print(stderr, "tidewater: unknown argument '{}'\n", first);
      std::cerr << app.help();
      return 2;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version: on standard output
    fmt::print(stderr, "tidewater: {}\n", e.what());
    const CLI::App* reached = Reached(app);
    std::string prefix;
    for (const CLI::App* up = reached->get_parent(); up; up = up->get_parent())
      prefix = up->get_name() + (prefix.empty() ? "" : " " + prefix);
    std::cerr << const_cast<CLI::App*>(reached)->help(prefix);
    return 2;
  }

  if (*playCommand) {
    if (platform == "android") play.platform = RunningPlatform::Android;
    if (platform == "ios") play.platform = RunningPlatform::IPhone;
    if (traceFormat == "jsonl") play.traceFormat = TraceFormat::JsonLines;
    if (logLevel == "warning") play.logLevel = LogLevel::Warning;
    if (logLevel == "error") play.logLevel = LogLevel::Error;
    if (frames >= 0) play.frames = frames;
    return tide::play::Play(play, tide::play::OpenWindowView);
  }
  if (*check) return CheckContent(checkFolder);
  if (*exportCommand) return ExportContent(exportFolder);
  if (*show) return tide::play::ShowSave(slotFile, saveContent);
  if (*saveCheck) return tide::play::CheckSave(checkFile);
  return 2;
}

}  // namespace tidewater
