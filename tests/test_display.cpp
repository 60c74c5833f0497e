// What the display receives: the splash and the first frame whole, then only what changed, and
// everything again once the display has lost its picture.
#include "display_watch.h"
#include "knight.h"
#include "platform/display.h"
#include "support.h"

namespace {

std::string rect_text(const SDL_Rect &r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

bool is_whole_screen(const std::vector<SDL_Rect> &rects) {
  return rects.size() == 1 && rects[0].x == 0 && rects[0].y == 0 && rects[0].w == kScreenWidth &&
         rects[0].h == kScreenHeight;
}

// The received picture is the frame drawn, pixel for pixel.
void expect_display_shows_front() {
  ASSERT_NE(received_picture(), nullptr);
  int x = 0, y = 0;
  EXPECT_FALSE(first_difference(received_picture(), front, &x, &y))
      << "the display holds another pixel at (" << x << "," << y << ")";
}

// Hands an event to the filter the media library runs on what it reads from the devices; its
// answer: 1 when the event goes into the queue.
int through_library_filter(SDL_Event e) {
#if VANTREL_SDL2
  SDL_EventFilter filter = nullptr;
  void *data = nullptr;
  if (!SDL_GetEventFilter(&filter, &data)) return 1;
  return filter(data, &e);
#else
  const SDL_EventFilter filter = SDL_GetEventFilter();
  return filter != nullptr ? filter(&e) : 1;
#endif
}

// An event by which the display tells that the window lost its picture.
SDL_Event picture_lost_event() {
  SDL_Event e{};
#if VANTREL_SDL2
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
#else
  e.type = SDL_VIDEOEXPOSE;
#endif
  return e;
}

class Display : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    run_frames(3);  // the windows have rendered and the frame has settled
  }
};

TEST_F(Display, TheSplashAndTheFirstFrameAreSentWhole) {
  vn_shutdown();
  running_ = false;
  vn_reset();
  forget_received();
  ASSERT_EQ(vn_startup(), 0) << startup_error;
  running_ = true;
  EXPECT_EQ(updates_received(), 1);
  EXPECT_TRUE(is_whole_screen(last_update())) << "the splash";
  run_frames(1);
  EXPECT_EQ(updates_received(), 2);
  EXPECT_TRUE(is_whole_screen(last_update())) << "the first frame";
  expect_display_shows_front();
}

TEST_F(Display, AFrameInWhichNothingChangedSendsNothing) {
  const int before = updates_received();
  run_frames(5);
  EXPECT_EQ(updates_received(), before);
  expect_display_shows_front();
}

TEST_F(Display, ACursorMovedOnePixelSendsOnlyWhatCoversItsOldAndNewPlace) {
  const int x = cur.x, y = cur.y;
  ASSERT_NE(cur.arrow, nullptr);
  const SDL_Rect both = make_rect(x, y, cur.arrow->w + 1, cur.arrow->h);
  push_mouse_motion(x + 1, y);
  run_frames(1);  // takes the motion; the cursor shows in its new place in the next frame
  const int before = updates_received();
  run_frames(1);
  ASSERT_EQ(updates_received(), before + 1);
  int area = 0;
  for (const SDL_Rect &r : last_update()) {
    SCOPED_TRACE(rect_text(r));
    EXPECT_GE(r.x, both.x);
    EXPECT_GE(r.y, both.y);
    EXPECT_LE(r.x + r.w, both.x + both.w);
    EXPECT_LE(r.y + r.h, both.y + both.h);
    area += r.w * r.h;
  }
  EXPECT_GT(area, 0);
  expect_display_shows_front();
}

TEST_F(Display, AWindowThatLostItsPictureIsSentWholeInTheNextFrame) {
  run_frames(1);
  EXPECT_EQ(through_library_filter(picture_lost_event()), 0) << "a display event is no input";
  const int before = updates_received();
  run_frames(1);
  ASSERT_EQ(updates_received(), before + 1);
  EXPECT_TRUE(is_whole_screen(last_update()));
  run_frames(1);
  EXPECT_EQ(updates_received(), before + 1) << "and then only what changes again";
}

TEST_F(Display, AWindowShownAgainAfterItWasIconifiedIsSentWhole) {
  SDL_Event e{};
#if VANTREL_SDL2
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_RESTORED;
#else
  e.type = SDL_ACTIVEEVENT;
  e.active.gain = 1;
  e.active.state = SDL_APPACTIVE;
#endif
  through_library_filter(e);
  drain_events();
  const int before = updates_received();
  run_frames(1);
  ASSERT_EQ(updates_received(), before + 1);
  EXPECT_TRUE(is_whole_screen(last_update()));
}

// A pixel far from the cursor and the taskbar, overwritten behind the shell's back: a frame that
// draws the whole screen paints it over, one that draws only the cursor's places leaves it.
constexpr int kFarX = 2, kFarY = 2;

Uint32 mark_far_pixel() {
  const Uint32 marker = raw_pixel(front, kFarX, kFarY) ^ 0x21;
  setpixel(static_cast<Uint8 *>(front->pixels), kFarX, kFarY, marker, front->format->BitsPerPixel,
           front->pitch);
  return marker;
}

TEST_F(Display, OnlyAChangeBeyondTheCursorDrawsTheWholeFrame) {
  struct Case {
    const char *what;
    void (*act)();
    bool whole;
  };
  const Case cases[] = {
      {"nothing happens", [] {}, false},
      {"the cursor moves", [] { push_mouse_motion(cur.x + 5, cur.y + 3); }, false},
      {"the cursor turns into the hand", [] { cur.hover = 1; }, false},
      {"the next desktop", [] { push_joy_press(PSP_R); }, true},
      {"a window opens", [] { tour_win->active = tour_win->shown = 1; }, true},
      {"the menu opens", [] { show_menu(); }, true},
  };
  whole_frame_check.enabled = false;  // the marked pixel is what a whole drawing would undo
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    run_frames(3);
    const Uint32 marker = mark_far_pixel();
    c.act();
    run_frames(3);
    const Uint32 seen = raw_pixel(front, kFarX, kFarY);
    draw_frame();
    const Uint32 whole = raw_pixel(front, kFarX, kFarY);
    EXPECT_EQ(seen, c.whole ? whole : marker);
    menu.open = 0;
    tour_win->shown = 0;
    setcur_dim(0);
    cur.hover = 0;
  }
}

TEST_F(Display, TheWholeFrameCheckFindsAFrameDrawnInPartThatIsNotTheWholeFrame) {
  run_frames(2);
  mark_far_pixel();
  push_mouse_motion(cur.x + 4, cur.y);
  run_frames(2);
  EXPECT_EQ(whole_frame_check.failures, 1);
  EXPECT_EQ(whole_frame_check.x, kFarX);
  EXPECT_EQ(whole_frame_check.y, kFarY);
  whole_frame_check = WholeFrameCheck{true, 0, 0, 0, 0};
}

TEST(DisplayDrivers, OnlyTheMemoryOnlyDriversShowNothing) {
  struct Case {
    const char *driver;
    bool shows_nothing;
  };
  for (const Case &c : {Case{"dummy", true}, Case{"offscreen", true}, Case{"x11", false},
                        Case{"wayland", false}, Case{"emscripten", false}, Case{nullptr, false}}) {
    EXPECT_EQ(driver_shows_nothing(c.driver), c.shows_nothing) << (c.driver ? c.driver : "null");
  }
}

}  // namespace
