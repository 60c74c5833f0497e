// Fuzzes the font loader with whatever bytes a font file may hold, then draws with every font
// it accepts through both renderers, so that no size in a file can lead to a read or a write
// outside what was allocated.

#include "vnfont.h"

#include "platform/media.h"
#include "scratch.h"

#include <cstdint>

namespace {

const std::string &font_path() {
  static const std::string path = scratch_path(".vnf");
  return path;
}

SDL_Surface *surface(int depth) {
  static SDL_Surface *by_depth[33];
  if (by_depth[depth] == nullptr) {
    by_depth[depth] = SDL_CreateRGBSurface(0, 61, 23, depth, 0, 0, 0, 0);
  }
  return by_depth[depth];
}

// Fonts the loader accepts cost time in proportion to their cells (up to 128 x 250 x 250), and
// a big one explores nothing a small one doesn't: cells beyond the surfaces, sizes at the
// limits of the format (the unit tests load 250 x 250). Accepted sizes of more cells than this
// are passed over so the fuzzer spends its time on the bytes; invalid sizes are always tried.
constexpr int64_t kMostCells = 64 * 64;

int32_t header_field(const uint8_t *data, size_t size, size_t offset) {
  if (size < offset + 4) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(data[offset]) | data[offset + 1] << 8 |
                              data[offset + 2] << 16 |
                              static_cast<uint32_t>(data[offset + 3]) << 24);
}

bool too_big_to_be_worth_it(const uint8_t *data, size_t size) {
  const int32_t width = header_field(data, size, 4), height = header_field(data, size, 8);
  const bool accepted = width >= 0 && width <= kMaxGlyphSize && height <= kMaxGlyphSize;
  return accepted && static_cast<int64_t>(width) * (height > 0 ? height : 0) > kMostCells;
}

// Line feeds, a space, a byte without a glyph, and both ends of the printable range.
const char kText[] = "Ag\n \x80~W\n";

}  // namespace

// The loader's message for an invalid size is expected here, once per such input.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  quiet_stderr();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (too_big_to_be_worth_it(data, size)) return 0;
  const ScratchFile file(font_path(), data, size);
  if (!file.written()) return 0;
  SDL_Font *font = SDL_InitFont(file.path());
  if (font == nullptr) return 0;
  // Both renderers at two depths, from inside the surface and from beyond its edges.
  SDL_PrintText(surface(8), font, -3, -5, 0xFFFFFFFF, kText);
  SDL_PrintText(surface(32), font, 50, 10, 1, kText);
  SDL_PrintTextScaled(surface(32), font, 2, 1, 10, 14, 7, kText);
  SDL_PrintTextScaled(surface(8), font, -4, 3, 3, 40, 7, kText);
  SDL_FreeFont(font);
  return 0;
}
