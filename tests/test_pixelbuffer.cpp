/*
 * Tests the pixel helpers. setpixel and getpixel take a depth in bits or in bytes per pixel, move
 * the colour's low bytes least significant first, and do nothing for any other depth. lock hands
 * back a surface's pixels, calling the library only for surfaces that need it, and unlock pairs
 * with it. scaled_index maps a coordinate between two sizes.
 */
#include "pixelbuffer.h"
#include "support.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Every buffer starts filled with this, so any byte changed outside the pixel shows up.
constexpr Uint8 kSentinel = 0x55;
constexpr Uint32 kColour = 0xAABBCCDD;

struct DepthCase {
  Uint8 depth;
  int bytes;                  // bytes per pixel written
  std::vector<Uint8> stored;  // what lands at row + bytes * x, least significant first
};

// Each depth appears in bits and in bytes, and both forms must store the same low bytes of
// kColour.
const DepthCase kDepths[] = {
    {8, 1, {0xDD}},
    {1, 1, {0xDD}},
    {16, 2, {0xDD, 0xCC}},
    {2, 2, {0xDD, 0xCC}},
    {24, 3, {0xDD, 0xCC, 0xBB}},
    {3, 3, {0xDD, 0xCC, 0xBB}},
    {32, 4, {0xDD, 0xCC, 0xBB, 0xAA}},
    {4, 4, {0xDD, 0xCC, 0xBB, 0xAA}},
};

TEST(SetPixel, StoresTheLowBytesOfTheColourAtEveryDepth) {
  constexpr Uint16 kPitch = 32;
  for (const DepthCase &c : kDepths) {
    SCOPED_TRACE(testing::Message() << "depth " << int(c.depth));
    std::vector<Uint8> memory(kPitch * 4, kSentinel);
    setpixel(memory.data(), 2, 3, kColour, c.depth, kPitch);
    // Pixel (2, 3) at pitch 32 starts at 3 * 32 + 2 * bytes. At 24 bits that is byte 102, holding
    // DD, CC, BB through byte 104.
    const size_t at = 3 * kPitch + 2 * c.bytes;
    for (size_t i = 0; i < memory.size(); ++i) {
      const bool written = i >= at && i < at + c.bytes;
      const Uint8 expected = written ? c.stored[i - at] : kSentinel;
      ASSERT_EQ(memory[i], expected) << "byte " << i;
    }
  }
}

TEST(SetPixel, WritesNothingForAnUnknownDepth) {
  for (Uint8 depth : {0, 5, 12, 33, 255}) {
    std::vector<Uint8> memory(64, kSentinel);
    setpixel(memory.data(), 1, 1, kColour, depth, 16);
    EXPECT_EQ(memory, std::vector<Uint8>(64, kSentinel)) << "depth " << int(depth);
  }
}

// setpixel checks x and y against the 480 x 272 screen whatever pitch it gets, and the extremes of
// int must not wrap into the buffer.
TEST(SetPixel, KeepsToTheScreenWhateverTheCoordinates) {
  struct Case {
    int x, y;
    bool writes;
  };
  const Case cases[] = {{479, 271, true},
                        {0, 0, true},
                        {480, 0, false},
                        {0, 272, false},
                        {-1, 5, false},
                        {5, -1, false},
                        {-2147483647 - 1, 0, false},
                        {0, 2147483647, false}};
  std::vector<Uint8> screen(kScreenWidth * kScreenHeight + 16, 0);
  for (const Case &c : cases) {
    std::fill(screen.begin(), screen.end(), 0);
    setpixel(screen.data(), c.x, c.y, 7, 8, kScreenWidth);
    const bool any = std::count(screen.begin(), screen.end(), 7) > 0;
    EXPECT_EQ(any, c.writes) << "(" << c.x << "," << c.y << ")";
  }
}

TEST(GetPixel, ReadsBackWhatSetPixelWroteAtEveryDepth) {
  for (int depth : {8, 16, 24, 32}) {
    SCOPED_TRACE(testing::Message() << "depth " << depth);
    SDL_Surface *s = make_surface(4, 3, depth);
    // Keeps the depth's low bits, e.g. 0xFFFF at 16. Depth 32 is set apart because 1u << 32 is
    // undefined.
    const Uint32 mask = depth == 32 ? 0xFFFFFFFF : (1u << depth) - 1;
    Uint8 *pixels = lock(s);
    ASSERT_NE(pixels, nullptr);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x)
        setpixel(pixels, x, y, 0x9E3779B9u * (x + 4 * y + 1), depth, s->pitch);
    }
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        const Uint32 expected = (0x9E3779B9u * (x + 4 * y + 1)) & mask;
        EXPECT_EQ(getpixel(s, x, y, depth, s->pitch), expected) << "at (" << x << "," << y << ")";
        EXPECT_EQ(raw_pixel(s, x, y), expected);
      }
    }
    unlock(s);
    SDL_FreeSurface(s);
  }
}

TEST(GetPixel, Reads24BitPixelsThroughTheFormatsShifts) {
  struct Case {
    Uint32 rmask, gmask, bmask;
    std::array<Uint8, 3> bytes;  // in memory order
    Uint8 r, g, b;
  };
  // The bytes CC, BB, AA read least significant first make 0xAABBCC. A red mask of 0xFF0000
  // therefore gives red 0xAA, and a mask of 0xFF gives red 0xCC.
  const Case cases[] = {
      {0xFF0000, 0x00FF00, 0x0000FF, {0xCC, 0xBB, 0xAA}, 0xAA, 0xBB, 0xCC},
      {0x0000FF, 0x00FF00, 0xFF0000, {0xCC, 0xBB, 0xAA}, 0xCC, 0xBB, 0xAA},
  };
  for (const Case &c : cases) {
    SDL_Surface *s = SDL_CreateRGBSurface(0, 4, 3, 24, c.rmask, c.gmask, c.bmask, 0);
    auto *p = static_cast<Uint8 *>(s->pixels) + s->pitch + 3 * 2;
    std::copy(c.bytes.begin(), c.bytes.end(), p);
    EXPECT_EQ(getpixel(s, 2, 1, 24, s->pitch), SDL_MapRGB(s->format, c.r, c.g, c.b));
    EXPECT_EQ(getpixel(s, 2, 1, 3, s->pitch), SDL_MapRGB(s->format, c.r, c.g, c.b));
    SDL_FreeSurface(s);
  }
}

