// Content changed while its game plays: a sound scene file rebuilds its scene in place with the
// scene's state kept, a faulty one leaves the old scene playing and says why, and what a running
// game cannot take in waits for a restart. Each case plays a copy of the slice's folder and edits
// its files between frames, as a developer's editor would.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/render/texture_file.h"
#include "framework/save/save_system.h"
#include "play/built_in_slice.h"
#include "play/game_check.h"
#include "play/game_source.h"
#include "play/play.h"
#include "play/recording.h"

namespace tide::play {
namespace {

using nlohmann::json;

constexpr const char* kLighthouse = "scenes/lighthouse.json";

std::string_view BuiltInTimeline() { return FindInBuiltInSlice("timeline.txt")->bytes; }

// From the harbour through the cellar to the lighthouse, which is the main scene from frame 60.
constexpr const char* kToTheLighthouse =
    "10 press ExitDoor\n11 release\n20 host ad-complete\n40 press Stairs\n41 release\n60 press CellarHatch\n"
    "61 release\n";

std::string ReadText(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file, std::ios::binary).rdbuf();
  return text.str();
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The trace line of `frame` from `source`, as the text trace writes it.
std::string Line(int frame, std::string_view source, std::string_view text) {
  std::string number = std::to_string(frame);
  std::string line(5 - std::min<size_t>(5, number.size()), ' ');
  line += number + ' ' + std::string(source) + std::string(10 - std::min<size_t>(10, source.size()), ' ') + ' ';
  return line + std::string(text);
}

bool Has(const std::string& trace, const std::string& line) { return trace.find(line + '\n') != std::string::npos; }

// The trace's content lines, in order.
std::vector<std::string> ContentLines(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (line.find(" content    ") != std::string::npos) lines.push_back(line);
  return lines;
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The object at `path` ("Quay/Crate") of a scene document.
json& Object(json& scene, std::string_view path) {
  json* list = &scene["objects"];
  while (true) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    json* found = nullptr;
    for (json& object : *list)
      if (object.value("name", "") == name) found = &object;
    if (!found) throw std::runtime_error("no object " + std::string(name));
    if (slash == std::string_view::npos) return *found;
    path.remove_prefix(slash + 1);
    list = &(*found)["children"];
  }
}

// A copy of the slice's content folder, played from a timeline, with edits of its files made
// at the start of given frames (before the frame looks at the files).
struct ReloadPlay {
  std::filesystem::path root;
  std::filesystem::path content;
  std::map<int, std::function<void()>> edits;
  int every = 10;  // frames between the watch's looks
  int exitCode = -1;

