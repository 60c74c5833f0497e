// Pixel drawing on the media library's surfaces at 8, 16, 24 and 32 bits per pixel: single-pixel
// access, rectangle fills, blits, the scaled copy and the horizontal line, and new surfaces in
// another's format so that pixels copy between them unchanged. Colours are raw pixel values of
// the target surface's format; nothing here converts them, except the 24-bit read, which goes
// through the format's channel shifts. Pictures are read by the picture module.
#pragma once

#include "config.h"

#include "platform/media.h"

#include <climits>
#include <cstdint>
#include <cstring>

// Locks the surface where it must be locked; returns its pixel memory, or null when the lock
// fails or the surface's depth is not one this module can address.
Uint8 *lock(SDL_Surface *surface);
// Releases what lock() took; a surface that needs no lock is left alone.
void unlock(SDL_Surface *surface);
// lock() for the life of a scope and unlock() at its end, whatever path leaves it: also when
// lock() gave no pixels, since the lock may be held all the same.
class SurfaceLock {
 public:
  explicit SurfaceLock(SDL_Surface *surface) : surface_(surface), pixels_(lock(surface)) {}
  ~SurfaceLock() { unlock(surface_); }
  SurfaceLock(const SurfaceLock &) = delete;
  SurfaceLock &operator=(const SurfaceLock &) = delete;
  Uint8 *pixels() const { return pixels_; }  // null: nothing may be written

 private:
  SDL_Surface *surface_;
  Uint8 *pixels_;
};
// Writes one pixel; anything outside the 480 x 272 screen, or an unknown depth, writes nothing.
// (Defined below: every text pixel goes through it, so it is inline.)
inline void setpixel(Uint8 *pixels, int x, int y, Uint32 colour, Uint8 depth, Uint16 pitch);
// Reads one pixel of a locked surface; the caller keeps (x, y) inside it. Unknown depth: 0.
Uint32 getpixel(SDL_Surface *surface, int x, int y, Uint8 depth, Uint16 pitch);

// The one nearest-neighbour rule of the scaled text and the scaled copy: the source index of
// target index pos is truncate(pos * src_extent / dst_extent) in single precision, product
// first. An empty target (dst_extent 0) and quotients beyond int give defined results.
inline int scaled_index(int pos, int src_extent, int dst_extent) {
  if (dst_extent == 0) return 0;
  const float q =
      static_cast<float>(pos) * static_cast<float>(src_extent) / static_cast<float>(dst_extent);
  if (q >= 2147483648.0f) return INT_MAX;
  if (q <= -2147483649.0f) return INT_MIN;
  return static_cast<int>(q);
}

// Fills a rectangle as the media library's fill does: clipped to the surface's clip rectangle,
// which is then stored back into *rect. Plain stores, so that small rectangles cost little
// (the library's fill streams past the cache and is slow on short rows). 0, or -1 without a
// surface or for an unknown depth.
int fill_rect(SDL_Surface *surface, SDL_Rect *rect, Uint32 colour);

// Nearest-neighbour copy of the source rectangle's size, sampled from the source's (0, 0), into
// the target from its (0, 0), scaled to width x height (a window's client size).
void stretch_blt(SDL_Surface *source, const SDL_Rect *source_rect, SDL_Surface *target, int width,
                 int height);
// True when the surface's clip rectangle leaves out part of it: a drawing of part of the screen.
bool drawing_clipped(const SDL_Surface *surface);
// True when (x, y) lies in the surface's clip rectangle.
inline bool in_clip(const SDL_Surface *surface, int x, int y) {
  const SDL_Rect &c = surface->clip_rect;
  return x >= c.x && y >= c.y && x < c.x + c.w && y < c.y + c.h;
}
// Horizontal line on the surface from x0 up to x1 (exclusive) at row y, within its clip
// rectangle; row 0 is never drawn.
void draw_line(SDL_Surface *surface, int x0, int y, int x1, Uint32 colour);

// Blits as the media library's SDL_UpperBlit does, with its clipping, and writes the clipped
// destination rectangle back into *target_rect. An opaque copy between surfaces of one
// true-colour format is done here as row copies (the library's copy streams past the cache and
// is slow to read back); every other blit is the library's. 0, or -1 without a surface.
int blit(SDL_Surface *source, const SDL_Rect *source_rect, SDL_Surface *target,
         SDL_Rect *target_rect);
// True when a blit of the picture is a plain copy: no colour key, no alpha.
bool is_opaque(const SDL_Surface *picture);
// Fills the surface but for the top-left corner that an opaque picture drawn at (0, 0) next
// will hide anyway; with no picture, or one that isn't opaque, fills it all.
void fill_around(SDL_Surface *surface, const SDL_Surface *picture, Uint32 colour);

// A new w x h off-screen surface with model's depth, colour masks and palette, so pixels copy
// between the two unchanged; null when model is null or the media library can't make it.
SDL_Surface *new_surface_like(const SDL_Surface *model, int w, int h);

// ---- Definitions of the inline operations ---------------------------------------------

inline void setpixel(Uint8 *pixels, int x, int y, Uint32 colour, Uint8 depth, Uint16 pitch) {
  // Compared unsigned, so negative coordinates fall out with the ones past the edge.
  if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight) return;
  if (pixels == nullptr) return;
  Uint8 *row = pixels + y * pitch;
  switch (depth) {
    case 1:
    case 8: row[x] = static_cast<Uint8>(colour); break;
    case 2:
    case 16: {
      const Uint16 value = static_cast<Uint16>(colour);
      std::memcpy(row + 2 * x, &value, sizeof value);
      break;
    }
    case 3:
    case 24:
      // Least significant byte first, whatever the format's channel order.
      row[3 * x] = static_cast<Uint8>(colour);
      row[3 * x + 1] = static_cast<Uint8>(colour >> 8);
      row[3 * x + 2] = static_cast<Uint8>(colour >> 16);
      break;
    case 4:
    case 32: std::memcpy(row + 4 * x, &colour, sizeof colour); break;
    default: break;
  }
}
