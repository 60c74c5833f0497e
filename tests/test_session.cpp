// The whole shell from start-up, with the real fonts and pictures, driven through its event
// queue as the devices would drive it; the checks read front's pixels.
#include "about.h"
#include "calc.h"
#include "display_watch.h"
#include "knight.h"
#include "picture.h"
#include "support.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using Point = std::pair<int, int>;

// A picture of the data folder as read and as the library blits it onto the screen, freed at
// the end of the scope.
struct Picture {
  explicit Picture(const char *name)
      : s(load_picture((data_dir() + "/" + name).c_str())), shown(as_blitted(s)) {}
  ~Picture() {
    SDL_FreeSurface(shown);
    SDL_FreeSurface(s);
  }
  // The colour its pixel (x, y) shows on the screen.
  Rgb at(int x, int y) const { return rgb_at(shown, x, y).rgb; }
  SDL_Surface *s;
  SDL_Surface *shown;
};

// Where a text drawn by SDL_PrintText at (x, y) puts ink.
std::set<Point> ink_of(const SDL_Font *f, const char *text, int x, int y) {
  SDL_Surface *s = new_surface_like(front, kScreenWidth, kScreenHeight);
  SDL_FillRect(s, nullptr, 0);
  SDL_PrintText(s, f, x, y, SDL_MapRGB(s->format, 255, 255, 255), text);
  std::set<Point> out;
  for (int py = 0; py < s->h; ++py) {
    for (int px = 0; px < s->w; ++px) {
      if (raw_pixel(s, px, py) != 0) out.insert({px, py});
    }
  }
  SDL_FreeSurface(s);
  return out;
}

class Session : public SessionTest {};

TEST_F(Session, StartShowsTheLoadingSplashInWhiteAtTenTen) {
  // The splash is the first frame handed to the display; it stays there until the first frame
  // of the shell replaces it.
  const SDL_Surface *splash = first_received_screen();
  ASSERT_NE(splash, nullptr);
  const std::set<Point> ink = ink_of(font, "Loading..", 10, 10);
  ASSERT_FALSE(ink.empty());
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const Rgb expected = ink.count({x, y}) != 0 ? kWhite : kBlack;
      ASSERT_EQ(rgb_at(splash, x, y), expected) << "at (" << x << "," << y << ")";
    }
  }
  EXPECT_GE(std::min_element(ink.begin(), ink.end())->first, 10);
}

TEST_F(Session, FirstFrameShowsTheFirstDesktopItsTabsAndTheStartButton) {
  run_frames(1);
  Picture wallpaper("dim1.bmp");
  ASSERT_NE(wallpaper.s, nullptr);
  for (int y = 0; y < 247; y += 4) {
    for (int x = 0; x < 480; x += 4) {
      if (x >= 240 && x < 256 && y >= 136 && y < 152) continue;  // the cursor
      ASSERT_EQ(rgb_at(front, x, y), wallpaper.at(x, y)) << "at (" << x << "," << y << ")";
    }
  }
  const char *labels[] = {"dim1", "dim2", "about"};
  for (int j = 0; j < 3; ++j) {
    const Rgb expected = j == 0 ? kLightGrey : kWhite;
    for (const Point &p : ink_of(font, labels[j], 10 + 84 * j, 248)) {
      ASSERT_EQ(rgb_at(front, p.first, p.second), expected) << labels[j];
    }
  }
  const std::set<Point> start_ink = ink_of(font, "Start", 419, 250);
  for (int y = 248; y < 272; ++y) {
    for (int x = 415; x < 478; ++x) {
      const Rgb expected = start_ink.count({x, y}) != 0 ? kDarkRed : kButtonGrey;
      ASSERT_EQ(rgb_at(front, x, y), expected) << "Start button at (" << x << "," << y << ")";
    }
  }
}

TEST_F(Session, MenuGrowsTwentyRowsAFrameAndEntriesWaitForIt) {
  mouse_click(440, 260);
  ASSERT_EQ(menu.open, 1);
  Picture bg("menu_bg.bmp");
  int top = menu.popup.y;
  for (int frame = 0; top >= 26; ++frame) {
    ASSERT_LT(frame, 12);
    run_frames(1);
    EXPECT_EQ(menu.popup.y, top - 20);
    EXPECT_EQ(rgb_at(front, 420, top), bg.at(55, 0)) << "background top at " << top;
    top = menu.popup.y;
  }
  // A press while it grows, away from the small popup, closes it instead.
  cur.x = 390;
  cur.y = 100;
  show_menu();
  run_frames(1);
  press_and_release(1);
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(tour_win->shown, 0);
}

