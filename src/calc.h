// The calculator: a 32-bit accumulator, a decimal entry and 21 keys, drawn on its own
// 200 x 200 picture and shown in the window "ruDuvo" on the desktop "dim2", with the small
// window "About" beside it in the same tree, which shows the logo.
#pragma once

#include "vn_win.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

constexpr int kCalcKeys = 21;  // codes 0 to 20
constexpr int kCalcButtonSlots = 25;
static_assert(kCalcKeys <= kCalcButtonSlots, "every key has a slot");
constexpr int kEntrySize = 256;  // bytes of the entry buffer

// Key codes beyond the digits 0 to 9.
enum : int {
  KEY_PLUS = 10,
  KEY_MINUS,
  KEY_TIMES,
  KEY_DIVIDE,
  KEY_AND,
  KEY_XOR,
  KEY_OR,
  KEY_NOT,
  KEY_DOT,
  KEY_EQUALS,
  KEY_CLEAR
};

struct CalcButton {
  int32_t index;  // the key code, its position in key_labels
  char label[4];  // what the key shows
  SDL_Rect rect;  // where the key lies on calc
};

extern SDL_Surface *calc;     // the calculator's 200 x 200 picture
extern SDL_Surface *calc_bg;  // "calc_bg.bmp", may be null
extern const std::array<const char *, kCalcKeys + 1> key_labels;  // labels by code, then null
extern std::array<CalcButton, kCalcButtonSlots> calc_buttons;     // the keys by code
extern char total_str[kEntrySize];  // the entry; only the text before the first NUL counts
extern int32_t total_offset;        // where the next typed digit goes
extern int32_t total;               // the accumulator, wrapping 32-bit
extern int8_t next_op;              // the pending operator's code, 0 for none

extern Window *calc_win;            // "ruDuvo"
extern int32_t calc_dim;            // its desktop, "dim2"
extern const Program calc_program;  // the calculator and its About box as the shell builds them

// Makes the picture, loads its background, lays out the keys and sets the entry to "0".
void init_calc();
// Paints background, display and keys onto calc.
void draw_calc();
// One key press, code 0 to 20; other codes are ignored. The window is painted anew at its next
// render.
void calc_press(int code);
// Applies a pending operator with the entry as operand; the window is painted anew at its next
// render.
void proc_calc(int op);
// The code of the first key whose hit rectangle holds the screen point (x, y), else -1.
int calc_key_at(int x, int y);
// The calculator window's handler.
int calc_event(WinEvent *event);

// ---- The small About window: the logo ----------------------------------------------------

extern Window *logo_win;           // "About", in the calculator's tree
extern SDL_Surface *logo_surface;  // the window's 255 x 225 picture
extern SDL_Surface *logo_picture;  // "logo.bmp", may be null

// Makes the window's picture and loads the logo.
void init_logo();
// Blits the logo onto the window's picture.
void draw_logo();
// The small About window's handler: the picture's top-left part, the window's size, copied in.
int logo_event(WinEvent *event);

// Releases the calculator's pictures, then the logo's.
void free_calc();
// Zeroes the calculator's and the logo's state, windows forgotten; for tests between sessions.
void calc_reset();
