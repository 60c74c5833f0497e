// The shell started with each of its pictures and fonts broken in turn: missing, empty, cut
// short, of another size or depth, declaring a huge size, a named pipe or a folder in its place.
// Every case starts (or fails with -1 where a font can't be used), plays a session through
// every window and the menu, and shuts down; the sanitizer build of this test is what finds a
// bad read or write, and the tests' time limit what finds a start-up that blocks.
#include "calc.h"
#include "knight.h"
#include "picture.h"
#include "support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char *const kPictures[] = {"knight.bmp",  "cursor.bmp",  "hand.bmp",    "startmenu.bmp",
                                 "menu_bg.bmp", "dim1.bmp",    "dim2.bmp",    "calc.bmp",
                                 "logo.bmp",    "calc_bg.bmp", "about_bg.bmp"};
const char *const kFonts[] = {"font.vnf", "arial.vnf"};

enum class Defect {
  kMissing,
  kEmpty,
  kTruncated,
  kOnePixel,
  kPalette8,
  kOneBit,
  kBadSize,
  kHugeHeader,
  kNamedPipe,
  kFolder
};
const char *name_of(Defect d) {
  switch (d) {
    case Defect::kMissing: return "missing";
    case Defect::kEmpty: return "empty";
    case Defect::kTruncated: return "truncated";
    case Defect::kOnePixel: return "1x1";
    case Defect::kPalette8: return "8-bit";
    case Defect::kOneBit: return "1-bit";
    case Defect::kBadSize: return "bad-size";
    case Defect::kHugeHeader: return "huge-header";
    case Defect::kNamedPipe: return "named-pipe";
    case Defect::kFolder: return "folder";
  }
  return "?";
}

struct Case {
  std::string file;
  Defect defect;
};

std::string read_all(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put16(std::string *out, int v) {
  for (int i = 0; i < 2; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}
void put32(std::string *out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>(v >> (8 * i)));
}

// A palettised BMP (1 or 8 bits per pixel) of a picture, written byte by byte.
std::string palettised_bmp(SDL_Surface *picture, int bits) {
  const int w = picture->w, h = picture->h, colours = 1 << bits;
  const int row_bytes = ((w * bits + 31) / 32) * 4;
  std::string out = "BM";
  const uint32_t offset = 14 + 40 + 4 * colours;
  put32(&out, offset + row_bytes * h);
  put32(&out, 0);
  put32(&out, offset);
  put32(&out, 40);
  put32(&out, w);
  put32(&out, h);
  put16(&out, 1);
  put16(&out, bits);
  for (uint32_t v : {0u, static_cast<uint32_t>(row_bytes * h), 2835u, 2835u,
                     static_cast<uint32_t>(colours), 0u}) {
    put32(&out, v);
  }
  // 1 bit: black and white; 8 bits: 3 bits red, 3 green, 2 blue.
  for (int i = 0; i < colours; ++i) {
    const int r = bits == 1 ? i * 255 : (i >> 5) * 255 / 7;
    const int g = bits == 1 ? i * 255 : ((i >> 2) & 7) * 255 / 7;
    const int b = bits == 1 ? i * 255 : (i & 3) * 255 / 3;
    out += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), 0};
  }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(row_bytes, '\0');
    for (int x = 0; x < w; ++x) {
      const Rgb c = rgb_at(picture, x, y).rgb;
      if (bits == 8) {
        row[x] = static_cast<char>((c.r >> 5) << 5 | (c.g >> 5) << 2 | c.b >> 6);
      } else if (c.r + c.g + c.b > 3 * 127) {
        row[x / 8] = static_cast<char>(row[x / 8] | 0x80 >> (x % 8));
      }
    }
    out += row;
  }
  return out;
}

// The broken form of a data file, or nothing for a missing one.
std::string broken(const std::string &file, Defect defect) {
  const std::string original = read_all(data_dir() + "/" + file);
  switch (defect) {
    case Defect::kEmpty: return "";
    case Defect::kTruncated: {
      // Fonts are cut inside the cell data, pictures half way.
      const bool font = file.size() > 4 && file.substr(file.size() - 4) == ".vnf";
      return original.substr(0, font ? 16 + 4 * 1000 + 2 : original.size() / 2);
    }
    case Defect::kBadSize: {
      std::string out = original;
      out[4] = static_cast<char>(251);  // width 251
      return out;
    }
    case Defect::kHugeHeader: {
      // 30000 x 30000 pixels declared, and not one more byte of them in the file.
      std::string out = original.substr(0, 54);
      for (int at : {18, 22}) out.replace(at, 4, std::string("\x30\x75\0\0", 4));
      return out;
    }
    default: break;
  }
  SDL_Surface *picture = load_picture((data_dir() + "/" + file).c_str());
  std::string out;
  if (defect == Defect::kOnePixel) {
    SDL_Surface *one = SDL_CreateRGBSurface(0, 1, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0);
    SDL_Rect corner{0, 0, 1, 1};
    SDL_UpperBlit(picture, &corner, one, nullptr);
    const std::string path = temp_path("one.bmp");
    SDL_SaveBMP(one, path.c_str());
    SDL_FreeSurface(one);
    out = read_all(path);
  } else {
    out = palettised_bmp(picture, defect == Defect::kPalette8 ? 8 : 1);
  }
  SDL_FreeSurface(picture);
  return out;
}

