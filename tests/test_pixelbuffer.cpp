#include "pixelbuffer.h"
#include "support.h"
#include "vnfont.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr Uint8 kSentinel = 0x55;
constexpr Uint32 kColour = 0xAABBCCDD;

struct DepthCase {
  Uint8 depth;
  int bytes;                  // bytes per pixel written
  std::vector<Uint8> stored;  // what lands at row + bytes * x, least significant first
};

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
  if ((s->flags & SDL_RLEACCEL) == 0) GTEST_SKIP() << "this library keeps no RLE flag";
  lock_calls = unlock_calls = 0;
  Uint8 *pixels = lock(s);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(getpixel(s, 3, 2, 32, s->pitch), 0x00123456u);
  unlock(s);
  EXPECT_GE(lock_calls, 1);  // the library may lock again itself, to encode anew
  EXPECT_EQ(unlock_calls, lock_calls);
  SDL_FreeSurface(target);
  SDL_FreeSurface(s);
}

TEST(Lock, GivesNoPixelsForAnUnknownDepthButKeepsTheLockForUnlock) {
  SDL_Surface *s = make_surface(4, 3, 8);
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
  EXPECT_EQ(scaled_index(449, 480, 450), 478);
  EXPECT_EQ(scaled_index(5, 10, 0), 0);
  EXPECT_EQ(scaled_index(2147483647, 2147483647, 1), INT_MAX);
  EXPECT_EQ(scaled_index(-2147483647, 2147483647, 1), INT_MIN);
}

// ---- Picture files ----

// The header of a 24-bit BMP of w x h pixels, with the given size of its info header (40 for
// the usual one, 12 for the oldest, whose sizes are 16-bit); no pixels follow.
std::string bmp_header(long long w, long long h, int info_size = 40) {
  std::string out = "BM";
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  put(14 + info_size, 4);  // file size: the headers alone
  put(0, 4);
  put(14 + info_size, 4);  // pixels start right after
  put(info_size, 4);
  const int size_bytes = info_size == 12 ? 2 : 4;
  put(static_cast<uint32_t>(w), size_bytes);
  put(static_cast<uint32_t>(h), size_bytes);
  put(1, 2);   // planes
  put(24, 2);  // bits per pixel
  if (info_size > 12) out.append(info_size - 16, '\0');
  return out;
}

