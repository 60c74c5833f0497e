// Bitmap fonts: the loader and the two renderers. Start at SDL_InitFont().
//
// Both renderers measure text from the ink they meet, not from the cell size: the pen advances
// by the index of the rightmost inked column of the last inked glyph, and a line is as high as
// the bottom-most inked row seen so far in the call.

#include "vnfont.h"

#include "pixelbuffer.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kBadFormatMessage[] = "Error invalid font file format!\n";
constexpr char kLineFeed = '\n';
constexpr int kScaledGap = 2;      // px added to every scaled glyph's advance
constexpr int kRowTableSize = 64;  // cell rows whose sampled glyph row is kept in a table

// Reads one little-endian signed 32-bit number; false when the file ends first.
bool read_i32(std::FILE *file, int32_t *value) {
  unsigned char b[4];
  if (std::fread(b, 1, sizeof b, file) != sizeof b) return false;
  *value =
      static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  return true;
}

// Rows actually held per column: a negative height gives columns without cells.
int stored_rows(const SDL_Font *font) { return font->height > 0 ? font->height : 0; }

// Reads the cells of one glyph, column by column. Cells the file no longer holds keep the fill.
void read_glyph(std::FILE *file, SDL_Font *font, int code) {
  const int rows = stored_rows(font);
  for (int col = 0; col < font->width; ++col) {
    for (int row = 0; row < rows; ++row) {
      if (!read_i32(file, &font->glyphs[code][col][row])) return;
    }
  }
}

// An inked cell is packed into 16 bits as column << 8 | row.
constexpr int kPackedShift = 8;
constexpr int kPackedRowMask = (1 << kPackedShift) - 1;
static_assert(kMaxGlyphSize <= kPackedRowMask + 1, "a glyph's column and row each fit a byte");

// Lists each glyph's inked cells, in storage order, for the natural-size renderer.
void list_ink(SDL_Font *font) {
  const int rows = stored_rows(font);
  for (int code = 0; code < kGlyphCount; ++code) {
    int count = 0;
    for (int col = 0; col < font->width; ++col) {
      for (int row = 0; row < rows; ++row) count += font->glyphs[code][col][row] != font->blank;
    }
    font->ink[code] = new uint16_t[count];
    font->ink_count[code] = count;
    font->ink_bottom[code] = 0;
    int n = 0;
    for (int col = 0; col < font->width; ++col) {
      for (int row = 0; row < rows; ++row) {
        if (font->glyphs[code][col][row] != font->blank) {
          font->ink[code][n++] = static_cast<uint16_t>(col << kPackedShift | row);
          font->ink_bottom[code] = std::max(font->ink_bottom[code], row);
        }
      }
    }
  }
}

// The glyph of a byte of text, or null for bytes of 128 and more, which have none.
int32_t *const *glyph_of(const SDL_Font *font, char c) {
  const auto code = static_cast<signed char>(c);
  return code >= 0 ? font->glyphs[code] : nullptr;
}

// The pen of one renderer call. The advance and the line height are measured from the ink met
// so far in the call and live as long as it.
struct Pen {
  Pen(int x0, int y0) : left(x0), x(x0), y(y0) {}
  // A line feed, or a wrap: down by the line height so far, back to the call's x.
  void new_line() {
    y += line_height;
    x = left;
  }
  // An inked cell at this column and row of the glyph (or of the scaled cell).
  void ink(int column, int row) {
    advance = column;
    if (row > line_height) line_height = row;
  }
  int left;             // the call's x, where every line starts
  int x, y;             // where the next glyph's cell goes
  int advance = 0;      // the column of the last inked cell met
  int line_height = 0;  // the greatest inked row met
};

// True when a glyph's cell drawn at (x, y) reaches into the surface's clip rectangle.
bool cell_in_clip(const SDL_Surface *s, const SDL_Font *font, int x, int y) {
  const SDL_Rect &c = s->clip_rect;
  return x < c.x + c.w && y < c.y + c.h && x + font->width > c.x && y + font->height > c.y;
}

// Keeps a sampled index inside the glyph even for cells far larger than float can resolve.
int clamp_index(int index, int extent) { return index < extent ? index : extent - 1; }

}  // namespace

SDL_Font *SDL_InitFont(const char *file_name) {
  std::FILE *file = open_data_file(file_name);
  if (file == nullptr) return nullptr;
  auto *font = new SDL_Font{};

  int32_t magic = 0;
  if (!read_i32(file, &magic) || magic != kFontMagic) {
    std::fclose(file);
    delete font;
    return nullptr;
  }
  int32_t width = 0, height = 0, fill = 0;
  if (!read_i32(file, &width)) width = 0;
  if (!read_i32(file, &height)) height = 0;
  if (!read_i32(file, &fill)) fill = 0;  // the format leaves it open; nothing was read

  // Width is tested unsigned, so a negative width fails; a negative height passes and
  // simply gives glyphs without cells.
  if (static_cast<uint32_t>(width) > kMaxGlyphSize || height > kMaxGlyphSize) {
    std::fputs(kBadFormatMessage, stderr);
    std::fclose(file);
    delete font;
    return nullptr;
  }
  InitFont(font, width, height, fill);
  for (int code = 0; code < kGlyphCount; ++code) read_glyph(file, font, code);
  std::fclose(file);
  list_ink(font);
  return font;
}