TEST_F(Session, LaunchingEntriesSwitchesDesktopOpensTheWindowAndClosesTheMenu) {
  push_joy_press(5);
  run_frames(3);
  ASSERT_EQ(cur_dim, 1);
  launch(0);
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(cur_dim, 0);
  EXPECT_EQ(tour_win->shown, 1);
  EXPECT_EQ(rgb_at(front, 8, 8), kWhite);  // the Knights Tour frame

  launch(1);
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(cur_dim, 1);
  EXPECT_EQ(calc_win->shown, 1);
  EXPECT_EQ(rgb_at(front, 8, 8), kWhite);    // the calculator's frame
  EXPECT_EQ(rgb_at(front, 213, 8), kWhite);  // and the About window's, apart from it
  EXPECT_NE(rgb_at(front, 212, 100), kWhite);
}

TEST_F(Session, ClickOutsideThePopupClosesTheMenu) {
  open_menu();
  mouse_click(100, 100);
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(cur.button, 0);
}

TEST_F(Session, ShoulderButtonsTabsAndTheSKeySwitchDesktops) {
  struct Step {
    int button, dim;
  };
  for (const Step &s : {Step{4, 0}, Step{5, 1}, Step{5, 2}, Step{5, 2}, Step{4, 1}}) {
    press_and_release(s.button);
    EXPECT_EQ(cur_dim, s.dim) << "button " << s.button;
  }
  run_frames(1);
  for (const Point &p : ink_of(font, "dim2", 94, 248))
    ASSERT_EQ(rgb_at(front, p.first, p.second), kLightGrey);

  mouse_click(200, 260);  // the third tab
  EXPECT_EQ(cur_dim, 2);
  move_cursor(20, 260);
  const auto keys = SDL_GetKeyState(nullptr);
  keys[SDLK_s] = 1;
  run_frames(1);
  keys[SDLK_s] = 0;
  EXPECT_EQ(cur_dim, 0);
}

TEST_F(Session, StickMovesTheCursorTenPixelsAFrameToItsBound) {
  push_axis(0, 32767);
  run_frames(1);
  EXPECT_EQ(cur.x, 240);
  for (int x = 250; x <= 480; x += 10) {
    run_frames(1);
    ASSERT_EQ(cur.x, x);
  }
  run_frames(3);
  EXPECT_EQ(cur.x, 480);
  push_axis(0, 0);
  push_axis(1, -32767);
  run_frames(2);
  for (int i = 0; i < 20; ++i) run_frames(1);
  EXPECT_EQ(cur.y, -4);  // from 136 the last step starts at 6, still above 0
}

