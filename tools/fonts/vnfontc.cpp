// The font compiler: rasterises the printable ASCII glyphs of an outline font with FreeType and
// writes them as a .vnf bitmap font, then draws sample pictures with the program's own renderers
// so the result can be looked at. Start at main().
//
// The renderers measure text by ink, not by cell: the pen advances by the index of the rightmost
// inked column, and the next glyph's column 0 lands on that column. So every glyph's ink starts
// at one fixed column (2 leaves one blank column between glyphs), all glyphs share one baseline
// row, and the cell size only matters to the scaled renderer, which resamples the whole cell.

#include "pixelbuffer.h"
#include "surface_ptr.h"
#include "vnfont.h"

#include "platform/media.h"
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kFirstPrintable = 32;  // space
constexpr int kLastPrintable = 126;  // '~'; 0 to 31 and 127 stay empty
constexpr int kDefaultLeft = 2;      // first inked column: one blank column between glyphs
constexpr int kMaxPixelSize = 200;   // px, largest FreeType size accepted
constexpr int kMaxBold = 3;          // px a glyph may be thickened by
constexpr int kMaxLevel = 255;       // antialiased coverage runs 0 to 255
constexpr int kAutomatic = -1;       // "compute it from the ink" for baseline and cell sizes

// Sample pictures: 32-bit like the handheld's display, at most as large as the pixel layer
// writes (480 x 272).
constexpr int kSampleDepth = 32;
constexpr Uint32 kRedMask = 0xFF0000, kGreenMask = 0x00FF00, kBlueMask = 0x0000FF;
constexpr Uint32 kProbeInk = 0xFFFFFF;        // colour of the scratch renders that measure text
constexpr int kRoomyTop = 1;                  // the scaled renderer never inks row 0
constexpr int kMaxCoordinate = kScreenWidth;  // px, largest sample size or position accepted

constexpr char kUsage[] =
    "usage: vnfontc --font FILE --size PX --out FILE.vnf [font options] [samples]\n"
    "font options:\n"
    "  --width PX            horizontal pixel size (default: as --size; smaller condenses)\n"
    "  --threshold N         antialiased rendering, coverage N..255 is ink (default: monochrome)\n"
    "  --bold-x N, --bold-y N thicken strokes by N px rightward / upward (0..3)\n"
    "  --left COL            first inked column of every glyph (default 2)\n"
    "  --top ROW             first row ink may use (default 0)\n"
    "  --baseline ROW        last row of glyphs that sit on the baseline\n"
    "                        (default: as high as --top allows)\n"
    "  --cell-width N, --cell-height N   cell size (default: just enough for the ink)\n"
    "  --narrow CHARS --narrow-width PX  rasterise CHARS at horizontal pixel size PX\n"
    "  --tabular CHARS --tabular-advance N  CHARS all end on column N (same advance)\n"
    "samples (any number; each option applies to the latest --sample):\n"
    "  --sample FILE.bmp     start a picture\n"
    "  --canvas WxH          its size (default 480x272), black\n"
    "  --fill X,Y,W,H,RRGGBB paint a rectangle\n"
    "  --ink RRGGBB          colour of the following texts (default ffffff)\n"
    "  --at X,Y              position of the following texts (default 0,0)\n"
    "  --cell WxH            following texts scaled into WxH cells; 0x0: natural size (default)\n"
    "  --sample-text TEXT    draw TEXT; it is an error if the text wraps, stops or is clipped\n"
    "  --shrink WxH          write the picture resampled to WxH, as a window shows it\n";

// ---- Options ---------------------------------------------------------------------------

struct FontOptions {
  std::string font_file, out_file;
  int size = 0;                  // px, FreeType pixel height
  int width = 0;                 // px, FreeType pixel width; 0 = as size
  int threshold = 0;             // 0: monochrome; else antialiased coverage from here is ink
  int bold_x = 0, bold_y = 0;    // px
  int left = kDefaultLeft;       // first inked column
  int top = 0;                   // first row ink may use
  int baseline = kAutomatic;     // row
  int cell_width = kAutomatic;   // columns
  int cell_height = kAutomatic;  // rows
  std::string narrow;            // characters rasterised at narrow_width
  int narrow_width = 0;          // px
  std::string tabular;           // characters whose ink ends on tabular_advance
  int tabular_advance = 0;       // column
};

