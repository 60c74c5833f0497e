// The calculator: a 32-bit accumulator, a decimal entry and 21 keys, drawn on its own
// 200 x 200 picture, and the handler of its window.
#pragma once

#include "vn_win.h"
#include "vnfont.h"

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

// What the calculator's window showed when its picture was last painted. A render that would
// paint the same again leaves the picture as it is: only the entry and the accumulator change.
struct CalcPicture {
  std::array<char, kEntrySize> entry;  // the entry's text, zeroed from its first NUL on
  int32_t total;
  const SDL_Surface *background;  // the pictures drawn from and into
  const SDL_Surface *picture;
  const SDL_Surface *target;
  const SDL_Font *font;
  int width, height;  // the window's client size, the copy's
};
extern CalcPicture calc_painted;  // zeroed until the first render

// Makes the picture, loads its background, lays out the keys and sets the entry to "0".
void init_calc();
// Releases the background and the picture.
void free_calc();
// Paints background, display and keys onto calc.
void draw_calc();
// One key press, code 0 to 20; other codes are ignored.
void calc_press(int code);
// Applies a pending operator with the entry as operand.
void proc_calc(int op);
// The code of the first key whose hit rectangle holds the screen point (x, y), else -1.
int calc_key_at(int x, int y);
// The calculator window's handler.
int calc_event(WinEvent *event);
// Zeroes the calculator's state; for tests between sessions.
void calc_reset();
