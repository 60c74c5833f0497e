/*
 * Tests for the desktop table, the taskbar and tabs, the Start menu and input translation, all
 * driven through the shell's global state. Each test sets globals such as `cur`, `cur_dim`,
 * `axis`, `menu` and the key state array, then calls `draw_dim`, `draw_menu`, `trans_event` or
 * `process_idle_events` and checks globals and screen pixels. Every window opened here reports to
 * `listen`, so `heard` shows which events reached the windows. The `Menu` and `Input` fixtures
 * build on `Desktop`, which clears `heard` before each test and calls `free_dim` after it.
 */
#include "pixelbuffer.h"
#include "support.h"
#include "vn_win.h"

#include <string>
#include <vector>

namespace {

// Every event delivered to `listen`, in arrival order; it is global, so tests clear it before each
// case whose event count they check.
std::vector<WinEvent> heard;
// Window callback for every window the tests open: it keeps a copy of the event and answers 0.
int listen(WinEvent *e) {
  heard.push_back(*e);
  return 0;
}

// Renders a rectangle as "x,y,w,h" so a failed comparison prints all four fields at once.
std::string tab_text(const SDL_Rect &r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
         std::to_string(r.h);
}

class Desktop : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    heard.clear();
  }
  // An open window of the given title on a new desktop; returns the desktop index.
  int desktop_with_window(const char *name, SDL_Rect rect = {10, 30, 100, 80}) {
    // Opening a window here means setting `active` and `shown` to 1;
    // `EntriesReactOnlyOnceThePopupHasGrown` sets both to 0 to close one again.
    Window *w = init_windows(nullptr, &rect, 0, 0, name, listen);
    w->active = w->shown = 1;
    return add_new_dim(name, w);
  }
  void TearDown() override {
    // Releases the trees and pictures a test left; `dim_count` is not reset by it, as
    // `FreeDimReleasesEveryTreeAndPicture` checks.
    free_dim();
    ScreenTest::TearDown();
  }
};

// Indices come back 0, 1, … in order; once the table holds kMaxDesktops the next call returns -1
// and leaves the count unchanged.
TEST_F(Desktop, TableRegistersInOrderAndRefusesAnEleventh) {
  for (int j = 0; j < kMaxDesktops; ++j) EXPECT_EQ(add_new_dim("d", nullptr), j);
  EXPECT_EQ(add_new_dim("one too many", nullptr), -1);
  EXPECT_EQ(dim_count, kMaxDesktops);
  const std::string long_name(40, 'n');
  // Resetting the count reuses slot 0 for the 40-character name, which is stored cut to
  // kDimNameSize - 1 characters.
  dim_count = 0;
  add_new_dim(long_name.c_str(), nullptr);
  EXPECT_EQ(std::string(dimensions[0].name), long_name.substr(0, kDimNameSize - 1));
}

TEST_F(Desktop, SetCurDimIgnoresIndicesOutsideTheRegisteredDesktops) {
  add_new_dim("a", nullptr);
  add_new_dim("b", nullptr);
  // With two desktops only 0 and 1 are valid; each listed index, including 2 just past the end,
  // must leave `cur_dim` at 0.
  for (int bad : {-1, 2, 9, 10, 1000}) {
    setcur_dim(bad);
    EXPECT_EQ(cur_dim, 0) << bad;
  }
  setcur_dim(1);
  EXPECT_EQ(cur_dim, 1);
}

TEST_F(Desktop, TabsAreStoredEveryFrameAndTheCurrentLabelIsGrey) {
  for (const char *name : {"dim1", "dim2", "about", "four", "five", "six", "seven"}) {
    add_new_dim(name, nullptr);
  }
  // Tabs hold no rectangle until the first `draw_dim`.
  EXPECT_EQ(tab_text(dimensions[0].tab), "0,0,0,0");
  cur_dim = 1;
  draw_dim();
  // Tabs are 80 x 24 at row 248, 84 px apart from x 8: tab j starts at 8 + 84 * j, so tab 6 starts
  // at 512.
  const char *expected[] = {"8,248,80,24",   "92,248,80,24",  "176,248,80,24", "260,248,80,24",
                            "344,248,80,24", "428,248,80,24", "512,248,80,24"};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(tab_text(dimensions[j].tab), expected[j]) << j;
  // Probes two px inside each of the first three tabs: only tab 1, the current desktop, is grey.
  EXPECT_EQ(rgb_at(front, 10, 248), kWhite);
  EXPECT_EQ(rgb_at(front, 94, 248), kLightGrey);
  EXPECT_EQ(rgb_at(front, 178, 248), kWhite);
}

