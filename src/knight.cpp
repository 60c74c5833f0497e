// The Knight's Tour. nextmove() is the whole rule: of the eight moves, tried in table order,
// the one to the unvisited square with the strictly lowest htable entry wins, so the first
// tried wins a tie. The square under the knight is marked when the knight leaves it.

#include "knight.h"

#include "config.h"
#include "picture.h"
#include "pixelbuffer.h"
#include "screen.h"
#include "vnfont.h"

#include <cstdio>

namespace {

constexpr int32_t kStartRow = 1, kStartColumn = 6;
constexpr int32_t kFullTourMoves = 63;      // the move that reaches the 64th square
constexpr Uint32 kAllBitsSet = 0xFFFFFFFF;  // white in every true-colour format
constexpr int kNoChoice = -1;
constexpr int kAboveAnyEntry = 100;  // higher than every accessibility in htable

bool on_board(int row, int column) {
  return row >= 0 && row < kBoardSize && column >= 0 && column < kBoardSize;
}

// ---- The tour's part of the scene, step by step ----

// The game surface in the screen's format, then the knight picture.
const char *tour_start() {
  game_surface = new_surface_like(front, kGameSurfaceWidth, kGameSurfaceHeight);
  if (game_surface == nullptr) {
    static char what[40];
    std::snprintf(what, sizeof what, "the %d x %d game surface", kGameSurfaceWidth,
                  kGameSurfaceHeight);
    return what;
  }
  knight = load_picture("knight.bmp");
  return nullptr;
}

// Active but hidden until the menu opens it.
void add_tour_window() {
  tour_win = init_windows(nullptr, &kKnightsTourRect, map_rgb(front, kDarkRed), 0,
                          kKnightsTourTitle, tour_event);
  tour_win->active = 1;
}

void add_tour_desktop() { tour_dim = add_dim_with_wallpaper(kFirstDesktop, tour_win, "dim1.bmp"); }

// "knight.bmp" is read again here: the icon is a picture of its own, owned by the menu.
void add_tour_entry() { add_menu_item(&menu, "knight.bmp", kKnightsTourEntry, tour_win, tour_dim); }

void free_tour() {
  SDL_FreeSurface(knight);
  knight = nullptr;
  SDL_FreeSurface(game_surface);
  game_surface = nullptr;
}

}  // namespace

std::array<int32_t, kSquares> board{};
std::array<int32_t, 2> pos{};
int32_t moves = 0;

// clang-format off
const std::array<int32_t, kSquares> htable = {
//  columns 0 to 7
    2, 3, 4, 4, 4, 4, 3, 2,   // row 0
    3, 4, 6, 6, 6, 6, 4, 3,   // row 1
    4, 6, 8, 8, 8, 8, 6, 4,   // row 2
    4, 6, 8, 8, 8, 8, 6, 4,   // row 3
    4, 6, 8, 8, 8, 8, 6, 4,   // row 4
    4, 6, 8, 8, 8, 8, 6, 4,   // row 5
    3, 4, 6, 6, 6, 6, 4, 3,   // row 6
    2, 3, 4, 4, 4, 4, 3, 2,   // row 7
};
//                                     move  0   1   2   3   4   5   6   7
const std::array<int32_t, kKnightMoves> move_rows    = { 2,  1, -1, -2, -2, -1,  1,  2};
const std::array<int32_t, kKnightMoves> move_columns = {-1, -2, -2, -1,  1,  2,  2,  1};
// clang-format on

int32_t startx = 0, starty = 0;
SDL_Surface *knight = nullptr;
char dbuf[25] = "";

SDL_Surface *game_surface = nullptr;
Window *tour_win = nullptr;
int32_t tour_dim = 0;

// clang-format off
const Program tour_program = {
    tour_start,        // the game surface and the knight picture
    add_tour_window,   // "Knights Tour"
    add_tour_desktop,  // "dim1" and its wallpaper
    add_tour_entry,    // "KnightsTour"
    init,              // the knight on its first square
    free_tour,
    knight_reset,
};
// clang-format on

