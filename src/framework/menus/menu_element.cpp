/*
 * Stores label texts by slot and language in a table that grows on demand, and records each click
 * before passing it on.
 */
#include "framework/menus/menu_element.h"

namespace tide::framework {

const std::string& MenuElement::GetLabel(int slot, int languageNumber) const {
  static const std::string none;
  if (slot < 0 || slot >= static_cast<int>(labels_.size())) return none;
  const auto& texts = labels_[static_cast<std::size_t>(slot)];
  if (languageNumber >= 0 && languageNumber < static_cast<int>(texts.size()) &&
      !texts[static_cast<std::size_t>(languageNumber)].empty())
    return texts[static_cast<std::size_t>(languageNumber)];
  // Reached for a language out of range or an empty text. The reference may point into labels_, so
  // a later SetLabel can invalidate it.
  return texts.empty() ? none : texts.front();
}

void MenuElement::SetLabel(int slot, int languageNumber, std::string text) {
  if (slot < 0 || languageNumber < 0) return;
  // Skipped places become empty, which GetLabel treats as missing: SetLabel(2, 1, text) on a new
  // element makes three slots, the last with two texts.
  if (slot >= static_cast<int>(labels_.size())) labels_.resize(static_cast<std::size_t>(slot) + 1);
  auto& texts = labels_[static_cast<std::size_t>(slot)];
  if (languageNumber >= static_cast<int>(texts.size())) texts.resize(static_cast<std::size_t>(languageNumber) + 1);
  texts[static_cast<std::size_t>(languageNumber)] = std::move(text);
}

int MenuElement::languageCount() const {
  int count = 0;
  for (const auto& texts : labels_)
    for (int language = static_cast<int>(texts.size()); language > count; --language)
      if (!texts[static_cast<std::size_t>(language) - 1].empty()) {
        count = language;
        break;
      }
  return count;
}

void MenuElement::ProcessClick(int slot, ClickKind kind) {
  // Recorded first, so the handler already finds this click in clicks() and lastClickSlot().
  ++clicks_;
  lastSlot_ = slot;
  lastKind_ = kind;
  if (onClick) onClick(slot, kind);
}

}  // namespace tide::framework