void InitFont(SDL_Font *font, int width, int height, int fill) {
  font->width = width;
  font->height = height;
  const int columns = width > 0 ? width : 0;
  const int rows = stored_rows(font);
  // Each glyph's cells are one block, its columns pointing into it in file order.
  for (auto &glyph : font->glyphs) {
    glyph = new int32_t *[columns];
    if (columns == 0) continue;
    int32_t *cells = new int32_t[static_cast<size_t>(columns) * rows];
    for (int i = 0; i < columns * rows; ++i) cells[i] = fill;
    for (int col = 0; col < columns; ++col) glyph[col] = cells + col * rows;
  }
  font->blank = 0;
}

void SDL_FreeFont(SDL_Font *font) {
  if (font == nullptr) return;
  for (auto *glyph : font->glyphs) {
    if (glyph == nullptr) continue;
    if (font->width > 0) delete[] glyph[0];  // the block all columns point into
    delete[] glyph;
  }
  for (uint16_t *list : font->ink) delete[] list;
  delete font;
}

void dump_font(const SDL_Font *font) {
  for (const auto *glyph : font->glyphs) {
    for (int col = 0; col < font->width; ++col) {
      for (int row = 0; row < font->height; ++row) std::printf("%d \n", glyph[col][row]);
    }
  }
}

int SDL_PrintText(SDL_Surface *surface, const SDL_Font *font, int x, int y, Uint32 colour,
                  const char *text) {
  if (surface == nullptr || font == nullptr || text == nullptr) return 0;
  const SurfaceLock locked(surface);
  Uint8 *pixels = locked.pixels();
  if (pixels == nullptr) return 0;
  const Uint8 depth = surface->format->BitsPerPixel;
  const int w = surface->w, h = surface->h;
  Pen pen(x, y);
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p == kLineFeed) {
      pen.new_line();
      continue;
    }
    if (glyph_of(font, *p) == nullptr) continue;
    // The inked cells, column by column as the cells are stored: the last one met gives the
    // advance, the lowest the line height.
    const auto code = static_cast<unsigned char>(*p);
    const uint16_t *ink = font->ink[code];
    const int count = font->ink_count[code];
    if (count > 0 && !cell_in_clip(surface, font, pen.x, pen.y)) {
      // Nothing to draw: the pen moves as the cells would have moved it.
      pen.ink(ink[count - 1] >> kPackedShift, font->ink_bottom[code]);
    } else {
      for (int i = 0; i < count; ++i) {
        const int col = ink[i] >> kPackedShift, row = ink[i] & kPackedRowMask;
        if (in_clip(surface, pen.x + col, pen.y + row)) {
          setpixel(pixels, pen.x + col, pen.y + row, colour, depth, surface->pitch);
        }
        pen.ink(col, row);
      }
    }
    pen.x += pen.advance;
    // Wrap one advance ahead: a further step of the same size would reach the edge.
    if (pen.x + pen.advance >= w) pen.new_line();
    if (pen.y + pen.line_height > h) return 1;
  }
  return 0;
}

void SDL_PrintTextScaled(SDL_Surface *surface, const SDL_Font *font, int x, int y, int cell_w,
                         int cell_h, Uint32 colour, const char *text) {
  if (surface == nullptr || font == nullptr || text == nullptr) return;
  const SurfaceLock locked(surface);
  Uint8 *pixels = locked.pixels();
  if (pixels == nullptr) return;
  const Uint8 depth = surface->format->BitsPerPixel;
  const int w = surface->w, h = surface->h;
  // A font without cells has nothing to sample; its glyphs still advance the pen.
  const bool has_cells = font->width > 0 && font->height > 0;
  // The glyph row shown by each row of the cell, worked out once for the whole text.
  int sampled_row[kRowTableSize];
  for (int m = 0; has_cells && m < std::min(cell_h, kRowTableSize); ++m) {
    sampled_row[m] = clamp_index(SDL_GetFZ(font, m, cell_h), font->height);
  }
  auto row_of = [&](int m) {
    return m < kRowTableSize ? sampled_row[m]
                             : clamp_index(SDL_GetFZ(font, m, cell_h), font->height);
  };
  Pen pen(x, y);
  for (const char *p = text; *p != '\0'; ++p) {
    if (*p == kLineFeed) {
      pen.new_line();
      continue;
    }
    int32_t *const *glyph = glyph_of(font, *p);
    if (glyph == nullptr) continue;
    for (int k = 0; has_cells && k < cell_w; ++k) {
      const int32_t *column = glyph[clamp_index(SDL_GetFX(font, k, cell_w), font->width)];
      for (int m = 0; m < cell_h; ++m) {
        if (column[row_of(m)] == font->blank) continue;
        // Strict at 0: this renderer never inks the surface's first row or column.
        if (pen.x + k > 0 && pen.x + k < w && pen.y + m > 0 && pen.y + m < h &&
            in_clip(surface, pen.x + k, pen.y + m)) {
          setpixel(pixels, pen.x + k, pen.y + m, colour, depth, surface->pitch);
        }
        pen.ink(k, m);
      }
    }
    pen.x += pen.advance + kScaledGap;
  }
}

int SDL_GetFX(const SDL_Font *font, int k, int cell_w) {
  return scaled_index(k, font->width, cell_w);
}

int SDL_GetFZ(const SDL_Font *font, int m, int cell_h) {
  return scaled_index(m, font->height, cell_h);
}
