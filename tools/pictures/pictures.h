// The shell's twelve pictures, drawn in memory. Wallpapers and backgrounds are procedural and
// the small pictures come from the text maps in maps.h; nothing depends on time, randomness or
// files, so every run yields the same pixels.

#pragma once

#include "image.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace pictures {

// How a picture's colours are rounded when it is saved: gradients get an ordered dither so they
// stay smooth on a 16-bit screen; keyed pictures, and the logo whose black ground must match
// its window's, keep their exact colours.
enum class Rounding { kDithered, kExact };

struct Picture {
  std::string file;  // name under data/, as the shell loads it
  Image image;
  Rounding rounding;
};

// Raised when a text map does not match its legend or its own width.
struct MapError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// All twelve pictures, in the order the shell loads them.
std::vector<Picture> make_pictures();

// The program's icon for the desktop's menus: the logo's sun and horizon on black, size x size.
Image icon(int size);
// The sizes the desktop's icon theme looks for an application's icon in, px a side; the web
// page's manifest names the 192 and 512 px ones (web/make-shell.py).
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

}  // namespace pictures
