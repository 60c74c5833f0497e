// The Knight's Tour: a knight walks the 8 x 8 board one move per press, always to the
// reachable unvisited square of lowest accessibility, and is drawn onto game_surface, which the
// window "Knights Tour" on the desktop "dim1" shows scaled.
#pragma once

#include "vn_win.h"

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

extern SDL_Surface *game_surface;   // the tour's 480 x 292 drawing surface
extern Window *tour_win;            // "Knights Tour"
extern int32_t tour_dim;            // its desktop, "dim1"
extern const Program tour_program;  // the tour as the shell builds it into the scene

// Marks every square unvisited.
void clearboard();
// Puts the knight on row 1, column 6 and clears the board; the counter stays. The window is
// painted anew at its next render.
void init();
// Makes one move, or nothing when no unvisited square can be reached; after a move the window
// is painted anew at its next render.
void nextmove();
// Fills the unvisited squares onto game_surface.
void drawboard();
// Draws the knight picture 5 px left of its square, white transparent.
void drawknight();
// drawboard() then drawknight().
void draw();
// The Knight's Tour window's handler.
int tour_event(WinEvent *event);
// Zeroes the tour's state, its window and surfaces forgotten; for tests between sessions.
void knight_reset();
