/*
 * Records buttons as they are drawn and holds one pending click, aimed from the recorded
 * rectangles, until a button drawn over that point takes it.
 */
#include "engine/headless_gui.h"

namespace tide::engine {

bool HeadlessGui::Button(const Rect& rect, std::string_view caption) {
  drawn_.push_back(Drawn{rect, std::string(caption)});
  if (click_ && rect.Contains(click_->x, click_->y)) {
    // Used up here, so an overlapping button drawn later does not report the same click.
    click_.reset();
    return true;
  }
  return false;
}

const HeadlessGui::Drawn* HeadlessGui::FindButton(std::string_view caption) const {
  for (const auto& d : drawn_)
    if (d.caption == caption) return &d;
  return nullptr;
}

bool HeadlessGui::Click(std::string_view caption) {
  const Drawn* d = FindButton(caption);
  if (!d) return false;
  ClickAt(d->rect.x + d->rect.width / 2, d->rect.y + d->rect.height / 2);
  return true;
}

bool HeadlessGui::ClickFirst() {
  if (drawn_.empty()) return false;
  const auto& r = drawn_.front().rect;
  ClickAt(r.x + r.width / 2, r.y + r.height / 2);
  return true;
}

}  // namespace tide::engine
