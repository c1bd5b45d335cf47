#include "save_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tidewater {
namespace {

// A saved game of one scene with one record of `id` holding `data` (a JSON text, as written
// inside the record's string).
std::string SavedGame(const std::string& id, const std::string& data, const std::string& scene = "Lighthouse") {
  return R"({"activeScene":"Lighthouse","scenes":[{"name":")" + scene + R"(","records":[{"id":)" + id +
         R"(,"data":")" + data + R"("}],"locals":[]}]})";
}

// A moveable record at (3, 0, 0) with `trackValue` as given.
std::string Moveable(const std::string& trackValue = "0") {
  return R"({\"objectID\":101,\"savePrevented\":false,\"isOn\":true,\"trackValue\":)" + trackValue +
         R"(,\"revolutions\":0,\"LocX\":3,\"LocY\":0,\"LocZ\":0,\"doEulerRotation\":true,\"RotW\":0,\"RotX\":0,)"
         R"(\"RotY\":0,\"RotZ\":0,\"ScaleX\":1,\"ScaleY\":1,\"ScaleZ\":1,\"inWorldSpace\":true})";
}

struct Outcome {
  int code;
  std::string out, err;
};

struct SaveToolTest : ::testing::Test {
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("tide_save_tool_" + std::to_string(getpid()) + ".json");
  ~SaveToolTest() override { std::filesystem::remove(file); }

  Outcome Check(const std::string& text) {
    return Capture(text, [&] { return CheckSave(file.string()); });
  }
  Outcome Show(const std::string& text) {
    return Capture(text, [&] { return ShowSave(file.string(), ""); });
  }
  template <class F>
  Outcome Capture(const std::string& text, F run) {
    std::ofstream(file, std::ios::binary) << text;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = run();
    std::fflush(stdout);
    Outcome result{code, testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
    return result;
  }
};

// The check's verdict is the game's load's: what the load refuses is refused with its reason, and
// what it loads reads. Each bad record here gets as far as the record's own fields.
TEST_F(SaveToolTest, CheckGivesTheLoadsVerdict) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* what;
    std::string text;
    std::string fault;  // empty: it reads
  };
  const std::string record = ": scene \"Lighthouse\", record 1 (ID 101): ";
  const Case cases[] = {
      {"a sound record", SavedGame("101", Moveable()), ""},
      {"a record of no fields, which a new record is", SavedGame("101", "{}"), ""},
      {"an ID one past the 32-bit range", SavedGame("2147483648", Moveable()),
       ": scene 1: \"records\": record 1: \"id\" is not a whole number in the 32-bit range"},
      {"an ID of 2^64-1", SavedGame("18446744073709551615", Moveable()),
       ": scene 1: \"records\": record 1: \"id\" is not a whole number in the 32-bit range"},
      {"an ID below the 32-bit range", SavedGame("-2147483649", Moveable()),
       ": scene 1: \"records\": record 1: \"id\" is not a whole number in the 32-bit range"},
      {"a field of the wrong kind", SavedGame("101", Moveable("\\\"far\\\"")),
       record + "field \"trackValue\": expected a number in the float range"},
      {"a known field holding 100,000 nested lists", SavedGame("101", Moveable(deep)),
       record + "field \"trackValue\": expected a number in the float range"},
      {"an ID list that is no list of numbers", SavedGame("101", R"({\"_linkedIDs\":\"1\",\"_counts\":\"1\",\"_IDs\":\"1|x\"})"),
       record + "field \"_IDs\": expected whole numbers joined by \"|\""},
      {"ID lists of different lengths", SavedGame("101", R"({\"_linkedIDs\":\"1|2\",\"_counts\":\"1\",\"_IDs\":\"0\"})"),
       record + "its lists of items, counts and slots differ in length"},
      {"a record text that is no object", SavedGame("101", "[1]"), record + "not a JSON object"},
      {"no scenes at all", R"({"activeScene":"Lighthouse"})", ": it has no \"scenes\""},
      {"a scene without a name", R"({"activeScene":"Lighthouse","scenes":[{"records":[]}]})",
       ": scene 1: it has no \"name\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = Check(c.text);
    if (c.fault.empty()) {
      EXPECT_EQ(run.code, 0);
      EXPECT_EQ(run.out, file.string() + ": the saved game reads\n");
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_EQ(run.code, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, file.string() + c.fault + "\n");
    }
  }
}

// Show gives the same verdict before it shows anything, and what it shows of a file's texts
// cannot command the terminal.
TEST_F(SaveToolTest, ShowShowsWhatTheLoadWouldLoadAndEscapesItsTexts) {
  struct Case {
    const char* what;
    std::string text;
    int code;
    std::string out;  // a part of what it prints
  };
  const Case cases[] = {
      {"a moveable record", SavedGame("101", Moveable()), 0,
       "Scene \"Lighthouse\"\n  RememberMoveable of object 101\n    objectID           101\n"},
      {"a record of no fields", SavedGame("101", "{}"), 0,
       "  a record of object 101 with no field of one component's own\n"},
      {"a scene named to retitle and clear the terminal", SavedGame("101", "{}", R"(\u001b]0;pwned\u0007\u001b[2J)"),
       0, "Scene \"\\x1b]0;pwned\\x07\\x1b[2J\"\n"},
      {"a known field holding 100,000 nested lists",
       SavedGame("101", Moveable(std::string(100000, '[') + std::string(100000, ']'))), 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = Show(c.text);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  }
}

}  // namespace
}  // namespace tidewater
