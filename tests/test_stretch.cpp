/*
 * Checks the stretch copy against a direct float restatement of its sampling rule at 8, 16, 24 and
 * 32 bits, then pins exact sample positions, the empty-window case and how a horizontal line is
 * clipped. fill_pattern gives source pixels varied raw values, so a wrong sampled position shows
 * up as a wrong value. The sentinel prefill of each target shows any pixel written outside the
 * window's W x H.
 */
#include "support.h"
#include "vn_win.h"

#include <set>

namespace {

// Compared only after masking to the depth (see `untouched`), since an 8-bit target keeps just the
// low byte.
constexpr Uint32 kSentinel = 0x5A5A5A5A;

// The 32 case is separate because shifting 1u by 32 is undefined; 16 gives 0xFFFF, 24 gives
// 0xFFFFFF.
Uint32 depth_mask(int depth) { return depth == 32 ? 0xFFFFFFFFu : (1u << depth) - 1; }

// Fills a surface with a different raw value at every pixel.
void fill_pattern(SDL_Surface *s) {
  const int depth = s->format->BitsPerPixel;
  const int bpp = s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    auto *row = static_cast<Uint8 *>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      // Bytes go in low byte first: byte i is v >> 8i, so a 24-bit pixel takes three bytes and an
      // 8-bit one only the lowest.
      const Uint32 v = (0x9E3779B1u * static_cast<Uint32>(x * 7919 + y * 104729 + 1)) >> 3;
      for (int i = 0; i < bpp; ++i)
        row[x * bpp + i] = static_cast<Uint8>((v & depth_mask(depth)) >> (8 * i));
    }
  }
}

// The sampling rule written out directly: the source pixel for target (j, k).
Uint32 sampled(const SDL_Surface *src, int sw, int sh, int W, int H, int j, int k) {
  // Truncates after a float multiply and divide. For the tour case at j 449 with sw 480 and W 450,
  // 449 * 480 / 450 = 478.93 gives 478, matching the pinned value below.
  const int sx =
      static_cast<int>(static_cast<float>(j) * static_cast<float>(sw) / static_cast<float>(W));
  const int sy =
      static_cast<int>(static_cast<float>(k) * static_cast<float>(sh) / static_cast<float>(H));
  return raw_pixel(src, sx, sy);
}

struct CopyCase {
  const char *name;
  int src_w, src_h;      // the source surface
  SDL_Rect source_rect;  // what the caller passes
  int W, H;              // the window's rectangle, at most the target's size
  int target_w, target_h;
};

// "offset ignored" passes x and y of 20, yet the expected values sample from (0, 0) using only the
// rectangle's w and h. "window smaller than target" leaves every column from 17 and every row from
// 13 at the sentinel.
const CopyCase kCopies[] = {
    {"same size", 40, 30, {0, 0, 40, 30}, 40, 30, 40, 30},
    {"scaled up", 100, 10, {0, 0, 100, 10}, 200, 25, 200, 25},
    {"scaled down like the tour", 480, 292, {0, 0, 480, 292}, 450, 200, 450, 200},
    {"offset ignored", 60, 50, {20, 20, 40, 30}, 40, 30, 40, 30},
    {"window smaller than target", 30, 30, {0, 0, 30, 30}, 17, 13, 30, 30},
};

TEST(StretchBlt, MatchesTheSamplingRulePixelByPixelAtEveryDepth) {
  for (int depth : {8, 16, 24, 32}) {
    for (const CopyCase &c : kCopies) {
      SCOPED_TRACE(testing::Message() << c.name << " at depth " << depth);
      SDL_Surface *src = make_surface(c.src_w, c.src_h, depth);
      SDL_Surface *dst = make_surface(c.target_w, c.target_h, depth);
      fill_pattern(src);
      fill_raw(dst, kSentinel);
      stretch_blt(src, &c.source_rect, dst, c.W, c.H);
      const Uint32 untouched = kSentinel & depth_mask(depth);
      for (int k = 0; k < c.target_h; ++k) {
        for (int j = 0; j < c.target_w; ++j) {
          const Uint32 expected =
              j < c.W && k < c.H ? sampled(src, c.source_rect.w, c.source_rect.h, c.W, c.H, j, k)
                                 : untouched;
          ASSERT_EQ(raw_pixel(dst, j, k), expected) << "at (" << j << "," << k << ")";
        }
      }
      SDL_FreeSurface(src);
      SDL_FreeSurface(dst);
    }
  }
}

