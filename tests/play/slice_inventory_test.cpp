// The slice's inventory bar and its lines as a player meets them: the parrot taken from the
// bar and used, or not, on what is there; the bar closed by carrying the item over its edge;
// a line skipped.

#include <gtest/gtest.h>

#include <string>

#include "play/slice_play_fixture.h"

namespace tide::play {
namespace {

// The parrot's slot, the bar's first, as the player sees it; and the closed bar's tab.
constexpr const char* kParrotSlot = "54 54";
constexpr const char* kTab = "60 10";

std::string Walk(const std::string& then) {
  return std::string(SlicePlay::kToTheLighthouse) + "80 press Parrot\n81 release\n" + then + "400 quit\n";
}

TEST(SliceInventory, TheParrotTakenFromTheBarIsUsedWhereItHasAUse) {
  struct Case {
    const char* what;
    std::string walk;
    std::vector<std::string> present, absent;
  };
  const std::string select = std::string("90 press ") + kParrotSlot + "\n91 release\n";
  const Case cases[] = {
      {"on the logbook, which has a use for it",
       select + "100 press Logbook\n101 release\n",
       {"Adventure: The Parrot is selected to use", "Adventure: The Parrot is used on the Logbook",
        "The parrot tears a page out of the logbook."},
       {"Keeper: Sign the logbook, then."}},
      {"on the buoy, which has none: it does not turn",
       select + "100 press Buoy\n101 release\n200 inspect Buoy\n",
       {"Adventure: The Parrot has no use on the Buoy", "Buoy in Lighthouse: at (-2.00, -1.00, 0.00), turned (0.0, 0.0, 0.0)"},
       {"The parrot tears a page"}},
      {"put back with the right button first: the logbook is used as it is",
       select + "95 press 700 300 right\n100 press Logbook\n101 release\n",
       {"   95 input      press 700 300 right\n   95 framework* [info] Adventure: The Parrot is put back",
        "Keeper: Sign the logbook, then."},
       {"is used on the Logbook", "has no use"}},
      {"put back first: the logbook is used as it is",
       select + "95 press " + kParrotSlot + "\n96 release\n100 press Logbook\n101 release\n",
       {"Adventure: The Parrot is put back", "Keeper: Sign the logbook, then."},
       {"is used on the Logbook", "has no use"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlicePlay slice;
    const std::string trace = slice.Run(Walk(c.walk));
    ASSERT_EQ(slice.exitCode, 0) << trace;
    for (const std::string& line : c.present) EXPECT_NE(trace.find(line), std::string::npos) << line << "\n" << trace;
    for (const std::string& line : c.absent) EXPECT_EQ(trace.find(line), std::string::npos) << line << "\n" << trace;
    EXPECT_EQ(trace.find("has nothing to use"), std::string::npos) << trace;  // the bar's press is the bar's
  }
}

// The slice's CloseInventoryOnItemHover, carried over with the parrot, closes the bar: its slot
// takes no press until the tab opens it again.
TEST(SliceInventory, TheParrotCarriedOverTheInventorysEdgeClosesTheBar) {
  SlicePlay slice;
  const std::string trace = slice.Run(Walk(std::string("90 press ") + kParrotSlot + "\n91 release\n" +
                                           "100 move InventoryHover\n"
                                           "110 press " + kParrotSlot + "\n111 release\n"
                                           "120 press " + kTab + "\n121 release\n"
                                           "130 press " + kParrotSlot + "\n131 release\n"));
  ASSERT_EQ(slice.exitCode, 0) << trace;
  EXPECT_NE(trace.find("  100 framework* [info] Adventure: The menu 'Inventory' is turned off"), std::string::npos)
      << trace;
  // The press at 110 found no slot; the one at 130, after the tab, puts the parrot back.
  const size_t back = trace.find("Adventure: The Parrot is put back");
  ASSERT_NE(back, std::string::npos) << trace;
  EXPECT_NE(trace.rfind("  130 input      press", back), std::string::npos) << trace;
  EXPECT_EQ(SlicePlay::Count(trace, "The Parrot is put back"), 1) << trace;
}

// Without a mouse: the keyboard's focus reaches the bar as it reaches the scene's objects, and a
// use of it takes the parrot, which a use of the buoy then tries.
// The edge the parrot is carried over is a part of the bar's screen, just below it, there while
// an item is held: the pointer moved there from the bar closes the bar; with nothing held it is
// not there.
TEST(SliceInventory, MovedBelowTheBarWithTheParrotThePointerClosesIt) {
  const struct {
    const char* what;
    std::string walk;
    bool closes;
  } cases[] = {
      {"holding the parrot", std::string("90 press ") + kParrotSlot + "\n91 release\n95 move 54 100\n96 move 54 120\n", true},
      {"holding nothing", "95 move 54 100\n96 move 54 120\n", false},
      {"holding the parrot, over the scene", std::string("90 press ") + kParrotSlot + "\n91 release\n95 move 600 300\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlicePlay slice;
    const std::string trace = slice.Run(Walk(c.walk));
    ASSERT_EQ(slice.exitCode, 0) << trace;
    EXPECT_EQ(SlicePlay::Count(trace, "The menu 'Inventory' is turned off"), c.closes ? 1 : 0) << trace;
  }
}

TEST(SliceInventory, TheKeyboardsFocusTakesTheParrotFromTheBar) {
  SlicePlay slice;
  const std::string trace =
      slice.Run(Walk("85 focus next\n86 focus use\n87 focus next\n88 focus next\n89 focus use\n"));
  ASSERT_EQ(slice.exitCode, 0) << trace;
  EXPECT_NE(trace.find("   85 input      focus: InventoryBar\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("   86 framework* [info] Adventure: The Parrot is selected to use\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("   88 input      focus: Buoy\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("   89 framework* [info] Adventure: The Parrot has no use on the Buoy\n"), std::string::npos)
      << trace;
}

TEST(SliceInventory, ASkipEndsTheLineBeingSpoken) {
  const struct {
    const char* what;
    std::string walk;
    const char* line;
  } cases[] = {
      {"the keeper's line at the logbook", "90 press Logbook\n91 release\n100 skip\n",
       "  100 input      skip: Keeper's line ends"},
      {"after it has ended", "90 press Logbook\n91 release\n300 skip\n", "  300 input      skip: no line is being spoken"},
      {"the parrot's on the logbook, which the list waits for",
       std::string("90 press ") + kParrotSlot + "\n91 release\n100 press Logbook\n101 release\n110 skip\n",
       "  110 input      skip: the line ends"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlicePlay slice;
    const std::string trace = slice.Run(Walk(c.walk));
    ASSERT_EQ(slice.exitCode, 0) << trace;
    EXPECT_NE(trace.find(c.line), std::string::npos) << trace;
  }
}

}  // namespace
}  // namespace tide::play
