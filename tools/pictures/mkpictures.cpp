// mkpictures: writes the shell's pictures as 24-bit Windows BMPs, or composes mock screens
// from pictures already written so they can be judged together by eye.
//
//   mkpictures FOLDER                      write the pictures into FOLDER
//   mkpictures --preview PICTURES FOLDER   read PICTURES/*.bmp, write FOLDER/preview-*.bmp
//   mkpictures --icons FOLDER              write the program's icon as the icon theme keeps
//                                          it: FOLDER/hicolor/NxN/apps/vantrel.png
//
// The output depends on nothing but this source, so a rerun rewrites identical files.

#include "pictures.h"
#include "preview.h"

#include "png_picture.h"
#include "surface_ptr.h"

#include "platform/media.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using pictures::Image;
using pictures::Picture;
using pictures::Rounding;

// 4 x 4 ordered-dither thresholds: neighbouring pixels round differently, so a gradient keeps
// its smoothness when the screen drops the low bits of each channel.
constexpr int kBayer[4][4] = {
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
};
constexpr double kDitherStep = 4;  // channel levels the dither spans

Uint8 to_channel(double value, double offset) {
  const double v = std::round(value + offset);
  return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// A 24-bit surface holding the picture, rounded as asked.
SurfacePtr to_surface(const Image &image, Rounding rounding) {
  SurfacePtr surface(SDL_CreateRGBSurface(SDL_SWSURFACE, image.w(), image.h(), 24, 0xFF0000,
                                          0x00FF00, 0x0000FF, 0));
  if (!surface) return surface;
  const SDL_PixelFormat *f = surface->format;
  auto *pixels = static_cast<Uint8 *>(surface->pixels);
  for (int y = 0; y < image.h(); ++y) {
    for (int x = 0; x < image.w(); ++x) {
      const double offset = rounding == Rounding::kDithered
                                ? ((kBayer[y % 4][x % 4] + 0.5) / 16 - 0.5) * kDitherStep
                                : 0;
      const pictures::Colour c = image.at(x, y);
      const Uint32 value =
          SDL_MapRGB(f, to_channel(c.r, offset), to_channel(c.g, offset), to_channel(c.b, offset));
      Uint8 *p = pixels + y * surface->pitch + x * 3;
      // Three bytes in memory order, whatever the host's byte order.
      std::memcpy(
          p, reinterpret_cast<const Uint8 *>(&value) + (SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0),
          3);
    }
  }
  return surface;
}

int write_pictures(const std::string &folder) {
  const std::vector<Picture> all = pictures::make_pictures();
  for (const Picture &picture : all) {
    const std::string path = folder + "/" + picture.file;
    SurfacePtr surface = to_surface(picture.image, picture.rounding);
    if (!surface || SDL_SaveBMP(surface.get(), path.c_str()) != 0) {
      std::fprintf(stderr, "mkpictures: cannot write %s: %s\n", path.c_str(), SDL_GetError());
      return 1;
    }
    std::printf("%-14s %3d x %3d\n", picture.file.c_str(), picture.image.w(), picture.image.h());
  }
  return 0;
}

int write_icons(const std::string &folder) {
  for (const int size : pictures::kIconSizes) {
    const std::string side = std::to_string(size);
    const std::string dir = folder + "/hicolor/" + side + "x" + side + "/apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    SurfacePtr surface = to_surface(pictures::icon(size), Rounding::kExact);
    if (error || !surface || !write_png(surface.get(), dir + "/vantrel.png")) {
      std::fprintf(stderr, "mkpictures: cannot write %s/vantrel.png\n", dir.c_str());
      return 1;
    }
    std::printf("vantrel.png    %3d x %3d\n", size, size);
  }
  return 0;
}

int usage() {
  std::fprintf(stderr,
               "usage: mkpictures FOLDER\n"
               "       mkpictures --preview PICTURES FOLDER\n"
               "       mkpictures --icons FOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char **argv) {
  try {
    if (argc == 2 && argv[1][0] != '-') return write_pictures(argv[1]);
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) return write_icons(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--preview") == 0) {
      return pictures::write_previews(argv[2], argv[3]);
    }
    return usage();
  } catch (const pictures::MapError &e) {
    std::fprintf(stderr, "mkpictures: %s\n", e.what());
    return 1;
  }
}
