// A recording's header: what the run depended on, read back from its text, and a replay under
// other settings refused with both values named.

#include "play/recording.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tide::play {
namespace {

// Stands for the run doing the replay. Its content digest ends in aa, so the case with bb differs
// from it in content alone.
RecordingHeader Desktop() { return HeaderFor(engine::RunningPlatform::Desktop, 1.0 / 60, "fnv1a64:00000000000000aa"); }

TEST(RecordingHeader, ReadsBackWhatItWrote) {
  const RecordingHeader written = HeaderFor(engine::RunningPlatform::Android, 0.05, "fnv1a64:0123456789abcdef");
  // The second platform line comes after an event, so it must not replace the android written in
  // the header.
  const RecordingHeader read = ReadHeader(HeaderText(written) + "1 host volume 0.8 0.6\n#@ platform ios\n");
  EXPECT_EQ(read.format, RecordingHeader::kFormat);
  // Compared with the written header instead of a literal, so a change of the runner's version
  // does not break the test.
  EXPECT_EQ(read.runner, written.runner);
  EXPECT_EQ(read.platform, "android");  // the header ends at the first event
  EXPECT_EQ(read.step, "0.05");
  EXPECT_EQ(read.content, "fnv1a64:0123456789abcdef");
  // The step is kept as text with as many digits as the value needs: 0.05 stays short, while 1.0 /
  // 60 takes seventeen significant digits.
  EXPECT_EQ(HeaderFor(engine::RunningPlatform::IPhone, 1.0 / 60, "").step, "0.016666666666666666");
}

// CheckReplay answers in two ways: a returned text refuses the replay, and an empty one lets it go
// on, with anything worth telling put in notes. Differences of platform, step or content refuse;
// another runner version or a recording without a header only adds a note.
TEST(RecordingHeader, AReplayUnderOtherSettingsIsRefusedNamingBoth) {
  struct Case {
    const char* name;
    std::string text;  // the recording's header
    std::string refused;
    std::vector<std::string> notes;
  };
  const std::string mine = HeaderText(Desktop());
  // Changes one field of the Desktop header and writes it back as text. A field name not listed
  // here changes nothing, so a misspelt one would give the same text as mine.
  auto with = [&](std::string_view field, std::string_view value) {
    RecordingHeader header = Desktop();
    if (field == "platform") header.platform = value;
    if (field == "step") header.step = value;
    if (field == "content") header.content = value;
    if (field == "runner") header.runner = value;
    return HeaderText(header);
  };
  // The format is judged before the fields: the recording of format 3 also lacks platform, step
  // and content, yet only its format is reported. Text with no header at all counts as format 1
  // and still plays.
  const Case cases[] = {
      {"the same run", mine, "", {}},
      {"another platform", with("platform", "ios"),
       "recorded with platform ios; this run's platform is desktop (--platform ios plays it)", {}},
      {"another step", with("step", "0.05"),
       "recorded with step 0.05; this run's step is 0.016666666666666666 (--step 0.05 plays it)", {}},
      {"other content", with("content", "fnv1a64:00000000000000bb"),
       "recorded with content fnv1a64:00000000000000bb; this run's content is fnv1a64:00000000000000aa (the "
       "content it was recorded with plays it)",
       {}},
      {"a header without its step", "#@ recording 2\n#@ platform desktop\n#@ content fnv1a64:00000000000000aa\n",
       "the recording does not say its step", {}},
      {"another version of the runner", with("runner", "0.0.1"), "",
       {"recorded by tidewater 0.0.1; this is " + Desktop().runner + ", whose trace may differ"}},
      {"the older format, without a header", "# What a session of tidewater received.\n5 press Bell\n", "",
       {"a recording of format 1, which does not say what it ran under: it plays under this run's settings"}},
      {"a newer format", "#@ recording 3\n", "a recording of format 3; this runner reads formats 1 to 2", {}},
      {"a format that is no number", "#@ recording two\n",
       "a recording of format that does not read; this runner reads formats 1 to 2", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, since CheckReplay adds to it and the comparison is with the full
    // list.
    std::vector<std::string> notes;
    EXPECT_EQ(CheckReplay(ReadHeader(c.text), Desktop(), notes), c.refused);
    EXPECT_EQ(notes, c.notes);
  }
}

// A mark counts only if it starts with "#@ reloaded" and a frame number that is not negative. In
// the row with "soon", -3 and 9, the first two are passed over and frame 9 is found. The files run
// up to the word content, or to the end of the line without its carriage return.
TEST(RecordedReload, TheFirstMarkOfChangedContentIsFoundWhereverItStands) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<RecordedReload> found;
  };
  const Case cases[] = {
      {"none", HeaderText(Desktop()) + "5 press Bell\n6 quit\n", std::nullopt},
      {"after events, the first of two",
       HeaderText(Desktop()) + "5 press Bell\n#@ reloaded 30 scenes/a.json scenes/b.json content fnv1a64:01\n"
                               "40 release\n#@ reloaded 50 game.json content fnv1a64:02\n",
       RecordedReload{30, "scenes/a.json scenes/b.json"}},
      {"with a carriage return and no digest", "#@ reloaded 7 scenes/a.json\r\n", RecordedReload{7, "scenes/a.json"}},
      {"a frame that is no number, then one that is",
       "#@ reloaded soon scenes/a.json content x\n#@ reloaded -3 a content x\n#@ reloaded 9 b content x\n",
       RecordedReload{9, "b"}},
      {"a comment that only looks like one", "# reloaded 5 scenes/a.json\n#@reloaded 5 a\n", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto found = FirstReload(c.text);
    // Stops here on a mismatch, because c.found is dereferenced below whenever found holds a
    // value.
    ASSERT_EQ(found.has_value(), c.found.has_value());
    if (!found) continue;
    EXPECT_EQ(found->frame, c.found->frame);
    EXPECT_EQ(found->files, c.found->files);
  }
}

// File names go into a line-based text. Written as it is, the first name would break the mark in
// two and leave "13 press Bell.json" on a line of its own, in the shape of an event at frame 13.
TEST(RecordedReload, AFileNameCannotEndTheMarkOrStartAnEvent) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  Recorder recorder(file);
  recorder.Reloaded(12, {"scenes/a\n13 press Bell.json", "scenes/b\r.json"}, "fnv1a64:01");
  // A stream open for both writing and reading must be repositioned between the two; this also
  // flushes what the recorder wrote.
  std::rewind(file);
  std::string text;
  // c is an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  // The newline and the carriage return each become one question mark, so the mark stays on a
  // single line.
  EXPECT_EQ(text, "#@ reloaded 12 scenes/a?13 press Bell.json scenes/b?.json content fnv1a64:01\n");
  std::vector<std::string> faults;
  const auto timeline = ParseTimeline(text, "session.txt", faults);
  ASSERT_TRUE(timeline) << faults.front();
  // To the timeline parser the mark is no event, while FirstReload below still finds it in the
  // same text.
  EXPECT_TRUE(timeline->events.empty());
  const auto found = FirstReload(text);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->files, "scenes/a?13 press Bell.json scenes/b?.json");
}

}  // namespace
}  // namespace tide::play
