// Fuzzes picture loading along the shell's own path: the header check and the regular-file
// rule of load_picture, the media library's BMP reader behind them, then what the shell does
// with a picture it got: the colour key, blits with clipping onto screens of 8, 16 and 32
// bits, from inside and beyond the edges, and the conversion to the screen's format.
//
// The seeds (fuzz/corpus/picture): the shipped cursor and knight; the cursor in every layout the
// library reads (1, 4 and 8 bits with a palette, RLE4 and RLE8, 16 bits plain and with bit
// fields, 24 bits top down, 32 bits with the larger headers and an alpha mask, the oldest
// header at 8 and 24 bits); and the broken-file matrix's defects (empty, cut half way, a wrong
// width, 30000 x 30000 declared, one pixel) with a height of INT32_MIN; and a file that ends
// one byte after the oldest header's sizes, which declare 65296 x 65535 (found by this fuzzer:
// the header check once passed over files shorter than the larger headers' sizes).

#include "picture.h"
#include "pixelbuffer.h"

#include "config.h"
#include "platform/media.h"
#include "scratch.h"

#include <cstdint>
#include <cstdlib>

namespace {

const std::string &picture_path() {
  static const std::string path = scratch_path(".bmp");
  return path;
}

// The display is the dummy driver's, at the handheld's 16 bits; the other two depths the shell
// runs at are off-screen surfaces, which the pictures as read (icons, cursor, knight) are
// blitted onto the same way.
SDL_Surface *screen = nullptr;
SDL_Surface *targets[3];

// Pictures the header check accepts cost time in proportion to their pixels (up to 4096 x
// 4096, which the library allocates and clears before it reads a row), and a big one explores
// nothing a small one doesn't. Accepted sizes of more pixels than this are passed over so the
// fuzzer spends its time on the bytes; refused sizes are always tried.
constexpr int64_t kMostPixels = 512 * 512;

bool too_big_to_be_worth_it(const uint8_t *data, size_t size) {
  int64_t w = 0, h = 0;
  if (!bmp_declared_size(data, size, &w, &h) || !picture_size_allowed(w, h)) return false;
  return (w < 0 ? -w : w) * (h < 0 ? -h : h) > kMostPixels;
}

// Every place the shell draws a picture at, and some beyond the screen's edges.
const int kPlaces[][2] = {{0, 0}, {-3, -5}, {kScreenWidth - 7, kScreenHeight - 3}, {200, -40}};

void draw_everywhere(SDL_Surface *picture) {
  for (SDL_Surface *target : targets) {
    for (const auto &place : kPlaces) {
      SDL_Rect at = make_rect(place[0], place[1], 0, 0);
      blit(picture, nullptr, target, &at);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  quiet_stderr();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) std::abort();
  screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, 16, SDL_SWSURFACE);
  targets[0] = screen;
  targets[1] = SDL_CreateRGBSurface(0, kScreenWidth, kScreenHeight, 8, 0, 0, 0, 0);
  targets[2] = SDL_CreateRGBSurface(0, kScreenWidth, kScreenHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  for (SDL_Surface *target : targets) {
    if (target == nullptr) std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (too_big_to_be_worth_it(data, size)) return 0;
  const ScratchFile file(picture_path(), data, size);
  if (!file.written()) return 0;
  SDL_Surface *picture = load_picture(file.path());
  if (picture == nullptr) return 0;
  // As read, drawn with the colour keys the shell gives its pictures: white, and 0.
  SDL_SetColorKey(picture, SDL_SRCCOLORKEY, map_rgb(picture, kWhite));
  draw_everywhere(picture);
  SDL_SetColorKey(picture, SDL_SRCCOLORKEY, 0);
  draw_everywhere(picture);
  // Converted for the screen, and drawn as a backdrop is: opaque, the rest filled around it.
  SDL_SetColorKey(picture, 0, 0);
  SDL_Surface *backdrop = in_screen_format(picture, screen);
  fill_around(screen, backdrop, 0);
  draw_everywhere(backdrop);
  SDL_FreeSurface(backdrop);
  return 0;
}
