/*
 * Tests the window tree: hit tests that keep both edges and wrap at 16 bits, a tree ordered by
 * title, the active and shown flags that decide drawing, events and renders, close boxes, paint
 * marks, the drawing order and clipping at the screen edge. Each window gets a logging handler
 * through `make`, and the handlers append to the shared `calls` log. Both fixtures clear that log
 * and the handler counter in SetUp, so each test reads only its own calls.
 */
#include "support.h"
#include "vn_win.h"

#include <string>
#include <vector>

namespace {

// The draw tests pass this as the title colour, so a probe can find the title text.
constexpr Rgb kGreen{0, 255, 0};  // test pictures

// Handlers that log who was called with what.
struct Call {
  std::string title;
  WinEvent event;
};
// Shared by every handler, so each fixture's SetUp must clear it or calls leak from test to test.
std::vector<Call> calls;
// Slot i holds the window whose handler is handler i; only slots 0 to 2 are used.
Window *logged[8];
int logged_count = 0;

// Reports the title of the window last placed in slot `index`; with more than three windows a slot
// holds only its newest window.
int log_call(WinEvent *event, int index) {
  calls.push_back({logged[index]->title, *event});
  return 0;
}
int handler0(WinEvent *e) { return log_call(e, 0); }
int handler1(WinEvent *e) { return log_call(e, 1); }
int handler2(WinEvent *e) { return log_call(e, 2); }
WinHandler const kHandlers[] = {handler0, handler1, handler2};

// The handler and the logging slot both come from logged_count % 3. For example, the fourth window
// made gets handler0 and replaces logged[0]. Both colours are 0.
Window *make(Window *parent, const char *title, SDL_Rect rect = {0, 0, 10, 10}) {
  Window *w = init_windows(parent, &rect, 0, 0, title, kHandlers[logged_count % 3]);
  logged[logged_count++ % 3] = w;
  return w;
}

// The expected strings show the order print_windows uses: left subtree, right subtree, then the
// node itself.
std::string titles_in_order(const Window *root) {
  testing::internal::CaptureStdout();
  print_windows(root);
  return testing::internal::GetCapturedStdout();
}

// {10, 20, 5, 5} covers x 10 to 15 and y 20 to 25, six cells a side, so x + w and y + h are
// inside.
TEST(HitTest, IncludesBothEdges) {
  const SDL_Rect r{10, 20, 5, 5};
  for (int y = 17; y <= 28; ++y) {
    for (int x = 7; x <= 18; ++x) {
      const bool inside = x >= 10 && x <= 15 && y >= 20 && y <= 25;
      EXPECT_EQ(cursor_in_rect(&r, x, y), inside ? 1 : 0) << "(" << x << "," << y << ")";
    }
  }
}

// Edges and coordinates wrap at 16 bits, so a far point can hit a rectangle it lies outside of.
TEST(HitTest, FollowsTheSixteenBitArithmetic) {
  struct Case {
    SDL_Rect rect;
    int x, y;
    int hit;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 0, 0, 1},  // a zero rectangle holds exactly its corner
      {{0, 0, 0, 0}, 1, 0, 0},
      {{0, 0, 0, 0}, 0, 1, 0},
      {{-10, 0, 5, 5}, 30000, 2, 1},  // right edge -5 reads as 65531
      {{-10, 0, 5, 5}, -11, 2, 0},
      {{0, -10, 5, 5}, 2, 30000, 1},            // likewise the bottom edge
      {{100, 100, 5, 5}, 65536 + 102, 102, 1},  // coordinates are cut to 16 bits
  };
  for (const Case &c : cases) {
    EXPECT_EQ(cursor_in_rect(&c.rect, c.x, c.y), c.hit)
        << "rect (" << c.rect.x << "," << c.rect.y << "," << c.rect.w << "," << c.rect.h
        << ") point (" << c.x << "," << c.y << ")";
  }
  // A zero-sized rectangle at (15, 25) lies inside box, so the two collide.
  const SDL_Rect box{10, 20, 15, 25}, corner{15, 25, 0, 0};
  EXPECT_EQ(col_detect(&box, &corner), 1);
}

// Tree tests need no screen; vn_reset clears the library's window state before each test.
class Tree : public ::testing::Test {
 protected:
  void SetUp() override {
    vn_reset();
    calls.clear();
    logged_count = 0;
  }
};

// "About" sorts before "ruDuvo" and goes left. An equal title goes right, as the "Same" pair
// shows.
TEST_F(Tree, OrdersWindowsByTitle) {
  Window *root = make(nullptr, "ruDuvo");
  Window *about = make(root, "About");
  EXPECT_EQ(root->left, about);
  EXPECT_EQ(root->right, nullptr);
  free_windows(root);

  Window *mango = make(nullptr, "Mango");
  Window *cherry = make(mango, "Cherry");
  Window *apple = make(mango, "Apple");
  Window *date = make(mango, "Date");
  EXPECT_EQ(mango->left, cherry);
  EXPECT_EQ(cherry->left, apple);
  EXPECT_EQ(cherry->right, date);
  EXPECT_EQ(titles_in_order(mango), "Apple\nDate\nCherry\nMango\n");
  free_windows(mango);

  Window *same = make(nullptr, "Same");
  Window *twin = make(same, "Same");
  EXPECT_EQ(same->right, twin);
  EXPECT_EQ(same->left, nullptr);
  free_windows(same);
}

