#include "display_watch.h"
#include "knight.h"
#include "support.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A data folder of the test's own: the given font files and no pictures at all.
std::string folder_with(const std::string &name, const std::string &font_bytes,
                        const std::string &arial_bytes) {
  const std::string dir = temp_path(name);
  mkdir(dir.c_str(), 0755);
  if (!font_bytes.empty()) write_temp(name + "/font.vnf", font_bytes);
  if (!arial_bytes.empty()) write_temp(name + "/arial.vnf", arial_bytes);
  return dir;
}

std::string block_font() {
  FontFile f(4, 6);
  for (int code = 33; code < 127; ++code) f.block(code, 0, 2, 0, 4);
  return f.bytes();
}

TEST(Startup, AMissingOrBrokenFontEndsTheStartWithMinusOne) {
  FontFile too_wide(251, 1);
  FontFile wrong_magic(2, 2);
  wrong_magic.magic = 100;
  struct Case {
    const char *name;
    std::string font, arial;
    const char *error;
    bool message;
  };
  const Case cases[] = {
      {"no-font", "", block_font(), "could not load \"font.vnf\"", false},
      {"no-arial", block_font(), "", "could not load \"arial.vnf\"", false},
      {"no-fonts", "", "", "could not load \"font.vnf\" and \"arial.vnf\"", false},
      {"too-wide", too_wide.bytes(), block_font(), "could not load \"font.vnf\"", true},
      {"wrong-magic", block_font(), wrong_magic.bytes(), "could not load \"arial.vnf\"", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    vn_reset();
    ASSERT_EQ(chdir(folder_with(c.name, c.font, c.arial).c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(vn_startup(), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.message ? "Error invalid font file format!\n" : "");
    EXPECT_STREQ(startup_error, c.error);
    EXPECT_EQ(front, nullptr);
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(menu_font, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);  // the media library was shut down
  }
}

// The names of the files opened in the watched folder since the last call, in order.
std::vector<std::string> opened(int watch) {
  std::vector<std::string> names;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    const ssize_t got = read(watch, buffer, sizeof buffer);
    if (got <= 0) return names;
    for (ssize_t at = 0; at < got;) {
      const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
      if (event->len > 0 && (event->mask & IN_OPEN) != 0) names.emplace_back(event->name);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
}

// The files start-up opens, as the kernel reports them for a copy of the data folder that only
// this test reads: both fonts, then the pictures in the scene's fixed order (the knight twice,
// as the tour's picture and as its menu icon).
TEST(Startup, ReadsTheFontsThenThePicturesInTheScenesOrder) {
  const std::string dir = temp_path("opened");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  for (const auto &entry : std::filesystem::directory_iterator(data_dir())) {
    std::filesystem::copy_file(entry.path(), dir + "/" + entry.path().filename().string());
  }
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_OPEN), 0);
  vn_reset();
  ASSERT_EQ(chdir(dir.c_str()), 0);
  ASSERT_EQ(vn_startup(), 0) << startup_error;
  const std::vector<std::string> names = opened(watch);
  vn_shutdown();
  vn_reset();
  close(watch);
  const std::vector<std::string> expected = {
      "font.vnf",      "arial.vnf",   "knight.bmp",  "cursor.bmp",   "hand.bmp",
      "startmenu.bmp", "menu_bg.bmp", "dim1.bmp",    "dim2.bmp",     "knight.bmp",
      "calc.bmp",      "logo.bmp",    "calc_bg.bmp", "about_bg.bmp",
  };
  EXPECT_EQ(names, expected);
}

// The shell started in a folder with fonts but without a single picture.
class Bare : public ::testing::Test {
 protected:
  void SetUp() override {
    vn_reset();
    forget_received();
    ASSERT_EQ(chdir(folder_with("bare", block_font(), block_font()).c_str()), 0);
    ASSERT_EQ(vn_startup(), 0) << startup_error;
    drain_events();
  }
  void TearDown() override {
    forget_received();
    vn_shutdown();
    vn_reset();
  }
};

TEST_F(Bare, SplashShowsLoadingInWhiteAtTenTen) {
  // The test font draws each letter as a 3 x 5 block, two columns apart.
  const SDL_Surface *splash = first_received_screen();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(rgb_at(splash, 10, 10), kWhite);
  EXPECT_EQ(rgb_at(splash, 9, 10), kBlack);
  EXPECT_EQ(rgb_at(splash, 10, 9), kBlack);
  EXPECT_EQ(rgb_at(splash, 10 + 2 * 8 + 2, 14), kWhite);  // the ninth block ends at x 28
  EXPECT_EQ(rgb_at(splash, 10 + 2 * 8 + 3, 14), kBlack);
  EXPECT_EQ(count_colour(splash, SDL_Rect{0, 0, 480, 272}, kWhite), 19 * 5);
}

TEST_F(Bare, RunsWithoutAnyPictureAndEndsAfterTheQuitEventsFrame) {
  EXPECT_EQ(knight, nullptr);
  EXPECT_EQ(cur.arrow, nullptr);
  EXPECT_EQ(dim_count, 3);
  // Every window and the menu, with nothing to draw them from.
  push_joy_press(5);
  push_joy_press(5);
  ASSERT_TRUE(run_frames(10));
  cur.x = 420;
  cur.y = 260;
  cur.button = 1;
  ASSERT_TRUE(run_frames(20));
  EXPECT_EQ(menu.open, 1);
  move_cursor(390, 8);  // without icons the entries are one row high, 5 rows apart
  push_joy_press(1);
  ASSERT_TRUE(run_frames(4));
  EXPECT_EQ(cur_dim, 0);
  EXPECT_EQ(tour_win->shown, 1);
  push_joy_press(1);
  ASSERT_TRUE(run_frames(4));

  push_quit();
  SDL_FillRect(front, nullptr, SDL_MapRGB(front->format, 1, 2, 3));
  setcur_dim(cur_dim == 0 ? 1 : 0);  // a change for the quit event's frame to draw
  EXPECT_EQ(vn_frame(), 0);
  EXPECT_NE(rgb_at(front, 470, 265), (Rgb{1, 2, 3}));  // the frame was still drawn
}

TEST_F(Bare, IdleWorkWaitsForAFrameWithoutEvents) {
  axis = {127, 0, 0, 0};
  cur.x = 100;
  for (int i = 0; i < 5; ++i) push_key(SDLK_F10, true);
  ASSERT_TRUE(run_frames(5));
  EXPECT_EQ(cur.x, 100);  // every frame had an event
  ASSERT_TRUE(run_frames(1));
  EXPECT_EQ(cur.x, 110);
}

TEST_F(Bare, UntranslatedEventsDeliverTheRecordAsItWasLeft) {
  EXPECT_EQ(frame_record.type, 0);
  push_key(SDLK_F11, true);
  ASSERT_TRUE(run_frames(1));
  EXPECT_EQ(frame_record.type, 0);
  EXPECT_EQ(frame_record.button, 0);
  push_joy_button(3, true);
  push_axis(0, 100);
  ASSERT_TRUE(run_frames(1));
  EXPECT_EQ(frame_record.type, WIN_PRESS);
  frame_record.button = 0;  // as a handler that used the press would
  ASSERT_TRUE(run_frames(1));
  EXPECT_EQ(frame_record.type, WIN_PRESS);
  EXPECT_EQ(frame_record.button, 0);
}

}  // namespace