TEST_F(Session, HoverOverTheStartButtonShowsTheHand) {
  Picture hand("hand.bmp");
  move_cursor(430, 255);
  run_frames(2);
  EXPECT_EQ(cur.hover, 1);
  int checked = 0;
  for (int y = 0; y < hand.s->h; ++y) {
    for (int x = 0; x < hand.s->w; ++x) {
      const Rgb p = hand.at(x, y);
      if (p == kBlack || 430 + x >= 480 || 255 + y >= 272) continue;
      ASSERT_EQ(rgb_at(front, 430 + x, 255 + y), p) << "hand pixel (" << x << "," << y << ")";
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

TEST_F(Session, CloseBoxClosesTheWindowUnderTheCursor) {
  press_and_release(5);
  ASSERT_EQ(logo_win->shown, 1);
  run_frames(1);
  EXPECT_EQ(rgb_at(front, 213, 8), kWhite);
  mouse_click(215 + 255 - 10, 30 - 10);
  EXPECT_EQ(logo_win->shown, 0);
  EXPECT_EQ(logo_win->active, 0);
  run_frames(1);
  EXPECT_NE(rgb_at(front, 213, 8), kWhite);
}

TEST_F(Session, RendersComeOnlyOnFramesWithoutEvents) {
  // The test paints the window's picture behind the shell's back, which no frame is told of.
  whole_frame_check.enabled = false;
  launch(0);
  const Uint32 board = raw_pixel(tour_win->surface, 100, 20);
  // The window's picture lost, as far as the tour knows: the next render paints it again.
  SDL_FillRect(tour_win->surface, nullptr, 0);
  invalidate(tour_win);
  for (int i = 0; i < 4; ++i) push_key(SDLK_F12, true);
  run_frames(4);
  EXPECT_EQ(raw_pixel(tour_win->surface, 100, 20), 0u);
  run_frames(1);
  EXPECT_EQ(raw_pixel(tour_win->surface, 100, 20), board);
}

TEST_F(Session, CircleMovesTheKnightOnTheNextRender) {
  launch(0);
  const int moved_from = pos[0] * 8 + pos[1];
  ASSERT_EQ(moves, 0);
  press_and_release(1);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(board[moved_from], 1);
  run_frames(1);
  // The visited square shows black in the window: row 1, column 6 sits at x 310..339,
  // y 45..74 of the game picture.
  const int j = 325 * kKnightsTourRect.w / kGameSurfaceWidth;
  const int k = 60 * kKnightsTourRect.h / kGameSurfaceHeight;
  EXPECT_EQ(rgb_at(tour_win->surface, j, k), kBlack);
  EXPECT_STREQ(dbuf, "Moves: 1");
}

TEST_F(Session, CalculatorComputesFromMouseClicksAndPrintsItsLines) {
  launch(1);
  testing::internal::CaptureStdout();
  // The hit rectangles lie 5 px left of and above the keys as shown.
  mouse_click(40, 70);  // 1
  mouse_click(65, 70);  // 2
  mouse_click(95, 97);  // +
  mouse_click(95, 70);  // 3
  mouse_click(20, 70);  // 0
  mouse_click(95, 97);  // +
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "12\n30\n");
  EXPECT_EQ(total, 42);
  run_frames(2);
  for (const Point &p : ink_of(font, "42", 120, 5)) {
    ASSERT_EQ(rgb_at(front, 10 + p.first, 30 + p.second), kBlack) << "42 on the display";
  }
}

TEST_F(Session, AboutDesktopShowsTheCredits) {
  press_and_release(5);
  press_and_release(5);
  run_frames(2);
  EXPECT_EQ(cur_dim, 2);
  const std::set<Point> line = ink_of(menu_font, credits[0], 20, 40);
  ASSERT_FALSE(line.empty());
  for (const Point &p : line) ASSERT_EQ(rgb_at(front, p.first, p.second), kDarkRed);
  EXPECT_EQ(rgb_at(front, 25, 40 + 60), kBlack);
}

}  // namespace

namespace {

std::vector<Uint8> pixels_of(const SDL_Surface *s) {
  const auto *p = static_cast<const Uint8 *>(s->pixels);
  return std::vector<Uint8>(p, p + s->pitch * s->h);
}

}  // namespace

// A render paints a window's picture only when the code that changes what it shows marked it,
// and then paints it as a render from nothing would.
TEST_F(Session, AWindowIsPaintedAgainOnlyWhenWhatItShowsChanged) {
  struct Case {
    const char *name;
    int entry;  // the menu entry that opens the window
    Window *const *window;
    void (*change)();  // what changes what the window shows
  };
  const Case cases[] = {
      {"tour", 0, &tour_win, [] { nextmove(); }},
      {"calculator", 1, &calc_win, [] { calc_press(7); }},
  };
  // The test paints the windows' pictures behind the shell's back, which no frame is told of.
  whole_frame_check.enabled = false;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    launch(c.entry);
    SDL_Surface *picture = (*c.window)->surface;
    SDL_FillRect(picture, nullptr, 0x00123456);
    const std::vector<Uint8> poisoned = pixels_of(picture);
    run_frames(2);
    EXPECT_EQ(pixels_of(picture), poisoned) << "painted again with nothing changed";
    c.change();
    run_frames(1);
    const std::vector<Uint8> after_change = pixels_of(picture);
    EXPECT_NE(after_change, poisoned) << "not painted after a change";
    EXPECT_EQ((*c.window)->dirty, 0);
    SDL_FillRect(picture, nullptr, 0x00123456);
    invalidate(*c.window);  // as if from nothing
    run_frames(1);
    EXPECT_EQ(pixels_of(picture), after_change) << "not what a paint from nothing gives";
  }
}
