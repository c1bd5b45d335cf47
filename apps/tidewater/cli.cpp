/*
 * Turns the words of the command line into one call of the play, content or save tools and returns
 * that call's exit code. RunCommandLine describes the commands to CLI11, looks itself for a stray
 * leading option or an unknown command, lets CLI11 parse, and then calls the tool whose command
 * was parsed. The parse writes into RunCommandLine's local variables, so they hold what was typed
 * only after it. A wrong command line gives 2, with a message and a usage text on standard error.
 */
#include "cli.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "play/play.h"
#include "play_window/window_view.h"
#include "play/content_tool.h"
#include "play/save_tool.h"

namespace tidewater {

namespace {

using tide::engine::LogLevel;
using tide::engine::RunningPlatform;
using tide::play::PlayOptions;
using tide::play::TraceFormat;

// A count of 0 or more, in the words a person reads; what CLI11 says of its own checks is a
// range ending in a 309-digit number.
CLI::Validator WholeNumber() {
  // CLI11 takes the returned text as the error, so an empty text accepts the word.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character that is no digit, so "12x" fails on `stop !=
        // end`. It would take a minus sign, hence the test for '-', which also refuses "-0".
        if (text.empty() || text[0] == '-' || error == std::errc::invalid_argument || stop != end)
          return fmt::format("expected a whole number of 0 or more, not \"{}\"", text);
        // A number too large still has all its digits consumed, so "99999999999" passes the test
        // above and gets the message with the limit.
        if (error == std::errc::result_out_of_range)
          return fmt::format("expected a whole number of 0 or more, up to {}, not \"{}\"",
                             std::numeric_limits<int>::max(), text);
        return "";
      },
      "");
}

// Seconds greater than 0 that a frame's float step can hold (not "nan", not "inf").
CLI::Validator PositiveSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        char* stop = nullptr;
        // strtod skips leading blanks, so a text that starts with one never reaches it. `stop`
        // then stays null and `whole` is false; an empty text goes the same way.
        const double value =
            text.empty() || std::isspace(static_cast<unsigned char>(text[0])) ? 0 : std::strtod(text.c_str(), &stop);
        const bool whole = stop && *stop == '\0';
        // `!(value > 0)` also catches NaN, which `value <= 0` would let through. The cast catches
        // what fits a double but not a float: "1e39" is finite before it and infinite after.
        if (!whole || !(value > 0) || !std::isfinite(static_cast<float>(value)))
          return fmt::format("expected a number of seconds greater than 0, such as 0.02, not \"{}\"", text);
        return "";
      },
      "");
}

// Edits (insert, delete, change, swap two neighbours) that make one word the other.
size_t EditsBetween(std::string_view a, std::string_view b) {
  // d[i][j] holds the edits between the first i letters of `a` and the first j letters of `b`.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
      // A swap of neighbours costs one edit instead of two. For "paly" and "play", d[3][3] becomes
      // d[1][1] + 1 = 1, and the equal last letter keeps d[4][4] at 1.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

// The first word that should name a command and names none, with the command it was looked up
// under; CLI11 alone would say that a command is missing.
struct UnknownCommand {
  // Points into the App that was searched, so it must not outlive it.
  const CLI::App* under = nullptr;
  std::string word;
};
// Goes down the tree of commands one word at a time: "save chek a.json" moves to `save`, finds no
// "chek" there and returns `save` with that word.
std::optional<UnknownCommand> FindUnknownCommand(const CLI::App& app, int argc, char** argv) {
  const CLI::App* at = &app;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // With a filter CLI11 returns the commands defined; without one it would return those already
    // parsed, and none are yet.
    const auto subs = at->get_subcommands([](const CLI::App*) { return true; });
    // A command with no commands of its own ends the search: in "content check DIR" the folder is
    // an argument and must not be looked up as a command.
    if (word.starts_with('-') || subs.empty()) return std::nullopt;
    const CLI::App* next = nullptr;
    for (const CLI::App* sub : subs)
      if (sub->get_name() == word) next = sub;
    if (!next) return UnknownCommand{at, std::string(word)};
    at = next;
  }
  return std::nullopt;
}

