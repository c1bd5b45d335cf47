/*
 * Damages a small valid game in many ways and checks the faults the content reader gives back,
 * nearly always as exact text in exact order. The in-memory tests take the sound game and its
 * harbour scene, change a copy or swap in raw text, and read the result through a memory source.
 * The folder tests write the same fixtures to a temporary directory and check them from disk,
 * where links and folders can stand in for files. The expected paths count positions in the
 * fixtures' lists, so adding or reordering objects, components or assets there shifts many of the
 * expected lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content_fixture.h"
#include "framework/content/game_content.h"

namespace tide {
namespace {

using engine::Json;
using testing::AllTypes;

// A small sound game: a quay with a crate that has a constant ID, and a door whose hotspot runs
// its action list.
Json SoundGame() {
  // The scene's file name here must match the key under which the tests supply the harbour text.
  // The cases also rely on positions: assets[2] is the publisher settings, and scenes[0] is the
  // only scene, with build number 1, which the door's step goes to.
  return Json::parse(R"({
    "firstScene": "Harbour",
    "scenes": [{"name": "Harbour", "buildNumber": 1, "file": "scenes/harbour.json"}],
    "assets": [
      {"name": "Sky", "type": "Texture2D", "width": 64, "height": 32},
      {"name": "Mixer", "type": "AudioMixer", "exposedParameters": ["GameMusicAttn", "GameSoundFxAttn"]},
      {"name": "OrvanaSettings", "type": "OrvanaSettings", "mixer": "Mixer"}
    ]
  })");
}

// The door is /objects/1, with its action list, hotspot and background as components 0, 1 and 2,
// so a component that a case appends to it is reported at 3. An object appended to the scene is
// /objects/2.
Json SoundHarbour() {
  return Json::parse(R"({
    "objects": [
      {"name": "Quay", "children": [
        {"name": "Crate", "components": [{"type": "ConstantId", "constantID": 101}]}
      ]},
      {"name": "Door", "components": [
        {"type": "ActionList", "actions": [{"type": "ActionScene", "sceneNumber": 1}]},
        {"type": "Hotspot", "useList": "Door"},
        {"type": "BackgroundImage", "backgroundTexture": "Sky"}
      ]}
    ]
  })");
}

// One way of breaking the sound game, with the complete list of faults it must give.
struct Broken {
  const char* what;
  // Called for each case, even one that replaces the scene's text, so it must hold a function:
  // calling an empty std::function throws.
  std::function<void(Json& game, Json& harbour)> change;
  // Compared as a whole, so an extra fault, a missing one or a different order fails the case.
  std::vector<std::string> faults;
  // Cases that leave this out get null, and the changed harbour is written out as JSON instead.
  const char* harbourText = nullptr;  // the scene file's text, when it is no JSON at all
};

// Reads a game from memory and returns its faults. The scenes are keyed by the file names the
// index uses, and their texts are passed on unparsed, so a scene may be malformed while the game
// itself must be a Json value.
std::vector<std::string> ReadFaults(const Json& game, const std::map<std::string, std::string>& scenes) {
  std::map<std::string, std::string> files = scenes;
  // Set after the scenes are copied, so this text replaces an entry of the same name.
  files["game.json"] = game.dump();
  std::vector<std::string> faults;
  auto content = framework::GameContent::Read(framework::MemorySource(files), AllTypes(), faults);
  // Content with faults is never handed out, so nothing of it can be installed.
  EXPECT_EQ(content == nullptr, !faults.empty());
  // The check above does not stop the function, so the caller still gets the faults to compare
  // when it fails.
  return faults;
}

// The baseline for the cases below: were the unbroken game to give a fault, it would turn up among
// the faults they expect.
TEST(BrokenContent, TheSoundFixtureHasNoFaults) {
  EXPECT_EQ(ReadFaults(SoundGame(), {{"scenes/harbour.json", SoundHarbour().dump()}}), std::vector<std::string>{});
}

TEST(BrokenContent, EachFaultIsOneExactLine) {
  // The start of the path of every fault inside the door; a case adds the component's index, then
  // the field.
  const std::string door = "scenes/harbour.json: /objects/1/components";
  // Each case changes one thing and lists all that follows from it. Setting the build number to
  // -1, for instance, gives two faults: the number itself, and the door's step, which still asks
  // for scene 1. The integer cases sit just outside the signed 32-bit range, which runs from
  // -2147483648 to 2147483647.
  const std::vector<Broken> cases = {
      {"a wrong kind",
       [](Json&, Json& h) { h["objects"][1]["components"][0]["actions"][0]["sceneNumber"] = "two"; },
       {door + "/0/actions/0/sceneNumber: expected an integer, got \"two\""}},
      {"a number where a text goes",
       [](Json&, Json& h) { h["objects"][0]["name"] = 3; },
       {
           "scenes/harbour.json: /objects/0/name: expected a text, got 3",
           // The crate's path no longer leads anywhere, but nothing refers to it by path.
       }},
      {"an integer one past 32 bits",
       [](Json&, Json& h) { h["objects"][1]["components"][0]["actions"][0]["sceneNumber"] = 2147483648LL; },
       {door + "/0/actions/0/sceneNumber: expected an integer in range, got 2147483648"}},
      {"an integer one below 32 bits",
       [](Json&, Json& h) { h["objects"][1]["components"][0]["actions"][0]["sceneNumber"] = -2147483649LL; },
       {door + "/0/actions/0/sceneNumber: expected an integer in range, got -2147483649"}},
      {"an integer of 2^64-1",
       [](Json&, Json& h) { h["objects"][1]["components"][0]["actions"][0]["sceneNumber"] = 18446744073709551615ULL; },
       {door + "/0/actions/0/sceneNumber: expected an integer in range, got 18446744073709551615"}},
      {"a component's type that is no text, in a scene with local variables",
       [](Json&, Json& h) {
         // The variables and the Gauge object are valid. They surround the odd component so that
         // the case also shows the reader getting past a type that is the number 5 without adding
         // a second fault.
         h["localVariables"] = Json::parse(R"([{"id": 0, "label": "Tides", "type": "Integer"}])");
         h["objects"].push_back(Json::parse(R"({"name": "Odd", "components": [{"type": 5}]})"));
         h["objects"].push_back(Json::parse(R"({"name": "Gauge", "components": [{"type": "LocalVariables"}]})"));
       },
       {"scenes/harbour.json: /objects/2/components/0: a component needs a \"type\""}},
      {"no publisher settings asset",
       [](Json& g, Json&) { g["assets"].erase(2); },
       {"game.json: /assets: no asset named \"OrvanaSettings\" of the type OrvanaSettings (a run logs \"No "
        "OrvanaSettings!\" without it)"}},
      {"the publisher settings' name on an asset of another type",
       [](Json& g, Json&) { g["assets"][2] = Json{{"name", "OrvanaSettings"}, {"type", "AudioMixer"}}; },
       {"game.json: /assets/2/type: the asset \"OrvanaSettings\" is an AudioMixer, not an OrvanaSettings (a run "
        "logs \"No OrvanaSettings!\" without one)"}},
      {"an object name holding /",
       [](Json&, Json& h) { h["objects"][0]["name"] = "Quay/Side"; },
       {"scenes/harbour.json: /objects/0/name: an object's name cannot hold \"/\""}},
      {"a negative build number",
       [](Json& g, Json&) { g["scenes"][0]["buildNumber"] = -1; },
       {"game.json: /scenes/0/buildNumber: expected a build number of 0 or more, got -1",
        // The door's step went to that scene, by the number it had.
        door + "/0/actions/0/sceneNumber: no scene with the build number 1 in the index"}},
      {"an unknown type",
       [](Json&, Json& h) { h["objects"][1]["components"][1]["type"] = "Hotspott"; },
       {door + "/1/type: unknown type \"Hotspott\""}},
      {"an unknown step type",
       [](Json&, Json& h) { h["objects"][1]["components"][0]["actions"][0]["type"] = "ActionScen"; },
       {door + "/0/actions/0/type: unknown type \"ActionScen\""}},
      {"a step where a component goes",
       [](Json&, Json& h) {
         // The braces make one object with the single key "type". The step's name is a known type,
         // so the fault is about where it stands and not about an unknown name.
         h["objects"][1]["components"].push_back({{"type", "ActionScene"}});
       },
       {door + "/3/type: ActionScene is a step, not a component"}},
      {"an unknown field",
       [](Json&, Json& h) { h["objects"][1]["components"][1]["useLis"] = "Door"; },
       {door + "/1/useLis: unknown field of Hotspot"}},
      {"an unknown field of an object",
       [](Json&, Json& h) { h["objects"][0]["colour"] = "red"; },
       {"scenes/harbour.json: /objects/0/colour: unknown field"}},
      {"an enum value out of range",
       [](Json&, Json& h) { h["objects"][1]["components"][0]["actions"][0]["chooseSceneBy"] = 5; },
       {door + "/0/actions/0/chooseSceneBy: value 5 out of range (one of Number, Name)"}},
      {"an enum name it does not have",
       [](Json&, Json& h) { h["objects"][1]["components"][0]["actions"][0]["chooseSceneBy"] = "ByName"; },
       {door + "/0/actions/0/chooseSceneBy: unknown value \"ByName\" (one of Number, Name)"}},
      {"a dangling path",
       [](Json&, Json& h) { h["objects"][1]["components"][1]["useList"] = "Quay/Door"; },
       {door + "/1/useList: no object \"Quay/Door\" in the scene"}},
      {"a path to an object without the component",
       [](Json&, Json& h) { h["objects"][1]["components"][1]["useList"] = "Quay/Crate"; },
       {door + "/1/useList: \"Quay/Crate\" has no ActionList"}},
      {"a dangling constant ID",
       [](Json&, Json& h) { h["objects"][1]["components"][1]["useList"] = 55; },
       {door + "/1/useList: no object with the constant ID 55 in the scene"}},
      {"a constant ID used twice",
       [](Json&, Json& h) {
         // The second holder of the ID gets the fault, and the message points back to the crate,
         // which comes first in the scene.
         h["objects"][1]["components"].push_back({{"type", "ConstantId"}, {"constantID", 101}});
       },
       {door + "/3: the constant ID 101 is used twice (also at /objects/0/children/0/components/0)"}},
      {"an asset that is not in the index",
       [](Json&, Json& h) { h["objects"][1]["components"][2]["backgroundTexture"] = "Skye"; },
       {door + "/2/backgroundTexture: no asset named \"Skye\""}},
      {"an asset of the wrong type",
       [](Json& g, Json& h) {
         // The clip is put in the index first, so that the name is found and only its type is
         // wrong; without this line the fault would be a missing asset.
         g["assets"].push_back({{"name", "Gull"}, {"type", "AudioClip"}});
         h["objects"][1]["components"][2]["backgroundTexture"] = "Gull";
       },
       {door + "/2/backgroundTexture: asset \"Gull\" is an AudioClip, not a Texture"}},
      {"a scene name used twice",
       [](Json& g, Json&) {
         // The build number differs from the first scene's, so the name is the only thing
         // repeated. Sharing one scene file is no fault.
         g["scenes"].push_back({{"name", "Harbour"}, {"buildNumber", 2}, {"file", "scenes/harbour.json"}});
       },
       {"game.json: /scenes/1/name: the scene name \"Harbour\" is used twice"}},
      {"a build number used twice",
       [](Json& g, Json&) {
         // The reverse of the case above: a new name with a build number already taken.
         g["scenes"].push_back({{"name", "Cellar"}, {"buildNumber", 1}, {"file", "scenes/harbour.json"}});
       },
       {"game.json: /scenes/1/buildNumber: the build number 1 is used twice"}},
      {"a first scene that is not in the index",
       [](Json& g, Json&) { g["firstScene"] = "Lighthouse"; },
       {"game.json: /firstScene: no scene named \"Lighthouse\" in the index"}},
      {"a scene file up out of the folder",
       [](Json& g, Json&) { g["scenes"][0]["file"] = "../harbour.json"; },
       {"game.json: /scenes/0/file: \"../harbour.json\" is not inside the content folder"}},
      {"an absolute scene file",
       [](Json& g, Json&) { g["scenes"][0]["file"] = "/etc/passwd"; },
       {"game.json: /scenes/0/file: \"/etc/passwd\" is not inside the content folder"}},
      {"a missing scene file",
       [](Json& g, Json&) { g["scenes"][0]["file"] = "scenes/cellar.json"; },
       {"game.json: /scenes/0/file: \"scenes/cellar.json\" does not exist"}},
      {"a scene file that is no JSON",
       [](Json&, Json&) {},
       {"scenes/harbour.json: invalid JSON: parse error at line 1, column 2: syntax error while parsing object key - "
        "invalid literal; last read: "
        "'{o'; expected string literal"},
       "{objects: []}"},
      {"every fault at once, in the order met",
       [](Json& g, Json& h) {
         // The edits are made in another order than the faults are expected: the index comes
         // first, then the scene from its first component on, so the step in component 0 is
         // reported before the hotspot in component 1.
         g["firstScene"] = 1;
         h["objects"][1]["components"][1]["useList"] = "Nowhere";
         h["objects"][1]["components"][0]["actions"][0]["noAds"] = "yes";
       },
       {"game.json: /firstScene: expected a text, got 1",
        door + "/0/actions/0/noAds: expected true or false, got \"yes\"",
        door + "/1/useList: no object \"Nowhere\" in the scene"}},
  };
  // Both fixtures are built anew for each case, so no change carries over into the next.
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    Json game = SoundGame();
    Json harbour = SoundHarbour();
    c.change(game, harbour);
    EXPECT_EQ(ReadFaults(game, {{"scenes/harbour.json", c.harbourText ? c.harbourText : harbour.dump()}}), c.faults);
  }
}

// Nesting that no game has is refused, not followed down until the stack runs out.
TEST(BrokenContent, DeepNestingIsAFaultOfItsOwn) {
  Json harbour = SoundHarbour();
  // Points at the list that gets the next box. A list is never added to again once the pointer has
  // moved into its last box, so that box stays where it is and the pointer stays valid.
  Json* at = &harbour["objects"];
  // 120 levels: past the objects' limit, within the reader's (each level is two of its own).
  for (int i = 0; i < 120; ++i) {
    // Each round nests an object and a list. With the scene object and its top list that makes 2 +
    // 2 * 120 = 242 levels of JSON, below the reader's 256, so the limit on objects is the one
    // met.
    at->push_back({{"name", "Box"}, {"children", Json::array()}});
    at = &(*at)[at->size() - 1]["children"];
  }
  // The quay and the door come first at the top; below, each box is its parent's only child.
  // The top list holds the first level; the list below the 101st level's box is the one refused.
  std::string refused = "/objects/2/children";
  // The box made at i = 0 is /objects/2, and each repeat goes one box further down, so 100 repeats
  // end at the list of the box made at i = 100. The loop above runs to 119, so that list exists
  // and holds a box.
  for (int i = 0; i < 100; ++i) refused += "/0/children";
  auto faults = ReadFaults(SoundGame(), {{"scenes/harbour.json", harbour.dump()}});
  // A single fault is expected although 19 more boxes lie below the refused list: nothing under it
  // is reported.
  EXPECT_EQ(faults, std::vector<std::string>{"scenes/harbour.json: " + refused + ": objects nest deeper than 100 levels"});
}

// A value nested past the reader's limit is refused as it is read, wherever it stands, before
// anything is built of it; one a little less deep reads and is judged as any value is.
TEST(BrokenContent, ValuesNestNoDeeperThanTheReaderReads) {
  // Lists within lists, the innermost empty: a depth of 3 gives "[[[]]]".
  auto lists = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // The pointer of the list 257 levels down, the top object the first: each list is the first
  // item of the one before, below the value at `at`.
  auto past = [](const std::string& at) {
    std::string pointer = at;
    // The top object is level 1 and each part of the pointer goes one level down, so level 257
    // needs 256 parts. For "/x", which has one, 255 times "/0" is added; for
    // "/objects/0/components/0/constantID", which has five, 251 times.
    for (auto n = std::count(at.begin(), at.end(), '/'); n < 256; ++n) pointer += "/0";
    return pointer;
  };
  struct Case {
    const char* what;
    std::string gameText;  // empty: the sound game
    std::string harbourText;
    std::vector<std::string> faults;
  };
  const std::string harbour = SoundHarbour().dump();
  // The last case stays inside the limit: its value starts at level 6, below the scene, the object
  // list, the box, the component list and the component, so 250 lists reach level 255. It is then
  // refused only for not being an integer.
  const std::vector<Case> cases = {
      {"a scene's unknown key 60,000 deep, then its objects",
       "",
       R"({"x":)" + lists(60000) + R"(,"objects":[]})",
       {"scenes/harbour.json: " + past("/x") + ": values nest deeper than 256 levels"}},
      {"a field's value 100,000 deep",
       "",
       R"({"objects": [{"name": "Box", "components": [{"type": "ConstantId", "constantID": )" + lists(100000) +
           "}]}]}",
       {"scenes/harbour.json: " + past("/objects/0/components/0/constantID") + ": values nest deeper than 256 levels"}},
      {"a global variable's value 100,000 deep",
       R"({"firstScene": "Harbour", "scenes": [{"name": "Harbour", "buildNumber": 1, "file": "scenes/harbour.json"}],
          "globalVariables": [{"id": 0, "label": "Deep", "textValue": )" + lists(100000) + "}]}",
       harbour,
       {"game.json: " + past("/globalVariables/0/textValue") + ": values nest deeper than 256 levels"}},
      {"objects within objects 100,000 deep",
       "",
       [] {
         std::string text = R"({"objects":)";
         // Objects instead of lists, so the pointer grows by "/a". The value of "objects" is level
         // 2, and 255 steps more reach level 257.
         for (int i = 0; i < 100000; ++i) text += R"({"a":)";
         text += "1";
         for (int i = 0; i < 100000; ++i) text += "}";
         return text + "}";
       }(),
       {[] {
         std::string pointer = "scenes/harbour.json: /objects";
         for (int i = 0; i < 255; ++i) pointer += "/a";
         return pointer + ": values nest deeper than 256 levels";
       }()}},
      {"a value just within the limit is judged as a value",
       "",
       R"({"objects": [{"name": "Box", "components": [{"type": "ConstantId", "constantID": )" + lists(250) + "}]}]}",
       {"scenes/harbour.json: /objects/0/components/0/constantID: expected an integer, got a deeply nested list"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> files = {{"scenes/harbour.json", c.harbourText}};
    // ReadFaults is not used here because it takes the game as a Json value, and one case needs a
    // game.json given as raw text.
    files["game.json"] = c.gameText.empty() ? SoundGame().dump() : c.gameText;
    std::vector<std::string> faults;
    auto content = framework::GameContent::Read(framework::MemorySource(files), AllTypes(), faults);
    EXPECT_EQ(content, nullptr);
    EXPECT_EQ(faults, c.faults);
  }
}

// A key written twice in one object is a fault at the second, rather than the last one winning
// unseen; keys alike in different objects are no fault.
TEST(BrokenContent, AKeyWrittenTwiceInOneObjectIsAFault) {
  struct Case {
    const char* what;
    // Kept as text, since a Json object holds one value for each key and would lose the second
    // writing.
    std::string harbourText;
    std::vector<std::string> faults;
  };
  // The pointers name the key, not which writing of it is meant. In them "~" is written "~0" and
  // "/" is written "~1", so "a/b~c" becomes "a~1b~0c".
  const std::vector<Case> cases = {
      {"at the top of the scene",
       R"({"objects": [], "objects": [{"name": "Quay"}]})",
       {"scenes/harbour.json: /objects: the key \"objects\" is written twice"}},
      {"a field of a component, and each of two",
       R"({"objects": [{"name": "Box", "components": [
           {"type": "ConstantId", "constantID": 1, "constantID": 2},
           {"type": "Hotspot", "useList": null, "type": "Hotspot"}]}]})",
       {"scenes/harbour.json: /objects/0/components/0/constantID: the key \"constantID\" is written twice",
        "scenes/harbour.json: /objects/0/components/1/type: the key \"type\" is written twice"}},
      {"a key holding / and ~, as its pointer escapes them",
       R"({"objects": [], "a/b~c": 1, "a/b~c": 2})",
       {"scenes/harbour.json: /a~1b~0c: the key \"a/b~c\" is written twice"}},
      {"in an object inside a dropped value",
       R"({"objects": [], "x": 1, "x": {"y": 1, "y": 2}})",
       {"scenes/harbour.json: /x: the key \"x\" is written twice",
        "scenes/harbour.json: /x/y: the key \"y\" is written twice"}},
      {"among many keys, each written twice is found",
       [] {
         std::string text = R"({"objects": [])";
         // Writes k0 to k99 once each. Of the four keys added after them, k7, k63 and k99 are
         // repeats, while k100 is new and must give no fault.
         for (int i = 0; i < 100; ++i) text += ",\"k" + std::to_string(i) + "\": 0";
         return text + R"(, "k7": 1, "k63": 1, "k99": 1, "k100": 1})";
       }(),
       {"scenes/harbour.json: /k7: the key \"k7\" is written twice",
        "scenes/harbour.json: /k63: the key \"k63\" is written twice",
        "scenes/harbour.json: /k99: the key \"k99\" is written twice"}},
      {"the same key in sibling objects is no fault",
       R"({"objects": [{"name": "Quay"}, {"name": "Door"}]})",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadFaults(SoundGame(), {{"scenes/harbour.json", c.harbourText}}), c.faults);
  }
}

// Past fifty faults the rest go unlisted but counted, however they come: from one object's keys,
// which one reading meets together, or from one object after another.
TEST(BrokenContent, AtMostFiftyFaultsAreListed) {
  // Each case makes 80 faults: the first and the fiftieth are checked by their text, and the other
  // 30 by the closing line that counts them.
  struct Case {
    const char* what;
    std::function<void(Json& harbour)> change;
    std::string first, last, more;
  };
  const Case cases[] = {
      {"eighty unknown keys of one object",
       [](Json& h) {
         // Starting at 10 gives every key two digits, so sorting them as text keeps them in number
         // order: k10 is the first and k59 the fiftieth.
         for (int i = 10; i < 90; ++i) h["objects"][0]["k" + std::to_string(i)] = i;
       },
       "scenes/harbour.json: /objects/0/k10: unknown field", "scenes/harbour.json: /objects/0/k59: unknown field",
       "... and 30 more"},
      {"eighty objects with a wrong name each",
       [](Json& h) {
         // The quay and the door take places 0 and 1, so the object named 0 is /objects/2 and the
         // fiftieth, named 49, is /objects/51.
         for (int i = 0; i < 80; ++i) h["objects"].push_back({{"name", i}});
       },
       "scenes/harbour.json: /objects/2/name: expected a text, got 0",
       "scenes/harbour.json: /objects/51/name: expected a text, got 49", "... and 30 more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Json harbour = SoundHarbour();
    c.change(harbour);
    const auto faults = ReadFaults(SoundGame(), {{"scenes/harbour.json", harbour.dump()}});
    // Fifty faults and the closing count. Asserted, because faults[49] is read below and would lie
    // outside a shorter list.
    ASSERT_EQ(faults.size(), 51u);
    EXPECT_EQ(faults.front(), c.first);
    EXPECT_EQ(faults[49], c.last);
    EXPECT_EQ(faults.back(), c.more);
  }
}

// A real folder: links are followed only while they stay inside it.
struct ContentFolder : ::testing::Test {
  std::filesystem::path root;
  ContentFolder() {
    // A writable array, because mkdtemp puts the name it made in place of the X's. Each test gets
    // a directory of its own.
    char pattern[] = "/tmp/tide-content-XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "game" / "scenes");
    // A sound scene beside the game folder, not in it, so a link to it can only be refused for
    // where it leads.
    Write(root / "outside.json", SoundHarbour().dump());
  }
  // Removes links themselves and not what they point to, so a test's links need no care here.
  ~ContentFolder() override { std::filesystem::remove_all(root); }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before anything reads it.
  static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }
  // Writes the index, then checks the folder on disk. A test puts its scene file, link or folder
  // in place before calling this.
  std::vector<std::string> Check(const Json& game) {
    Write(root / "game" / "game.json", game.dump());
    return framework::CheckContent(root / "game", AllTypes());
  }
};

TEST_F(ContentFolder, ALinkInsideTheFolderIsFollowed) {
  Write(root / "game" / "scenes" / "real.json", SoundHarbour().dump());
  // A relative target is resolved from the link's own folder, so this leads to
  // game/scenes/real.json, still inside the game folder.
  std::filesystem::create_symlink("real.json", root / "game" / "scenes" / "harbour.json");
  EXPECT_EQ(Check(SoundGame()), std::vector<std::string>{});
}

TEST_F(ContentFolder, ALinkLeadingOutOfTheFolderIsRefused) {
  // The fault names the path as the index gives it, not the place the link leads to.
  std::filesystem::create_symlink(root / "outside.json", root / "game" / "scenes" / "harbour.json");
  EXPECT_EQ(
      Check(SoundGame()),
      std::vector<std::string>{"game.json: /scenes/0/file: \"scenes/harbour.json\" is not inside the content folder"});
}

TEST_F(ContentFolder, AFolderWhereAFileShouldBeIsRefused) {
  // The name exists and lies inside the folder, so neither of those two faults applies; only its
  // kind is wrong.
  std::filesystem::create_directories(root / "game" / "scenes" / "harbour.json");
  EXPECT_EQ(Check(SoundGame()), std::vector<std::string>{"game.json: /scenes/0/file: \"scenes/harbour.json\" is a "
                                                         "folder, not a regular file"});
}

TEST_F(ContentFolder, NoGameFileAndNoFolderAreSaidPlainly) {
  std::error_code ignored;
  // With no folder at all, the fault starts with the folder's own path instead of a content file's
  // name.
  EXPECT_EQ(framework::CheckContent(root / "missing", AllTypes()),
            std::vector<std::string>{(root / "missing").string() + ": is not a folder"});
  // The constructor made this folder but Check was not called, so it has no game.json. Only the
  // start of the message is checked.
  const auto faults = framework::CheckContent(root / "game", AllTypes());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_TRUE(faults[0].starts_with("game.json: ")) << faults[0];
}

}  // namespace
}  // namespace tide
