// The picture reader: Windows BMP files from the data folder, read the one way every picture of
// the shell is read. Only regular files are opened (the platform's rule for data files); a
// header that declares more than kMaxPictureSide pixels on a side is refused before the media
// library allocates anything for it; a picture drawn without a colour key can be converted
// once for the screen it is drawn on. Start at load_picture().
#pragma once

#include "platform/media.h"

#include <cstddef>
#include <cstdint>

constexpr long kMaxPictureSide = 4096;  // px; far beyond any picture the shell draws

// The bytes at the start of a Windows BMP file that hold its declared size (the oldest header's
// 16-bit sizes end 4 bytes earlier).
constexpr size_t kBmpSizeBytes = 26;

// The size a Windows BMP's header declares, width and height (negative for rows stored top
// down), held in 64 bits so that no declared value, however large, overflows what is computed
// from it. False when the bytes are no BMP header: no "BM", or they end before the size does.
bool bmp_declared_size(const unsigned char *header, size_t size, int64_t *w, int64_t *h);
// True when a declared size is one the shell reads: at most kMaxPictureSide on either side.
bool picture_size_allowed(int64_t w, int64_t h);
// Reads a Windows BMP picture the way every picture of the shell is read; null when the file
// can't be read, isn't a regular file, ends inside its header's size or declares more than
// kMaxPictureSide pixels on a side.
SDL_Surface *load_picture(const char *file_name);
// Reads a picture that is drawn on `screen` without a colour key and converts it once to the
// screen's format, so that drawing it every frame is a plain copy; the same pixels reach the
// screen. A picture with an alpha mask is kept as read, and blended as it is drawn.
SDL_Surface *load_backdrop(const char *file_name, const SDL_Surface *screen);
// load_backdrop's conversion of a picture already read: the picture converted to the screen's
// format (and the one given freed), or the one given when it has an alpha mask, there is no
// screen, or the conversion fails. Null for null.
SDL_Surface *in_screen_format(SDL_Surface *picture, const SDL_Surface *screen);