// One drawing step of a sample: a filled rectangle or a text.
struct Step {
  enum Kind { kFill, kText } kind;
  SDL_Rect rect;  // fill: the rectangle; text: x and y of the pen
  Rgb colour;
  int cell_w, cell_h;  // text: 0 x 0 for natural size
  std::string text;
};

// A picture to draw: its size, what goes on it in order, and how it is written.
struct Sample {
  std::string file;
  int w = kScreenWidth, h = kScreenHeight;
  int shrink_w = 0, shrink_h = 0;  // 0 x 0: written as drawn
  std::vector<Step> steps;
  // What the next text gets.
  Rgb ink{255, 255, 255};
  int x = 0, y = 0, cell_w = 0, cell_h = 0;
};

struct Options {
  FontOptions font;
  std::vector<Sample> samples;
};

[[noreturn]] void fail(const std::string &message) { throw std::runtime_error(message); }

int parse_int(const std::string &text, int low, int high, const std::string &what) {
  char *end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < low || value > high) {
    fail(what + " must be a whole number from " + std::to_string(low) + " to " +
         std::to_string(high) + ", got \"" + text + "\"");
  }
  return static_cast<int>(value);
}

// Splits "a<sep>b<sep>..." into exactly count numbers within low..high.
std::vector<int> parse_ints(const std::string &text, char sep, size_t count, int low, int high,
                            const std::string &what) {
  std::vector<int> values;
  size_t from = 0;
  for (size_t at = 0; at <= text.size(); ++at) {
    if (at < text.size() && text[at] != sep) continue;
    values.push_back(parse_int(text.substr(from, at - from), low, high, what));
    from = at + 1;
  }
  if (values.size() != count) fail(what + ": expected " + std::to_string(count) + " numbers");
  return values;
}

Rgb parse_rgb(const std::string &text, const std::string &what) {
  char *end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 16);
  if (text.size() != 6 || *end != '\0') fail(what + " must be six hex digits RRGGBB");
  return {static_cast<int>(value >> 16 & 0xFF), static_cast<int>(value >> 8 & 0xFF),
          static_cast<int>(value & 0xFF)};
}

// Characters of a glyph set: printable ASCII only, as only those are rasterised.
std::string parse_chars(const std::string &text, const std::string &what) {
  for (char c : text) {
    if (c < kFirstPrintable + 1 || c > kLastPrintable) fail(what + ": only printable ASCII");
  }
  return text;
}

Sample &current_sample(Options &o, const std::string &option) {
  if (o.samples.empty()) fail(option + " needs a --sample before it");
  return o.samples.back();
}

// The options that describe a sample; false when name is not one of them.
bool parse_sample_option(Options &o, const std::string &name, const std::string &value) {
  if (name == "--sample") {
    o.samples.push_back({});
    o.samples.back().file = value;
    return true;
  }
  if (name != "--canvas" && name != "--fill" && name != "--ink" && name != "--at" &&
      name != "--cell" && name != "--sample-text" && name != "--shrink") {
    return false;
  }
  Sample &s = current_sample(o, name);
  if (name == "--canvas") {
    const auto v = parse_ints(value, 'x', 2, 1, kMaxCoordinate, name);
    s.w = v[0];
    s.h = v[1];
  } else if (name == "--shrink") {
    const auto v = parse_ints(value, 'x', 2, 1, kMaxCoordinate, name);
    s.shrink_w = v[0];
    s.shrink_h = v[1];
  } else if (name == "--fill") {
    const size_t comma = value.rfind(',');
    if (comma == std::string::npos) fail("--fill takes X,Y,W,H,RRGGBB");
    const auto v =
        parse_ints(value.substr(0, comma), ',', 4, 0, kMaxCoordinate, "--fill X,Y,W,H,RRGGBB");
    const SDL_Rect rect = make_rect(v[0], v[1], v[2], v[3]);
    s.steps.push_back({Step::kFill, rect, parse_rgb(value.substr(comma + 1), name), 0, 0, {}});
  } else if (name == "--ink") {
    s.ink = parse_rgb(value, name);
  } else if (name == "--at") {
    const auto v = parse_ints(value, ',', 2, 0, kMaxCoordinate, name);
    s.x = v[0];
    s.y = v[1];
  } else if (name == "--cell") {
    const auto v = parse_ints(value, 'x', 2, 0, kMaxCoordinate, name);
    if ((v[0] == 0) != (v[1] == 0)) fail("--cell takes WxH, or 0x0 for natural size");
    s.cell_w = v[0];
    s.cell_h = v[1];
  } else {
    const SDL_Rect pen = make_rect(s.x, s.y, 0, 0);
    s.steps.push_back({Step::kText, pen, s.ink, s.cell_w, s.cell_h, value});
  }
  return true;
}

