/*
 * Reads timeline text into events in frame order, and writes an event back as a line.
 * ParseTimeline cuts the text into lines and Split cuts a line into words; the first becomes the
 * frame, and the rest must pass CheckEvent before the event is kept. A line that fails adds one
 * message and the reading goes on, so a single pass reports the faults of many lines. Text goes
 * the other way, with Quoted adding the quotes and backslashes that Split takes off.
 */
#include "play/timeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/number_text.h"
#include "play/gamepad_names.h"

namespace tide::play {

namespace {

// The whole text must be a decimal int: from_chars takes no leading space or plus sign and fails
// on empty text or a value past int's range, and the test of end refuses leftovers, as in "12x".
bool IsInteger(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

bool IsNumber(std::string_view text) {
  float value = 0;
  return tide::engine::ReadWholeFloat(text, value);
}

// A word is quoted when it holds anything the reader splits at (a space, a tab, a carriage
// return), a quote, a backslash or a comment mark, or is empty.
std::string Quoted(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\r\"\\#") == std::string::npos) return word;
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Splits a line into words: white space separates, "..." quotes (with \" and \\), # starts a
// comment. False on an unclosed quote.
bool Split(std::string_view line, std::vector<std::string>& words) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // A backslash keeps the next character whatever it is, so \" does not close the quote. One
        // that ends the line has nothing to keep, and the quote stays open.
        if (d == '\\' && i < line.size()) {
          word += line[i++];
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          word += d;
        }
      }
      if (!closed) return false;
      words.push_back(std::move(word));
    } else {
      // A bare word runs to the next white space, so a quote or # within it is plain text: a#b is
      // one word.
      size_t end = line.find_first_of(" \t\r", i);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

}  // namespace

std::string TimelineEvent::Text() const {
  std::string out = std::to_string(frame);
  for (const auto& word : words) out += ' ' + Quoted(word);
  return out;
}

std::string CheckEvent(const TimelineEvent& e) {
  const auto& w = e.words;
  const std::string_view what = e.what();
  // With no words at all this wraps round to a huge count, but what is empty then, matches no
  // branch and ends as an unknown event.
  const size_t n = w.size() - 1;
  auto need = [&](std::string_view shape) { return fmt::format("'{}' takes {}", what, shape); };
  if (what == "press" || what == "move") {
    // A single argument passes as an object path without a look at the world. A path with a space
    // needs quotes: bare, it makes two arguments, which pass only as numbers.
    if (n == 1) return {};
    if (n == 2 && IsNumber(w[1]) && IsNumber(w[2])) return {};
    if (what == "press" && n == 3 && IsNumber(w[1]) && IsNumber(w[2]) && w[3] == "right") return {};
    return need(what == "press" ? "an object path or a screen position (x y, then right for the right button)"
                                : "an object path or a screen position (x y)");
  }
  if (what == "release" || what == "quit" || what == "skip") return n == 0 ? std::string() : need("nothing");
  if (what == "save" || what == "load") return n == 1 && IsInteger(w[1]) ? std::string() : need("a slot number");
  if (what == "inspect") return n == 1 ? std::string() : need("an object path");
  if (what == "choose")
    return n == 1 && (w[1] == "next" || w[1] == "back" || w[1] == "click" || w[1] == "cancel")
               ? std::string()
               : need("next, back, click or cancel");
  if (what == "pause" || what == "fullscreen") return n == 0 ? std::string() : need("nothing");
  if (what == "focus")
    return n == 1 && (w[1] == "next" || w[1] == "back" || w[1] == "use") ? std::string() : need("next, back or use");
  if (what == "pan") return n == 2 && IsNumber(w[1]) && IsNumber(w[2]) ? std::string() : need("X Y, each from -1 to 1");
  if (what == "gamepad") {
    const std::string_view action = n >= 1 ? std::string_view(w[1]) : std::string_view();
    if ((action == "attach" || action == "detach") && n == 1) return {};
    if ((action == "press" || action == "release") && n == 2) {
      if (!ButtonNamed(w[2])) return fmt::format("unknown gamepad button '{}' ({})", w[2], ButtonNames());
      return {};
    }
    if (action == "axis" && n == 3) {
      if (!AxisNamed(w[2])) return fmt::format("unknown gamepad axis '{}' ({})", w[2], AxisNames());
      if (!IsNumber(w[3])) return need("axis NAME VALUE, the value a number from -1 to 1");
      return {};
    }
    return need("attach, detach, press BUTTON, release BUTTON or axis NAME VALUE");
  }
  if (what == "host") {
    const std::string_view answer = n >= 1 ? std::string_view(w[1]) : std::string_view();
    if (answer == "ad-complete" && n == 1) return {};
    if (answer == "volume" && n == 3 && IsNumber(w[2]) && IsNumber(w[3])) return {};
    if (answer == "review" && n == 2 && (w[2] == "yes" || w[2] == "no")) return {};
    if (answer == "experiment" && n == 3) return {};
    return need("ad-complete, volume MUSIC SOUNDFX, review yes|no or experiment ID VARIANT");
  }
  return fmt::format("unknown event '{}'", what);
}

std::optional<Timeline> ParseTimeline(std::string_view text, std::string_view fileName,
                                      std::vector<std::string>& faults) {
  Timeline timeline;
  // The caller's list may already hold faults, so only growth from here on makes this reading
  // fail.
  const size_t before = faults.size();
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    std::vector<std::string> words;
    auto fault = [&](const std::string& why) { faults.push_back(fmt::format("{}:{}: {}", fileName, number, why)); };
    if (!Split(line, words)) {
      fault("a quote is not closed");
      continue;
    }
    if (words.empty()) continue;
    TimelineEvent event;
    event.line = number;
    if (!IsInteger(words[0]) || words[0][0] == '-') {
      fault(fmt::format("expected a frame number, got '{}'", words[0]));
      continue;
    }
    // stoi cannot throw here, as IsInteger has shown that the text fits an int. A frame of 2000000
    // gets this far and is refused below; one too big for an int was refused above.
    event.frame = std::stoi(words[0]);
    if (event.frame > kLastTimelineFrame) {
      fault(fmt::format("frame {} is past the last a timeline may name ({})", event.frame, kLastTimelineFrame));
      continue;
    }
    // CheckEvent takes the first word as the event's name, so the frame number has to go first.
    words.erase(words.begin());
    if (words.empty()) {
      fault("nothing happens at this frame");
      continue;
    }
    event.words = std::move(words);
    if (std::string why = CheckEvent(event); !why.empty()) {
      fault(why);
      continue;
    }
    timeline.events.push_back(std::move(event));
  }
  if (faults.size() != before) return std::nullopt;
  // Lines may stand in any order in the file. The sort must be stable, or a press and a release at
  // the same frame could change places.
  std::stable_sort(timeline.events.begin(), timeline.events.end(),
                   [](const TimelineEvent& a, const TimelineEvent& b) { return a.frame < b.frame; });
  return timeline;
}

}  // namespace tide::play
