/*
 * Turns browser key changes into word commands, stamped with the session's current frame and
 * entered as window input. A press is offered to the scene first and falls through to the menu
 * choices only if the scene declines it. Held arrows are state shared between calls, so releases
 * must arrive too, or a pan would go on.
 */
#include "page_keys.h"

#include <string>
#include <vector>

#include "engine/world.h"
#include "play/session.h"
#include "play/speech_input.h"
#include "play/timeline.h"

namespace tide::web {

void PageKeys::Enter(std::initializer_list<std::string_view> words) {
  play::TimelineEvent event;
  event.frame = session_.frame();
  for (std::string_view word : words) event.words.emplace_back(word);
  session_.Enter(event, play::InputFrom::Window);
}

void PageKeys::Key(std::string_view key, bool down, bool shift, bool alt, bool repeat) {
  if (!down) {
    // Only a pan needs the release; SceneKey ignores the others.
    if (key != "Escape") SceneKey(key, false, shift, repeat);
    return;
  }
  if (key == "Escape") {
    Enter({"pause"});
  } else if (key == "Enter" && alt) {
    // Tested ahead of SceneKey, which would take Enter as a use whether or not Alt is down.
    Enter({"fullscreen"});
  } else if (SceneKey(key, true, shift, repeat)) {
  } else if (key == "ArrowDown" || key == "ArrowRight" || (key == "Tab" && !shift)) {
    Enter({"choose", "next"});
  } else if (key == "ArrowUp" || key == "ArrowLeft" || (key == "Tab" && shift)) {
    Enter({"choose", "back"});
  } else if (key == "Enter" || key == "Space") {
    Enter({"choose", "click"});
  } else if (key == "." && play::LineSkippable(world_)) {
    Enter({"skip"});
  } else if (key == "F5") {
    Enter({"save", "1"});
  } else if (key == "F9") {
    Enter({"load", "1"});
  } else if (key == "F11") {
    Enter({"fullscreen"});
  }
}

bool PageKeys::SceneKey(std::string_view key, bool down, bool shift, bool repeat) {
  if (key == "ArrowLeft" || key == "ArrowRight") {
    // A pan held is let go whatever shows by then; a new one starts only in the scene.
    if (down && !repeat && session_.menuShows()) return false;
    // A repeat leaves the held flags alone, so Pan finds nothing new to enter.
    if (!repeat) (key == "ArrowLeft" ? left_ : right_) = down;
    Pan();
    return true;
  }
  if (!down || session_.menuShows()) return false;
  const char* how = nullptr;
  if (key == "Tab") how = shift ? "back" : "next";
  if (key == "ArrowDown") how = "next";
  if (key == "ArrowUp") how = "back";
  if (key == "Enter" || key == "Space") {
    if (repeat) return true;  // one use a press, however long it is held
    how = "use";
  }
  if (!how) return false;
  Enter({"focus", how});
  return true;
}

void PageKeys::Pan() {
  // Both held pan nowhere.
  const int now = left_ == right_ ? 0 : (right_ ? 1 : -1);
  // Enters changes only: Left down gives -1, Right down as well gives 0, then Left up gives 1.
  if (now == pan_) return;
  pan_ = now;
  Enter({"pan", std::to_string(now), "0"});
}

}  // namespace tide::web