// The font's whole-number options and the values each accepts.
struct NumberOption {
  const char *name;
  int FontOptions::*field;
  int low, high;
};
constexpr int kLastCell = kMaxGlyphSize - 1;  // highest column or row index of a loadable font
// clang-format off
constexpr NumberOption kNumberOptions[] = {
  // name                field                            low  high
  {"--size",             &FontOptions::size,              1,   kMaxPixelSize},
  {"--width",            &FontOptions::width,             1,   kMaxPixelSize},
  {"--threshold",        &FontOptions::threshold,         1,   kMaxLevel},
  {"--bold-x",           &FontOptions::bold_x,            0,   kMaxBold},
  {"--bold-y",           &FontOptions::bold_y,            0,   kMaxBold},
  {"--left",             &FontOptions::left,              0,   kLastCell},
  {"--top",              &FontOptions::top,               0,   kLastCell},
  {"--baseline",         &FontOptions::baseline,          0,   kLastCell},
  {"--cell-width",       &FontOptions::cell_width,        1,   kMaxGlyphSize},
  {"--cell-height",      &FontOptions::cell_height,       1,   kMaxGlyphSize},
  {"--narrow-width",     &FontOptions::narrow_width,      1,   kMaxPixelSize},
  {"--tabular-advance",  &FontOptions::tabular_advance,   1,   kLastCell},
};
// clang-format on

// The options that shape the font; false when name is not one of them.
bool parse_font_option(FontOptions &f, const std::string &name, const std::string &value) {
  for (const NumberOption &option : kNumberOptions) {
    if (name != option.name) continue;
    f.*option.field = parse_int(value, option.low, option.high, name);
    return true;
  }
  if (name == "--font") {
    f.font_file = value;
  } else if (name == "--out") {
    f.out_file = value;
  } else if (name == "--narrow") {
    f.narrow = parse_chars(value, name);
  } else if (name == "--tabular") {
    f.tabular = parse_chars(value, name);
  } else {
    return false;
  }
  return true;
}

void check_font_options(const FontOptions &f) {
  if (f.font_file.empty()) fail("--font FILE is required");
  if (f.size == 0) fail("--size PX is required");
  if (f.out_file.empty()) fail("--out FILE.vnf is required");
  if (!f.narrow.empty() && f.narrow_width == 0) fail("--narrow needs --narrow-width");
  if (!f.tabular.empty() && f.tabular_advance == 0) fail("--tabular needs --tabular-advance");
}

Options parse_options(int argc, char **argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--help" || name == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(EXIT_SUCCESS);
    }
    if (i + 1 >= argc) fail(name + " needs a value (see --help)");
    const std::string value = argv[++i];
    if (!parse_font_option(o.font, name, value) && !parse_sample_option(o, name, value)) {
      fail("unknown option " + name + " (see --help)");
    }
  }
  check_font_options(o.font);
  return o;
}

// ---- Rasterising -----------------------------------------------------------------------

// One glyph's ink, trimmed to its inked rows and columns, row by row.
struct Ink {
  int width = 0, height = 0;
  int ascent = 0;  // rows at and above the baseline, from the first row (FreeType's bitmap_top)
  std::vector<uint8_t> cells;