// Each source column holds its own x, so a destination pixel's value names the column it sampled.
TEST(StretchBlt, RepeatsColumnsUpAndSkipsThemDown) {
  SDL_Surface *src = make_surface(480, 292, 32);
  SDL_Surface *dst = make_surface(450, 200, 32);
  for (int x = 0; x < 480; ++x) {
    SDL_Rect column = make_rect(x, 0, 1, 292);
    SDL_FillRect(src, &column, static_cast<Uint32>(x));
  }
  const SDL_Rect whole{0, 0, 480, 292};
  stretch_blt(src, &whole, dst, 450, 200);
  std::set<Uint32> seen;
  for (int j = 0; j < 450; ++j) seen.insert(raw_pixel(dst, j, 199));
  // Scaling 480 down to 450 jumps over some columns: j 14 maps to 14.93 and truncates to 14, while
  // j 15 maps to 16, so 15 never appears.
  for (Uint32 skipped : {15u, 31u, 47u}) EXPECT_EQ(seen.count(skipped), 0u) << skipped;
  EXPECT_EQ(raw_pixel(dst, 449, 199), 478u);
  EXPECT_EQ(scaled_index(449, 480, 450), 478);
  EXPECT_EQ(scaled_index(199, 292, 200), 290);

  const SDL_Rect hundred{0, 0, 100, 292};
  SDL_Surface *up = make_surface(200, 100, 32);
  stretch_blt(src, &hundred, up, 200, 100);
  // Scaling 100 up to 200 repeats each column twice, so target j shows column j / 2.
  for (int j = 0; j < 200; ++j) ASSERT_EQ(raw_pixel(up, j, 0), static_cast<Uint32>(j / 2)) << j;
  SDL_FreeSurface(up);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// With W or H zero, no pixel changes. Both surfaces are flagged as needing a lock, so each is
// still locked and unlocked once, two calls of each in all.
TEST(StretchBlt, AnEmptyWindowCopiesNothingButStillLocksAndUnlocks) {
  for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}}) {
    SDL_Surface *src = make_surface(10, 10, 32);
    SDL_Surface *dst = make_surface(10, 10, 32);
    fill_pattern(src);
    fill_raw(dst, kSentinel);
    {
      FakeLockFlags fake_src(src, SDL_RLEACCEL), fake_dst(dst, SDL_RLEACCEL);
      const SDL_Rect all{0, 0, 10, 10};
      stretch_blt(src, &all, dst, w, h);
      EXPECT_EQ(lock_calls, 2);
      EXPECT_EQ(unlock_calls, 2);
    }
    for (int k = 0; k < 10; ++k) {
      for (int j = 0; j < 10; ++j) ASSERT_EQ(raw_pixel(dst, j, k), kSentinel);
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
}

TEST(ScaleFunctions, GiveTheSampledPositions) {
  struct Case {
    int extent, pos, target, expected;
  };
  // A target extent of 0 gives index 0 rather than a computed position.
  const Case cases[] = {{480, 449, 450, 478}, {292, 199, 200, 290}, {100, 7, 200, 3},
                        {100, 199, 200, 99},  {480, 15, 450, 16},   {10, 3, 0, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(scaled_index(c.pos, c.extent, c.target), c.expected)
        << c.extent << "," << c.pos << "," << c.target;
  }
}

class Line : public ScreenTest {};

TEST_F(Line, DrawsFromStartUpToEndWithinTheScreenButNeverOnRowZero) {
  struct Case {
    int x0, y, x1;
    int first, last;  // drawn columns, first > last for none
  };
  // The end column is exclusive: (-5, 5, 3) draws columns 0 to 2, and 500 is clipped to 479. A
  // start after the end draws nothing, and so does any row of 0, -1 or 272.
  const Case cases[] = {{10, 0, 20, 1, 0},       {-5, 5, 3, 0, 2},  {20, 5, 10, 1, 0},
                        {470, 5, 500, 470, 479}, {0, 271, 3, 0, 2}, {0, 272, 3, 1, 0},
                        {0, -1, 3, 1, 0}};
  const Uint32 white = SDL_MapRGB(front->format, 255, 255, 255);
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "draw_line(" << c.x0 << ", " << c.y << ", " << c.x1 << ")");
    SDL_FillRect(front, nullptr, 0);
    draw_line(front, c.x0, c.y, c.x1, white);
    const int drawn = count_colour(front, SDL_Rect{0, 0, 480, 272}, kWhite);
    EXPECT_EQ(drawn, c.first <= c.last ? c.last - c.first + 1 : 0);
    if (c.first <= c.last) {
      EXPECT_EQ(rgb_at(front, c.first, c.y), kWhite);
      EXPECT_EQ(rgb_at(front, c.last, c.y), kWhite);
    }
  }
}

}  // namespace
