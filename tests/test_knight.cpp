/*
 * Tests the knight's tour through the globals board, pos, moves and knight. init places the knight
 * at row 1 column 6 and clears the board. nextmove steps the knight and raises the counter.
 * tour_event turns window events into those calls and draws the board into game_surface, which is
 * then scaled into the window.
 */
#include "knight.h"
#include "pixelbuffer.h"
#include "support.h"

#include <numeric>

namespace {

// Sums the 64 cells; with each visited square holding 1, this is the number of visited squares.
int marked() { return std::accumulate(board.begin(), board.end(), 0); }

class Tour : public ::testing::Test {
 protected:
  void SetUp() override {
    // init keeps the moves counter, so vn_reset is what brings it back to 0 between tests.
    vn_reset();
    init();
  }
  void TearDown() override { vn_reset(); }
};

TEST_F(Tour, FirstMoveWinsTheTieByTrialOrder) {
  nextmove();
  EXPECT_EQ(pos[0], 0);
  EXPECT_EQ(pos[1], 4);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(board[1 * 8 + 6], 1);  // marked when left
  EXPECT_EQ(board[0 * 8 + 4], 0);  // not while the knight stands on it
  EXPECT_EQ(marked(), 1);
}

// From row 1 column 6, 63 steps reach row 5 column 5 with all 64 squares marked and the counter
// one above the steps taken.
TEST_F(Tour, SixtyThreeMovesCompleteTheTourAndTheCounterReadsSixtyFour) {
  for (int i = 0; i < 63; ++i) nextmove();
  EXPECT_EQ(pos[0], 5);
  EXPECT_EQ(pos[1], 5);
  EXPECT_EQ(moves, 64);
  EXPECT_EQ(marked(), 64);
  nextmove();  // no square left: nothing changes
  EXPECT_EQ(moves, 64);
  EXPECT_EQ(pos[0], 5);
  EXPECT_EQ(pos[1], 5);
}

// The second tour adds only its 63 steps, 64 + 63 = 127, and its last square stays unmarked while
// the knight stands on it.
TEST_F(Tour, RestartKeepsTheCounterAndTheSecondTourLeavesItsLastSquareUnmarked) {
  for (int i = 0; i < 63; ++i) nextmove();
  init();
  EXPECT_EQ(pos[0], 1);
  EXPECT_EQ(pos[1], 6);
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(moves, 64);
  for (int i = 0; i < 63; ++i) nextmove();
  EXPECT_EQ(moves, 127);
  EXPECT_EQ(marked(), 63);
  EXPECT_EQ(board[pos[0] * 8 + pos[1]], 0);
}

// One step from INT_MAX must give INT_MIN, so the counter is raised with wrapping arithmetic
// instead of a signed overflow.
TEST_F(Tour, CounterWrapsInsteadOfOverflowing) {
  moves = 2147483647;
  nextmove();
  EXPECT_EQ(moves, -2147483647 - 1);
}

// Only a press of button 1 steps the knight and only a press of button 2 restarts the tour. A
// handled press has its button set to 0, so the same record passed on again does nothing.
TEST_F(Tour, HandlerMovesOnCircleRestartsOnCrossAndIgnoresTheRest) {
  WinEvent press{WIN_PRESS, 1, 0, 0, nullptr, 0};
  tour_event(&press);
  EXPECT_EQ(press.button, 0);  // used up
  EXPECT_EQ(moves, 1);
  tour_event(&press);  // the same record delivered again
  EXPECT_EQ(moves, 1);
  for (int button : {0, 3, 4, 5, 6, 9, 12, 13}) {
    WinEvent other{WIN_PRESS, button, 0, 0, nullptr, 0};
    tour_event(&other);
    EXPECT_EQ(moves, 1) << button;
    EXPECT_EQ(other.button, button);
  }
  WinEvent release{WIN_RELEASE, 1, 0, 0, nullptr, 0};
  tour_event(&release);
  EXPECT_EQ(moves, 1);
  WinEvent cross{WIN_PRESS, 2, 0, 0, nullptr, 0};
  tour_event(&cross);
  EXPECT_EQ(pos[0], 1);
  EXPECT_EQ(pos[1], 6);
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(moves, 1);
}

class TourPicture : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    init();
    game_surface = new_surface_like(front, kGameSurfaceWidth, kGameSurfaceHeight);
    tour_win = init_windows(nullptr, &kKnightsTourRect, 0, 0, kKnightsTourTitle, tour_event);
  }
  void TearDown() override {
    free_windows(tour_win);
    SDL_FreeSurface(game_surface);
    ScreenTest::TearDown();
  }
  void render() {
    WinEvent e{WIN_RENDER, 0, 0, 0, tour_win->surface, 1};
    tour_event(&e);
  }
};

TEST_F(TourPicture, DrawsSquaresKnightAndCounterThenScalesIntoTheWindow) {
  // A knight picture: blue with a white (transparent) left column band 5 px wide.
  knight = picture(30, 30, Rgb{0, 0, 255});
  SDL_Rect band{0, 0, 5, 30};
  SDL_FillRect(knight, &band, SDL_MapRGB(knight->format, 255, 255, 255));
  nextmove();  // knight to row 0, column 4; row 1, column 6 visited
  render();
  // Squares are 30 px wide at a 35 px pitch from (100, 10). Column 1 starts at 135, the gap after
  // column 0 runs from 130 to 134, and row 7 column 7 ends at (100 + 35 * 7 + 29, 10 + 35 * 7 +
  // 29) = (374, 284).
  expect_probes(game_surface,
                {
                    {105, 15, kWhite, "row 0 column 0, white"},
                    {140, 15, kRed, "row 0 column 1, red"},
                    {131, 15, kBlack, "the gap between squares"},
                    {315, 50, kBlack, "row 1 column 6, visited"},
                    {374, 284, kWhite, "row 7 column 7, bottom-right pixel"},
                    {237, 15, kBlack, "the knight's white band is transparent over the gap"},
                    {100 + 35 * 4 + 10, 20, Rgb{0, 0, 255}, "the knight, 5 px left of its square"},
                    {11, 11, kWhite, "the counter"},
                });
  EXPECT_STREQ(dbuf, "Moves: 1");
  const SDL_Rect &client = kKnightsTourRect;
  // Every 11th column of every 7th row must equal the game-surface pixel that scaled_index picks
  // for it.
  for (int k = 0; k < client.h; k += 7) {
    for (int j = 0; j < client.w; j += 11) {
      ASSERT_EQ(raw_pixel(tour_win->surface, j, k),
                raw_pixel(game_surface, scaled_index(j, kGameSurfaceWidth, client.w),
                          scaled_index(k, kGameSurfaceHeight, client.h)))
          << "window pixel (" << j << "," << k << ")";
    }
  }
  pictures_.pop_back();
  SDL_FreeSurface(knight);
  knight = nullptr;
}

TEST_F(TourPicture, WithoutTheKnightPictureTheBoardIsDrawnAlone) {
  knight = nullptr;
  render();
  EXPECT_EQ(rgb_at(game_surface, 305 + 10, 45 + 10), (kRed));  // row 1 col 6 is odd
}

}  // namespace