  bool at(int col, int row) const {
    return col >= 0 && col < width && row >= 0 && row < height && cells[row * width + col] != 0;
  }
  bool empty() const { return width == 0; }
};

struct FtLibrary {
  FT_Library handle = nullptr;
  FtLibrary() {
    if (FT_Init_FreeType(&handle) != 0) fail("FreeType could not start");
  }
  ~FtLibrary() { FT_Done_FreeType(handle); }
};

struct FtFace {
  FT_Face handle = nullptr;
  FtFace(FT_Library library, const std::string &file) {
    if (FT_New_Face(library, file.c_str(), 0, &handle) != 0) {
      fail("can't read font \"" + file + "\"");
    }
  }
  ~FtFace() { FT_Done_Face(handle); }
};

// Keeps only the rows and columns that hold ink; the ascent follows the first kept row.
Ink trim(const Ink &raw) {
  int left = raw.width, right = -1, top = raw.height, bottom = -1;
  for (int row = 0; row < raw.height; ++row) {
    for (int col = 0; col < raw.width; ++col) {
      if (!raw.at(col, row)) continue;
      left = std::min(left, col);
      right = std::max(right, col);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  Ink ink;
  if (right < 0) return ink;
  ink.width = right - left + 1;
  ink.height = bottom - top + 1;
  ink.ascent = raw.ascent - top;
  ink.cells.resize(static_cast<size_t>(ink.width) * ink.height);
  for (int row = 0; row < ink.height; ++row) {
    for (int col = 0; col < ink.width; ++col) {
      ink.cells[row * ink.width + col] = raw.at(left + col, top + row);
    }
  }
  return ink;
}

// Renders one character; monochrome, or antialiased and cut at the threshold.
Ink rasterise(FT_Face face, int code, int threshold) {
  const FT_Int32 target = threshold == 0 ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Char(face, static_cast<FT_ULong>(code), FT_LOAD_RENDER | target) != 0) {
    fail("FreeType can't render character " + std::to_string(code));
  }
  const FT_Bitmap &bitmap = face->glyph->bitmap;
  const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  if ((!mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) || bitmap.pitch < 0) {
    fail("unexpected bitmap layout for character " + std::to_string(code));
  }
  Ink raw;
  raw.width = static_cast<int>(bitmap.width);
  raw.height = static_cast<int>(bitmap.rows);
  raw.ascent = face->glyph->bitmap_top;
  raw.cells.resize(static_cast<size_t>(raw.width) * raw.height);
  for (int row = 0; row < raw.height; ++row) {
    const unsigned char *line = bitmap.buffer + row * bitmap.pitch;
    for (int col = 0; col < raw.width; ++col) {
      const bool inked = mono ? (line[col / 8] >> (7 - col % 8) & 1) != 0 : line[col] >= threshold;
      raw.cells[row * raw.width + col] = inked;
    }
  }
  return trim(raw);
}

// Thickens strokes: the union of copies moved 0..dx columns right and 0..dy rows up, so the
// baseline and the descenders stay where they are.
Ink embolden(const Ink &in, int dx, int dy) {
  if (in.empty() || (dx == 0 && dy == 0)) return in;
  Ink out;
  out.width = in.width + dx;
  out.height = in.height + dy;
  out.ascent = in.ascent + dy;
  out.cells.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int row = 0; row < out.height; ++row) {
    for (int col = 0; col < out.width; ++col) {
      bool inked = false;
      for (int i = 0; i <= dx; ++i) {
        for (int j = 0; j <= dy; ++j) inked = inked || in.at(col - i, row - dy + j);
      }
      out.cells[row * out.width + col] = inked;
    }
  }
  return out;
}

bool contains(const std::string &set, int code) {
  return set.find(static_cast<char>(code)) != std::string::npos;
}

using InkSet = std::array<Ink, kGlyphCount>;