// One byte of the title field is kept for the terminator, so kTitleSize - 1 characters survive.
TEST_F(Tree, NewWindowsStartClosedAndTitlesAreCutToTheField) {
  const std::string long_title(100, 'w');
  Window *w = make(nullptr, long_title.c_str());
  EXPECT_EQ(w->active, 0);
  EXPECT_EQ(w->shown, 0);
  EXPECT_EQ(std::string(w->title), long_title.substr(0, kTitleSize - 1));
  free_windows(w);
}

TEST_F(Tree, EmptyTreesAreDrawnServedAndReleasedAsNothing) {
  WinEvent e{};
  draw_windows(nullptr);
  proc_event(nullptr, &e);
  process_render(nullptr);
  free_windows(nullptr);
  EXPECT_EQ(titles_in_order(nullptr), "");
  EXPECT_TRUE(calls.empty());
}

// Adds the screen surface `front` and the cursor `cur` that the close-box and render tests set.
class Windows : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    calls.clear();
    logged_count = 0;
  }
};

// Drawing needs only shown; presses and renders need active and shown together. (48, 28) is the
// frame's top-left corner: two columns left of the client and twenty-two rows above it.
TEST_F(Windows, FlagsDecideWhatIsDrawnAndServed) {
  struct Case {
    int active, shown;
    bool drawn, pressed, rendered;
  };
  const Case cases[] = {{0, 0, false, false, false},
                        {1, 0, false, false, false},
                        {0, 1, true, false, false},
                        {1, 1, true, true, true}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "active " << c.active << " shown " << c.shown);
    calls.clear();
    SDL_FillRect(front, nullptr, 0);
    Window *w = make(nullptr, "W", {50, 50, 40, 30});
    w->active = c.active;
    w->shown = c.shown;
    draw_windows(w);
    EXPECT_EQ(rgb_at(front, 48, 28) == kWhite, c.drawn);
    WinEvent press{WIN_PRESS, 1, 0, 0, nullptr, 0};
    proc_event(w, &press);
    EXPECT_EQ(calls.size(), c.pressed ? 1u : 0u);
    calls.clear();
    process_render(w);
    EXPECT_EQ(calls.size(), c.rendered ? 1u : 0u);
    free_windows(w);
  }
}

// The close box covers x + w - 25 to x + w - 1 and y - 20 to y - 2. It closes on any nonzero
// button and ignores button 0.
TEST_F(Windows, CloseBoxTakesThePressWithBothEdgesIncluded) {
  // Client (100, 60, 60, 40): the close box spans x 135..159 and y 40..58, edges included.
  struct Case {
    int x, y, button;
    bool closes;
  };
  const Case cases[] = {{135, 40, 1, true},  {159, 58, 1, true},  {147, 50, 2, true},
                        {134, 50, 1, false}, {160, 50, 1, false}, {147, 39, 1, false},
                        {147, 59, 1, false}, {147, 50, 0, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ") button " << c.button);
    calls.clear();
    Window *w = make(nullptr, "W", {100, 60, 60, 40});
    w->active = w->shown = 1;
    cur.x = c.x;
    cur.y = c.y;
    cur.button = c.button;
    WinEvent press{WIN_PRESS, c.button, 0, 0, nullptr, 0};
    proc_event(w, &press);
    EXPECT_EQ(w->active == 0 && w->shown == 0, c.closes);
    ASSERT_EQ(calls.size(), 1u);  // the handler hears the press, closed or not
    EXPECT_EQ(calls[0].event.type, WIN_PRESS);
    EXPECT_EQ(calls[0].event.surface, w->surface);
    EXPECT_EQ(cur.button, c.button);
    free_windows(w);
  }
}

// The cursor (150, 50) lies in the close box of Root and of Child, which share a rectangle, but
// not in Zed's box at x 300.
TEST_F(Windows, OnePressClosesEveryWindowWhoseCloseBoxHoldsTheCursor) {
  Window *root = make(nullptr, "Root", {100, 60, 60, 40});
  Window *child = make(root, "Child", {100, 60, 60, 40});
  Window *other = make(root, "Zed", {300, 60, 60, 40});
  for (Window *w : {root, child, other}) w->active = w->shown = 1;
  cur.x = 150;
  cur.y = 50;
  cur.button = 1;
  WinEvent press{WIN_PRESS, 1, 0, 0, nullptr, 0};
  proc_event(root, &press);
  EXPECT_EQ(root->shown, 0);
  EXPECT_EQ(child->shown, 0);
  EXPECT_EQ(other->shown, 1);
  // Every open window heard it, children before their parent.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].title, "Child");
  EXPECT_EQ(calls[1].title, "Zed");
  EXPECT_EQ(calls[2].title, "Root");
  free_windows(root);
}

