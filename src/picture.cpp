// The picture reader. The media library reads the pixels; what is ours is which files it is
// given (regular files only, through the platform's data-file rule), the header check in front
// of it, and the one conversion for the screen.

#include "picture.h"

#include "platform/files.h"

#include <cstdio>

namespace {

constexpr Uint32 kCoreHeaderSize = 12;  // bytes of the oldest BMP header, 16-bit sizes
constexpr size_t kHeaderSizeEnd = 18;   // the info header's own size, which tells its kind
constexpr size_t kCoreSizeBytes = 22;   // the bytes that hold the oldest header's sizes

// Little-endian numbers of a picture file's header.
Uint32 le16(const unsigned char *p) { return p[0] | p[1] << 8; }
Uint32 le32(const unsigned char *p) { return le16(p) | le16(p + 2) << 16; }

// False, after a line on standard error, for a Windows BMP whose header declares more pixels
// than kMaxPictureSide on a side: the library would allocate and clear the whole picture before
// it finds out whether the file holds it. Likewise for one that ends before its size does: the
// library would take the missing bytes for zeros, or for whatever its memory held. Anything
// else is left to the library to judge.
bool size_is_sane(std::FILE *file, const char *file_name) {
  unsigned char header[kBmpSizeBytes];
  const size_t got = std::fread(header, 1, sizeof header, file);
  std::rewind(file);
  int64_t w = 0, h = 0;
  const bool bmp = got >= 2 && header[0] == 'B' && header[1] == 'M';
  if (bmp && !bmp_declared_size(header, got, &w, &h)) {
    std::fprintf(stderr, "vantrel: \"%s\" ends inside its picture header; left out\n", file_name);
    return false;
  }
  if (!bmp || picture_size_allowed(w, h)) return true;
  std::fprintf(stderr,
               "vantrel: \"%s\" declares %lld x %lld pixels, more than %ld x %ld; left out\n",
               file_name, static_cast<long long>(w), static_cast<long long>(h < 0 ? -h : h),
               kMaxPictureSide, kMaxPictureSide);
  return false;
}

}  // namespace

bool bmp_declared_size(const unsigned char *header, size_t size, int64_t *w, int64_t *h) {
  if (size < kHeaderSizeEnd || header[0] != 'B' || header[1] != 'M') return false;
  const bool core = le32(header + 14) == kCoreHeaderSize;
  if (size < (core ? kCoreSizeBytes : kBmpSizeBytes)) return false;
  if (core) {
    *w = le16(header + 18);
    *h = le16(header + 20);
  } else {
    *w = static_cast<int32_t>(le32(header + 18));
    *h = static_cast<int32_t>(le32(header + 22));  // negative for rows stored top down
  }
  return true;
}

bool picture_size_allowed(int64_t w, int64_t h) {
  return w >= -kMaxPictureSide && w <= kMaxPictureSide && h >= -kMaxPictureSide &&
         h <= kMaxPictureSide;
}

SDL_Surface *load_picture(const char *file_name) {
  std::FILE *file = open_data_file(file_name);
  if (file == nullptr) return nullptr;
  if (!size_is_sane(file, file_name)) {
    std::fclose(file);
    return nullptr;
  }
  SDL_RWops *stream = stream_from_file(file);
  if (stream == nullptr) {
    std::fclose(file);
    return nullptr;
  }
  return SDL_LoadBMP_RW(stream, 1);  // closes the stream
}

SDL_Surface *load_backdrop(const char *file_name, const SDL_Surface *screen) {
  return in_screen_format(load_picture(file_name), screen);
}

SDL_Surface *in_screen_format(SDL_Surface *picture, const SDL_Surface *screen) {
  // The screen's format has no alpha: converted, a picture with an alpha mask would lose it and
  // cover what a plain blit blends it with.
  if (picture == nullptr || picture->format->Amask != 0) return picture;
  if (screen == nullptr) return picture;
  SDL_Surface *converted = SDL_ConvertSurface(picture, screen->format, SDL_SWSURFACE);
  if (converted == nullptr) return picture;  // drawn as read, converting on every blit
  SDL_FreeSurface(picture);
  return converted;
}