InkSet rasterise_all(const FontOptions &f) {
  FtLibrary library;
  FtFace face(library.handle, f.font_file);
  if (!FT_IS_SCALABLE(face.handle)) fail("\"" + f.font_file + "\" is not an outline font");
  const int width = f.width != 0 ? f.width : f.size;
  InkSet inks;
  for (int code = kFirstPrintable; code <= kLastPrintable; ++code) {
    const int w = contains(f.narrow, code) ? f.narrow_width : width;
    if (FT_Set_Pixel_Sizes(face.handle, static_cast<FT_UInt>(w), static_cast<FT_UInt>(f.size))) {
      fail("FreeType can't set the size " + std::to_string(w) + " x " + std::to_string(f.size));
    }
    if (FT_Get_Char_Index(face.handle, static_cast<FT_ULong>(code)) == 0) {
      fail("\"" + f.font_file + "\" has no glyph for '" + std::string(1, char(code)) + "'");
    }
    inks[code] = embolden(rasterise(face.handle, code, f.threshold), f.bold_x, f.bold_y);
  }
  return inks;
}

// ---- Placing glyphs in cells -----------------------------------------------------------

// Where each glyph's ink goes: its first inked column, and the rows from the shared baseline.
struct Layout {
  int width = 0, height = 0;  // cell size
  int baseline = 0;           // row
  std::array<int, kGlyphCount> first_col{};
};

std::string quoted(int code) { return "'" + std::string(1, static_cast<char>(code)) + "'"; }

// The baseline row holds the bottom row of glyphs that sit on it.
int first_row(const Layout &layout, const Ink &ink) { return layout.baseline + 1 - ink.ascent; }

int place_column(const FontOptions &f, int code, const Ink &ink) {
  if (!contains(f.tabular, code)) return f.left;
  // Right-aligned on the shared last column, so every one of them advances the same.
  const int col = f.tabular_advance - ink.width + 1;
  if (col < f.left) {
    fail(quoted(code) + " is " + std::to_string(ink.width) +
         " px wide, too wide to end on column " + std::to_string(f.tabular_advance) +
         " with ink from column " + std::to_string(f.left) + "; narrow it with --narrow-width");
  }
  return col;
}

int tallest_ascent(const InkSet &inks) {
  int ascent = 0;
  for (const Ink &ink : inks) {
    if (!ink.empty()) ascent = std::max(ascent, ink.ascent);
  }
  return ascent;
}

Layout lay_out(const FontOptions &f, const InkSet &inks) {
  Layout layout;
  layout.baseline = f.baseline != kAutomatic ? f.baseline : f.top + tallest_ascent(inks) - 1;
  int need_w = 1, need_h = 1;
  for (int code = 0; code < kGlyphCount; ++code) {
    const Ink &ink = inks[code];
    if (ink.empty()) continue;
    layout.first_col[code] = place_column(f, code, ink);
    const int top = first_row(layout, ink);
    if (top < f.top) {
      fail(quoted(code) + " has ink in row " + std::to_string(top) + ", above row " +
           std::to_string(f.top) + " (--top); lower the --baseline or the --size");
    }
    need_w = std::max(need_w, layout.first_col[code] + ink.width);
    need_h = std::max(need_h, top + ink.height);
  }
  layout.width = f.cell_width != kAutomatic ? f.cell_width : need_w;
  layout.height = f.cell_height != kAutomatic ? f.cell_height : need_h;
  if (need_w > layout.width) {
    fail("ink needs cells " + std::to_string(need_w) + " columns wide, --cell-width is " +
         std::to_string(layout.width));
  }
  if (need_h > layout.height) {
    fail("ink reaches row " + std::to_string(need_h - 1) + ", below the cell (--cell-height " +
         std::to_string(layout.height) + ")");
  }
  if (layout.width > kMaxGlyphSize || layout.height > kMaxGlyphSize) {
    fail("cells larger than " + std::to_string(kMaxGlyphSize) + " px can't be loaded");
  }
  return layout;
}

// ---- Writing the font file -------------------------------------------------------------

void put_i32(std::FILE *file, int32_t value) {
  const auto u = static_cast<uint32_t>(value);
  const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16),
                              static_cast<unsigned char>(u >> 24)};
  std::fwrite(b, 1, sizeof b, file);
}

