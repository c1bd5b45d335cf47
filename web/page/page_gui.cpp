/*
 * Records each GUI pass as a list of pieces in drawing order, while the headless base decides what
 * a button click returns. Pictures are copied by texture id and outlive a pass only if it showed
 * them. The list is read between passes, so it is emptied at a pass's start, not its end.
 */
#include "page_gui.h"

#include "engine/render/texture.h"

namespace tide::web {

void PageGui::BeginPass() {
  HeadlessGui::BeginPass();
  pieces_.clear();
}

void PageGui::EndPass() {
  HeadlessGui::EndPass();
  // A picture no piece of this pass shows goes (a thumbnail of a slot saved over, a closed menu's).
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (!it->second.shown) {
      it = pictures_.erase(it);
    } else {
      // Cleared so that the next pass must show the picture again to keep it.
      it->second.shown = false;
      ++it;
    }
  }
}

bool PageGui::Button(const engine::Rect& rect, std::string_view caption) {
  const bool clicked = HeadlessGui::Button(rect, caption);
  pieces_.push_back(Piece{Kind::Button, rect, std::string(caption)});
  return clicked;
}

void PageGui::Panel(const engine::Rect& rect) {
  HeadlessGui::Panel(rect);
  pieces_.push_back(Piece{Kind::Panel, rect});
}

void PageGui::Label(const engine::Rect& rect, std::string_view text, float fill) {
  HeadlessGui::Label(rect, text, fill);
  pieces_.push_back(Piece{Kind::Label, rect, std::string(text), fill});
}

void PageGui::Image(const engine::Rect& rect, const engine::Texture& picture) {
  HeadlessGui::Image(rect, picture);
  if (!picture.hasPixels()) return;
  Picture& held = pictures_[picture.id()];
  // A new entry starts at revision 0, which a texture's own revision may equal, so empty pixels
  // also force the copy.
  if (held.pixels.empty() || held.revision != picture.revision()) {
    held.revision = picture.revision();
    held.width = picture.width;
    held.height = picture.height;
    held.pixels = picture.pixels;
  }
  held.shown = true;
  Piece piece{Kind::Image, rect};
  piece.picture = picture.id();
  pieces_.push_back(std::move(piece));
}

const PageGui::Picture* PageGui::FindPicture(std::uint64_t id) const {
  // A lookup that adds no entry; the pointer lasts until EndPass erases that picture.
  auto it = pictures_.find(id);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace tide::web
