/*
 * Records what a pass draws in lists that callers can search, and turns click requests into one
 * pending screen point. A click by caption, order or focus aims at the centre of a button already
 * recorded, so a pass must have drawn it first. Button in a later pass then matches the point
 * against its rectangle.
 */
#include "engine/headless_gui.h"

#include "engine/render/texture.h"

namespace tide::engine {

bool HeadlessGui::Button(const Rect& rect, std::string_view caption) {
  if (count_ == drawn_.size()) drawn_.emplace_back();
  Drawn& drawn = drawn_[count_++];
  drawn.rect = rect;
  drawn.caption.assign(caption);
  // Where buttons overlap, the one drawn first takes the click; a click that hits none stays
  // pending for later passes.
  if (click_ && rect.Contains(click_->x, click_->y)) {
    click_.reset();
    return true;
  }
  return false;
}

void HeadlessGui::Label(const Rect& rect, std::string_view text, float fill) {
  if (texts_ == labels_.size()) labels_.emplace_back();
  Text& label = labels_[texts_++];
  label.rect = rect;
  label.text.assign(text);
  label.fill = fill;
}

void HeadlessGui::Image(const Rect& rect, const Texture& picture) {
  images_.push_back(Shown{rect, picture.width, picture.height});
}

const HeadlessGui::Text* HeadlessGui::FindLabel(std::string_view text) const {
  for (const auto& label : labels())
    if (label.text == text) return &label;
  return nullptr;
}

bool HeadlessGui::Covers(float x, float y) const {
  for (const auto& rect : panels_)
    if (rect.Contains(x, y)) return true;
  for (const auto& d : drawn())
    if (d.rect.Contains(x, y)) return true;
  return false;
}

const HeadlessGui::Drawn* HeadlessGui::FindButton(std::string_view caption) const {
  for (const auto& d : drawn())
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
  // Tests count_ because drawn_ may still hold buttons of earlier passes.
  if (count_ == 0) return false;
  const auto& r = drawn_.front().rect;
  ClickAt(r.x + r.width / 2, r.y + r.height / 2);
  return true;
}

void HeadlessGui::EndPass() {
  const int count = static_cast<int>(count_);
  // With 3 buttons, a pick of 4 becomes 0, the first, not the last.
  if (focus_ >= count) focus_ = count == 0 ? -1 : 0;
}

void HeadlessGui::MoveFocus(int step) {
  const int count = static_cast<int>(count_);
  if (count == 0) {
    focus_ = -1;
    return;
  }
  // Adding count undoes C++'s negative remainder: with 3 buttons, -1 from 0 gives -1, then 2.
  focus_ = focus_ < 0 ? (step > 0 ? 0 : count - 1) : ((focus_ + step) % count + count) % count;
}

const HeadlessGui::Drawn* HeadlessGui::focusedButton() const {
  // Focus may have set an index past the buttons drawn so far.
  return focus_ >= 0 && static_cast<size_t>(focus_) < count_ ? &drawn_[static_cast<size_t>(focus_)] : nullptr;
}

bool HeadlessGui::ClickFocused() {
  const Drawn* d = focusedButton();
  if (!d) return false;
  ClickAt(d->rect.x + d->rect.width / 2, d->rect.y + d->rect.height / 2);
  return true;
}

}  // namespace tide::engine
