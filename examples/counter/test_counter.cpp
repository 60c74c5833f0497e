// The press counter in the running shell, driven as a user drives it: the Start menu opens its
// window on its desktop, Circle counts, Cross starts over, and the window shows the count.
#include "counter.h"
#include "support.h"

namespace {

class Counter : public SessionTest {
 protected:
  void SetUp() override {
    program_ = &counter_program;
    SessionTest::SetUp();
  }
};

TEST_F(Counter, TheMenuOpensItAndCirclePressesAreCounted) {
  ASSERT_EQ(counter_dim, 3);  // after the scene's three desktops
  ASSERT_EQ(menu_count, 3);
  EXPECT_EQ(counter_window->shown, 0);

  launch(2);
  EXPECT_EQ(cur_dim, counter_dim);
  EXPECT_EQ(counter_window->shown, 1);
  for (int i = 0; i < 3; ++i) press_and_release(PSP_CIRCLE);
  EXPECT_EQ(presses, 3);
  press_and_release(PSP_CROSS);
  EXPECT_EQ(presses, 0);
  press_and_release(PSP_CIRCLE);
  run_frames(2);
  EXPECT_EQ(presses, 1);

  // The count is drawn in white on the window's picture, which the frame shows.
  const SDL_Rect text = make_rect(10, 20, 120, 18);
  EXPECT_GT(count_colour(counter_window->surface, text, kWhite), 0);
  const SDL_Rect &client = counter_window->rect;
  EXPECT_EQ(rgb_at(front, client.x + 2, client.y + 2), (Rgb{16, 24, 48}));
}

TEST_F(Counter, PressesOnOtherDesktopsAreNotCounted) {
  launch(2);
  press_and_release(PSP_L);  // back to "about"
  press_and_release(PSP_CIRCLE);
  EXPECT_EQ(presses, 0);
}

}  // namespace
