// Pixel drawing. setpixel() guards the fixed screen size only: every caller clips against its
// own target surface first. Pixel memory is little-endian, as on the handheld. Fills and plain
// copies are done here as row stores and row copies; every other blit is the library's.

#include "pixelbuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// Depth values 1 to 4 mean bytes per pixel; 8 to 32 mean bits. 0 for anything else.
constexpr int bytes_per_pixel(Uint8 depth) {
  switch (depth) {
    case 1:
    case 8: return 1;
    case 2:
    case 16: return 2;
    case 3:
    case 24: return 3;
    case 4:
    case 32: return 4;
    default: return 0;
  }
}

// Fills the first of `rows` rows of `width` pixels of one size, then copies it into the others,
// `pitch` bytes apart: block copies cost far fewer instructions than pixel stores.
template <typename Pixel>
void fill_rows(Uint8 *first, int pitch, int width, int rows, Uint32 colour) {
  std::fill_n(reinterpret_cast<Pixel *>(first), width, static_cast<Pixel>(colour));
  for (int y = 1; y < rows; ++y) std::memcpy(first + y * pitch, first, width * sizeof(Pixel));
}

void fill_rows24(Uint8 *first, int pitch, int width, int rows, Uint32 colour) {
  const Uint8 bytes[3] = {static_cast<Uint8>(colour), static_cast<Uint8>(colour >> 8),
                          static_cast<Uint8>(colour >> 16)};
  for (int x = 0; x < width; ++x) std::memcpy(first + 3 * x, bytes, 3);
  for (int y = 1; y < rows; ++y) std::memcpy(first + y * pitch, first, 3 * width);
}

// ---- The scaled copy ----

// A stretch of target columns that sample consecutive source columns.
struct SampleRun {
  int target, source, length;
};

// Splits the sample positions of one row into runs; returns how many.
int find_runs(const int *sx, int cols, SampleRun *runs) {
  int count = 0;
  for (int j = 0; j < cols; ++j) {
    if (count > 0 && sx[j] == runs[count - 1].source + runs[count - 1].length) {
      ++runs[count - 1].length;
    } else {
      runs[count++] = SampleRun{j, sx[j], 1};
    }
  }
  return count;
}

// Copies rows x cols pixels of one depth through the precomputed sample positions. Where the
// columns come in long runs (a shrink by a little, or a copy at scale 1) each run is one block
// copy; otherwise every pixel is fetched through the column table.
template <typename Pixel>
void copy_sampled(const Uint8 *src, int src_pitch, Uint8 *dst, int dst_pitch, const int *sx,
                  int cols, const int *sy, int rows) {
  constexpr int kShortestRun = 4;  // pixels; below this a block copy costs more than it saves
  SampleRun runs[kScreenWidth];
  const int run_count = find_runs(sx, cols, runs);
  const bool by_runs = run_count * kShortestRun <= cols;
  for (int k = 0; k < rows; ++k) {
    const auto *from = reinterpret_cast<const Pixel *>(src + sy[k] * src_pitch);
    auto *to = reinterpret_cast<Pixel *>(dst + k * dst_pitch);
    if (k > 0 && sy[k] == sy[k - 1]) {  // the row above sampled the same source row
      std::memcpy(dst + k * dst_pitch, dst + (k - 1) * dst_pitch, cols * sizeof(Pixel));
    } else if (by_runs) {
      for (int r = 0; r < run_count; ++r) {
        std::memcpy(to + runs[r].target, from + runs[r].source, runs[r].length * sizeof(Pixel));
      }
    } else {
      for (int j = 0; j < cols; ++j) to[j] = from[sx[j]];
    }
  }
}

}  // namespace

Uint8 *lock(SDL_Surface *surface) {
  if (surface == nullptr) return nullptr;
  if (surface_must_lock(surface) && SDL_LockSurface(surface) < 0) return nullptr;
  if (bytes_per_pixel(surface->format->BitsPerPixel) == 0) return nullptr;
  return static_cast<Uint8 *>(surface->pixels);
}

void unlock(SDL_Surface *surface) {
  if (surface != nullptr && surface_must_lock(surface)) SDL_UnlockSurface(surface);
}

Uint32 getpixel(SDL_Surface *surface, int x, int y, Uint8 depth, Uint16 pitch) {
  const Uint8 *row = static_cast<const Uint8 *>(surface->pixels) + y * pitch;
  switch (bytes_per_pixel(depth)) {
    case 1: return row[x];
    case 2: {
      Uint16 value;
      std::memcpy(&value, row + 2 * x, sizeof value);
      return value;
    }
    case 3: {
      const Uint8 *p = row + 3 * x;
      const SDL_PixelFormat *format = surface->format;
      return SDL_MapRGB(surface->format, p[format->Rshift / 8], p[format->Gshift / 8],
                        p[format->Bshift / 8]);
    }
    case 4: {
      Uint32 value;
      std::memcpy(&value, row + 4 * x, sizeof value);
      return value;
    }
    default: return 0;
  }
}

