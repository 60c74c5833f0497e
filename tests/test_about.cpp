#include "about.h"
#include "support.h"

namespace {

class About : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    init_logo();
    logo_win = init_windows(nullptr, &kLogoWindowRect, 0, 0, kLogoWindowTitle, logo_event);
  }
  void TearDown() override {
    free_windows(logo_win);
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
    SDL_FreeSurface(logo_picture);
    logo_picture = new_surface_like(front, c.w, c.h);
    logo_painted = AboutPicture{};  // the new logo may have the freed one's address
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        SDL_Rect px = make_rect(x, y, 1, 1);
        SDL_FillRect(logo_picture, &px, SDL_MapRGB(front->format, x % 256, y % 256, 7));
      }
    }
    WinEvent e{WIN_RENDER, 0, 0, 0, logo_win->surface};
    logo_event(&e);
    for (int y = 0; y < 215; y += 3) {
      for (int x = 0; x < 255; x += 3) {
        const Rgb expected = x < c.w && y < c.h ? Rgb{x, y, 7} : kBlack;
        ASSERT_EQ(rgb_at(logo_win->surface, x, y), expected) << "at (" << x << "," << y << ")";
      }
    }
  }
}

TEST_F(About, CreditsStand25RowsApartInDarkRedOnBlack) {
  init_about();
  WinEvent e{WIN_RENDER, 0, 0, 0, credits_win->surface};
  credits_event(&e);
  // The test font draws a block from each line's start; lines 3 and 4 are empty.
  const Rgb expected[] = {kDarkRed, kDarkRed, kBlack, kBlack, kDarkRed};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(rgb_at(credits_win->surface, 0, 25 * k), expected[k]) << "line " << k;
  }
  EXPECT_EQ(rgb_at(credits_win->surface, 0, 5), kBlack);
  EXPECT_EQ(rgb_at(credits_win->surface, 199, 199), kBlack);
  WinEvent press{WIN_PRESS, 1, 0, 0, credits_win->surface};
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
  init_about();
  EXPECT_EQ(credits_win, first);
  EXPECT_EQ(credits_surface, box);
  EXPECT_EQ(dim_count, 1);
}

}  // namespace
