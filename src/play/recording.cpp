/*
 * Writes and reads the text of a recording: a header of marked comment lines, then events, with
 * reload marks among them. When recording, HeaderFor describes the run and Recorder writes that
 * header first and each event after it. When replaying, ReadHeader parses the header back,
 * CheckReplay compares it with the new run's, and FirstReload finds where changed content came in.
 * Recorder neither opens nor closes its file; it keeps the first write error for its caller to
 * collect.
 */
#include "play/recording.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <string>

namespace tide::play {

namespace {

// FirstReload spells this prefix out in its own mark, so the two must change together.
constexpr std::string_view kFieldMark = "#@ ";

}  // namespace

// These names are stored in recordings and compared as text by CheckReplay, so renaming one makes
// existing recordings of that platform refused.
std::string_view PlatformName(engine::RunningPlatform platform) {
  switch (platform) {
    case engine::RunningPlatform::Android: return "android";
    case engine::RunningPlatform::IPhone: return "ios";
    default: return "desktop";
  }
}

RecordingHeader HeaderFor(engine::RunningPlatform platform, double step, std::string content) {
  RecordingHeader header;
  header.runner = TIDEWATER_VERSION;
  header.platform = PlatformName(platform);
  // CheckReplay compares steps as text, which works because equal doubles format alike: 1.0 / 60.0
  // gives 0.016666666666666666 each time.
  header.step = fmt::format("{}", step);
  header.content = std::move(content);
  return header;
}

std::string HeaderText(const RecordingHeader& header) {
  return fmt::format(
      "# What a session of tidewater received; play it again with --replay.\n"
      "# It holds what the run depended on; a replay under other settings is refused.\n"
      "{0}recording {1}\n{0}runner {2}\n{0}platform {3}\n{0}step {4}\n{0}content {5}\n",
      kFieldMark, header.format, header.runner, header.platform, header.step, header.content);
}

RecordingHeader ReadHeader(std::string_view text) {
  RecordingHeader header;
  // Overrides the struct's default of 2, so a text with no recording field counts as format 1.
  header.format = 1;
  // The header is the comment lines at the top; the first event ends it.
  while (!text.empty() && text.front() == '#') {
    const size_t end = text.find('\n');
    // On a last line without a newline end is npos, and substr then takes all that is left.
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Plain comments, such as the two sentences HeaderText puts first, are passed over; so are
    // marked lines with an unknown key, further down.
    if (!line.starts_with(kFieldMark)) continue;
    line.remove_prefix(kFieldMark.size());
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string value(space == std::string_view::npos ? std::string_view() : line.substr(space + 1));
    if (key == "recording") {
      int number = 0;
      const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), number);
      // The whole value must be a number of at least 1: "2" gives 2, while "2x", "0" and an empty
      // value give -1, which CheckReplay refuses.
      header.format = error == std::errc() && last == value.data() + value.size() && number >= 1 ? number : -1;
    } else if (key == "runner") {
      header.runner = value;
    } else if (key == "platform") {
      header.platform = value;
    } else if (key == "step") {
      header.step = value;
    } else if (key == "content") {
      header.content = value;
    }
  }
  return header;
}

std::string CheckReplay(const RecordingHeader& recorded, const RecordingHeader& run, std::vector<std::string>& notes) {
  if (recorded.format == 1) {
    notes.push_back("a recording of format 1, which does not say what it ran under: it plays under this run's settings");
    return {};
  }
  // Format 1 has already returned, so this refuses the -1 of an unreadable number and formats
  // newer than kFormat, such as 3.
  if (recorded.format < 1 || recorded.format > RecordingHeader::kFormat)
    return fmt::format("a recording of format {}; this runner reads formats 1 to {}",
                       recorded.format < 0 ? std::string("that does not read") : std::to_string(recorded.format),
                       RecordingHeader::kFormat);
  // Holds references into the two headers, so it must not outlive this call.
  struct Setting {
    std::string_view name;
    const std::string& was;
    const std::string& now;
    std::string_view option;
  };
  const Setting settings[] = {
      {"platform", recorded.platform, run.platform, "--platform"},
      {"step", recorded.step, run.step, "--step"},
      {"content", recorded.content, run.content, "--content"},
  };
  // The first setting that is missing or differs decides the answer. Recorded on desktop and run
  // on ios, it reads "recorded with platform desktop; this run's platform is ios (--platform
  // desktop plays it)".
  for (const Setting& s : settings) {
    if (s.was.empty()) return fmt::format("the recording does not say its {}", s.name);
    if (s.was == s.now) continue;
    // The recorded content is a digest, not something to pass to an option, so its advice is
    // worded differently.
    const std::string fix =
        s.name == "content" ? "the content it was recorded with plays it" : fmt::format("{} {} plays it", s.option, s.was);
    return fmt::format("recorded with {} {}; this run's {} is {} ({})", s.name, s.was, s.name, s.now, fix);
  }
  // Another runner version only adds a note; the replay goes ahead.
  if (recorded.runner != run.runner)
    notes.push_back(fmt::format("recorded by tidewater {}; this is {}, whose trace may differ", recorded.runner, run.runner));
  return {};
}

// Searches the whole text, since reload marks stand between events, where ReadHeader has already
// stopped.
std::optional<RecordedReload> FirstReload(std::string_view text) {
  constexpr std::string_view kMark = "#@ reloaded ";
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.starts_with(kMark)) continue;
    line.remove_prefix(kMark.size());
    RecordedReload reload;
    const auto [last, error] = std::from_chars(line.data(), line.data() + line.size(), reload.frame);
    // A mark whose frame is missing, negative or too large for an int is skipped, and the search
    // goes on to the next.
    if (error != std::errc() || reload.frame < 0) continue;
    line.remove_prefix(static_cast<size_t>(last - line.data()));
    // "<frame> <files...> content <digest>"
    if (const size_t content = line.rfind(" content "); content != std::string_view::npos) line = line.substr(0, content);
    while (line.starts_with(' ')) line.remove_prefix(1);
    // From "#@ reloaded 120 a.txt b.txt content abc" the frame is 120 and this is "a.txt b.txt".
    // The cut is made at the last " content ", so a file name holding that word survives.
    reload.files = line;
    return reload;
  }
  return std::nullopt;
}

void Recorder::Reloaded(int frame, const std::vector<std::string>& files, const std::string& content) {
  std::string line = fmt::format("{}reloaded {}", kFieldMark, frame);
  // A file's name is the content's: no character of it may end the line, or start another.
  for (const std::string& file : files) {
    line += ' ';
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from counting as negative where char
    // is signed and turning into question marks.
    for (const char c : file) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  }
  line += " content " + content + '\n';
  // Flushed line by line, so a run that dies midway leaves the lines written so far in the file.
  const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
  // Only the first error is kept, as later ones may just follow from it; EIO stands in when errno
  // was not set, so a failure never reads as 0.
  if (!written && !error_) error_ = errno ? errno : EIO;
}

// Must come before any event, because ReadHeader stops at the first line that does not start with
// #.
void Recorder::Header(const RecordingHeader& header) {
  const std::string text = HeaderText(header);
  const bool written = std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0;
  if (!written && !error_) error_ = errno ? errno : EIO;
}

void Recorder::Write(const TimelineEvent& event) {
  const std::string line = event.Text() + '\n';
  const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fflush(out_) == 0;
  if (!written && !error_) error_ = errno ? errno : EIO;
}

}  // namespace tide::play
