#include "pixelbuffer.h"
#include "support.h"
#include "surface_ptr.h"
#include "vnfont.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace {

using Point = std::pair<int, int>;
constexpr char kBadFormat[] = "Error invalid font file format!\n";

// Loads a font file, returning the font and whatever the loader wrote to standard error.
std::pair<FontPtr, std::string> load(const std::string &path) {
  testing::internal::CaptureStderr();
  FontPtr font(SDL_InitFont(path.c_str()));
  return {std::move(font), testing::internal::GetCapturedStderr()};
}

std::string header(int32_t magic, int32_t width, int32_t height, int32_t fill) {
  FontFile f(0, 0, fill);
  f.magic = magic;
  f.width = width;
  f.height = height;
  return f.bytes();
}

// Every pixel of an 8-bit surface that is not 0.
std::set<Point> inked(const SDL_Surface *s) {
  std::set<Point> out;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (raw_pixel(s, x, y) != 0) out.insert({x, y});
    }
  }
  return out;
}

SurfacePtr blank_surface(int w, int h) {
  SurfacePtr s(make_surface(w, h, 8));
  fill_raw(s.get(), 0);
  return s;
}

TEST(FontLoader, RejectsFilesAsTheFormatSays) {
  struct Case {
    const char *name;
    std::string bytes;
    bool loads;
    bool message;
  };
  const Case cases[] = {
      {"identifier 100", header(100, 2, 2, 0), false, false},
      {"identifier 0", header(0, 2, 2, 0), false, false},
      {"identifier -99", header(-99, 2, 2, 0), false, false},
      {"shorter than the identifier", std::string("\x9c\xff\xff", 3), false, false},
      {"empty", std::string(), false, false},
      {"width 251", header(-100, 251, 1, 0), false, true},
      {"height 251", header(-100, 1, 251, 0), false, true},
      {"width -1", header(-100, -1, 1, 0), false, true},
      {"width -2147483648", header(-100, INT32_MIN, 1, 0), false, true},
      {"width 250 height 250", header(-100, 250, 250, 0), true, false},
      {"height -1", header(-100, 4, -1, 0), true, false},
      {"height -2147483648", header(-100, 4, INT32_MIN, 0), true, false},
      {"all zero sizes", header(-100, 0, 0, 0), true, false},
      {"header cut before the fill", header(-100, 3, 3, 9).substr(0, 12), true, false},
      {"header cut inside the width", header(-100, 3, 3, 9).substr(0, 6), true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto [font, err] = load(write_temp("case.vnf", c.bytes));
    EXPECT_EQ(font != nullptr, c.loads);
    EXPECT_EQ(err, c.message ? kBadFormat : "");
  }
}

TEST(FontLoader, GivesNullWithoutMessageForAMissingFile) {
  auto [font, err] = load(temp_path("no-such-font.vnf"));
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(err, "");
}

TEST(FontLoader, ReadsCellsGlyphByGlyphColumnByColumn) {
  FontFile f(2, 3);
  for (size_t i = 0; i < f.cells.size(); ++i) f.cells[i] = static_cast<int32_t>(i) - 5;
  auto [font, err] = load(f.write("order.vnf"));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->width, 2);
  EXPECT_EQ(font->height, 3);
  for (int g = 0; g < 128; ++g) {
    for (int x = 0; x < 2; ++x) {
      for (int y = 0; y < 3; ++y) {
        ASSERT_EQ(font->glyphs[g][x][y], (g * 2 + x) * 3 + y - 5) << g << "," << x << "," << y;
      }
    }
  }
}

