// The picture reader: the header check, the regular-file rule, and the conversion for the
// screen.
#include "picture.h"
#include "pixelbuffer.h"
#include "support.h"
#include "vnfont.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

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
// in its own way, without a word. The extremes of a 32-bit field are sizes like any other. A
// file that ends inside its header is judged by the bytes it has: refused when they end before
// the size does (the library would read the rest as zeros or as whatever its memory held).
TEST(LoadPicture, RefusesAHugeDeclaredSizeWithOneLine) {
  struct Case {
    const char *name;
    long long w, h;
    int info_size;
    const char *says;  // null: no line
    size_t cut = 0;    // the file's bytes, when fewer than its header's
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
      {"core-cut-after-size.bmp", 65296, 65535, 12, "declares 65296 x 65535 pixels", 25},
      {"core-cut-in-height.bmp", 2, 2, 12, "ends inside its picture header", 21},
      {"cut-after-size.bmp", 30000, 2, 40, "declares 30000 x 2 pixels", 26},
      {"cut-in-height.bmp", 2, 2, 40, "ends inside its picture header", 25},
      {"cut-in-header-size.bmp", 2, 2, 40, "ends inside its picture header", 16},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = bmp_header(c.w, c.h, c.info_size);
    if (c.cut != 0) bytes.resize(c.cut);
    const std::string path = write_temp(c.name, bytes);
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
  SDL_Surface *backdrop = load_backdrop(path.c_str(), front);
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