TEST_F(Desktop, LayersWallpaperWindowsTaskbarPictureLabelsAndStartButton) {
  // The window spans rows 40 to 269, so it reaches past row 248 where the taskbar strip begins.
  const int d = desktop_with_window("w", {20, 40, 100, 230});  // reaches into the taskbar
  init_menu();
  SDL_FreeSurface(menu_wall);  // whatever init_menu found in the working folder; the test
  SDL_FreeSurface(menu_bg);    // draws pictures of its own
  // `menu_wall` is replaced on the next lines, but `menu_bg` is not, so it is set to null rather
  // than left pointing at a freed picture.
  menu_bg = nullptr;
  // Solid-colour pictures for the wallpaper and the 300 x 25 taskbar picture let each probe name
  // the layer it expects on top.
  dimensions[d].wallpaper = given_to_shell(picture(480, 272, Rgb{0, 0, 90}));
  menu_wall = given_to_shell(picture(300, 25, Rgb{0, 90, 0}));
  draw_dim();
  expect_probes(front, {
                           {300, 100, Rgb{0, 0, 90}, "wallpaper"},
                           {50, 100, kBlack, "client surface"},
                           {30, 246, kBlack, "window above the strip"},
                           {50, 250, Rgb{0, 90, 0}, "taskbar picture over the window"},
                           {350, 260, kDarkRed, "strip beyond the picture"},
                           {10, 248, kLightGrey, "current label"},
                           {470, 265, kButtonGrey, "Start button"},
                           {419, 250, kDarkRed, "Start text"},
                       });
}

TEST_F(Desktop, WithoutDesktopsDrawsOnlyTheTaskbarAndStartButton) {
  init_menu();
  draw_dim();
  // With no desktops every pixel of rows 0 to 246 stays black, while the strip and Start button
  // are still drawn.
  EXPECT_EQ(count_colour(front, SDL_Rect{0, 0, 480, 247}, kBlack), 480 * 247);
  EXPECT_EQ(rgb_at(front, 200, 260), kDarkRed);
  EXPECT_EQ(rgb_at(front, 470, 265), kButtonGrey);
}

TEST_F(Desktop, FreeDimReleasesEveryTreeAndPicture) {
  const int d = desktop_with_window("root");
  const SDL_Rect r{0, 0, 5, 5};
  // A child that is never opened must still be released by `free_dim` along with its root.
  init_windows(dimensions[d].root, &r, 0, 0, "child never opened", nullptr);
  dimensions[d].wallpaper = new_surface_like(front, 4, 4);
  menu_bg = new_surface_like(front, 4, 4);
  free_dim();  // the leak checker of the sanitizer build sees anything left
  EXPECT_EQ(dimensions[d].root, nullptr);
  EXPECT_EQ(dimensions[d].wallpaper, nullptr);
  EXPECT_EQ(menu_bg, nullptr);
  EXPECT_EQ(dim_count, 1);
}

// ---- Start menu ------------------------------------------------------------------------