// Header, then every glyph column by column, each column row by row: 1 for ink, 0 for none.
void write_font(const std::string &file_name, const InkSet &inks, const Layout &layout) {
  std::unique_ptr<std::FILE, int (*)(std::FILE *)> file(std::fopen(file_name.c_str(), "wb"),
                                                        std::fclose);
  if (!file) fail("can't write \"" + file_name + "\"");
  constexpr int32_t kFill = 0;  // nothing is left to the fill: every cell is written
  put_i32(file.get(), kFontMagic);
  put_i32(file.get(), layout.width);
  put_i32(file.get(), layout.height);
  put_i32(file.get(), kFill);
  for (int code = 0; code < kGlyphCount; ++code) {
    const Ink &ink = inks[code];
    const int left = layout.first_col[code];
    const int top = first_row(layout, ink);
    for (int col = 0; col < layout.width; ++col) {
      for (int row = 0; row < layout.height; ++row) {
        put_i32(file.get(), ink.at(col - left, row - top) ? 1 : 0);
      }
    }
  }
  if (std::ferror(file.get()) != 0 || std::fclose(file.release()) != 0) {
    fail("writing \"" + file_name + "\" failed");
  }
}

// What the renderers will see: the cell, the rows in use and every natural-size advance.
void report_font(const std::string &file_name, const InkSet &inks, const Layout &layout) {
  int lowest = layout.height, highest = -1;
  for (const Ink &ink : inks) {
    if (ink.empty()) continue;
    lowest = std::min(lowest, first_row(layout, ink));
    highest = std::max(highest, first_row(layout, ink) + ink.height - 1);
  }
  std::printf("%s: cells %d x %d, baseline row %d, ink rows %d..%d\nadvances:", file_name.c_str(),
              layout.width, layout.height, layout.baseline, lowest, highest);
  for (int code = kFirstPrintable + 1; code <= kLastPrintable; ++code) {
    const Ink &ink = inks[code];
    if (!ink.empty()) std::printf(" %c%d", code, layout.first_col[code] + ink.width - 1);
  }
  std::printf("\n");
}

// ---- Sample pictures -------------------------------------------------------------------

SurfacePtr new_picture(int w, int h) {
  SurfacePtr s(
      SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, kSampleDepth, kRedMask, kGreenMask, kBlueMask, 0));
  if (!s) fail(std::string("can't make a picture: ") + SDL_GetError());
  return s;
}

void draw_text(SDL_Surface *s, const SDL_Font *font, int x, int y, const Step &step,
               Uint32 colour) {
  if (step.cell_w == 0) {
    SDL_PrintText(s, font, x, y, colour, step.text.c_str());
  } else {
    SDL_PrintTextScaled(s, font, x, y, step.cell_w, step.cell_h, colour, step.text.c_str());
  }
}

bool inked(SDL_Surface *s, int x, int y) {
  return getpixel(s, x, y, s->format->BitsPerPixel, s->pitch) != 0;
}

// The ink box of a text as drawn; right < left when nothing was drawn.
struct Box {
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
};

// Draws the text on a scratch copy of the picture's size and, at the same x, on a scratch
// picture as large as the pixel layer allows. Where the text neither wraps, stops nor is
// clipped, both show the same ink. Returns the ink box; fails when they differ.
Box measure_text(const SDL_Font *font, int w, int h, const Step &step) {
  const int x = step.rect.x, y = step.rect.y;
  SurfacePtr real = new_picture(w, h), roomy = new_picture(kScreenWidth, kScreenHeight);
  draw_text(real.get(), font, x, y, step, kProbeInk);
  draw_text(roomy.get(), font, x, kRoomyTop, step, kProbeInk);
  lock(real.get());
  lock(roomy.get());
  Box box;
  int real_count = 0, same_count = 0;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      if (!inked(real.get(), i, j)) continue;
      ++real_count;
      box = {std::min(box.left, i), std::min(box.top, j), std::max(box.right, i),
             std::max(box.bottom, j)};
      const int rj = j - y + kRoomyTop;
      if (rj >= 0 && rj < kScreenHeight && inked(roomy.get(), i, rj)) ++same_count;
    }
  }
  int roomy_count = 0;
  for (int j = 0; j < kScreenHeight; ++j) {
    for (int i = 0; i < kScreenWidth; ++i) roomy_count += inked(roomy.get(), i, j);
  }
  unlock(roomy.get());
  unlock(real.get());
  if (real_count != same_count || real_count != roomy_count) {
    fail("\"" + step.text + "\" at " + std::to_string(x) + "," + std::to_string(y) +
         " does not fit a " + std::to_string(w) + " x " + std::to_string(h) +
         " picture: it wraps, stops early or is clipped");
  }
  return box;
}

