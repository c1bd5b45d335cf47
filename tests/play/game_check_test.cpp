/*
 * Runs CheckGame over small game folders on disk and compares the whole list of fault strings it
 * returns with the expected one. A missing fault, an extra one, a changed wording or another order
 * therefore fails the case. Folder turns a case's name into a path under the test data directory,
 * and both tests get their input through it. A new row in the table needs a folder of the same
 * name there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "play/game_check.h"

namespace tide::play {
namespace {

// TIDE_TEST_DATA_DIR has to be defined as a string before this compiles. Wrapping it in a path
// first makes each following / a path join; between two plain string literals it would not
// compile.
std::string Folder(const std::string& name) {
  return (std::filesystem::path(TIDE_TEST_DATA_DIR) / "play" / "check_cases" / name).string();
}

// Each folder of check_cases/ holds a small game that a run would get wrong (or, for "sound",
// one that plays); the check names each fault with its file and pointer, or its timeline line.
TEST(GameCheck, FaultsARunWouldMeetAreFoundBeforeItRuns) {
  // The start shared by faults in the first action of the first component of the first object. A
  // row adds the field, so door + "/invID: ..." reads "scenes/quay.json:
  // /objects/0/components/0/actions/0/invID: ...". Moving that action within a case's scene
  // changes the expected text.
  const std::string door = "scenes/quay.json: /objects/0/components/0/actions/0";
  struct Case {
    const char* folder;
    // In the order CheckGame returns them; empty means the game has no faults.
    std::vector<std::string> faults;
  };
  // A repeated name is reported at each later sibling and points back to the first. With children
  // Net, Rope, Net, Rope, Net, the faults stand at 2, 3 and 4, in document order rather than
  // grouped by name, and both 2 and 4 refer to 0.
  const Case cases[] = {
      {"sound", {}},
      {"scene_number_not_in_index", {door + "/sceneNumber: no scene with the build number 3 in the index"}},
      {"scene_name_not_in_index", {door + "/sceneName: no scene named \"Quai\" in the index"}},
      {"global_variable_missing", {door + "/parameterVarID/0: no global variable with the ID 4"}},
      {"skip_past_the_list", {door + "/endAction/skipTo: no step 2 in the list (its steps are 0 to 0)"}},
      {"parameter_missing", {door + "/parameterID: no parameter with the ID 2 in its action list"}},
      {"num_parameters_beyond_lists", {door + "/numParameters: 2 values are sent, but parameterIntegers holds 1"}},
      {"story_event_past_the_table", {door + "/_toTrigger: no story event 91 (they are 0 to 90)"}},
      {"inventory_item_missing", {door + "/invID: no inventory item with the ID 9"}},
      {"given_item_missing", {door + "/invID: no inventory item with the ID 8"}},
      {"item_use_missing", {"scenes/quay.json: /objects/0/components/0/itemUses/1/invID: no inventory item with the ID 9"}},
      {"menu_missing", {"scenes/quay.json: /objects/0/components/0/menuName: no menu named \"Options\""}},
      {"empty_object_name", {"scenes/quay.json: /objects/0/name: an object's name cannot be empty"}},
      {"siblings_of_one_name",
       {"scenes/quay.json: /objects/1/name: the name \"Door\" is used twice among its siblings (also at /objects/0)"}},
      {"siblings_below_of_two_names",
       {"scenes/quay.json: /objects/0/children/2/name: the name \"Net\" is used twice among its siblings (also at "
        "/objects/0/children/0)",
        "scenes/quay.json: /objects/0/children/3/name: the name \"Rope\" is used twice among its siblings (also at "
        "/objects/0/children/1)",
        "scenes/quay.json: /objects/0/children/4/name: the name \"Net\" is used twice among its siblings (also at "
        "/objects/0/children/0)"}},
      {"key_written_twice", {"scenes/quay.json: /objects/0/name: the key \"name\" is written twice"}},
      {"timeline_object_misspelt", {"timeline.txt:3: no object 'Dor' in any scene"}},
      {"timeline_broken", {"timeline.txt:2: unknown event 'jump'"}},
      {"timeline_unreadable", {"timeline.txt: is a folder, not a regular file"}},
      {"unknown_field", {"scenes/quay.json: /objects/0/components/0/useLis: unknown field of Hotspot"}},
      {"wrong_kind", {door + "/sceneNumber: expected an integer, got \"two\""}},
      {"unknown_type", {"scenes/quay.json: /objects/0/components/0/type: unknown type \"Hotspott\""}},
      {"unknown_enum_name", {door + "/chooseSceneBy: unknown value \"ByName\" (one of Number, Name)"}},
      {"template_missing", {"scenes/quay.json: /objects/2/template: no template named \"Lamb\""}},
      {"setup_unknown", {"scenes/quay.json: /setup: unknown value \"Adventurous\" (one of None, Adventure)"}},
      {"settings_missing",
       {"game.json: /assets: no asset named \"OrvanaSettings\" of the type OrvanaSettings (a run logs \"No "
        "OrvanaSettings!\" without it)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    // EXPECT rather than ASSERT, so one failing folder does not hide the results of those after
    // it.
    EXPECT_EQ(CheckGame(Folder(c.folder)), c.faults);
  }
}

// Past fifty faults the list says how many more there were, counted to the end.
TEST(GameCheck, TheListPastFiftyEndsWithHowManyMore) {
  const auto faults = CheckGame(Folder("fifty_three_faults"));
  // Fifty faults and the closing line. It is an ASSERT because the lines below index up to 50.
  ASSERT_EQ(faults.size(), 51u);
  EXPECT_EQ(faults[0], "scenes/quay.json: /objects/0/k00: unknown field");
  EXPECT_EQ(faults[49], "scenes/quay.json: /objects/0/k49: unknown field");
  // 53 faults less the 50 listed leaves 3.
  EXPECT_EQ(faults[50], "... and 3 more");
}

}  // namespace
}  // namespace tide::play
