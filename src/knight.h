// The Knight's Tour: a knight walks the 8 x 8 board one move per press, always to the
// reachable unvisited square of lowest accessibility, and is drawn onto game_surface.
#pragma once

#include "vn_win.h"
#include "vnfont.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

constexpr int kBoardSize = 8;  // squares per side
constexpr int kSquares = kBoardSize * kBoardSize;
constexpr int kKnightMoves = 8;  // the moves a knight has, tried in table order

// clang-format off
extern std::array<int32_t, kSquares> board;                 // row * 8 + column; 1 once visited
extern std::array<int32_t, 2> pos;                          // the knight's row and column
extern int32_t moves;                                       // the counter; kept across restarts
extern const std::array<int32_t, kSquares> htable;          // moves from each square when empty
extern const std::array<int32_t, kKnightMoves> move_rows;     // row offset of each move
extern const std::array<int32_t, kKnightMoves> move_columns;  // column offset of each move
extern int32_t startx, starty;                              // the board's corner on game_surface
extern SDL_Surface *knight;                                 // "knight.bmp", may be null
extern char dbuf[25];                                       // the counter line of the last render
// clang-format on

// What the tour's window showed when its picture was last painted. A render that would paint
// the same again leaves the picture as it is: the board, the knight and the counter change only
// with a move or a restart.
struct TourPicture {
  std::array<int32_t, kSquares> board;
  std::array<int32_t, 2> pos;
  int32_t moves;
  const SDL_Surface *knight;  // the pictures drawn from and into
  const SDL_Surface *game;
  const SDL_Surface *target;
  const SDL_Font *font;  // the counter's
  int width, height;     // the window's client size, the copy's
};
extern TourPicture tour_painted;  // zeroed until the first render

// Marks every square unvisited.
void clearboard();
// Puts the knight on row 1, column 6 and clears the board; the counter stays.
void init();
// Makes one move, or nothing when no unvisited square can be reached.
void nextmove();
// Fills the unvisited squares onto game_surface.
void drawboard();
// Draws the knight picture 5 px left of its square, white transparent.
void drawknight();
// drawboard() then drawknight().
void draw();
// The Knight's Tour window's handler.
int tour_event(WinEvent *event);
// Zeroes the tour's state; for tests between sessions.
void knight_reset();