  ReloadPlay() {
    static std::atomic<int> made{0};
    root = std::filesystem::temp_directory_path() /
           ("tide_reload_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    content = root / "content";
    for (const EmbeddedFile& file : BuiltInSlice()) {
      const auto path = content / std::filesystem::path(file.path);
      std::filesystem::create_directories(path.parent_path());
      WriteText(path, std::string(file.bytes));
    }
  }
  ~ReloadPlay() { std::filesystem::remove_all(root); }
  ReloadPlay(const ReloadPlay&) = delete;
  ReloadPlay& operator=(const ReloadPlay&) = delete;

  json Scene(const std::string& file = kLighthouse) const { return json::parse(ReadText(content / file)); }
  void Put(const std::string& file, const std::string& text) const { WriteText(content / file, text); }
  void PutScene(const std::string& file, const json& scene) const { Put(file, scene.dump(2)); }

  std::string Run(const std::string& timeline, PlayOptions options = {}) {
    WriteText(root / "timeline.txt", timeline);
    options.content = content.string();
    if (options.timeline.empty() && options.replay.empty()) options.timeline = (root / "timeline.txt").string();
    options.traceFile = (root / "trace.txt").string();
    options.quiet = true;
    options.saveDir = (root / "saves").string();
    options.watchContent = true;
    options.watchEvery = every;
    options.beforeFrame = [this](int frame) {
      if (auto edit = edits.find(frame); edit != edits.end()) edit->second();
    };
    exitCode = Play(options);
    return ReadText(root / "trace.txt");
  }
};

// A WAV file of `samples` 8-bit samples at 8 kHz, a rising ramp.
std::string Wav8(uint32_t samples) {
  std::string out;
  auto u32 = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&out](uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  u32(36 + samples);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(8000);
  u32(8000);
  u16(1);
  u16(8);
  out += "data";
  u32(samples);
  for (uint32_t i = 0; i < samples; ++i) out += static_cast<char>(i & 0xff);
  return out;
}

// The lighthouse as the slice has it, with a local variable the scene keeps.
json LighthouseWithVisits(json scene, int visits) {
  scene["localVariables"] = json::array({{{"id", 0}, {"label", "Visits"}, {"intValue", visits}}});
  return scene;
}

// What a saved game keeps of a scene's local variables, as the load reads them.
std::vector<std::string> SavedLocals(const std::filesystem::path& slot, const std::string& scene) {
  framework::SaveSystem::Contents contents;
  const std::string why = framework::SaveSystem::CheckSavedGame(ReadText(slot), &contents);
  EXPECT_EQ(why, "");
  for (const auto& kept : contents.scenes)
    if (kept.name == scene) return kept.locals;
  return {};
}

TEST(ContentWatch, AChangedSceneFileRebuildsItsOpenSceneInPlaceKeepingItsState) {
  // The lighthouse is open as the main scene (after the hatch) or beside the cellar (after the
  // stairs); either way the crate is half way along its push when the file changes.
  struct Case {
    const char* where;
    std::string walk;    // to the lighthouse and the crate's push
    int edit;            // the frame at whose start the file is written
    int seen;            // the look that reads it: the one after the look that saw it change
    std::string after;   // what the player does after the edit
    std::string opened;  // the scene line of the rebuild
    std::string later;   // a line that shows the rebuilt scene plays on as the old one would
  };
  const Case cases[] = {
      {"the main scene",
       std::string(kToTheLighthouse) + "70 press Quay/Crate\n71 release\n80 press Parrot\n81 release\n", 81, 100,
       "100 inspect Logbook\n100 inspect Quay/Crate\n102 save 1\n110 press Parrot\n111 release\n",
       "Lighthouse opened alone; the active scene is Lighthouse",
       // The parrot shows again (the file makes it), but the player has it: its list stops.
       Line(110, "input", "press Parrot")},
      {"a scene beside the main one",
       "10 press ExitDoor\n11 release\n20 host ad-complete\n40 press Stairs\n41 release\n44 press Quay/Crate\n"
       "45 release\n",
       35, 50, "50 inspect Logbook\n50 inspect Quay/Crate\n52 save 1\n60 press CellarHatch\n61 release\n",
       "Lighthouse opened beside the others; the active scene is Cellar",
       // Its own record of a scene beside the main one: the hatch makes it the main scene.
       Line(60, "scene", "the active scene is now Lighthouse")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ReloadPlay play;
    const json original = LighthouseWithVisits(play.Scene(), 2);
    play.PutScene(kLighthouse, original);
    json changed = LighthouseWithVisits(original, 9);
    Object(changed, "Logbook")["position"] = {1.5, 2.5, 0};
    Object(changed, "Quay/Crate")["position"] = {-4, 0, 0};  // its saved placement comes first
    play.edits[c.edit] = [&] { play.PutScene(kLighthouse, changed); };
    const std::string trace = play.Run(c.walk + c.after + "130 quit\n");
    ASSERT_EQ(play.exitCode, 0) << trace;

    EXPECT_TRUE(Has(trace, Line(c.seen, "content",
                                "scenes/lighthouse.json changed: Lighthouse is rebuilt in place, its state kept")))
        << trace;
    EXPECT_TRUE(Has(trace, Line(c.seen, "scene", c.opened))) << trace;
    // Where the new file puts what it moved; the crate where its push was taking it, as a save
    // keeps a move under way.
    EXPECT_TRUE(Has(trace, Line(c.seen, "inspect",
                                "Logbook in Lighthouse: at (1.50, 2.50, 0.00), turned (0.0, 0.0, 0.0), scale (1.00, "
                                "1.00, 1.00)")))
        << trace;
    EXPECT_TRUE(Has(trace, Line(c.seen, "inspect",
                                "Quay/Crate in Lighthouse: at (3.00, 0.00, 0.00), turned (0.0, 0.0, 0.0), scale "
                                "(1.00, 1.00, 1.00)")))
        << trace;
    // The scene's variable as the game had it, not as the new file starts it.
    const std::vector<std::string> locals = SavedLocals(play.root / "saves" / "save_1.json", "Lighthouse");
    ASSERT_EQ(locals.size(), 1u);
    EXPECT_NE(locals[0].find("\"intValue\":2"), std::string::npos) << locals[0];
    EXPECT_TRUE(Has(trace, c.later)) << trace;
    EXPECT_EQ(Count(trace, "\"event\":\"chapter_complete\""), c.walk.find("Parrot") != std::string::npos ? 1 : 0)
        << trace;
    EXPECT_EQ(Count(trace, "content    "), 1) << trace;
  }
}

// The slice's own timeline with its lighthouse rebuilt at one moment of it: whatever was under
// way then, the game plays on to the end of the walk, back to the harbour.
TEST(ContentWatch, ARebuildAtAnyMomentOfTheSliceLeavesAGameThatPlaysOn) {
  const struct {
    const char* what;
    int frame;
  } cases[] = {
      {"the lighthouse beside the cellar", 50},  {"the view coasting after its drag", 140},
      {"the buoy turning", 160},                 {"the examine button dragged", 227},
      {"the conversation open", 263},            {"the keeper speaking", 275},
      {"the crate part way along its push", 330}, {"the review asked for", 371},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReloadPlay play;
    play.edits[c.frame - 1] = [&] {  // seen by that frame's look, read by the next
      json scene = play.Scene();
      Object(scene, "Logbook")["position"] = {1.5, 2.5, 0};
      play.PutScene(kLighthouse, scene);
    };
    play.every = 1;
    const std::string trace = play.Run(std::string(BuiltInTimeline()));
    ASSERT_EQ(play.exitCode, 0) << trace;
    EXPECT_TRUE(Has(trace, Line(c.frame, "content",
                                "scenes/lighthouse.json changed: Lighthouse is rebuilt in place, its state kept")))
        << trace;
    EXPECT_TRUE(Has(trace, Line(372, "scene", "Harbour opened alone; the active scene is Harbour"))) << trace;
    EXPECT_TRUE(Has(trace, Line(400, "input", "quit"))) << trace;
  }
}

TEST(ContentWatch, AFaultyFileLeavesTheOldScenePlayingAndGivesContentChecksFaultsUntilItIsMended) {
  struct Case {
    const char* what;
    std::function<void(const ReloadPlay&, json)> breakIt;  // given the lighthouse with the logbook moved
  };
  const Case cases[] = {
      {"no JSON", [](const ReloadPlay& play, json) { play.Put(kLighthouse, "{\"objects\": [{\"name\": "); }},
      {"an unknown component",
       [](const ReloadPlay& play, json scene) {
         Object(scene, "Logbook")["components"][1]["type"] = "Hotspott";
         play.PutScene(kLighthouse, scene);
       }},
      {"a reference to no object",
       [](const ReloadPlay& play, json scene) {
         Object(scene, "Quay/Crate")["components"][2]["actions"][0]["obToMove"] = "Quay/Crat";
         play.PutScene(kLighthouse, scene);
       }},
      {"the file gone", [](const ReloadPlay& play, json) { std::filesystem::remove(play.content / kLighthouse); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReloadPlay play;
    json moved = play.Scene();
    Object(moved, "Logbook")["position"] = {1.5, 2.5, 0};
    std::vector<std::string> faults;
    play.edits[81] = [&] {
      c.breakIt(play, moved);
      faults = CheckGame(play.content.string());
    };
    play.edits[101] = [&] { play.PutScene(kLighthouse, moved); };
    const std::string trace = play.Run(std::string(kToTheLighthouse) +
                                       "100 inspect Logbook\n105 press Parrot\n106 release\n120 inspect Logbook\n"
                                       "130 quit\n");
    ASSERT_EQ(play.exitCode, 0) << trace;
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults[0].find("lighthouse.json"), std::string::npos) << faults[0];
    EXPECT_TRUE(Has(trace, Line(100, "content",
                                "scenes/lighthouse.json changed, but the content has faults; the game plays on as it "
                                "was")))
        << trace;
    for (const std::string& fault : faults) EXPECT_TRUE(Has(trace, Line(100, "content", "fault: " + fault))) << trace;
    // The old scene plays on: the logbook where it was, the parrot's list as the first file has it.
    EXPECT_TRUE(Has(trace, Line(100, "inspect",
                                "Logbook in Lighthouse: at (0.00, 0.00, 0.00), turned (0.0, 0.0, 0.0), scale (1.00, "
                                "1.00, 1.00)")))
        << trace;
    EXPECT_NE(trace.find("  105 analytics  {\"event\":\"chapter_complete\""), std::string::npos) << trace;
    // Mended, it is taken in at the next look.
    EXPECT_TRUE(Has(trace, Line(120, "content",
                                "scenes/lighthouse.json changed: Lighthouse is rebuilt in place, its state kept")))
        << trace;
    EXPECT_TRUE(Has(trace, Line(120, "inspect",
                                "Logbook in Lighthouse: at (1.50, 2.50, 0.00), turned (0.0, 0.0, 0.0), scale (1.00, "
                                "1.00, 1.00)")))
        << trace;
  }
}

TEST(ContentWatch, WhatARunningGameCannotTakeInWaitsForARestart) {
  struct Case {
    const char* what;
    std::function<void(const ReloadPlay&)> edit;
    std::vector<std::string> lines;  // the content lines of frame 100, in order
  };
  auto movedLogbook = [](const ReloadPlay& play) {
    json scene = play.Scene();
    Object(scene, "Logbook")["position"] = {1.5, 2.5, 0};
    play.PutScene(kLighthouse, scene);
  };
  const Case cases[] = {
      {"game.json, with a scene changed beside it",
       [&](const ReloadPlay& play) {
         json game = json::parse(ReadText(play.content / "game.json"));
         game["globalVariables"] = json::array({{{"id", 1}, {"label", "Tides"}}});
         play.Put("game.json", game.dump(2));
         movedLogbook(play);
       },
       {"game.json changed: a restart applies it",
        "scenes/lighthouse.json changed: it waits for game.json, which a restart applies"}},
      {"a sound", [](const ReloadPlay& play) { play.Put("sounds/keeper_lamp.wav", Wav8(400)); },
       {"sounds/keeper_lamp.wav changed: a restart applies it"}},
      {"a picture, with game.json changed beside it",
       [](const ReloadPlay& play) {
         json game = json::parse(ReadText(play.content / "game.json"));
         game["globalVariables"] = json::array({{{"id", 1}, {"label", "Tides"}}});
         play.Put("game.json", game.dump(2));
         play.Put("images/logbook.png", ReadText(play.content / "images/parrot.png"));
       },
       {"game.json changed: a restart applies it", "images/logbook.png changed: a restart applies it"}},
      {"the content's timeline",
       [](const ReloadPlay& play) { play.Put("timeline.txt", "5 press Bell\n6 release\n"); },
       {"timeline.txt changed: a restart applies it"}},
      {"a file written again as it was",
       [](const ReloadPlay& play) {
         const auto file = play.content / kLighthouse;
         const auto time = std::filesystem::last_write_time(file);
         play.Put(kLighthouse, ReadText(file));
         std::filesystem::last_write_time(file, time + std::chrono::seconds(5));
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReloadPlay play;
    play.edits[81] = [&] { c.edit(play); };
    const std::string trace = play.Run(std::string(kToTheLighthouse) + "100 inspect Logbook\n130 quit\n");
    ASSERT_EQ(play.exitCode, 0) << trace;
    const std::vector<std::string> lines = ContentLines(trace);
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(Line(100, "content", line));
    EXPECT_EQ(lines, expected) << trace;
    // Nothing was rebuilt: no scene opened again, the logbook where the first file has it.
    EXPECT_EQ(Count(trace, "Lighthouse opened"), 1) << trace;
    EXPECT_TRUE(Has(trace, Line(100, "inspect",
                                "Logbook in Lighthouse: at (0.00, 0.00, 0.00), turned (0.0, 0.0, 0.0), scale (1.00, "
                                "1.00, 1.00)")))
        << trace;
  }
}

// What a later look at the files says: only what differs from what the game plays.
TEST(ContentWatch, AFolderBackToWhatTheGamePlaysIsSaidOnceAndATouchSaysNothing) {
  struct Case {
    const char* what;
    std::function<void(const ReloadPlay&)> first;  // at frame 81
    bool putBack;                                   // at frame 101: the first files again, else a touch
    std::vector<std::string> lines;                 // the content lines, in order
  };
  const Case cases[] = {
      {"a rebuild, then a touch",
       [](const ReloadPlay& play) {
         json scene = play.Scene();
         Object(scene, "Logbook")["position"] = {1.5, 2.5, 0};
         play.PutScene(kLighthouse, scene);
       },
       false, {Line(100, "content", "scenes/lighthouse.json changed: Lighthouse is rebuilt in place, its state kept")}},
      {"faults, then the file as it was", [](const ReloadPlay& play) { play.Put(kLighthouse, "{"); }, true,
       {Line(100, "content", "scenes/lighthouse.json changed, but the content has faults; the game plays on as it was"),
        Line(100, "content",
             "fault: scenes/lighthouse.json: invalid JSON: parse error at line 1, column 2: syntax error while parsing "
             "object key - unexpected end of input; expected string literal"),
        Line(120, "content", "the content is as the game plays it again")}},
      {"a game.json, then the one the game started with",
       [](const ReloadPlay& play) { play.Put("game.json", ReadText(play.content / "game.json") + "\n"); }, true,
       {Line(100, "content", "game.json changed: a restart applies it"),
        Line(120, "content", "the content is as the game plays it again")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReloadPlay play;
    const std::string game = ReadText(play.content / "game.json");
    const std::string lighthouse = ReadText(play.content / kLighthouse);
    play.edits[81] = [&] { c.first(play); };
    play.edits[101] = [&] {
      if (c.putBack) {
        play.Put("game.json", game);
        play.Put(kLighthouse, lighthouse);
      } else {
        const auto file = play.content / kLighthouse;
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
      }
    };
    const std::string trace = play.Run(std::string(kToTheLighthouse) + "130 quit\n");
    ASSERT_EQ(play.exitCode, 0) << trace;
    const std::vector<std::string> lines = ContentLines(trace);
    EXPECT_EQ(lines, c.lines) << trace;
  }
}

// A file the content names outside its folder is refused, and never looked at: the watch looks
// only inside the folder, whatever the content names.
TEST(ContentWatch, AFileNamedOutsideTheFolderIsNeverLookedAt) {
  ReloadPlay play;
  play.Put("../outside.json", ReadText(play.content / kLighthouse));
  play.edits[81] = [&] {
    json game = json::parse(ReadText(play.content / "game.json"));
    game["scenes"][2]["file"] = "../outside.json";
    play.Put("game.json", game.dump(2));
  };
  play.edits[101] = [&] { play.Put("../outside.json", ReadText(play.content / kLighthouse) + " "); };
  const std::string trace = play.Run(std::string(kToTheLighthouse) + "150 quit\n");
  ASSERT_EQ(play.exitCode, 0) << trace;
  const std::vector<std::string> lines = ContentLines(trace);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       Line(100, "content", "game.json changed, but the content has faults; the game plays on as it was"),
                       Line(100, "content",
                            "fault: game.json: /scenes/2/file: \"../outside.json\" is not inside the content folder"),
                   }))
      << trace;
}

// An editor that empties a file and fills it later: the watch reads it once it has settled,
// never half written.
TEST(ContentWatch, AFileWrittenInStepsIsReadOnceItHasSettled) {
  ReloadPlay play;
  json moved = play.Scene();
  Object(moved, "Logbook")["position"] = {1.5, 2.5, 0};
  play.edits[81] = [&] { play.Put(kLighthouse, ""); };        // seen by the look at 90
  play.edits[91] = [&] { play.PutScene(kLighthouse, moved); };  // seen by the look at 100
  const std::string trace = play.Run(std::string(kToTheLighthouse) + "130 quit\n");
  ASSERT_EQ(play.exitCode, 0) << trace;
  const std::vector<std::string> lines = ContentLines(trace);
  EXPECT_EQ(lines, (std::vector<std::string>{Line(
                       110, "content", "scenes/lighthouse.json changed: Lighthouse is rebuilt in place, its state kept")}))
      << trace;
}

TEST(ContentWatch, AFileTheContentNamesOnlyNowIsWatchedFromThen) {
  ReloadPlay play;
  play.edits[81] = [&] {
    json game = json::parse(ReadText(play.content / "game.json"));
    game["scenes"][2]["file"] = "scenes/lighthouse2.json";
    play.Put("game.json", game.dump(2));
  };
  play.edits[101] = [&] { play.Put("scenes/lighthouse2.json", ReadText(play.content / kLighthouse)); };
  const std::string trace = play.Run(std::string(kToTheLighthouse) + "130 quit\n");
  ASSERT_EQ(play.exitCode, 0) << trace;
  const std::vector<std::string> lines = ContentLines(trace);
  const std::vector<std::string> expected = {
      Line(100, "content", "game.json changed, but the content has faults; the game plays on as it was"),
      Line(100, "content", "fault: game.json: /scenes/2/file: \"scenes/lighthouse2.json\" does not exist"),
      Line(120, "content", "game.json changed: a restart applies it"),
      Line(120, "content", "scenes/lighthouse2.json changed: it waits for game.json, which a restart applies"),
  };
  EXPECT_EQ(lines, expected) << trace;
}

TEST(ContentWatch, AChangedPictureIsShownInPlace) {
  ReloadPlay play;
  const std::string parrot = ReadText(play.content / "images/parrot.png");
  const auto decoded =
      engine::DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(parrot.data()), parrot.size()));
  ASSERT_TRUE(decoded);
  const auto logbook = ReadText(play.content / "images/logbook.png");
  ASSERT_NE(logbook, parrot);
  play.edits[81] = [&] { play.Put("images/logbook.png", parrot); };
  PlayOptions recording;
  recording.record = (play.root / "session.txt").string();
  const std::string trace = play.Run(std::string(kToTheLighthouse) + "130 quit\n", recording);
  ASSERT_EQ(play.exitCode, 0) << trace;
  EXPECT_TRUE(Has(trace, Line(100, "content",
                              fmt::format("images/logbook.png changed: the picture Logbook shows it ({}x{})",
                                          decoded->width, decoded->height))))
      << trace;
  EXPECT_EQ(Count(trace, "Lighthouse opened"), 1) << trace;
  // What shows may be what a click finds: a replay ends there too.
  const auto mark = FirstReload(ReadText(play.root / "session.txt"));
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->frame, 100);
}

// A rebuild stores the scene only to put it back: what the store kept of the scenes (saved
// games hold every one it keeps) is as a run without the rebuild leaves it.
TEST(ContentWatch, ARebuildLeavesWhatTheSceneStoreKeepsAsItWas) {
  // The cellar is rebuilt while it is the main scene with the lighthouse beside it; the hatch
  // then closes it without storing it, and the game is saved.
  const std::string walk = std::string(kToTheLighthouse) + "70 save 1\n80 quit\n";
  auto savedScenes = [&](bool rebuild, std::string& trace) {
    ReloadPlay play;
    if (rebuild)
      play.edits[35] = [&] {
        json cellar = play.Scene("scenes/cellar.json");
        Object(cellar, "Stairs")["position"] = {0.5, -1, 0};
        play.PutScene("scenes/cellar.json", cellar);
      };
    trace = play.Run(walk);
    EXPECT_EQ(play.exitCode, 0) << trace;
    framework::SaveSystem::Contents contents;
    EXPECT_EQ(framework::SaveSystem::CheckSavedGame(ReadText(play.root / "saves" / "save_1.json"), &contents), "");
    std::vector<std::string> names;
    for (const auto& scene : contents.scenes) names.push_back(scene.name);
    return names;
  };
  std::string plain, rebuilt;
  const std::vector<std::string> without = savedScenes(false, plain);
  const std::vector<std::string> with = savedScenes(true, rebuilt);
  EXPECT_TRUE(Has(rebuilt, Line(50, "content", "scenes/cellar.json changed: Cellar is rebuilt in place, its state kept")))
      << rebuilt;
  EXPECT_TRUE(Has(rebuilt, Line(50, "scene", "Cellar opened alone; the active scene is Cellar"))) << rebuilt;
  EXPECT_TRUE(Has(rebuilt, Line(60, "scene", "the active scene is now Lighthouse"))) << rebuilt;
  EXPECT_EQ(with, without);
  EXPECT_EQ(std::find(with.begin(), with.end(), "Cellar"), with.end());
}

TEST(ContentWatch, ASceneThatIsNotOpenIsBuiltFromItsNewFileWhenItOpens) {
  ReloadPlay play;
  play.edits[1] = [&] {  // seen at frame 10, read at 20 before the cellar opens
    json cellar = play.Scene("scenes/cellar.json");
    Object(cellar, "Stairs")["position"] = {0.5, -1, 0};
    play.PutScene("scenes/cellar.json", cellar);
  };
  const std::string trace = play.Run("10 press ExitDoor\n11 release\n20 host ad-complete\n30 inspect Stairs\n40 quit\n");
  ASSERT_EQ(play.exitCode, 0) << trace;
  EXPECT_TRUE(Has(trace, Line(20, "content", "scenes/cellar.json changed: Cellar is built from it when it opens")))
      << trace;
  EXPECT_EQ(Count(trace, "Harbour opened"), 1) << trace;
  EXPECT_TRUE(Has(trace, Line(30, "inspect",
                              "Stairs in Cellar: at (0.50, -1.00, 0.00), turned (0.0, 0.0, 0.0), scale (1.00, 1.00, "
                              "1.00)")))
      << trace;
}

TEST(ContentWatch, AReplayOfASessionThatTookInChangedContentEndsWhereItCameIn) {
  ReloadPlay play;
  const std::string original = ReadText(play.content / kLighthouse);
  std::string digest;
  play.edits[81] = [&] {
    json scene = json::parse(original);
    Object(scene, "Logbook")["position"] = {1.5, 2.5, 0};
    play.PutScene(kLighthouse, scene);
    PlayableGame changed;
    std::vector<std::string> faults;
    ASSERT_TRUE(ReadGame(play.content.string(), changed, faults));
    digest = changed.contentDigest;
  };
  PlayOptions recording;
  recording.record = (play.root / "session.txt").string();
  const std::string recorded =
      play.Run(std::string(kToTheLighthouse) + "80 press Parrot\n81 release\n100 inspect Logbook\n130 quit\n",
               recording);
  ASSERT_EQ(play.exitCode, 0) << recorded;
  const std::string session = ReadText(play.root / "session.txt");
  EXPECT_NE(session.find("\n#@ reloaded 100 scenes/lighthouse.json content " + digest + "\n"), std::string::npos)
      << session;

  // Replayed on the content it was recorded with.
  play.Put(kLighthouse, original);
  play.edits.clear();
  PlayOptions replay;
  replay.replay = (play.root / "session.txt").string();
  testing::internal::CaptureStderr();
  const std::string replayed = play.Run("", replay);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_EQ(play.exitCode, 0) << said;
  EXPECT_NE(said.find(": the recorded session took in changed content at frame 100 (scenes/lighthouse.json); the "
                      "replay ends there\n"),
            std::string::npos)
      << said;
  // What the session traced before the frame that took the change in, then the end.
  std::string before;
  std::istringstream in(recorded);
  for (std::string line; std::getline(in, line);)
    if (std::stoi(line.substr(0, 5)) < 100) before += line + '\n';
  EXPECT_NE(before.find("chapter_complete"), std::string::npos);
  EXPECT_EQ(replayed, before + Line(100, "input", "quit") + '\n' +
                          Line(100, "facade", "UnregisterJoypadCallback(\"tidewater\")") + '\n');
}

TEST(ContentWatch, AReplayEndsWithItsRecordingWhenTheMarkedFrameIsLater) {
  // A recording cut short (no quit) whose mark names a frame far past its last event.
  ReloadPlay play;
  WriteText(play.root / "session.txt", "#@ reloaded 2000000000 scenes/lighthouse.json content fnv1a64:01\n5 press Parrot\n");
  PlayOptions replay;
  replay.replay = (play.root / "session.txt").string();
  testing::internal::CaptureStderr();
  const std::string replayed = play.Run("", replay);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(play.exitCode, 0);
  EXPECT_TRUE(Has(replayed, Line(5, "input", "press Parrot"))) << replayed;
  EXPECT_TRUE(Has(replayed, Line(6, "input", "quit"))) << replayed;
}

}  // namespace
}  // namespace tide::play