TEST(FontLoader, KeepsTheFillForCellsTheFileDoesNotHold) {
  FontFile f(8, 12, 5);
  f.ink(0, 0, 0, 0);  // the first cell is in the file and blank
  // Header, the first glyph whole, and half a cell of the second.
  auto [font, err] = load(f.write("short.vnf", 16 + 8 * 12 * 4 + 2));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->blank, 0);
  EXPECT_EQ(font->glyphs[0][0][0], 0);
  EXPECT_EQ(font->glyphs[1][0][0], 5);
  EXPECT_EQ(font->glyphs[127][7][11], 5);

  // Cut right after the header: every glyph is a solid 8 x 12 block.
  auto [solid, e2] = load(f.write("header-only.vnf", 16));
  SurfacePtr s = blank_surface(20, 20);
  SDL_PrintText(s.get(), solid.get(), 0, 0, 1, "A");
  std::set<Point> block;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 12; ++y) block.insert({x, y});
  }
  EXPECT_EQ(inked(s.get()), block);

  FontFile blank(8, 12, 0);
  auto [none, e3] = load(blank.write("blank-fill.vnf", 16));
  SurfacePtr t = blank_surface(20, 20);
  SDL_PrintText(t.get(), none.get(), 0, 0, 1, "A");
  EXPECT_TRUE(inked(t.get()).empty());
}

TEST(FontLoader, IgnoresBytesAfterTheLastCell) {
  FontFile f(1, 1);
  f.ink(65, 0, 0, 7);
  auto [font, err] = load(write_temp("long.vnf", f.bytes() + std::string(100, '\x01')));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->glyphs[65][0][0], 7);
}

TEST(FontLoader, FontsWithoutCellsDrawNothingAndDoNotCrash) {
  for (const std::string &bytes :
       {header(-100, 0, 0, 0), header(-100, 4, -1, 3), header(-100, 0, 5, 3)}) {
    auto [font, err] = load(write_temp("empty.vnf", bytes));
    ASSERT_NE(font, nullptr);
    SurfacePtr s = blank_surface(20, 20);
    EXPECT_EQ(SDL_PrintText(s.get(), font.get(), 1, 1, 1, "AB\nC"), 0);
    SDL_PrintTextScaled(s.get(), font.get(), 1, 1, 10, 14, 1, "AB\nC");
    EXPECT_TRUE(inked(s.get()).empty());
  }
}