// Resamples the picture to w x h with the program's nearest-neighbour rule.
SurfacePtr shrink(SDL_Surface *src, int w, int h) {
  SurfacePtr dst = new_picture(w, h);
  lock(src);
  Uint8 *pixels = lock(dst.get());
  const Uint8 depth = src->format->BitsPerPixel;
  for (int k = 0; k < h; ++k) {
    for (int j = 0; j < w; ++j) {
      const Uint32 value =
          getpixel(src, scaled_index(j, src->w, w), scaled_index(k, src->h, h), depth, src->pitch);
      setpixel(pixels, j, k, value, depth, dst->pitch);
    }
  }
  unlock(dst.get());
  unlock(src);
  return dst;
}

void draw_sample(const Sample &sample, const SDL_Font *font) {
  SurfacePtr picture = new_picture(sample.w, sample.h);
  std::printf("%s (%d x %d):\n", sample.file.c_str(), sample.w, sample.h);
  for (const Step &step : sample.steps) {
    if (step.kind == Step::kFill) {
      SDL_Rect rect = step.rect;
      SDL_FillRect(picture.get(), &rect, map_rgb(picture.get(), step.colour));
      continue;
    }
    const Box box = measure_text(font, sample.w, sample.h, step);
    draw_text(picture.get(), font, step.rect.x, step.rect.y, step,
              map_rgb(picture.get(), step.colour));
    std::printf("  \"%s\" at %d,%d", step.text.c_str(), step.rect.x, step.rect.y);
    if (step.cell_w != 0) std::printf(" in %d x %d cells", step.cell_w, step.cell_h);
    std::printf(": ink columns %d..%d (%d px), rows %d..%d\n", box.left, box.right,
                box.right - box.left + 1, box.top, box.bottom);
  }
  if (sample.shrink_w != 0) picture = shrink(picture.get(), sample.shrink_w, sample.shrink_h);
  if (SDL_SaveBMP(picture.get(), sample.file.c_str()) != 0) {
    fail("can't write \"" + sample.file + "\": " + SDL_GetError());
  }
}

// Removes a file on the way out unless released: the half-made font of a failed run.
struct Scratch {
  std::string name;
  ~Scratch() {
    if (!name.empty()) std::remove(name.c_str());
  }
};

// The font is written beside its destination and only moved there once every sample text has
// fitted, so a failed run leaves the previous font in place.
void run(const Options &o) {
  const InkSet inks = rasterise_all(o.font);
  const Layout layout = lay_out(o.font, inks);
  Scratch scratch{o.font.out_file + ".new"};
  write_font(scratch.name, inks, layout);
  report_font(o.font.out_file, inks, layout);
  {
    // Samples read the file back through the program's loader, so they show what it will show.
    FontPtr font(SDL_InitFont(scratch.name.c_str()));
    if (!font) fail("the program's loader rejects \"" + scratch.name + "\"");
    for (const Sample &sample : o.samples) draw_sample(sample, font.get());
  }
  if (std::rename(scratch.name.c_str(), o.font.out_file.c_str()) != 0) {
    fail("can't replace \"" + o.font.out_file + "\"");
  }
  scratch.name.clear();
}

}  // namespace

int main(int argc, char **argv) {
  try {
    run(parse_options(argc, argv));
  } catch (const std::exception &e) {
    std::fflush(stdout);  // the report so far, then the reason it ends
    std::fprintf(stderr, "vnfontc: %s\n", e.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