void clearboard() { board.fill(0); }

void init() {
  pos = {kStartRow, kStartColumn};
  clearboard();
  invalidate(tour_win);
}

void nextmove() {
  const int r = pos[0], c = pos[1];
  int best = kAboveAnyEntry, choice = kNoChoice;
  for (int k = 0; k < kKnightMoves; ++k) {
    const int row = r + move_rows[k], column = c + move_columns[k];
    if (!on_board(row, column) || board[row * kBoardSize + column] != 0) continue;
    if (htable[row * kBoardSize + column] < best) {
      best = htable[row * kBoardSize + column];
      choice = k;
    }
  }
  if (choice == kNoChoice) return;
  if (on_board(r, c)) board[r * kBoardSize + c] = 1;
  pos = {r + move_rows[choice], c + move_columns[choice]};
  moves = static_cast<int32_t>(static_cast<uint32_t>(moves) + 1);  // wraps, never traps
  // After a full tour the counter reads 64 and the knight's own square is marked too.
  if (moves == kFullTourMoves) {
    moves = kFullTourMoves + 1;
    board[pos[0] * kBoardSize + pos[1]] = 1;
  }
  invalidate(tour_win);
}

// Squares of 30 x 30 px on a 35 px pitch from (100, 10) of game_surface; visited squares
// are skipped and keep what the surface holds (black after the render's clear).
void drawboard() {
  starty = kBoardTop;
  startx = kBoardLeft;
  if (game_surface == nullptr || front == nullptr) return;
  const Uint32 red = map_rgb(front, kRed);
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      if (board[row * kBoardSize + column] != 0) continue;
      SDL_Rect square = make_rect(startx + kSquarePitch * column, starty + kSquarePitch * row,
                                  kSquareSize, kSquareSize);
      fill_rect(game_surface, &square, (row + column) % 2 == 0 ? kAllBitsSet : red);
    }
  }
}

// The key is white as mapped for the screen, which game_surface shares, not for the picture.
void drawknight() {
  if (knight == nullptr || game_surface == nullptr || front == nullptr) return;
  SDL_Rect at =
      make_rect(startx + kSquarePitch * pos[1] - kKnightDx, starty + kSquarePitch * pos[0], 0, 0);
  SDL_SetColorKey(knight, SDL_SRCCOLORKEY, map_rgb(front, kWhite));
  blit(knight, nullptr, game_surface, &at);
}

void draw() {
  drawboard();
  drawknight();
}

// Render, when the picture must be painted: board, knight and counter on game_surface, then all
// of it scaled into the window. Press: Circle moves (and is used up), Cross restarts.
int tour_event(WinEvent *event) {
  if (event->type == WIN_RENDER) {
    if (event->paint == 0 || game_surface == nullptr || tour_win == nullptr) return 0;
    fill_rect(game_surface, nullptr, 0);
    draw();
    std::snprintf(dbuf, sizeof dbuf, kCounterFormat, moves);
    SDL_PrintTextScaled(game_surface, menu_font, kCounterX, kCounterY, kCounterCellWidth,
                        kCounterCellHeight, map_rgb(front, kWhite), dbuf);
    const SDL_Rect whole = make_rect(0, 0, game_surface->w, game_surface->h);
    stretch_blt(game_surface, &whole, event->surface, tour_win->rect.w, tour_win->rect.h);
  } else if (event->type == WIN_PRESS) {
    if (event->button == PSP_CIRCLE) {
      event->button = 0;
      nextmove();
    } else if (event->button == PSP_CROSS) {
      init();
    }
  }
  return 0;
}

void knight_reset() {
  board.fill(0);
  pos = {0, 0};
  moves = 0;
  startx = starty = 0;
  knight = nullptr;
  dbuf[0] = '\0';
  game_surface = nullptr;
  tour_win = nullptr;
  tour_dim = 0;
}
