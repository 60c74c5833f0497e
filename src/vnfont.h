// Bitmap fonts of the program's own file format (.vnf) and the two text renderers.
//
// File layout, all numbers signed 32-bit little-endian:
//   offset 0   identifier, always -100
//   offset 4   width   (columns per glyph, 0 to 250)
//   offset 8   height  (rows per glyph, at most 250)
//   offset 12  fill    (what a cell holds when the file ends before it)
//   offset 16  128 glyphs x width columns x height rows of cells, column by column
// A cell equal to the font's blank value (always 0) is empty; any other value is ink.
#pragma once

#include "platform/media.h"

#include <cstdint>

constexpr int kGlyphCount = 128;      // character codes 0 to 127
constexpr int32_t kFontMagic = -100;  // the file's identifier
constexpr int kMaxGlyphSize = 250;    // largest width and height a file may give

// A loaded font: a cell is glyphs[code][column][row].
struct SDL_Font {
  int32_t width;                  // columns per glyph
  int32_t height;                 // rows per glyph
  int32_t blank;                  // the cell value that draws nothing: 0
  int32_t **glyphs[kGlyphCount];  // per code: width column arrays of height cells
  // Derived from the cells when the file is loaded, so text is drawn without visiting blank
  // cells: each glyph's inked cells in the order the cells are stored (column by column),
  // packed as column << 8 | row.
  uint16_t *ink[kGlyphCount];
  int32_t ink_count[kGlyphCount];
  int32_t ink_bottom[kGlyphCount];  // the lowest inked row of each glyph, so a glyph outside
                                    // the clip rectangle moves the pen without being visited
};

// Loads a font file; null when it can't be opened or isn't a font (see the .cpp for messages).
SDL_Font *SDL_InitFont(const char *file_name);
// The loader's allocation step: every glyph width x height cells, all set to fill.
void InitFont(SDL_Font *font, int width, int height, int fill);
// Releases a font made by SDL_InitFont.
void SDL_FreeFont(SDL_Font *font);
// Prints every cell, in file order, one "%d \n" line each: a diagnostic, read by the tests.
void dump_font(const SDL_Font *font);

// Draws text at natural size from (x, y), within the surface's clip rectangle; wraps at the
// surface's right edge. Returns 1 when it stopped at the bottom edge, 0 when the whole text was
// processed.
int SDL_PrintText(SDL_Surface *surface, const SDL_Font *font, int x, int y, Uint32 colour,
                  const char *text);
// Draws text with every glyph resampled to a cell_w x cell_h cell, within the surface's clip
// rectangle; no wrapping or stopping.
void SDL_PrintTextScaled(SDL_Surface *surface, const SDL_Font *font, int x, int y, int cell_w,
                         int cell_h, Uint32 colour, const char *text);
// The glyph column shown at column k of a scaled cell cell_w wide.
int SDL_GetFX(const SDL_Font *font, int k, int cell_w);
// The glyph row shown at row m of a scaled cell cell_h high.
int SDL_GetFZ(const SDL_Font *font, int m, int cell_h);