// Leaves out the name of `app` itself, because CLI11's help adds it after the text it is given.
// For `save check` the loop makes "save", then "tidewater save", and the usage reads "tidewater
// save check".
std::string CommandPath(const CLI::App& app) {
  std::string path;
  for (const CLI::App* up = app.get_parent(); up; up = up->get_parent())
    path = up->get_name() + (path.empty() ? "" : " " + path);
  return path;
}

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
  // -1 stands for "not given". WholeNumber lets no negative number through, so `--frames 0` stays
  // distinct from leaving the option out.
  int frames = -1;
  CLI::App* playCommand = app.add_subcommand(
      "play", "Plays content (the built-in slice by default) from its timeline and prints the trace");
  playCommand->add_option("--content", play.content, "Content folder to play (default: the built-in slice)")
      ->check(CLI::ExistingDirectory);
  playCommand->add_option("--timeline", play.timeline, "Timeline file to play (default: the content's timeline.txt)")
      ->check(CLI::ExistingFile);
  playCommand->add_option("--platform", platform, "Back-end to run on (default: desktop)")
      ->check(CLI::IsMember({"desktop", "android", "ios"}));
  playCommand->add_option("--frames", frames, "Frames to run (default: until the timeline quits or ends)")
      ->type_name("N")
      ->check(WholeNumber());
  playCommand->add_option("--step", play.step, "Seconds per frame (default 1/60)")
      ->type_name("SECONDS")
      ->check(PositiveSeconds());
  playCommand->add_option("--save-dir", play.saveDir, "Folder for saved games (default: saves beside the preferences)");
  playCommand->add_option("--trace", play.traceFile, "Write the trace to this file instead of standard output");
  playCommand->add_option("--trace-format", traceFormat, "Trace lines as text or JSON lines (default: text)")
      ->check(CLI::IsMember({"text", "jsonl"}));
  playCommand->add_flag("--quiet", play.quiet, "Print no trace on standard output");
  playCommand
      ->add_option("--log-level", logLevel, "Least level of engine and framework lines in the trace (default: info)")
      ->check(CLI::IsMember({"info", "warning", "error"}));
  playCommand->add_option("--record", play.record, "Write what the session received as a timeline");
  auto* replay =
      playCommand->add_option("--replay", play.replay, "Play a recorded timeline back")->check(CLI::ExistingFile);
  playCommand->add_flag("--window", play.window, "Play in a window with the mouse and keyboard (until it is closed); a --content folder's changed "
                        "files are taken in as it plays");
  playCommand->add_flag("--software", play.software, "Draw the window with SDL's software renderer");
  playCommand->add_option("--screenshot", play.screenshot,
                          "Write the last frame as a PNG (without --window, drawn with no display)");
  playCommand
      ->add_option("--gamepad-script", play.gamepadScript,
                   "Play a gamepad, plugged in as a real one, from a file of gamepad events (as a timeline's)")
      ->check(CLI::ExistingFile);
  // Giving both is a parse error. CLI11 looks the name up at this call, so `--timeline` must have
  // been added before it.
  replay->excludes("--timeline");

  CLI::App* content = app.add_subcommand("content", "Checks or exports a content folder; lists its types and writes their schemas");
  content->require_subcommand(1);
  std::string checkFolder;
  CLI::App* check = content->add_subcommand("check", "Reports every fault of a content folder (exit 2 when any)");
  check->add_option("DIR", checkFolder, "Content folder")->required()->check(CLI::ExistingDirectory);
  std::string exportFolder;
  CLI::App* exportCommand = content->add_subcommand("export", "Writes the built-in slice out as a content folder");
  exportCommand->add_option("DIR", exportFolder, "Folder to write (new or empty)")->required();
  std::string typeName;
  CLI::App* typesCommand =
      content->add_subcommand("types", "Lists every type content may name, with its fields (or one type)");
  // Not required: when it is left out, ListTypes is called with an empty name.
  typesCommand->add_option("TYPE", typeName, "One type to list");
  std::string schemaFolder;
  CLI::App* schemaCommand =
      content->add_subcommand("schema", "Writes JSON Schemas of game.json and of a scene document");
  schemaCommand->add_option("DIR", schemaFolder, "Folder to write game.schema.json and scene.schema.json into")
      ->required();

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
    // These three are the options the app itself has; the others belong after a command. "--frames
    // 5 play" is refused here, naming '--frames'.
    if (first.starts_with('-') && first != "--help" && first != "-h" && first != "--version") {
      fmt::print(stderr, "tidewater: unknown argument '{}'\n", first);
      std::cerr << app.help();
      return 2;
    }
  }
  if (const auto unknown = FindUnknownCommand(app, argc, argv)) {
    std::string hint;
    // `hint.empty()` keeps the first command within two edits. "sav" is one edit from "save", so
    // the message ends in "did you mean 'save'?".
    for (const CLI::App* sub : unknown->under->get_subcommands([](const CLI::App*) { return true; }))
      if (hint.empty() && EditsBetween(unknown->word, sub->get_name()) <= 2)
        hint = fmt::format("; did you mean '{}'?", sub->get_name());
    const std::string path = CommandPath(*unknown->under);
    fmt::print(stderr, "tidewater: unknown command '{}'{}\n", unknown->word, hint);
    std::cerr << const_cast<CLI::App*>(unknown->under)->help(path);
    return 2;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for these too, with exit code 0; app.exit prints the text and returns that
    // code.
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version: on standard output
    fmt::print(stderr, "tidewater: {}\n", e.what());
    const CLI::App* reached = Reached(app);
    std::cerr << const_cast<CLI::App*>(reached)->help(CommandPath(*reached));
    return 2;
  }

  if (*playCommand) {
    // "desktop", "text" and "info" have no line here and leave the values PlayOptions starts with.
    // IsMember has already refused other words.
    if (platform == "android") play.platform = RunningPlatform::Android;
    if (platform == "ios") play.platform = RunningPlatform::IPhone;
    if (traceFormat == "jsonl") play.traceFormat = TraceFormat::JsonLines;
    if (logLevel == "warning") play.logLevel = LogLevel::Warning;
    if (logLevel == "error") play.logLevel = LogLevel::Error;
    if (frames >= 0) play.frames = frames;
    return tide::play::Play(play, tide::play::OpenWindowView);
  }
  // The inner commands are tested, since `content` and `save` count as parsed too when one of
  // theirs is.
  if (*check) return tide::play::CheckContent(checkFolder);
  if (*exportCommand) return tide::play::ExportContent(exportFolder);
  if (*typesCommand) return tide::play::ListTypes(typeName);
  if (*schemaCommand) return tide::play::WriteContentSchemas(schemaFolder);
  if (*show) return tide::play::ShowSave(slotFile, saveContent);
  if (*saveCheck) return tide::play::CheckSave(checkFile);
  // A successful parse has named one of the commands above, so control does not get here. A
  // command added without a line of its own would return 2 with no message.
  return 2;
}

}  // namespace tidewater
