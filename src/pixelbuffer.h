// Single-pixel access to the media library's surfaces at 8, 16, 24 and 32 bits per pixel.
// Colours are raw pixel values of the target surface's format; nothing here converts them,
// except the 24-bit read, which goes through the format's channel shifts.
#pragma once

#include <SDL.h>

#include <climits>

constexpr int kScreenWidth = 480;   // px, the handheld's display
constexpr int kScreenHeight = 272;  // px

// Locks the surface where it must be locked; returns its pixel memory, or null when the lock
// fails or the surface's depth is not one this module can address.
Uint8 *lock(SDL_Surface *surface);
// Releases what lock() took; a surface that needs no lock is left alone.
void unlock(SDL_Surface *surface);
// Writes one pixel; anything outside the 480 x 272 screen, or an unknown depth, writes nothing.
void setpixel(Uint8 *pixels, int x, int y, Uint32 colour, Uint8 depth, Uint16 pitch);
// Reads one pixel of a locked surface; the caller keeps (x, y) inside it. Unknown depth: 0.
Uint32 getpixel(SDL_Surface *surface, int x, int y, Uint8 depth, Uint16 pitch);

// The one nearest-neighbour rule of the scaled text and the scaled copy: the source index of
// target index pos is truncate(pos * src_extent / dst_extent) in single precision, product
// first. An empty target (dst_extent 0) and quotients beyond int give defined results.
inline int scaled_index(int pos, int src_extent, int dst_extent) {
  if (dst_extent == 0) return 0;
  const float q = static_cast<float>(pos) * static_cast<float>(src_extent) /
                  static_cast<float>(dst_extent);
  if (q >= 2147483648.0f) return INT_MAX;
  if (q <= -2147483649.0f) return INT_MIN;
  return static_cast<int>(q);
}

// Reads a Windows BMP picture the way every picture of the shell is read; null when the file
// can't be read.
SDL_Surface *load_picture(const char *file_name);
// A new w x h off-screen surface with model's depth and colour masks, so pixels copy between
// the two unchanged; null when model is null or the media library can't make it.
SDL_Surface *new_surface_like(const SDL_Surface *model, int w, int h);
