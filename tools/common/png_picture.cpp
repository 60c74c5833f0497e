/*
 * Turns a surface into packed 8-bit RGB and moves such pictures to and from PNG files through
 * libpng's simplified API. rgb_picture reads each pixel through the surface's own format, so any
 * depth ends up as three bytes a pixel, which is the layout both write_png overloads hand to
 * libpng and read_png asks libpng to produce.
 */
#include "png_picture.h"

#include <png.h>

RgbPicture rgb_picture(const SDL_Surface *surface) {
  RgbPicture picture;
  picture.w = surface->w;
  picture.h = surface->h;
  // The size_t cast comes before the multiply, so a large w times h is not computed in int.
  picture.rgb.resize(static_cast<size_t>(surface->w) * surface->h * 3);
  const int bpp = surface->format->BytesPerPixel;
  for (int y = 0; y < surface->h; ++y) {
    const auto *row = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      Uint32 value = 0;  // the pixel's bytes, least significant first, as the shell stores them
      for (int i = 0; i < bpp; ++i) value |= static_cast<Uint32>(row[x * bpp + i]) << (8 * i);
      Uint8 r, g, b;
      SDL_GetRGB(value, surface->format, &r, &g, &b);
      picture.set(x, y, {r, g, b});
    }
  }
  return picture;
}

bool write_png(const RgbPicture &picture, const std::string &path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.w);
  image.height = static_cast<png_uint_32>(picture.h);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng work out w times 3 bytes a row, which matches RgbPicture's
  // packing.
  return png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) != 0;
}

bool write_png(const SDL_Surface *surface, const std::string &path) {
  return write_png(rgb_picture(surface), path);
}

bool read_png(const std::string &path, RgbPicture *picture, std::string *error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    *error = image.message;
    return false;
  }
  // The format is set after the header is read, so libpng converts any PNG to 8-bit RGB, and
  // PNG_IMAGE_SIZE then gives w times h times 3 bytes.
  image.format = PNG_FORMAT_RGB;
  picture->w = static_cast<int>(image.width);
  picture->h = static_cast<int>(image.height);
  picture->rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, picture->rgb.data(), 0, nullptr) == 0) {
    *error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}