// The render event takes its button and position from `cur`, not from a press.
TEST_F(Windows, RenderRecordCarriesTheCursor) {
  Window *w = make(nullptr, "W", {10, 30, 20, 20});
  w->active = w->shown = 1;
  cur = Cursor{nullptr, nullptr, 123, 45, 3, 0};
  process_render(w);
  ASSERT_EQ(calls.size(), 1u);
  const WinEvent &e = calls[0].event;
  EXPECT_EQ(e.type, WIN_RENDER);
  EXPECT_EQ(e.button, 3);
  EXPECT_EQ(e.x, 123);
  EXPECT_EQ(e.y, 45);
  EXPECT_EQ(e.surface, w->surface);
  free_windows(w);
}

// A new window is painted at its first render; after that only when something marked it, once
// for any number of marks, and never while it is closed (the mark waits for it).
TEST_F(Windows, RenderAsksForPaintOnlyWhenTheWindowWasMarked) {
  // `paints` holds -1 when no render call was made, otherwise the event's paint value.
  Window *w = make(nullptr, "W", {10, 30, 20, 20});
  std::vector<int> paints;
  auto render = [&] {
    calls.clear();
    process_render(w);
    paints.push_back(calls.empty() ? -1 : calls[0].event.paint);
  };
  render();  // closed: no render at all
  w->active = w->shown = 1;
  render();
  render();
  invalidate(w);
  invalidate(w);
  render();
  render();
  w->active = w->shown = 0;
  invalidate(w);
  render();
  w->active = w->shown = 1;
  render();
  render();
  invalidate(nullptr);  // ignored
  // Trace: closed -1; first render 1, then 0; two marks give one 1, then 0; a mark while closed
  // gives -1 and waits, so reopening gives 1, then 0.
  EXPECT_EQ(paints, (std::vector<int>{-1, 1, 0, 1, 0, -1, 1, 0}));
  free_windows(w);
}

// The frame lies two pixels outside the client on the sides and bottom and twenty-two above it.
// The bar fills the rows between the frame and the client, and the title starts at (x + 2, y -
// 21).
TEST_F(Windows, DrawsFrameClientBarTitleAndCloseBoxInOrder) {
  const SDL_Rect r{100, 60, 60, 40};
  Window *w = init_windows(nullptr, &r, SDL_MapRGB(front->format, 0, 0, 255),
                           SDL_MapRGB(front->format, 0, 255, 0), "T", nullptr);
  SDL_FillRect(w->surface, nullptr, SDL_MapRGB(front->format, 1, 2, 3));
  vnwin_draw(w);
  expect_probes(front, {
                           {98, 38, kWhite, "frame top-left"},
                           {161, 101, kWhite, "frame bottom-right"},
                           {97, 50, kBlack, "left of the frame"},
                           {130, 50, kBlue, "title bar"},
                           {102, 39, kGreen, "title, drawn 22 rows above the client"},
                           {135, 40, kLightGrey, "close box top-left"},
                           {158, 57, kLightGrey, "close box bottom-right"},
                           {159, 50, kBlue, "bar right of the box"},
                           {140, 39, kRed, "X at (x + w - 20, y - 21)"},
                           {120, 80, Rgb{1, 2, 3}, "client area"},
                           {100, 99, Rgb{1, 2, 3}, "client corner"},
                       });
  free_windows(w);
}

// The screen is 480 wide here, so at x 400 only 80 columns are visible; the surface keeps its full
// 200.
TEST_F(Windows, BlitWritesTheVisiblePartBackIntoTheRectangle) {
  const SDL_Rect r{400, 100, 200, 50};
  Window *w = init_windows(nullptr, &r, SDL_MapRGB(front->format, 0, 0, 255),
                           SDL_MapRGB(front->format, 0, 255, 0), "T", nullptr);
  vnwin_draw(w);
  EXPECT_EQ(w->rect.x, 400);
  EXPECT_EQ(w->rect.w, 80);
  EXPECT_EQ(w->rect.h, 50);
  EXPECT_EQ(w->surface->w, 200);
  // Frame, bar and close box came from the full rectangle: the box lies off the screen.
  EXPECT_EQ(rgb_at(front, 479, 78), kWhite);
  EXPECT_EQ(count_colour(front, SDL_Rect{400, 80, 80, 18}, kLightGrey), 0);
  // The "X" came from the visible part: at 400 + 80 - 20.
  EXPECT_EQ(rgb_at(front, 460, 79), kRed);
  // The second draw uses the cut rectangle, so the close box moves to 455..479, inside the screen.
  vnwin_draw(w);  // from now on everything follows the visible part
  EXPECT_EQ(rgb_at(front, 455, 85), kLightGrey);
  free_windows(w);
}

}  // namespace
