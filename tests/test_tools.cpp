// The data tools, run as a developer runs them: the font compiler makes a font the shell's own
// loader reads and its renderers measure as asked; the picture generator writes the committed
// pictures byte for byte; the screenshot tool's frames are the reference frames.
#include "pictures.h"
#include "png_picture.h"
#include "support.h"
#include "surface_ptr.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr char kTypeface[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char *const kPictures[] = {"knight.bmp",  "cursor.bmp",  "hand.bmp",    "startmenu.bmp",
                                 "menu_bg.bmp", "dim1.bmp",    "dim2.bmp",    "calc.bmp",
                                 "logo.bmp",    "calc_bg.bmp", "about_bg.bmp"};

// Runs a command line through the shell, its output kept in a file; the exit status.
int run(const std::string &command, const std::string &log) {
  const int status = std::system((command + " >" + log + " 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_all(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The column of the rightmost inked cell of a glyph, or -1 without ink.
int last_inked_column(const SDL_Font *font, int code) {
  int last = -1;
  for (int col = 0; col < font->width; ++col) {
    for (int row = 0; row < font->height; ++row) {
      if (font->glyphs[code][col][row] != font->blank) last = col;
    }
  }
  return last;
}

// Rows 0 to top-1 of every glyph are empty; the baseline glyphs end on `baseline`.
TEST(FontCompiler, MakesAFontTheShellLoadsAndMeasuresAsAsked) {
  const std::string out = temp_path("compiled.vnf"), log = temp_path("vnfontc.log");
  const std::string command =
      std::string(VANTREL_VNFONTC) + " --font " + kTypeface +
      " --size 12 --top 2 --baseline 14 --cell-width 13 "
      "--cell-height 18 --narrow 0123456789 --narrow-width 10 --tabular 0123456789 "
      "--tabular-advance 6 --out " +
      out;
  ASSERT_EQ(run(command, log), 0) << read_all(log);

  FontPtr font(SDL_InitFont(out.c_str()));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->width, 13);
  EXPECT_EQ(font->height, 18);
  // 'I' stands on the baseline and reaches no higher than --top allows.
  int top = font->height, bottom = -1;
  for (int col = 0; col < font->width; ++col) {
    for (int row = 0; row < font->height; ++row) {
      if (font->glyphs['I'][col][row] == font->blank) continue;
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  EXPECT_GE(top, 2);
  EXPECT_EQ(bottom, 14);
  EXPECT_EQ(last_inked_column(font.get(), ' '), -1);  // the space has no ink
  // Tabular digits all end on column 6: a number advances 6 px a digit, whatever its digits.
  for (int digit = '0'; digit <= '9'; ++digit) {
    EXPECT_EQ(last_inked_column(font.get(), digit), 6) << static_cast<char>(digit);
  }
  SurfacePtr line(make_surface(200, 20, 32));
  SDL_FillRect(line.get(), nullptr, 0);
  SDL_PrintText(line.get(), font.get(), 0, 0, 0xFFFFFF, "1111");
  int right = -1;
  for (int x = 0; x < line->w; ++x) {
    for (int y = 0; y < line->h; ++y) {
      if (raw_pixel(line.get(), x, y) != 0) right = x;
    }
  }
  EXPECT_EQ(right, 3 * 6 + 6);  // the fourth digit starts at 18 and ends on its column 6
}

TEST(FontCompiler, RefusesWhatTheShellCouldNotLoad) {
  const std::string log = temp_path("vnfontc-bad.log");
  const std::string base =
      std::string(VANTREL_VNFONTC) + " --font " + kTypeface + " --out " + temp_path("bad.vnf");
  EXPECT_NE(run(base + " --size 12 --cell-width 251", log), 0) << read_all(log);
  EXPECT_NE(run(base + " --size 12 --cell-width 3", log), 0) << "ink wider than the cell";
  EXPECT_NE(run(base + " --size 0", log), 0);
}

TEST(PictureGenerator, WritesTheCommittedPicturesByteForByte) {
  const std::string dir = temp_path("pictures");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  ASSERT_EQ(run(std::string(VANTREL_MKPICTURES) + " " + dir, temp_path("mkpictures.log")), 0)
      << read_all(temp_path("mkpictures.log"));
  for (const char *name : kPictures) {
    const std::string made = read_all(dir + "/" + name);
    EXPECT_FALSE(made.empty()) << name;
    EXPECT_TRUE(made == read_all(data_dir() + "/" + name)) << name << " differs from data/";
  }
}

// The icon's PNGs are compared by their pixels, which are the generator's; the bytes around
// them are libpng's and zlib's, and may change with their versions.
TEST(PictureGenerator, DrawsTheCommittedIconsAtEverySize) {
  const std::string dir = temp_path("icons");
  ASSERT_EQ(run(std::string(VANTREL_MKPICTURES) + " --icons " + dir, temp_path("icons.log")), 0)
      << read_all(temp_path("icons.log"));
  for (const int size : pictures::kIconSizes) {
    const std::string side = std::to_string(size);
    const std::string name = "hicolor/" + side + "x" + side + "/apps/vantrel.png";
    SCOPED_TRACE(name);
    RgbPicture made, committed;
    std::string error;
    ASSERT_TRUE(read_png(dir + "/" + name, &made, &error)) << error;
    ASSERT_TRUE(read_png(std::string(VANTREL_ICONS_DIR) + "/" + name, &committed, &error)) << error;
    EXPECT_EQ(made.w, size);
    EXPECT_EQ(made.h, size);
    EXPECT_TRUE(made.w == committed.w && made.h == committed.h && made.rgb == committed.rgb)
        << "differs from desktop/icons/";
  }
}

TEST(ScreenshotTool, ARecordingGivesTheReferenceFrame) {
  const std::string script = write_temp("first.vrec", "vantrel-input 1\n2 shot first.png\n");
  const std::string dir = temp_path("shots");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  ASSERT_EQ(run(std::string(VANTREL_SHOTS) + " --recording " + script + " " + dir,
                temp_path("shots.log")),
            0)
      << read_all(temp_path("shots.log"));
  RgbPicture shot, reference;
  std::string error;
  ASSERT_TRUE(read_png(dir + "/first.png", &shot, &error)) << error;
  ASSERT_TRUE(read_png(std::string(VANTREL_FRAMES_DIR) + "/32/desktop.png", &reference, &error))
      << error;
  ASSERT_EQ(shot.w, reference.w);
  ASSERT_EQ(shot.h, reference.h);
  EXPECT_TRUE(shot.rgb == reference.rgb) << "the first frame differs from the reference";

  EXPECT_EQ(run(std::string(VANTREL_SHOTS) + " --recording " +
                    write_temp("bad.vrec", "vantrel-input 1\n3 jump\n") + " " + dir,
                temp_path("bad.log")),
            2);
  EXPECT_NE(read_all(temp_path("bad.log")).find("line 2: unknown word \"jump\""), std::string::npos)
      << read_all(temp_path("bad.log"));
}

}  // namespace