TEST(FontLoader, TreatsEveryNonZeroCellAsInk) {
  FontFile f(3, 1, 9);
  f.ink(65, 0, 0, 1);
  f.ink(65, 1, 0, 255);
  f.ink(65, 2, 0, -1);
  auto [font, err] = load(f.write("values.vnf"));
  SurfacePtr s = blank_surface(10, 5);
  SDL_PrintText(s.get(), font.get(), 0, 0, 1, "A");
  EXPECT_EQ(inked(s.get()), (std::set<Point>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(DumpFont, PrintsEveryCellInFileOrder) {
  FontFile f(2, 3);
  for (size_t i = 0; i < f.cells.size(); ++i) f.cells[i] = static_cast<int32_t>(i % 7) - 3;
  auto [font, err] = load(f.write("dump.vnf"));
  testing::internal::CaptureStdout();
  dump_font(font.get());
  const std::string out = testing::internal::GetCapturedStdout();
  std::string expected;
  for (int32_t c : f.cells) expected += std::to_string(c) + " \n";
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 128 * 6);
  EXPECT_EQ(out.substr(0, 21), "-3 \n-2 \n-1 \n0 \n1 \n2 \n");  // code 0: column 0, then 1
  EXPECT_EQ(out, expected);
}

// A font for the renderers: each glyph inks a few single cells, so every pen position shows.
class Renderer : public ::testing::Test {
 protected:
  void SetUp() override {
    FontFile f(8, 12);
    f.ink('a', 0, 0);  // advance 6, line height 0
    f.ink('a', 6, 0);
    f.ink('b', 0, 0);  // advance 4
    f.ink('b', 4, 0);
    f.ink('m', 0, 0);  // a marker: advance 0
    f.ink('c', 0, 0);  // line height 5
    f.ink('c', 0, 5);
    f.ink('e', 0, 0);  // advance 5, line height 3
    f.ink('e', 5, 3);
    f.block('f', 0, 2, 0, 11);  // bottom-most row 11
    f.block('X', 0, 7, 0, 11);  // the whole cell
    auto [font, err] = load(f.write("renderer.vnf"));
    font_ = std::move(font);
    ASSERT_NE(font_, nullptr);
  }
  // Pixels inked by one PrintText call on a fresh w x h surface, and its result.
  std::set<Point> print(int w, int h, int x, int y, const char *text, int *result = nullptr) {
    SurfacePtr s = blank_surface(w, h);
    const int r = SDL_PrintText(s.get(), font_.get(), x, y, 1, text);
    if (result != nullptr) *result = r;
    return inked(s.get());
  }
  std::set<Point> scaled(int w, int h, int x, int y, int cw, int ch, const char *text) {
    SurfacePtr s = blank_surface(w, h);
    SDL_PrintTextScaled(s.get(), font_.get(), x, y, cw, ch, 1, text);
    return inked(s.get());
  }
  FontPtr font_;
};

TEST_F(Renderer, AdvancesByTheRightmostInkedColumnIndex) {
  struct Case {
    const char *text;
    std::set<Point> ink;
  };
  const Case cases[] = {
      {"abm", {{2, 1}, {8, 1}, {12, 1}}},  // a at 2, b at 8, pen ends at 2 + 6 + 4
      {"a m", {{2, 1}, {8, 1}, {14, 1}}},  // the space moves by a's advance
      {" am", {{2, 1}, {8, 1}}},           // a leading space moves by 0
      {"a\x80m", {{2, 1}, {8, 1}}},        // no glyph above 127, no move
      {"a\xff\xff"
       "b",
       {{2, 1}, {8, 1}, {12, 1}}},
      {"", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    int result = -1;
    EXPECT_EQ(print(40, 20, 2, 1, c.text, &result), c.ink);
    EXPECT_EQ(result, 0);
  }
}

TEST_F(Renderer, LineFeedMovesDownByTheLineHeightSoFar) {
  EXPECT_EQ(print(40, 30, 3, 2, "c\nm"), (std::set<Point>{{3, 2}, {3, 7}}));
  EXPECT_EQ(print(40, 30, 3, 2, "\nm"), (std::set<Point>{{3, 2}}));
  // The line height is kept for the whole call: after "c", "a\nm" still moves down by 5.
  EXPECT_EQ(print(40, 30, 3, 2, "ca\nm"),
            (std::set<Point>{{3, 2}, {3, 7}, {3, 2}, {9, 2}, {3, 7}}));
}

TEST_F(Renderer, WrapsOneAdvanceAheadOfTheRightEdge) {
  // From 470 the pen moves to 475; 475 + 5 reaches 480, so the next glyph starts a line down.
  EXPECT_EQ(print(480, 20, 470, 0, "em"), (std::set<Point>{{470, 0}, {475, 3}, {470, 3}}));
  // From 469 it moves to 474 and stays on the line (474 + 5 = 479).
  EXPECT_EQ(print(480, 20, 469, 0, "em"), (std::set<Point>{{469, 0}, {474, 3}, {474, 0}}));
}

TEST_F(Renderer, StopsWhenTheLineNoLongerFitsBelow) {
  struct Case {
    int y;
    int result;
    bool second_drawn;
  };
  for (const Case &c : {Case{262, 1, false}, Case{261, 0, true}}) {
    SCOPED_TRACE(c.y);
    int result = -1;
    const std::set<Point> ink = print(480, 272, 0, c.y, "fa", &result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(ink.count({8, c.y}) == 1, c.second_drawn);  // a's right cell, from pen x 2
    EXPECT_EQ(ink.count({0, 271}), 1u);                   // f is cut below row 271
    EXPECT_EQ(ink.count({0, c.y}), 1u);
  }
}

TEST_F(Renderer, ClipsAtTheSurfaceAndTheScreen) {
  // A 10-wide 8-bit surface has two bytes of padding per row; they must stay untouched.
  SurfacePtr s = blank_surface(10, 14);
  ASSERT_GT(s->pitch, 10);
  auto *bytes = static_cast<Uint8 *>(s->pixels);
  SDL_PrintText(s.get(), font_.get(), 5, 5, 1, "X");
  SDL_PrintTextScaled(s.get(), font_.get(), 5, 5, 16, 16, 1, "X");
  for (int y = 0; y < s->h; ++y) {
    for (int x = s->w; x < s->pitch; ++x) ASSERT_EQ(bytes[y * s->pitch + x], 0) << x << "," << y;
  }
  // Left of and above the surface is dropped by the screen guard.
  const std::set<Point> ink = print(20, 20, -3, -2, "X");
  EXPECT_EQ(ink.size(), 5u * 10u);
  EXPECT_EQ(ink.count({0, 0}), 1u);
  EXPECT_EQ(ink.count({4, 9}), 1u);
}

TEST_F(Renderer, UnlocksEvenWhenLockGivesNoPixels) {
  SurfacePtr s = blank_surface(20, 20);
  s->format->BitsPerPixel = 12;
  {
    FakeLockFlags fake(s.get(), SDL_RLEACCEL);
    EXPECT_EQ(SDL_PrintText(s.get(), font_.get(), 0, 0, 1, "X"), 0);
    SDL_PrintTextScaled(s.get(), font_.get(), 0, 0, 8, 8, 1, "X");
    EXPECT_EQ(lock_calls, 2);
    EXPECT_EQ(unlock_calls, 2);
  }
  s->format->BitsPerPixel = 8;
  EXPECT_TRUE(inked(s.get()).empty());
}

TEST(ScaledSampling, MapsCellPositionsToGlyphColumnsAndRows) {
  SDL_Font font{};
  font.width = 8;
  font.height = 12;
  const int expected[] = {0, 0, 1, 2, 3, 4, 4, 5, 6, 7};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(SDL_GetFX(&font, k, 10), expected[k]) << k;
  EXPECT_EQ(SDL_GetFZ(&font, 13, 14), 11);
  EXPECT_EQ(SDL_GetFZ(&font, 5, 24), 2);
  EXPECT_EQ(SDL_GetFX(&font, 3, 0), 0);
}

TEST_F(Renderer, ScaledGlyphsRepeatAndSkipCellsByTheSamplingRule) {
  // 'e' inks (0,0) and (5,3); in a 16 x 24 cell each glyph cell is a 2 x 2 block.
  EXPECT_EQ(scaled(40, 40, 1, 1, 16, 24, "e"),
            (std::set<Point>{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {11, 7}, {12, 7}, {11, 8}, {12, 8}}));
  // Squeezed into a 4 x 6 cell: columns 0, 2, 4, 6 and rows 0, 2, 4, ... are sampled, so
  // (5,3) falls out and only (0,0) shows.
  EXPECT_EQ(scaled(40, 40, 1, 1, 4, 6, "e"), (std::set<Point>{{1, 1}}));
}

TEST_F(Renderer, ScaledTextNeverInksColumnZeroOrRowZero) {
  const std::set<Point> ink = scaled(20, 20, 0, 0, 4, 4, "X");
  EXPECT_EQ(ink.size(), 9u);
  for (const Point &p : ink) EXPECT_TRUE(p.first > 0 && p.second > 0);
  // The natural-size renderer does ink them.
  EXPECT_EQ(print(20, 20, 0, 0, "X").count({0, 0}), 1u);
}

TEST_F(Renderer, ScaledPenMovesByAdvancePlusTwo) {
  struct Case {
    const char *text;
    int cw;
    std::set<Point> ink;
  };
  const Case cases[] = {
      {"bm", 8, {{1, 1}, {5, 1}, {7, 1}}},      // b: advance 4, +2
      {" m", 8, {{3, 1}}},                      // a leading space moves by 2
      {"bmm", 0, {}},                           // zero-wide cells draw nothing
      {"b\xc8m", 8, {{1, 1}, {5, 1}, {7, 1}}},  // no glyph above 127, no move
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(scaled(40, 20, 1, 1, c.cw, 12, c.text), c.ink);
  }
  // No wrap and no stop: the text runs off the right edge, every glyph processed.
  EXPECT_EQ(scaled(12, 20, 1, 1, 8, 12, "bbbbm"),
            (std::set<Point>{{1, 1}, {5, 1}, {7, 1}, {11, 1}}));
}

}  // namespace
