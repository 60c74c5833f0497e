/*
 * Checks the About credits window. Rendering puts dark red blocks at the start of each non-empty
 * line, 25 rows apart on black. After a press on a cleared surface, (0, 0) stays black. A second
 * init_about makes no new window, surface or dimension.
 */
#include "about.h"
#include "support.h"

namespace {

class About : public ScreenTest {
 protected:
  // free_about and free_dim run before ScreenTest::TearDown, while SDL is still up.
  void TearDown() override {
    free_about();
    free_dim();
    ScreenTest::TearDown();
  }
};

TEST_F(About, CreditsStand25RowsApartInDarkRedOnBlack) {
  init_about();
  WinEvent e{WIN_RENDER, 0, 0, 0, credits_win->surface, 1};
  credits_event(&e);
  // The test font draws a block from each line's start; lines 3 and 4 are empty.
  const Rgb expected[] = {kDarkRed, kDarkRed, kBlack, kBlack, kDarkRed};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(rgb_at(credits_win->surface, 0, 25 * k), expected[k]) << "line " << k;
  }
  EXPECT_EQ(rgb_at(credits_win->surface, 0, 5), kBlack);
  EXPECT_EQ(rgb_at(credits_win->surface, 199, 199), kBlack);
  WinEvent press{WIN_PRESS, 1, 0, 0, credits_win->surface, 0};
  SDL_FillRect(credits_win->surface, nullptr, 0);
  credits_event(&press);
  EXPECT_EQ(rgb_at(credits_win->surface, 0, 0), kBlack);
}

TEST_F(About, SecondInitCreatesNothingNew) {
  init_about();
  Window *first = credits_win;
  SDL_Surface *box = credits_surface;
  EXPECT_EQ(about_dim, 0);
  EXPECT_EQ(std::string(dimensions[0].name), "about");
  EXPECT_EQ(first->active, 1);
  EXPECT_EQ(first->shown, 1);
  // The second call must reuse the first window and surface and leave dim_count at 1.
  init_about();
  EXPECT_EQ(credits_win, first);
  EXPECT_EQ(credits_surface, box);
  EXPECT_EQ(dim_count, 1);
}

}  // namespace
