// Single-pixel access. setpixel() guards the fixed screen size only: every caller clips
// against its own target surface first. Pixel memory is little-endian, as on the handheld.

#include "pixelbuffer.h"

#include <cstring>

namespace {

constexpr Uint32 kMustLockFlags = 0x4005;  // hardware surface, asynchronous blit, RLE

bool must_lock(const SDL_Surface *surface) {
  return surface->offset != 0 || (surface->flags & kMustLockFlags) != 0;
}

// Depth values 1 to 4 mean bytes per pixel; 8 to 32 mean bits. 0 for anything else.
constexpr int bytes_per_pixel(Uint8 depth) {
  switch (depth) {
    case 1: case 8: return 1;
    case 2: case 16: return 2;
    case 3: case 24: return 3;
    case 4: case 32: return 4;
    default: return 0;
  }
}

}  // namespace

Uint8 *lock(SDL_Surface *surface) {
  if (surface == nullptr) return nullptr;
  if (must_lock(surface) && SDL_LockSurface(surface) < 0) return nullptr;
  if (bytes_per_pixel(surface->format->BitsPerPixel) == 0) return nullptr;
  return static_cast<Uint8 *>(surface->pixels);
}

void unlock(SDL_Surface *surface) {
  if (surface != nullptr && must_lock(surface)) SDL_UnlockSurface(surface);
}

void setpixel(Uint8 *pixels, int x, int y, Uint32 colour, Uint8 depth, Uint16 pitch) {
  // Compared unsigned, so negative coordinates fall out with the ones past the edge.
  if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight) return;
  if (pixels == nullptr) return;
  Uint8 *row = pixels + y * pitch;
  switch (bytes_per_pixel(depth)) {
    case 1:
      row[x] = static_cast<Uint8>(colour);
      break;
    case 2: {
      const Uint16 value = static_cast<Uint16>(colour);
      std::memcpy(row + 2 * x, &value, sizeof value);
      break;
    }
    case 3:
      // Least significant byte first, whatever the format's channel order.
      row[3 * x] = static_cast<Uint8>(colour);
      row[3 * x + 1] = static_cast<Uint8>(colour >> 8);
      row[3 * x + 2] = static_cast<Uint8>(colour >> 16);
      break;
    case 4:
      std::memcpy(row + 4 * x, &colour, sizeof colour);
      break;
    default:
      break;
  }
}

Uint32 getpixel(SDL_Surface *surface, int x, int y, Uint8 depth, Uint16 pitch) {
  const Uint8 *row = static_cast<const Uint8 *>(surface->pixels) + y * pitch;
  switch (bytes_per_pixel(depth)) {
    case 1:
      return row[x];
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
    default:
      return 0;
  }
}

SDL_Surface *load_picture(const char *file_name) {
  SDL_RWops *stream = SDL_RWFromFile(file_name, "rb");
  if (stream == nullptr) return nullptr;
  return SDL_LoadBMP_RW(stream, 1);  // closes the stream
}

SDL_Surface *new_surface_like(const SDL_Surface *model, int w, int h) {
  if (model == nullptr) return nullptr;
  const SDL_PixelFormat *f = model->format;
  return SDL_CreateRGBSurface(SDL_HWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                              f->Amask);
}