// A picture that declares more pixels than any picture of the shell is refused before the
// library allocates them, with one line that gives the size as declared (rows stored top down
// as a positive height); at the limit the library gets the file, finds it short and refuses it
// in its own way, without a word. The extremes of a 32-bit field are sizes like any other.
TEST(LoadPicture, RefusesAHugeDeclaredSizeWithOneLine) {
  struct Case {
    const char *name;
    long long w, h;
    int info_size;
    const char *says;  // null: no line
  };
  const Case cases[] = {
      {"at-limit.bmp", 4096, 4096, 40, nullptr},
      {"top-down-at-limit.bmp", -4096, -4096, 40, nullptr},
      {"wide.bmp", 4097, 1, 40, "declares 4097 x 1 pixels"},
      {"tall.bmp", 1, 30000, 40, "declares 1 x 30000 pixels"},
      {"top-down.bmp", 30000, -30000, 40, "declares 30000 x 30000 pixels"},
      {"negative-top-down.bmp", 2, -4097, 40, "declares 2 x 4097 pixels"},
      {"int-min-height.bmp", 1, INT32_MIN, 40, "declares 1 x 2147483648 pixels"},
      {"int-min-width.bmp", INT32_MIN, 1, 40, "declares -2147483648 x 1 pixels"},
      {"int-max-both.bmp", INT32_MAX, INT32_MAX, 40, "declares 2147483647 x 2147483647 pixels"},
      {"core.bmp", 30000, 30000, 12, "declares 30000 x 30000 pixels"},
      {"core-widest.bmp", 65535, 65535, 12, "declares 65535 x 65535 pixels"},
      {"core-at-limit.bmp", 4096, 4096, 12, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write_temp(c.name, bmp_header(c.w, c.h, c.info_size));
    testing::internal::CaptureStderr();
    SDL_Surface *picture = load_picture(path.c_str());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(picture, nullptr);
    SDL_FreeSurface(picture);
    EXPECT_EQ(!err.empty(), c.says != nullptr) << err;
    if (c.says != nullptr) {
      EXPECT_NE(err.find(path), std::string::npos) << err;
      EXPECT_NE(err.find(c.says), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
  }
}

// Only regular files are read, so a named pipe can't block the start-up; the child process
// is given ten seconds, and a load that blocks fails the test instead of hanging it.
void load_from(const std::string &pipe_path, const std::string &folder) {
  alarm(10);
  const bool refused =
      load_picture(pipe_path.c_str()) == nullptr && SDL_InitFont(pipe_path.c_str()) == nullptr &&
      load_picture(folder.c_str()) == nullptr && SDL_InitFont(folder.c_str()) == nullptr;
  std::exit(refused ? 0 : 1);
}

TEST(LoadPicture, TakesOnlyRegularFiles) {
  const std::string pipe_path = temp_path("pipe.bmp"), folder = temp_path("folder.vnf");
  ASSERT_EQ(mkfifo(pipe_path.c_str(), 0644), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  EXPECT_EXIT(load_from(pipe_path, folder), testing::ExitedWithCode(0),
              "pipe.bmp\" is a named pipe.*\n.*pipe.bmp\" is a named pipe.*\n"
              ".*folder.vnf\" is a folder.*\n.*folder.vnf\" is a folder");
}

// A 32-bit BMP with an alpha mask, as image editors write it: one red pixel at half alpha.
std::string half_red_bmp() {
  std::string out = "BM";
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  constexpr uint32_t kInfoSize = 108, kOffset = 14 + kInfoSize;
  put(kOffset + 4, 4);
  put(0, 4);
  put(kOffset, 4);
  put(kInfoSize, 4);
  put(1, 4);  // width
  put(1, 4);  // height
  put(1, 2);
  put(32, 2);
  put(3, 4);  // bit fields
  put(4, 4);
  for (int i = 0; i < 4; ++i) put(0, 4);
  for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) put(mask, 4);
  put(0x73524742, 4);  // "sRGB"
  out.append(kInfoSize - 60, '\0');
  put(0x80FF0000u, 4);  // red, alpha 128
  return out;
}

// A backdrop is drawn with a plain blit, so one with an alpha mask must blend onto the cleared
// screen as the library's blit of it would, not cover it opaque.
TEST(LoadBackdrop, KeepsAPicturesAlphaMask) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
  front = SDL_SetVideoMode(kScreenWidth, kScreenHeight, screen_depth, SDL_SWSURFACE);
  ASSERT_NE(front, nullptr);
  const std::string path = write_temp("half-red.bmp", half_red_bmp());
  SDL_Surface *backdrop = load_backdrop(path.c_str());
  SDL_Surface *as_read = SDL_LoadBMP(path.c_str());
  ASSERT_NE(backdrop, nullptr);
  ASSERT_NE(as_read, nullptr);
  SDL_Surface *plain = new_surface_like(front, 1, 1);
  SDL_FillRect(plain, nullptr, 0);
  SDL_UpperBlit(as_read, nullptr, plain, nullptr);
  SDL_FillRect(front, nullptr, 0);
  SDL_Rect at{0, 0, 0, 0};
  blit(backdrop, nullptr, front, &at);
  EXPECT_EQ(rgb_at(front, 0, 0), rgb_at(plain, 0, 0).rgb)
      << "alpha mask " << std::hex << as_read->format->Amask;
  SDL_FreeSurface(plain);
  SDL_FreeSurface(as_read);
  SDL_FreeSurface(backdrop);
  SDL_Quit();
  front = nullptr;
}

}  // namespace
