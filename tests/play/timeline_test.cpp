/*
 * Feeds short timeline texts to ParseTimeline and checks either the exact faults it lists or the
 * events it returns. A text with a mistake must give a result that tests false and leave its
 * messages in the caller's vector; a good one gives events sorted by frame, each holding its
 * words. The later tests send events through Text() and back through ParseTimeline, since a
 * recording can be replayed only if writing and reading agree. Nothing is played here: the parser
 * and the writer are tested on strings alone.
 */
#include "play/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tide::play {
namespace {

struct BadLine {
  const char* text;
  const char* fault;
};

// Each mistake is named with its file and line, and a timeline with one plays nothing.
TEST(Timeline, EachMistakeIsNamedWithItsLine) {
  // The last four rows step across two limits. 1000001 is one past the highest frame allowed, and
  // 2147483647, the largest 32-bit int, is still read as a number and refused for its size.
  // 2147483648 no longer fits, so it is reported as no frame number at all, just as -1 is.
  const BadLine cases[] = {
      {"5 jump", "t.txt:1: unknown event 'jump'"},
      {"soon quit", "t.txt:1: expected a frame number, got 'soon'"},
      {"-1 quit", "t.txt:1: expected a frame number, got '-1'"},
      {"3", "t.txt:1: nothing happens at this frame"},
      {"3 press", "t.txt:1: 'press' takes an object path or a screen position (x y, then right for the right button)"},
      {"3 press 10 up", "t.txt:1: 'press' takes an object path or a screen position (x y, then right for the right button)"},
      {"3 press 10 20 left", "t.txt:1: 'press' takes an object path or a screen position (x y, then right for the right button)"},
      {"3 move 10 20 right", "t.txt:1: 'move' takes an object path or a screen position (x y)"},
      {"3 release now", "t.txt:1: 'release' takes nothing"},
      {"3 skip Keeper", "t.txt:1: 'skip' takes nothing"},
      {"3 save one", "t.txt:1: 'save' takes a slot number"},
      {"3 pause now", "t.txt:1: 'pause' takes nothing"},
      {"3 fullscreen on", "t.txt:1: 'fullscreen' takes nothing"},
      {"3 choose escape", "t.txt:1: 'choose' takes next, back, click or cancel"},
      {"3 gamepad press Z",
       "t.txt:1: unknown gamepad button 'Z' (A, B, X, Y, LeftTrigger, RightTrigger, LeftBumper, RightBumper, "
       "DpadWest, DpadEast, DpadNorth, DpadSouth, Command)"},
      {"3 gamepad axis Wheel 1",
       "t.txt:1: unknown gamepad axis 'Wheel' (LeftStickX, LeftStickY, RightStickX, RightStickY, DpadX, DpadY)"},
      {"3 gamepad axis LeftStickX fast", "t.txt:1: 'gamepad' takes axis NAME VALUE, the value a number from -1 to 1"},
      {"3 gamepad wiggle", "t.txt:1: 'gamepad' takes attach, detach, press BUTTON, release BUTTON or axis NAME VALUE"},
      {"3 host review maybe",
       "t.txt:1: 'host' takes ad-complete, volume MUSIC SOUNDFX, review yes|no or experiment ID VARIANT"},
      {"3 focus left", "t.txt:1: 'focus' takes next, back or use"},
      {"3 focus", "t.txt:1: 'focus' takes next, back or use"},
      {"3 pan 1", "t.txt:1: 'pan' takes X Y, each from -1 to 1"},
      {"3 pan right 0", "t.txt:1: 'pan' takes X Y, each from -1 to 1"},
      {"3 inspect \"Quay/Crate", "t.txt:1: a quote is not closed"},
      {"1000001 quit", "t.txt:1: frame 1000001 is past the last a timeline may name (1000000)"},
      {"2147483646 release", "t.txt:1: frame 2147483646 is past the last a timeline may name (1000000)"},
      {"2147483647 quit", "t.txt:1: frame 2147483647 is past the last a timeline may name (1000000)"},
      {"2147483648 quit", "t.txt:1: expected a frame number, got '2147483648'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> faults;
    EXPECT_FALSE(ParseTimeline(c.text, "t.txt", faults)) << c.text;
    // The whole list is compared, so a second fault for the same line fails as surely as a
    // reworded message. Changing a message in the parser means changing its row here.
    EXPECT_EQ(faults, std::vector<std::string>{c.fault}) << c.text;
  }
}

// The last frame a timeline may name reads, and a run through it ends on the frame after it.
TEST(Timeline, FramesRunToTheirStatedBound) {
  std::vector<std::string> faults;
  auto timeline = ParseTimeline("0 release\n1000000 release\n", "t.txt", faults);
  ASSERT_TRUE(timeline) << (faults.empty() ? "" : faults.front());
  EXPECT_EQ(timeline->lastFrame(), 1'000'000);
  EXPECT_FALSE(ParseTimeline("0 release\n\n2147483647 release\n", "t.txt", faults));
  EXPECT_EQ(faults, std::vector<std::string>{"t.txt:3: frame 2147483647 is past the last a timeline may name (1000000)"});
}

TEST(Timeline, EveryFaultOfAFileIsListed) {
  std::vector<std::string> faults;
  EXPECT_FALSE(ParseTimeline("1 quit\n2 jump\n\n4 hop\n", "t.txt", faults));
  EXPECT_EQ(faults, (std::vector<std::string>{"t.txt:2: unknown event 'jump'", "t.txt:4: unknown event 'hop'"}));
}

// Events run in frame order; those of one frame keep the file's order. Quotes hold spaces, a
// comment ends the line, and a recording writes each event back so that it reads the same.
TEST(Timeline, EventsKeepTheirOrderWithinAFrameAndWriteBackAsTheyRead) {
  std::vector<std::string> faults;
  // The file gives frames 5, 2, 2, 0 and must come back as 0, 2, 2, 5 with the press still before
  // the release. A sort that reordered equal frames would let go before pressing.
  auto timeline = ParseTimeline(
      "# the pier\n5 quit\n2 press \"Old Pier/Crate\"  # its lid\n2 release\n0 host experiment colour \"deep "
      "\\\"blue\\\"\"\n",
      "t.txt", faults);
  ASSERT_TRUE(timeline) << (faults.empty() ? "" : faults.front());
  std::vector<std::string> texts;
  for (const auto& event : timeline->events) texts.push_back(event.Text());
  EXPECT_EQ(texts, (std::vector<std::string>{"0 host experiment colour \"deep \\\"blue\\\"\"",
                                             "2 press \"Old Pier/Crate\"", "2 release", "5 quit"}));
  // The frame is held apart from the words, so words[0] is the event's name and words[1] its first
  // argument, here with the quotes gone.
  EXPECT_EQ(timeline->events[1].words[1], "Old Pier/Crate");
  EXPECT_EQ(timeline->events[0].words[3], "deep \"blue\"");
  EXPECT_EQ(timeline->lastFrame(), 5);

  std::string written;
  for (const auto& text : texts) written += text + "\n";
  auto again = ParseTimeline(written, "again.txt", faults);
  ASSERT_TRUE(again);
  // Writing must settle after one pass: text made from events that were read from written text is
  // the same text again.
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(again->events[i].Text(), texts[i]);
}

// A word with anything the reader splits at, or reads as a quote or a comment, is written
// quoted. (A carriage return inside quotes once came back as two words.)
TEST(Timeline, AWordOfAnyCharactersWritesBackAsItReads) {
  // Unquoted, the empty word would vanish and #1 would start a comment. The plain Crate is the
  // ordinary case beside them.
  const std::vector<std::string> words = {"Crate\rLid", "Crate\tLid", "Crate Lid", "#1", "", "a\\b", "\"", "Crate"};
  for (const std::string& word : words) {
    const TimelineEvent event{3, {"inspect", word}};
    std::vector<std::string> faults;
    // The line ends in a carriage return and a newline, so the reader must drop a return at the
    // end of the line yet keep the one inside the quotes of the first word.
    auto read = ParseTimeline(event.Text() + "\r\n", "t.txt", faults);
    ASSERT_TRUE(read) << event.Text();
    ASSERT_EQ(read->events.size(), 1u) << event.Text();
    // The words are compared, not the text, because it is the unescaped value that has to survive.
    EXPECT_EQ(read->events[0].words, event.words) << event.Text();
  }
}

}  // namespace
}  // namespace tide::play