class Menu : public Desktop {
 protected:
  // The menu pictures `init_menu` loads are dropped so each test picks its own background, or
  // none.
  void SetUp() override {
    Desktop::SetUp();
    init_menu();
    SDL_FreeSurface(menu_bg);
    SDL_FreeSurface(menu_wall);
    menu_bg = menu_wall = nullptr;
  }
  // Writes a 24-bit BMP, as the shell's pictures are, that the menu can load as an icon; the
  // left `dark_w` columns get the second colour.
  std::string icon_file(const char *name, int w, int h, Rgb colour, int dark_w = 0,
                        Rgb dark = {0, 0, 0}) {
    SDL_Surface *s = make_surface(w, h, 24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
    // With the default `dark_w` of 0 this second fill has zero width and the icon stays one
    // colour.
    SDL_Rect left{0, 0, static_cast<Uint16>(dark_w), static_cast<Uint16>(h)};
    SDL_FillRect(s, &left, SDL_MapRGB(s->format, dark.r, dark.g, dark.b));
    const std::string path = temp_path(name);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
  }
  // Opens the menu and draws frames until it has stopped growing and its background has been
  // drawn from the final top (the twelfth frame grows it after drawing, the thirteenth shows it).
  void open_fully() {
    show_menu();
    for (int i = 0; i < 13; ++i) draw_menu();
  }
};

TEST_F(Menu, ClosedMenuIsTheGreyStartButton) {
  // The Start button sits at 415,248, 63 x 24, on the taskbar row.
  EXPECT_EQ(tab_text(menu.start), "415,248,63,24");
  draw_menu();
  EXPECT_EQ(count_colour(front, SDL_Rect{415, 248, 63, 24}, kButtonGrey) +
                count_colour(front, SDL_Rect{415, 248, 63, 24}, kDarkRed),
            63 * 24);
  EXPECT_EQ(rgb_at(front, 419, 250), kDarkRed);
  // Columns 414 and 478 lie just outside the button on each side and must stay black.
  EXPECT_EQ(rgb_at(front, 414, 260), kBlack);
  EXPECT_EQ(rgb_at(front, 478, 260), kBlack);
}

TEST_F(Menu, PopupGrowsTwentyRowsAFrameUpToRowEight) {
  struct Case {
    int bg_w, bg_h;  // 0 for no background picture
    const char *final_popup;
  };
  // A background larger than 113 x 264 is cut to that size, and none gives the same size; a
  // smaller one, 80 x 100, sets the popup to its own size.
  const Case cases[] = {{113, 264, "365,8,113,264"},
                        {200, 300, "365,8,113,264"},
                        {0, 0, "365,8,113,264"},
                        {80, 100, "365,8,80,100"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "background " << c.bg_w << " x " << c.bg_h);
    menu_bg = c.bg_w > 0 ? picture(c.bg_w, c.bg_h, Rgb{40, 40, 60}) : nullptr;
    show_menu();
    EXPECT_EQ(tab_text(menu.popup), "365,248,113,24");
    for (int frame = 0; frame < 12; ++frame) {
      // Checked before each draw: frame 0 sees 248, frame 11 sees 248 - 220 = 28, and the twelfth
      // draw moves the top to 8, which leaves 264 rows to the 272-row screen's bottom.
      EXPECT_EQ(menu.popup.y, 248 - 20 * frame) << "frame " << frame;
      draw_menu();
    }
    // Two more frames show the popup no longer moves.
    draw_menu();
    draw_menu();
    EXPECT_EQ(tab_text(menu.popup), c.final_popup);
    menu_bg = nullptr;
  }
  // Drawn over the Start button's place: the strip and "Programs", no button.
  EXPECT_EQ(rgb_at(front, 400, 262), kStripGrey);
  EXPECT_EQ(rgb_at(front, 370, 248), kBlue);
}

TEST_F(Menu, EntriesReactOnlyOnceThePopupHasGrown) {
  const int target = desktop_with_window("target");
  desktop_with_window("other");
  Window *w = dimensions[target].root;
  w->active = w->shown = 0;
  add_menu_item(&menu, icon_file("i.bmp", 24, 30, Rgb{0, 0, 200}).c_str(), "Entry", w, target);
  // Starting on desktop 1 makes the switch to `target`, desktop 0, observable.
  cur_dim = 1;
  cur.x = 380;
  cur.y = 20;  // where the first entry ends up
  // The button is held from the first frame, but nothing may use it while the popup is still
  // growing.
  cur.button = 1;
  show_menu();
  for (int frame = 1; frame <= 11; ++frame) {
    draw_menu();
    ASSERT_EQ(menu.open, 1) << frame;
    ASSERT_EQ(cur.button, 1) << frame;
  }
  draw_menu();  // the twelfth frame's growth reaches the top
  // Once the popup reaches the top, the entry under the cursor is hit: the menu closes, the press
  // is used up, the entry's window opens and its desktop becomes current.
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(cur.button, 0);
  EXPECT_EQ(w->active, 1);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(cur_dim, target);
  EXPECT_EQ(cur.hover, 1);
}

TEST_F(Menu, HoverRectangleIsAHundredPixelsWideWithBothEdges) {
  add_menu_item(&menu, icon_file("i.bmp", 24, 30, Rgb{0, 0, 200}).c_str(), "E", nullptr, 0);
  open_fully();
  struct Case {
    int x, y;
    bool hover;
  };
  // The icon lies at (370, 8), 24 x 30: the hover rectangle spans x 370..470, y 8..38.
  const Case cases[] = {{370, 8, true},   {470, 38, true}, {369, 20, false},
                        {471, 20, false}, {400, 7, false}, {400, 39, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
    cur.x = c.x;
    cur.y = c.y;
    cur.hover = 0;
    // Clearing the screen each case keeps an underline from an earlier case from being counted.
    SDL_FillRect(front, nullptr, 0);
    draw_menu();
    EXPECT_EQ(cur.hover == 1, c.hover);
    // The underline: 65 px from the label's start at 365 + 24 + 6, on row 8 + 18.
    const int underline = count_colour(front, SDL_Rect{395, 26, 65, 1}, kWhite);
    EXPECT_EQ(underline == 65, c.hover);
    // 395 + 65 = 460, the first column past the underline, checks it is no wider.
    EXPECT_NE(rgb_at(front, 460, 26), kWhite);
  }
}

TEST_F(Menu, EntriesStackByIconHeightAndAPressOpensOnlyTheFirstHit) {
  const int d = desktop_with_window("win");
  Window *w = dimensions[d].root;
  add_menu_item(&menu, icon_file("a.bmp", 24, 30, Rgb{0, 0, 200}).c_str(), "A", w, d);
  add_menu_item(&menu, icon_file("b.bmp", 20, 16, Rgb{0, 200, 0}).c_str(), "B", nullptr, 0);
  open_fully();
  // The icons are pictures, blitted onto the screen.
  EXPECT_EQ(rgb_at(front, 370, 8), blitted(Rgb{0, 0, 200}));
  // The second entry starts at 8 + 30 + 5 = 43: entries stack by icon height plus 5.
  EXPECT_EQ(rgb_at(front, 370, 8 + 30 + 5), blitted(Rgb{0, 200, 0}));
  // An already open window stays open; the press switches desktop and closes the menu.
  cur.x = 380;
  cur.y = 10;
  // Button 2 counts as a press on an entry; on a tab it does not, as
  // `TabsAndStartButtonHoverAndClick` shows.
  cur.button = 2;
  draw_menu();
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(w->shown, 1);
  EXPECT_EQ(cur.button, 0);
  // The second entry was still drawn in that frame.
  EXPECT_EQ(rgb_at(front, 370, 8 + 30 + 5), blitted(Rgb{0, 200, 0}));
}

TEST_F(Menu, IconsAreTransparentWhereWhite) {
  // The left 12 columns are blue and the rest white.
  const std::string path = icon_file("half.bmp", 24, 30, kWhite, 12, Rgb{0, 0, 200});
  add_menu_item(&menu, path.c_str(), "H", nullptr, 0);
  menu_bg = picture(113, 264, Rgb{40, 40, 60});
  open_fully();
  EXPECT_EQ(rgb_at(front, 370, 20), blitted(Rgb{0, 0, 200}));
  // Column 390 lies in the white part of the icon, where the menu background shows through.
  EXPECT_EQ(rgb_at(front, 390, 20), (Rgb{40, 40, 60}));
  menu_bg = nullptr;
}

TEST_F(Menu, MissingIconsCountAsEmptyAndFullMenusRefuseMore) {
  add_menu_item(&menu, temp_path("missing.bmp").c_str(), "M", nullptr, 0);
  EXPECT_EQ(menu.items[0].icon, nullptr);
  // Two more than fit are offered; `menu_count` must stop at kMaxMenuItems.
  for (int j = 1; j < kMaxMenuItems + 3; ++j) add_menu_item(&menu, "missing.bmp", "M", nullptr, 0);
  EXPECT_EQ(menu_count, kMaxMenuItems);
  open_fully();
  // Labels at 365 + 0 + 6, entries 5 rows apart; a 1-row hover strip at the entry's top.
  EXPECT_EQ(rgb_at(front, 372, 14), kWhite);
  EXPECT_EQ(rgb_at(front, 372, 19), kWhite);
  cur.x = 380;
  // Row 13 is the second entry's top, 8 + 5, where its one-row hover strip lies.
  cur.y = 13;
  draw_menu();
  EXPECT_EQ(cur.hover, 1);
}

TEST_F(Menu, WithoutEntriesShowsStripAndProgramsOnly) {
  menu_bg = picture(113, 264, Rgb{40, 40, 60});
  open_fully();
  EXPECT_EQ(rgb_at(front, 400, 100), (Rgb{40, 40, 60}));
  // No white anywhere in the popup from row 8 down to the strip means no labels or underlines are
  // drawn.
  EXPECT_EQ(count_colour(front, SDL_Rect{365, 8, 113, 240}, kWhite), 0);
  menu_bg = nullptr;
}

// ---- Input translation ---------------------------------------------------------------

class Input : public Desktop {
 protected:
  void SetUp() override {
    Desktop::SetUp();
    init_menu();
    // The 16 x 16 arrow sets the cursor bounds that `StickMovesTenPixelsAFrameUpToItsBound` relies
    // on.
    cur.arrow = picture(16, 16, Rgb{250, 250, 250});
    // The library's key state array: writing to it makes keys count as held.
    keys_ = SDL_GetKeyState(nullptr);
  }
  void TearDown() override {
    // The array outlives the test, so keys left held would move the cursor in later tests.
    for (SDLKey k : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_s}) keys_[k] = 0;
    cur.arrow = nullptr;
    Desktop::TearDown();
  }
  decltype(SDL_GetKeyState(nullptr)) keys_ = SDL_GetKeyState(nullptr);
};

TEST_F(Input, TranslatesEachEventTypeAndDeliversEveryOne) {
  desktop_with_window("w", {300, 150, 50, 50});
  struct Case {
    const char *name;
    SDL_Event event;
    int type, button;  // the record afterwards
    int cur_x, cur_y, cur_button;
  };
  auto ev = [](EventType type) {
    SDL_Event e{};
    e.type = type;
    return e;
  };
  SDL_Event motion = ev(SDL_MOUSEMOTION);
  motion.motion.x = 300;
  motion.motion.y = 200;
  SDL_Event down = ev(SDL_MOUSEBUTTONDOWN);
  down.button.x = 50;
  down.button.y = 60;
  SDL_Event up = ev(SDL_MOUSEBUTTONUP);
  up.button.x = 70;
  up.button.y = 80;
  SDL_Event joy_down = ev(SDL_JOYBUTTONDOWN);
  joy_down.jbutton.button = 3;
  SDL_Event triangle = ev(SDL_JOYBUTTONDOWN);
  const Case cases[] = {
      {"key up", ev(SDL_KEYUP), WIN_RELEASE, 7, 100, 100, 0},
      {"mouse motion", motion, 99, 7, 300, 200, 3},
      {"mouse press", down, WIN_PRESS, 7, 50, 60, 1},
      {"mouse release", up, WIN_RELEASE, 0, 100, 100, 0},
      {"joystick press", joy_down, WIN_PRESS, 3, 100, 100, 3},
      {"triangle press", triangle, WIN_PRESS, 0, 100, 100, 0},
      {"joystick release", ev(SDL_JOYBUTTONUP), WIN_RELEASE, 0, 100, 100, 0},
      {"key press", ev(SDL_KEYDOWN), 99, 7, 100, 100, 3},
      {"quit", ev(SDL_QUIT), 99, 7, 100, 100, 3},
      {"activity", ev(SDL_ACTIVEEVENT), 99, 7, 100, 100, 3},
      {"hat", ev(SDL_JOYHATMOTION), 99, 7, 100, 100, 3},
      {"ball", ev(SDL_JOYBALLMOTION), 99, 7, 100, 100, 3},
      {"axis", ev(SDL_JOYAXISMOTION), 99, 7, 100, 100, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Record fields start at 99 and 7 so a case can tell whether the translation wrote `type` and
    // `button`.
    WinEvent record{99, 7, 5, 6, nullptr, 0};
    cur.x = cur.y = 100;
    cur.button = 3;
    heard.clear();
    trans_event(&record, &c.event);
    EXPECT_EQ(record.type, c.type);
    EXPECT_EQ(record.button, c.button);
    EXPECT_EQ(record.x, 5);  // never written here
    EXPECT_EQ(record.y, 6);
    EXPECT_EQ(cur.x, c.cur_x);
    EXPECT_EQ(cur.y, c.cur_y);
    EXPECT_EQ(cur.button, c.cur_button);
    ASSERT_EQ(heard.size(), 1u);  // delivered whatever the type
    EXPECT_EQ(heard[0].type, c.type);
  }
}

TEST_F(Input, StoresTheSticksHighByte) {
  struct Case {
    int axis_number, value, stored0, stored1;
  };
  // The stored value is the reading shifted right by 8 bits, rounding down: 19455 gives 75, -19201
  // gives -76, -32767 gives -128; axis 2 changes neither stored value.
  const Case cases[] = {{0, 19456, 76, 0},   {0, 19455, 75, 0},    {1, -19201, 0, -76},
                        {1, -19200, 0, -75}, {0, -32767, -128, 0}, {0, 32767, 127, 0},
                        {2, 32767, 0, 0},    {1, 0, 0, 0}};
  for (const Case &c : cases) {
    axis = {};
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = static_cast<Uint8>(c.axis_number);
    e.jaxis.value = static_cast<Sint16>(c.value);
    WinEvent record{};
    trans_event(&record, &e);
    EXPECT_EQ(axis[0], c.stored0) << "axis " << c.axis_number << " value " << c.value;
    EXPECT_EQ(axis[1], c.stored1) << "axis " << c.axis_number << " value " << c.value;
  }
}

TEST_F(Input, ShoulderButtonsWalkTheDesktopsWithoutWrapping) {
  for (const char *name : {"zero", "one", "two"}) desktop_with_window(name);
  struct Step {
    int button, after;
  };
  // Button 4 steps back and 5 forward, each stopping at the first and last of the three desktops
  // instead of wrapping.
  const Step steps[] = {{4, 0}, {5, 1}, {5, 2}, {5, 2}, {4, 1}, {4, 0}, {4, 0}};
  for (const Step &s : steps) {
    heard.clear();
    SDL_Event e{};
    e.type = SDL_JOYBUTTONDOWN;
    e.jbutton.button = static_cast<Uint8>(s.button);
    WinEvent record{};
    trans_event(&record, &e);
    EXPECT_EQ(cur_dim, s.after);
    // The press goes to the windows of the desktop that is current afterwards.
    ASSERT_EQ(heard.size(), 1u);
    // The press reaches the root window of the desktop that is current after the step.
    EXPECT_EQ(heard[0].surface, dimensions[s.after].root->surface);
  }
}

TEST_F(Input, StickMovesTenPixelsAFrameUpToItsBound) {
  cur.x = 240;
  cur.y = 136;
  // 127 is at least 76, so each call moves the cursor 10 px right: 240 becomes 250, and the 23rd
  // call reaches 470.
  axis = {127, 0, 0, 0};
  std::vector<int> xs;
  for (int i = 0; i < 30; ++i) {
    process_idle_events();
    xs.push_back(cur.x);
  }
  EXPECT_EQ(xs[0], 250);
  EXPECT_EQ(xs[22], 470);
  EXPECT_EQ(xs[23], 480);  // 470 was below 480 - 16 / 2; 480 is not
  EXPECT_EQ(xs[29], 480);
  axis = {-128, 0, 0, 0};
  for (int i = 0; i < 60; ++i) process_idle_events();
  // Sixty calls of 10 px left from 480 stop at 0, not below.
  EXPECT_EQ(cur.x, 0);
  axis = {0, 100, 0, 0};
  for (int i = 0; i < 30; ++i) process_idle_events();
  EXPECT_EQ(cur.y, 266);  // 256 was below 272 - 8

  struct Case {
    int stored;
    int moved;
  };
  // 76 is the smallest stored value that moves the cursor; 75 and -75 leave it still.
  for (const Case &c : {Case{75, 0}, Case{76, 10}, Case{-75, 0}, Case{-76, -10}}) {
    cur.x = 100;
    axis = {c.stored, 0, 0, 0};
    process_idle_events();
    EXPECT_EQ(cur.x, 100 + c.moved) << c.stored;
  }
}

TEST_F(Input, ArrowKeysMoveOnePixelAFrameAndSPicksTheTabUnderTheCursor) {
  for (const char *name : {"zero", "one"}) add_new_dim(name, nullptr);
  // Without a first `draw_dim` the tabs have no rectangles for S to pick from.
  draw_dim();
  cur.x = 100;
  cur.y = 100;
  keys_[SDLK_RIGHT] = 1;
  keys_[SDLK_DOWN] = 1;
  process_idle_events();
  EXPECT_EQ(cur.x, 101);
  EXPECT_EQ(cur.y, 101);
  keys_[SDLK_RIGHT] = keys_[SDLK_DOWN] = 0;
  keys_[SDLK_LEFT] = keys_[SDLK_UP] = 1;
  // At 0 the left and up keys leave the cursor in place.
  cur.x = cur.y = 0;
  process_idle_events();
  EXPECT_EQ(cur.x, 0);
  EXPECT_EQ(cur.y, 0);
  keys_[SDLK_LEFT] = keys_[SDLK_UP] = 0;
  keys_[SDLK_s] = 1;
  cur.x = 100;
  // (100, 260) lies in tab 1, which spans x 92 to 171.
  cur.y = 260;
  process_idle_events();
  EXPECT_EQ(cur_dim, 1);
}

TEST_F(Input, TabsAndStartButtonHoverAndClick) {
  for (const char *name : {"zero", "one", "two"}) add_new_dim(name, nullptr);
  draw_dim();
  struct Case {
    const char *where;
    int x, y, button, hover_before;
    int hover, dim, button_after, open;
  };
  // x 100 hits tab 1, x 20 tab 0 and x 420 the Start button; button 1 switches desktop or opens
  // the menu, while button 2 on a tab only sets the hover.
  const Case cases[] = {
      {"hovering a tab", 100, 260, 0, 0, 1, 0, 0, 0},
      {"clicking the second tab", 100, 260, 1, 1, 0, 1, 0, 0},
      {"clicking the first tab", 20, 260, 1, 1, 1, 0, 0, 0},
      {"Cross on a tab", 100, 260, 2, 0, 1, 0, 0, 0},
      {"hovering Start", 420, 260, 0, 0, 1, 0, 0, 0},
      {"clicking Start", 420, 260, 1, 0, 1, 0, 0, 1},
      {"nothing there", 300, 100, 0, 1, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.where);
    cur_dim = 0;
    menu.open = 0;
    // A zero popup keeps each press outside the last popup rectangle, so it is used up here.
    menu.popup = SDL_Rect{0, 0, 0, 0};
    cur.x = c.x;
    cur.y = c.y;
    cur.button = c.button;
    cur.hover = c.hover_before;
    process_idle_events();
    EXPECT_EQ(cur.hover, c.hover);
    EXPECT_EQ(cur_dim, c.dim);
    EXPECT_EQ(cur.button, c.button_after);  // any press left over is consumed outside the popup
    EXPECT_EQ(menu.open, c.open);
  }
}

// With no desktops, a press on the Start button's place neither opens the menu nor sets the hover.
TEST_F(Input, WithoutDesktopsTheStartButtonIsNotTested) {
  cur.x = 420;
  cur.y = 260;
  cur.button = 1;
  cur.hover = 0;
  process_idle_events();
  EXPECT_EQ(menu.open, 0);
  EXPECT_EQ(cur.hover, 0);
}

TEST_F(Input, APressInsideTheLastPopupRectangleIsNotConsumed) {
  add_new_dim("zero", nullptr);
  // `show_menu` leaves the popup at 365,248, 113 x 24, and (400, 250) lies inside it.
  show_menu();
  menu.open = 0;  // closed, popup left as it was
  cur.x = 400;
  cur.y = 250;
  cur.button = 2;
  process_idle_events();
  EXPECT_EQ(cur.button, 2);
  cur.x = 300;
  menu.open = 1;
  // At x 300 the press is outside the popup: it is used up and the open menu closes.
  process_idle_events();
  EXPECT_EQ(cur.button, 0);
  EXPECT_EQ(menu.open, 0);
}

TEST_F(Input, RenderGoesOnlyToTheCurrentDesktop) {
  desktop_with_window("zero");
  desktop_with_window("one");
  cur_dim = 1;
  process_idle_events();
  // Two desktops each have a window, yet exactly one render event arrives, at the current
  // desktop's root.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].type, WIN_RENDER);
  EXPECT_EQ(heard[0].surface, dimensions[1].root->surface);
}

}  // namespace
