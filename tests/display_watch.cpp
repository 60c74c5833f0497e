// The updates are watched where the shell hands them over: over SDL 2 the media layer reports
// them; over SDL 1.2 this program's own SDL_UpdateRects stands in front of the library's (an
// executable's definition wins over a shared library's) and passes each call on.

#include "display_watch.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

namespace {

// Starts null and is rebuilt, all zero, whenever the screen's width, height or bytes per pixel
// change, so only what the updates send appears in it.
SDL_Surface *picture = nullptr;       // what the display holds
SDL_Surface *first_screen = nullptr;  // the screen at the first update
int updates = 0;
std::vector<SDL_Rect> newest;

SDL_Surface *copy_of(const SDL_Surface *s) {
  return SDL_ConvertSurface(const_cast<SDL_Surface *>(s), s->format, 0);
}

// Clips each rectangle to the screen and copies its rows from screen into picture; e.g. x -5, w 10
// on a 480-wide screen copies columns 0 to 4.
void receive(const SDL_Surface *screen, int count, const SDL_Rect *rects) {
  if (screen == nullptr || count <= 0) return;
  // Copied only once until forget_received(), so later drawing on the screen surface leaves it
  // alone.
  if (first_screen == nullptr) first_screen = copy_of(screen);
  if (picture == nullptr || picture->w != screen->w || picture->h != screen->h ||
      picture->format->BytesPerPixel != screen->format->BytesPerPixel) {
    SDL_FreeSurface(picture);
    picture = copy_of(screen);
    std::memset(picture->pixels, 0, static_cast<size_t>(picture->pitch) * picture->h);
  }
  ++updates;
  newest.assign(rects, rects + count);
  const int bpp = screen->format->BytesPerPixel;
  for (const SDL_Rect &r : newest) {
    const int x0 = std::max<int>(r.x, 0), y0 = std::max<int>(r.y, 0);
    const int x1 = std::min<int>(r.x + r.w, screen->w), y1 = std::min<int>(r.y + r.h, screen->h);
    for (int y = y0; y < y1; ++y) {
      std::memcpy(static_cast<Uint8 *>(picture->pixels) + y * picture->pitch + x0 * bpp,
                  static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch + x0 * bpp,
                  static_cast<size_t>(x1 - x0) * bpp);
    }
  }
}

}  // namespace

#if VANTREL_SDL2
namespace {
// Set during static initialisation, so the media layer reports to receive from the first frame on.
const bool watching = (on_rects_shown = receive, true);
}  // namespace
#else
extern "C" void SDL_UpdateRects(SDL_Surface *screen, int count, SDL_Rect *rects) {
  using Fn = void (*)(SDL_Surface *, int, SDL_Rect *);
  // Looked up once: the next SDL_UpdateRects after this one, the library's; the picture is updated
  // before the library shows the screen.
  static auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_UpdateRects"));
  receive(screen, count, rects);
  real(screen, count, rects);
}
#endif

// Frees both copies and zeroes the count, so the next update starts a new picture.
void forget_received() {
  SDL_FreeSurface(picture);
  SDL_FreeSurface(first_screen);
  picture = first_screen = nullptr;
  updates = 0;
  newest.clear();
}

const SDL_Surface *received_picture() { return picture; }

const SDL_Surface *first_received_screen() { return first_screen; }

int updates_received() { return updates; }

const std::vector<SDL_Rect> &last_update() { return newest; }

// Scans row by row, so the reported pixel is the topmost, then leftmost; b must be at least a's
// size.
bool first_difference(const SDL_Surface *a, const SDL_Surface *b, int *x, int *y) {
  const int bpp = a->format->BytesPerPixel;
  for (int row = 0; row < a->h; ++row) {
    const auto *pa = static_cast<const Uint8 *>(a->pixels) + row * a->pitch;
    const auto *pb = static_cast<const Uint8 *>(b->pixels) + row * b->pitch;
    for (int col = 0; col < a->w; ++col) {
      if (std::memcmp(pa + col * bpp, pb + col * bpp, bpp) != 0) {
        *x = col;
        *y = row;
        return true;
      }
    }
  }
  return false;
}
