// PNG pictures of the screen, through libpng: the screenshot tool writes them, the reference-frame
// test reads them back and writes what it found when a frame differs.
#pragma once

#include "config.h"

#include "platform/media.h"

#include <string>
#include <vector>

// An 8-bit RGB picture, row by row, three bytes a pixel.
struct RgbPicture {
  int w = 0, h = 0;
  std::vector<Uint8> rgb;
  Rgb at(int x, int y) const {
    const Uint8 *p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    return {p[0], p[1], p[2]};
  }
  void set(int x, int y, Rgb c) {
    Uint8 *p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
    p[0] = static_cast<Uint8>(c.r);
    p[1] = static_cast<Uint8>(c.g);
    p[2] = static_cast<Uint8>(c.b);
  }
};

// A surface's pixels as colours, through its own format.
RgbPicture rgb_picture(const SDL_Surface *surface);
// True when the whole picture was written.
bool write_png(const RgbPicture &picture, const std::string &path);
bool write_png(const SDL_Surface *surface, const std::string &path);
// The picture in a PNG file; false, with the reason in *error, when it can't be read.
bool read_png(const std::string &path, RgbPicture *picture, std::string *error);
