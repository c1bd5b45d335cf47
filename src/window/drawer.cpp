/*
 * Turns a draw list into SDL render calls, on a window or on a surface in memory. One of the Open
 * methods must succeed first; both begin with Close, so a drawer can be opened again. Draw counts
 * the frame, scales the items to the target, fetches their textures from a cache keyed by engine
 * texture id, and then drops entries that have gone unused. ReadPixels belongs between Draw and
 * Present, because SDL does not promise to keep the drawn picture once it is presented.
 */
#include "window/drawer.h"

#include <SDL.h>

#include <cmath>
#include <vector>

namespace tide::window {

namespace {

// A texture not drawn for this many frames is let go; a scene change frees its pictures.
constexpr std::uint64_t kKeepFrames = 120;

// Clamps before converting, so a colour above 1 stays at 255 instead of wrapping round. 0.5 gives
// 127.5, which rounds to 128.
Uint8 Byte(float unit) {
  const float clamped = unit < 0 ? 0 : (unit > 1 ? 1 : unit);
  return static_cast<Uint8>(std::lround(clamped * 255));
}

// Call it straight after the SDL call that failed: a later call may replace the message
// SDL_GetError returns.
void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + SDL_GetError();
}

}  // namespace

Drawer::~Drawer() { Close(); }

bool Drawer::OpenOnWindow(SDL_Window* window, bool software, std::string* error) {
  Close();
  window_ = window;
  const Uint32 flags = software ? SDL_RENDERER_SOFTWARE : 0;
  renderer_ = SDL_CreateRenderer(window, -1, flags);
  // With no flags SDL picks a renderer itself; if that fails, software is tried before giving up.
  if (!renderer_ && !software) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SetError(error, "cannot make a renderer for the window");
    window_ = nullptr;
    return false;
  }
  return true;
}

bool Drawer::OpenOffscreen(int width, int height, std::string* error) {
  Close();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    SetError(error, "cannot make a surface to draw on");
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    SetError(error, "cannot make a software renderer");
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    return false;
  }
  return true;
}

// Textures go before the renderer that made them, and the surface goes last because the software
// renderer draws into it. The pointers are reset, so closing twice does no harm. The window is
// only forgotten here: its owner destroys it.
void Drawer::Close() {
  for (auto& [id, cached] : cache_) SDL_DestroyTexture(cached.texture);
  cache_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  window_ = nullptr;
}

int Drawer::width() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int Drawer::height() const {
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

SDL_Texture* Drawer::TextureFor(const engine::Texture* texture) {
  if (!texture || !texture->hasPixels()) {
    // Made on first use and kept outside the cache, so DropUnused does not touch it and it lasts
    // until Close.
    if (!white_) {
      white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
      const Uint8 white[4] = {255, 255, 255, 255};
      if (white_) {
        SDL_UpdateTexture(white_, nullptr, white, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
      }
    }
    return white_;
  }
  Cached& cached = cache_[texture->id()];
  // Marked before the early return, so a texture that is merely reused also counts as drawn this
  // frame.
  cached.lastFrame = frame_;
  // A changed revision means the pixels are newer than the copy SDL holds, so the texture is made
  // again, which also covers a change of size. If creation fails the entry keeps a null texture,
  // and the next request tries again.
  if (cached.texture && cached.revision == texture->revision()) return cached.texture;
  if (cached.texture) SDL_DestroyTexture(cached.texture);
  cached.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->width, texture->height);
  cached.revision = texture->revision();
  if (cached.texture) {
    SDL_UpdateTexture(cached.texture, nullptr, texture->pixels.data(), texture->width * 4);
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
  }
  return cached.texture;
}

void Drawer::DropUnused() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A texture last drawn in frame 10 is still kept in frame 130 and goes in frame 131. lastFrame
    // is never ahead of frame_, so the unsigned subtraction cannot wrap.
    if (frame_ - it->second.lastFrame > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void Drawer::Draw(const engine::DrawList& list) {
  if (!renderer_) return;
  ++frame_;
  // The list is scaled to what is drawn on: the renderer's own logical size when it has one
  // (SDL then scales that to the window, letterboxed), else the surface's size.
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
  const float targetW = static_cast<float>(logicalW > 0 ? logicalW : width());
  const float targetH = static_cast<float>(logicalH > 0 ? logicalH : height());
  // A 320 wide view on a 640 wide target gives 2, so an item at x 10 and 16 wide lands at 20 and
  // is 32 wide. A view without a size is drawn unscaled.
  const float sx = list.view.screenWidth > 0 ? targetW / list.view.screenWidth : 1;
  const float sy = list.view.screenHeight > 0 ? targetH / list.view.screenHeight : 1;
  SDL_SetRenderDrawColor(renderer_, 16, 20, 28, 255);
  // SDL clears the whole target whatever the viewport, so the letterbox bars take this colour too.
  SDL_RenderClear(renderer_);
  for (const engine::DrawItem& item : list.items) {
    if (item.regionOnly) continue;
    SDL_Texture* texture = TextureFor(item.texture);
    if (!texture) continue;
    // Tint and alpha stay on the texture, and items can share one, so both are set again for each
    // item.
    SDL_SetTextureColorMod(texture, Byte(item.colour.r), Byte(item.colour.g), Byte(item.colour.b));
    SDL_SetTextureAlphaMod(texture, Byte(item.colour.a));
    const SDL_FRect to{item.rect.x * sx, item.rect.y * sy, item.rect.width * sx, item.rect.height * sy};
    int flip = SDL_FLIP_NONE;
    if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (item.flipY) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer_, texture, nullptr, &to, item.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  // Comes after the loop, when everything drawn this frame already carries its number.
  DropUnused();
}

bool Drawer::ReadPixels(Picture& picture) const {
  if (!renderer_) return false;
  picture.width = width();
  picture.height = height();
  picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4, 0);
  // The whole window, bars and all: SDL reads only the letterboxed viewport otherwise.
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
  if (logicalW > 0) SDL_RenderSetViewport(renderer_, nullptr);
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), picture.width * 4) == 0;
  // Setting the logical size again makes SDL work out the letterboxed viewport that was lifted for
  // the read.
  if (logicalW > 0) SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
  return read;
}

void Drawer::Present() {
  // Only OpenOnWindow sets window_, so a null one here means drawing off screen.
  if (renderer_ && window_) SDL_RenderPresent(renderer_);
}

}  // namespace tide::window