// A data folder of links to the real files but for the broken one.
std::string folder_for(const Case &c) {
  const std::string dir = temp_path(c.file + "-" + name_of(c.defect));
  mkdir(dir.c_str(), 0755);
  for (const char *const *list : {kPictures, kFonts}) {
    const size_t count = list == kPictures ? std::size(kPictures) : std::size(kFonts);
    for (size_t i = 0; i < count; ++i) {
      const std::string target = dir + "/" + list[i];
      unlink(target.c_str());
      if (list[i] != c.file) symlink((data_dir() + "/" + list[i]).c_str(), target.c_str());
    }
  }
  const std::string path = dir + "/" + c.file;
  if (c.defect == Defect::kNamedPipe) {
    mkfifo(path.c_str(), 0644);
  } else if (c.defect == Defect::kFolder) {
    mkdir(path.c_str(), 0755);
  } else if (c.defect != Defect::kMissing) {
    std::ofstream(path, std::ios::binary) << broken(c.file, c.defect);
  }
  return dir;
}

// Through every window and the menu, with buttons, mouse and stick.
void play_session() {
  run_frames(3);
  launch(0);
  EXPECT_EQ(cur_dim, 0);
  EXPECT_EQ(tour_win->shown, 1);
  for (int i = 0; i < 3; ++i) press_and_release(1);
  press_and_release(2);
  run_frames(2);
  launch(1);
  EXPECT_EQ(cur_dim, 1);
  EXPECT_EQ(calc_win->shown, 1);
  for (auto [x, y] :
       {std::pair{40, 70}, std::pair{95, 97}, std::pair{65, 70}, std::pair{145, 124}}) {
    mouse_click(x, y);
  }
  run_frames(2);
  push_axis(0, 32767);
  push_axis(1, 32767);
  run_frames(40);
  push_axis(0, -32768);
  push_axis(1, -32768);
  run_frames(40);
  push_axis(0, 0);
  push_axis(1, 0);
  press_and_release(5);
  run_frames(3);
  EXPECT_EQ(cur_dim, 2);
  mouse_click(20 + 200 - 10, 40 - 10);  // the credits window's close box
  press_and_release(4);
  mouse_click(215 + 255 - 10, 30 - 10);  // the About window's close box
  open_menu();
  mouse_click(100, 100);  // outside the popup
  run_frames(3);
}

// What start-up writes on standard error: the font loader's message for a bad size, one line
// naming the file for each read of a file that is not a regular one or declares a huge size.
std::string expected_messages(const Case &c) {
  if (c.defect == Defect::kBadSize) return "Error invalid font file format!\n";
  std::string line;
  if (c.defect == Defect::kNamedPipe) line = "is a named pipe, not a data file; left out\n";
  if (c.defect == Defect::kFolder) line = "is a folder, not a data file; left out\n";
  if (c.defect == Defect::kHugeHeader) {
    line = "declares 30000 x 30000 pixels, more than 4096 x 4096; left out\n";
  }
  if (line.empty()) return "";
  const int reads = c.file == "knight.bmp" ? 2 : 1;  // the knight and the menu icon
  std::string all;
  for (int i = 0; i < reads; ++i) all += "vantrel: \"" + c.file + "\" " + line;
  return all;
}

class BrokenData : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    if (started_) vn_shutdown();
    vn_reset();
  }
  bool started_ = false;
};

TEST_P(BrokenData, StartsPlaysAndShutsDownOrRefusesToStart) {
  const Case &c = GetParam();
  vn_reset();
  ASSERT_EQ(chdir(folder_for(c).c_str()), 0);
  const bool font = c.file.find(".vnf") != std::string::npos;
  const bool refuses = font && c.defect != Defect::kTruncated;  // no usable font, no start
  if (c.defect == Defect::kOnePixel || c.defect == Defect::kPalette8 ||
      c.defect == Defect::kOneBit) {
    SDL_Surface *readable = load_picture(c.file.c_str());  // the case tests what it says
    ASSERT_NE(readable, nullptr);
    EXPECT_EQ(readable->w == 1, c.defect == Defect::kOnePixel);
    SDL_FreeSurface(readable);
  }
  testing::internal::CaptureStderr();
  const int result = vn_startup();
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(result, refuses ? -1 : 0) << startup_error;
  EXPECT_EQ(err, expected_messages(c));
  if (refuses) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    return;
  }
  started_ = true;
  drain_events();
  play_session();
}

std::vector<Case> all_cases() {
  std::vector<Case> cases;
  for (const char *picture : kPictures) {
    for (Defect d : {Defect::kMissing, Defect::kEmpty, Defect::kTruncated, Defect::kOnePixel,
                     Defect::kPalette8, Defect::kOneBit, Defect::kHugeHeader, Defect::kNamedPipe,
                     Defect::kFolder}) {
      cases.push_back({picture, d});
    }
  }
  for (const char *f : kFonts) {
    for (Defect d : {Defect::kMissing, Defect::kTruncated, Defect::kBadSize, Defect::kNamedPipe})
      cases.push_back({f, d});
  }
  return cases;
}

std::string case_name(const testing::TestParamInfo<Case> &info) {
  std::string name = info.param.file + "_" + name_of(info.param.defect);
  for (char &ch : name) {
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BrokenData, testing::ValuesIn(all_cases()), case_name);

}  // namespace
