#include <gtest/gtest.h>

#include <string>

#include "framework/save/save_system.h"

namespace tide::framework {
namespace {

// A saved game of one scene with one record of `id` holding `data` (a JSON text, as written
// inside the record's string).
std::string SavedGame(const std::string& id, const std::string& data) {
  return R"({"activeScene":"Lighthouse","scenes":[{"name":"Lighthouse","records":[{"id":)" + id + R"(,"data":")" +
         data + R"("}],"locals":[]}]})";
}

// A moveable record at (3, 0, 0) with `trackValue` as given.
std::string Moveable(const std::string& trackValue = "0") {
  return R"({\"objectID\":101,\"savePrevented\":false,\"isOn\":true,\"trackValue\":)" + trackValue +
         R"(,\"revolutions\":0,\"LocX\":3,\"LocY\":0,\"LocZ\":0,\"doEulerRotation\":true,\"RotW\":0,\"RotX\":0,)"
         R"(\"RotY\":0,\"RotZ\":0,\"ScaleX\":1,\"ScaleY\":1,\"ScaleZ\":1,\"inWorldSpace\":true})";
}

// The verdict the load gives, and the save tool with it: what it refuses is refused with the
// reason its warning gives, and what it would load reads. Each bad record here gets as far as
// the record's own fields.
TEST(SavedGameVerdict, IsTheLoadsOwnForEveryPartOfTheText) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string record = "scene \"Lighthouse\", record 1 (ID 101): ";
  const std::string idRange = "scene 1: \"records\": record 1: \"id\" is not a whole number in the 32-bit range";
  struct Case {
    const char* what;
    std::string text;
    std::string fault;  // empty: it reads
  };
  const Case cases[] = {
      {"a sound record", SavedGame("101", Moveable()), ""},
      {"a record of no fields, which a new record is", SavedGame("101", "{}"), ""},
      {"the largest ID", SavedGame("2147483647", Moveable()), ""},
      {"an ID one past the 32-bit range", SavedGame("2147483648", Moveable()), idRange},
      {"an ID of 2^64-1", SavedGame("18446744073709551615", Moveable()), idRange},
      {"an ID below the 32-bit range", SavedGame("-2147483649", Moveable()), idRange},
      {"a field of the wrong kind", SavedGame("101", Moveable("\\\"far\\\"")),
       record + "field \"trackValue\": expected a number in the float range"},
      {"a known field holding 100,000 nested lists", SavedGame("101", Moveable(deep)),
       record + "field \"trackValue\": expected a number in the float range"},
      {"an ID list that is no list of numbers",
       SavedGame("101", R"({\"_linkedIDs\":\"1\",\"_counts\":\"1\",\"_IDs\":\"1|x\"})"),
       record + "field \"_IDs\": expected whole numbers joined by \"|\""},
      {"ID lists of different lengths",
       SavedGame("101", R"({\"_linkedIDs\":\"1|2\",\"_counts\":\"1\",\"_IDs\":\"0\"})"),
       record + "its lists of items, counts and slots differ in length"},
      {"a record text that is no object", SavedGame("101", "[1]"), record + "not a JSON object"},
      {"no scenes at all", R"({"activeScene":"Lighthouse"})", "it has no \"scenes\""},
      {"no active scene", R"({"scenes":[]})", "it has no \"activeScene\""},
      {"a scene without a name", R"({"activeScene":"Lighthouse","scenes":[{"records":[]}]})",
       "scene 1: it has no \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SaveSystem::CheckSavedGame(c.text), c.fault);
  }
}

}  // namespace
}  // namespace tide::framework