int fill_rect(SDL_Surface *surface, SDL_Rect *rect, Uint32 colour) {
  if (surface == nullptr) return -1;
  const SDL_Rect &clip = surface->clip_rect;
  SDL_Rect area = clip;
  if (rect != nullptr) {
    const int x0 = std::max<int>(rect->x, clip.x), y0 = std::max<int>(rect->y, clip.y);
    const int x1 = std::min<int>(rect->x + rect->w, clip.x + clip.w);
    const int y1 = std::min<int>(rect->y + rect->h, clip.y + clip.h);
    area = make_rect(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    *rect = area;
  }
  if (area.w == 0 || area.h == 0) return 0;
  const SurfaceLock locked(surface);
  if (locked.pixels() == nullptr) return -1;
  const int bpp = bytes_per_pixel(surface->format->BitsPerPixel);
  Uint8 *first = locked.pixels() + area.y * surface->pitch + area.x * bpp;
  switch (bpp) {
    case 1: fill_rows<Uint8>(first, surface->pitch, area.w, area.h, colour); break;
    case 2: fill_rows<Uint16>(first, surface->pitch, area.w, area.h, colour); break;
    case 3: fill_rows24(first, surface->pitch, area.w, area.h, colour); break;
    default: fill_rows<Uint32>(first, surface->pitch, area.w, area.h, colour); break;
  }
  return 0;
}

// Fills the target's top-left width x height pixels, each from the source pixel the sampling
// rule picks; the result does not depend on the visiting order, so rows are copied one after
// another with the sample positions computed once per call. Pixels the screen guard would drop
// (x >= 480, y >= 272) are never visited, nor are pixels outside either surface, which callers
// never ask for.
void stretch_blt(SDL_Surface *source, const SDL_Rect *source_rect, SDL_Surface *target, int width,
                 int height) {
  if (source == nullptr || source_rect == nullptr || target == nullptr) return;
  const SurfaceLock source_lock(source);  // getpixel reads the source's pixels itself
  const SurfaceLock target_lock(target);
  Uint8 *pixels = target_lock.pixels();
  const int src_w = std::min<int>(source_rect->w, source->w);
  const int src_h = std::min<int>(source_rect->h, source->h);
  const int cols = std::min({width, target->w, kScreenWidth});
  const int rows = std::min({height, target->h, kScreenHeight});
  if (pixels == nullptr || source->pixels == nullptr || cols <= 0 || rows <= 0) return;
  int sx[kScreenWidth], sy[kScreenHeight];
  for (int j = 0; j < cols; ++j) sx[j] = scaled_index(j, src_w, width);
  for (int k = 0; k < rows; ++k) sy[k] = scaled_index(k, src_h, height);
  const Uint8 depth = target->format->BitsPerPixel;
  const auto *src = static_cast<const Uint8 *>(source->pixels);
  const bool same_depth = depth == source->format->BitsPerPixel;
  if (same_depth && depth == 32) {
    copy_sampled<Uint32>(src, source->pitch, pixels, target->pitch, sx, cols, sy, rows);
  } else if (same_depth && depth == 16) {
    copy_sampled<Uint16>(src, source->pitch, pixels, target->pitch, sx, cols, sy, rows);
  } else if (same_depth && depth == 8) {
    copy_sampled<Uint8>(src, source->pitch, pixels, target->pitch, sx, cols, sy, rows);
  } else {
    // 24 bits and mixed depths: one pixel at a time through the pixel access rules.
    const Uint8 src_depth = source->format->BitsPerPixel;
    for (int k = 0; k < rows; ++k) {
      for (int j = 0; j < cols; ++j) {
        const Uint32 value = getpixel(source, sx[j], sy[k], src_depth, source->pitch);
        setpixel(pixels, j, k, value, depth, target->pitch);
      }
    }
  }
}

bool drawing_clipped(const SDL_Surface *surface) {
  const SDL_Rect &c = surface->clip_rect;
  return c.x != 0 || c.y != 0 || c.w != surface->w || c.h != surface->h;
}

void draw_line(SDL_Surface *surface, int x0, int y, int x1, Uint32 colour) {
  if (surface == nullptr) return;
  const SurfaceLock locked(surface);
  const SDL_Rect &clip = surface->clip_rect;
  // Inclusive at 0 for x, strict for y: row 0 is never drawn.
  if (locked.pixels() == nullptr || y <= 0 || y >= surface->h) return;
  if (y < clip.y || y >= clip.y + clip.h) return;
  const int last = std::min({x1, static_cast<int>(surface->w), clip.x + clip.w});
  for (int x = std::max({x0, 0, static_cast<int>(clip.x)}); x < last; ++x) {
    setpixel(locked.pixels(), x, y, colour, surface->format->BitsPerPixel, surface->pitch);
  }
}

namespace {

// A copy the library would make pixel for pixel: same true-colour format, no key, no alpha,
// and neither surface needs a lock.
bool plain_copy(const SDL_Surface *source, const SDL_Surface *target) {
  const SDL_PixelFormat *s = source->format, *t = target->format;
  return is_opaque(source) && s->BitsPerPixel >= 15 && s->BitsPerPixel == t->BitsPerPixel &&
         s->Rmask == t->Rmask && s->Gmask == t->Gmask && s->Bmask == t->Bmask && t->Amask == 0 &&
         !surface_must_lock(source) && !surface_must_lock(target);
}

// Clips one axis of a copy of `size` pixels starting at `at` (and, alongside, at `other` on
// the other surface) to the range lo..hi: a cut at the start moves both starts.
void clip_axis(int *at, int *other, int *size, int lo, int hi) {
  if (*at < lo) {
    *size -= lo - *at;
    *other += lo - *at;
    *at = lo;
  }
  if (*at + *size > hi) *size = hi - *at;
}

}  // namespace

int blit(SDL_Surface *source, const SDL_Rect *source_rect, SDL_Surface *target,
         SDL_Rect *target_rect) {
  if (source == nullptr || target == nullptr) return -1;
  if (!plain_copy(source, target)) {
    // The library takes a non-const source rectangle but only reads it.
    SDL_Rect from = source_rect != nullptr ? *source_rect : SDL_Rect{0, 0, 0, 0};
    return SDL_UpperBlit(source, source_rect != nullptr ? &from : nullptr, target, target_rect);
  }
  SDL_Rect whole_target{0, 0, 0, 0};
  SDL_Rect &to = target_rect != nullptr ? *target_rect : whole_target;
  int sx = 0, sy = 0, w = source->w, h = source->h, tx = to.x, ty = to.y;
  if (source_rect != nullptr) {
    sx = source_rect->x;
    sy = source_rect->y;
    w = source_rect->w;
    h = source_rect->h;
  }
  // First to the source (a cut on its left or top moves the target too), then to the
  // target's clip rectangle.
  clip_axis(&sx, &tx, &w, 0, source->w);
  clip_axis(&sy, &ty, &h, 0, source->h);
  const SDL_Rect &clip = target->clip_rect;
  clip_axis(&tx, &sx, &w, clip.x, clip.x + clip.w);
  clip_axis(&ty, &sy, &h, clip.y, clip.y + clip.h);
  to.x = static_cast<Sint16>(tx);
  to.y = static_cast<Sint16>(ty);
  if (w <= 0 || h <= 0) {
    to.w = to.h = 0;
    return 0;
  }
  to.w = static_cast<Uint16>(w);
  to.h = static_cast<Uint16>(h);
  const int bpp = source->format->BytesPerPixel;
  const auto *from = static_cast<const Uint8 *>(source->pixels) + sy * source->pitch + sx * bpp;
  auto *into = static_cast<Uint8 *>(target->pixels) + to.y * target->pitch + to.x * bpp;
  for (int row = 0; row < h; ++row) {
    std::memmove(into + row * target->pitch, from + row * source->pitch,
                 static_cast<size_t>(w) * bpp);
  }
  return 0;
}

bool is_opaque(const SDL_Surface *picture) {
  return picture != nullptr && !has_colour_key(picture) && !blends_alpha(picture) &&
         picture->format->Amask == 0;
}

void fill_around(SDL_Surface *surface, const SDL_Surface *picture, Uint32 colour) {
  if (surface == nullptr) return;
  if (!is_opaque(picture)) {
    fill_rect(surface, nullptr, colour);
    return;
  }
  const int w = std::min(picture->w, surface->w), h = std::min(picture->h, surface->h);
  SDL_Rect right = make_rect(w, 0, surface->w - w, h);
  SDL_Rect below = make_rect(0, h, surface->w, surface->h - h);
  fill_rect(surface, &right, colour);
  fill_rect(surface, &below, colour);
}

SDL_Surface *new_surface_like(const SDL_Surface *model, int w, int h) {
  if (model == nullptr) return nullptr;
  const SDL_PixelFormat *f = model->format;
  SDL_Surface *surface = SDL_CreateRGBSurface(SDL_HWSURFACE, w, h, f->BitsPerPixel, f->Rmask,
                                              f->Gmask, f->Bmask, f->Amask);
  // A palettised surface is made with a palette of its own (all black, on one library); with
  // the model's, the library's blits between the two copy pixel values unchanged too.
  if (surface != nullptr && f->palette != nullptr && surface->format->palette != nullptr) {
    SDL_SetColors(surface, f->palette->colors, 0, f->palette->ncolors);
  }
  return surface;
}
