// A PNG is a signature and chunks (length, type, data, CRC); the picture data is one zlib
// stream of rows, each led by its filter byte (0: none).

#include "png.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

// Appends v most significant byte first, as PNG stores every length, size and CRC; for example 320
// gives the bytes 00 00 01 40.
void put_u32(std::vector<unsigned char> *out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out->push_back(static_cast<unsigned char>(v >> shift));
}

void put_chunk(std::vector<unsigned char> *out, const char type[4],
               const std::vector<unsigned char> &data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so its range starts only after the
  // length has been written.
  const size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  out->insert(out->end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out->data() + start, static_cast<uInt>(out->size() - start));
  put_u32(out, static_cast<uint32_t>(crc));
}

// Emits each row as filter byte 0 followed by R, G, B for every pixel, whatever the surface's own
// format; for a 320 by 240 surface the reserve is 240 * (1 + 960) = 230640 bytes.
std::vector<unsigned char> rgb_rows(const SDL_Surface *s) {
  std::vector<unsigned char> rows;
  rows.reserve(static_cast<size_t>(s->h) * (1 + 3 * s->w));
  const int bpp = s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    rows.push_back(0);
    const auto *row = static_cast<const Uint8 *>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      Uint32 value = 0;
      // Builds the pixel value from its bpp bytes with the first byte lowest, and SDL_GetRGB then
      // maps it through the format to 8-bit channels.
      for (int i = 0; i < bpp; ++i) value |= static_cast<Uint32>(row[x * bpp + i]) << (8 * i);
      Uint8 r, g, b;
      SDL_GetRGB(value, s->format, &r, &g, &b);
      rows.insert(rows.end(), {r, g, b});
    }
  }
  return rows;
}

}  // namespace

bool write_png(const SDL_Surface *surface, const std::string &path) {
  const std::vector<unsigned char> raw = rgb_rows(surface);
  // compressBound is the worst case for this input, so compress2 cannot run out of room; it writes
  // the real length back into packed_size, which the resize then trims to.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  packed.resize(packed_size);

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  put_u32(&header, static_cast<uint32_t>(surface->w));
  put_u32(&header, static_cast<uint32_t>(surface->h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  put_chunk(&file, "IHDR", header);
  put_chunk(&file, "IDAT", packed);
  put_chunk(&file, "IEND", {});

  // The whole file is built in memory first; a short write and a failing fclose both give false.
  std::FILE *out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
  return std::fclose(out) == 0 && written;
}
