#include "about.h"
#include "support.h"

namespace {

class About : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    init_logo();
    third_win = init_windows(nullptr, &kAboutRect, 0, 0, kAboutTitle, window3_event);
  }
  void TearDown() override {
    free_windows(third_win);
    free_about();
    free_dim();
    ScreenTest::TearDown();
  }
};

TEST_F(About, SmallWindowShowsTheLogosTopLeftCorner) {
  struct Case {
    int w, h;
  };
  for (const Case &c : {Case{300, 300}, Case{100, 50}}) {
    SCOPED_TRACE(testing::Message() << "logo " << c.w << " x " << c.h);
    SDL_FreeSurface(about_logo);
    about_logo = new_surface_like(front, c.w, c.h);
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        SDL_Rect px = make_rect(x, y, 1, 1);
        SDL_FillRect(about_logo, &px, SDL_MapRGB(front->format, x % 256, y % 256, 7));
      }
    }
    win_event e{WIN_RENDER, 0, 0, 0, third_win->surface};
    window3_event(&e);
    for (int y = 0; y < 215; y += 3) {
      for (int x = 0; x < 255; x += 3) {
        const Rgb expected = x < c.w && y < c.h ? Rgb{x, y, 7} : kBlack;
        ASSERT_EQ(rgb_at(third_win->surface, x, y), expected) << "at (" << x << "," << y << ")";
      }
    }
  }
}

TEST_F(About, CreditsStand25RowsApartInDarkRedOnBlack) {
  init_about();
  win_event e{WIN_RENDER, 0, 0, 0, about_window->surface};
  about_event(&e);
  // The test font draws a block from each line's start; lines 3 and 4 are empty.
  const Rgb expected[] = {kDarkRed, kDarkRed, kBlack, kBlack, kDarkRed};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(rgb_at(about_window->surface, 0, 25 * k), expected[k]) << "line " << k;
  }
  EXPECT_EQ(rgb_at(about_window->surface, 0, 5), kBlack);
  EXPECT_EQ(rgb_at(about_window->surface, 199, 199), kBlack);
  win_event press{WIN_PRESS, 1, 0, 0, about_window->surface};
  SDL_FillRect(about_window->surface, nullptr, 0);
  about_event(&press);
  EXPECT_EQ(rgb_at(about_window->surface, 0, 0), kBlack);
}

TEST_F(About, SecondInitCreatesNothingNew) {
  init_about();
  window *first = about_window;
  SDL_Surface *box = about_box;
  EXPECT_EQ(about_dim, 0);
  EXPECT_EQ(std::string(dimensions[0].name), "about");
  EXPECT_EQ(first->active, 1);
  EXPECT_EQ(first->shown, 1);
  init_about();
  EXPECT_EQ(about_window, first);
  EXPECT_EQ(about_box, box);
  EXPECT_EQ(dim_offset, 1);
}

}  // namespace