TEST(GetPixel, ReturnsZeroForAnUnknownDepth) {
  SDL_Surface *s = make_surface(4, 3, 32);
  // With every bit set, a 0 can only come from the depth check.
  fill_raw(s, 0xFFFFFFFF);
  for (Uint8 depth : {0, 12, 33}) EXPECT_EQ(getpixel(s, 1, 1, depth, s->pitch), 0u);
  SDL_FreeSurface(s);
}

// SDL 1.2 locks a surface that has an offset or is a hardware, asynchronous-blit or RLE one;
// SDL 2, an RLE one.
TEST(Lock, CallsTheLibraryOnlyForSurfacesThatNeedIt) {
  SDL_Surface *s = make_surface(4, 3, 32);
  struct Case {
    Uint32 flags;
    int calls;
  };
  const Case classic[] = {
      {0, 0}, {SDL_HWSURFACE, 1}, {SDL_ASYNCBLIT, 1}, {SDL_RLEACCEL, 1}, {SDL_SRCCOLORKEY, 0}};
  const Case sdl2[] = {{0, 0}, {SDL_RLEACCEL, 1}};
  // Pixels come back under every set of flags, but the library is called only for the listed ones;
  // a colour key alone needs no lock.
  for (const Case &c : kMediaVersion == 1
                           ? std::vector<Case>(std::begin(classic), std::end(classic))
                           : std::vector<Case>(std::begin(sdl2), std::end(sdl2))) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags);
    FakeLockFlags fake(s, c.flags);
    EXPECT_EQ(lock(s), s->pixels);
    unlock(s);
    EXPECT_EQ(lock_calls, c.calls);
    EXPECT_EQ(unlock_calls, c.calls);
  }
  SDL_FreeSurface(s);
}

#if !VANTREL_SDL2
// SDL 1.2's surfaces may start their pixels at an offset; such a surface must be locked.
TEST(Lock, LocksASurfaceWithAnOffset) {
  SDL_Surface *s = make_surface(4, 3, 32);
  {
    FakeLockFlags fake(s, 0);
    s->offset = 8;
    EXPECT_EQ(lock(s), s->pixels);
    unlock(s);
    s->offset = 0;
    EXPECT_EQ(lock_calls, 1);
    EXPECT_EQ(unlock_calls, 1);
  }
  SDL_FreeSurface(s);
}
#endif

// A surface made to need a lock the way a program makes one: a colour key with RLE
// acceleration, encoded by its first blit. Locked, it gives its plain pixels back.
TEST(Lock, LocksAnRleSurfaceThroughTheLibrary) {
  SDL_Surface *s = make_surface(4, 3, 32);
  SDL_Surface *target = make_surface(4, 3, 32);
  fill_raw(s, 0x00123456);
  SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
  SDL_UpperBlit(s, nullptr, target, nullptr);
  // Without the RLE flag kept after the blit, the surface needs no lock and there is nothing to
  // test.
  if ((s->flags & SDL_RLEACCEL) == 0) GTEST_SKIP() << "this library keeps no RLE flag";
  lock_calls = unlock_calls = 0;
  Uint8 *pixels = lock(s);
  ASSERT_NE(pixels, nullptr);
  // The pixel reads back as filled, so lock gives the decoded pixels and not their RLE form.
  EXPECT_EQ(getpixel(s, 3, 2, 32, s->pitch), 0x00123456u);
  unlock(s);
  EXPECT_GE(lock_calls, 1);  // the library may lock again itself, to encode anew
  EXPECT_EQ(unlock_calls, lock_calls);
  SDL_FreeSurface(target);
  SDL_FreeSurface(s);
}

TEST(Lock, GivesNoPixelsForAnUnknownDepthButKeepsTheLockForUnlock) {
  SDL_Surface *s = make_surface(4, 3, 8);
  // lock still calls the library for an unsupported depth, so unlock must pair with it. The depth
  // is put back to 8 before the surface is freed.
  s->format->BitsPerPixel = 12;
  {
    FakeLockFlags fake(s, SDL_RLEACCEL);
    EXPECT_EQ(lock(s), nullptr);
    unlock(s);
    EXPECT_EQ(lock_calls, 1);
    EXPECT_EQ(unlock_calls, 1);
  }
  s->format->BitsPerPixel = 8;
  SDL_FreeSurface(s);
  EXPECT_EQ(lock(nullptr), nullptr);
}

TEST(ScaledIndex, GivesDefinedResultsAtTheEdges) {
  // 449 * 480 / 450 = 478.9, rounded down to 478. A target size of 0 gives 0 instead of a division
  // by zero. Products beyond int are clamped to INT_MAX or INT_MIN.
  EXPECT_EQ(scaled_index(449, 480, 450), 478);
  EXPECT_EQ(scaled_index(5, 10, 0), 0);
  EXPECT_EQ(scaled_index(2147483647, 2147483647, 1), INT_MAX);
  EXPECT_EQ(scaled_index(-2147483647, 2147483647, 1), INT_MIN);
}

}  // namespace
