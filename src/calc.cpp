// The calculator. An operator key acts at once with the typed number as its right operand,
// like an adding machine; "=" shows the accumulator, and the next key of any kind applies the
// pending operator once more and does nothing else. Arithmetic is 32-bit two's complement:
// it is done in unsigned and converted back, so it wraps instead of overflowing.

#include "calc.h"

#include "config.h"
#include "picture.h"
#include "pixelbuffer.h"
#include "screen.h"
#include "vn_win.h"
#include "vnfont.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMaxDigits = 10;  // digits one entry takes
constexpr int kDigitKeys = 10;  // codes 0 to 9 are the digits

int32_t equal_pressed = 0;  // 1 from "=" until the next key press

int32_t wrap(uint32_t value) { return static_cast<int32_t>(value); }
int32_t add(int32_t a, int32_t b) {
  return wrap(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int32_t sub(int32_t a, int32_t b) {
  return wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t mul(int32_t a, int32_t b) {
  return wrap(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Truncates toward zero; -2147483648 / -1 wraps to -2147483648. d is never 0.
int32_t divide(int32_t a, int32_t d) { return d == -1 ? sub(0, a) : a / d; }

// The entry read like strtol, saturated at the 32-bit limits; no digits reads as 0.
int32_t entry_value() {
  const long long value = std::strtoll(total_str, nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void write_number(int32_t value) { std::snprintf(total_str, sizeof total_str, "%d", value); }

void clear_entry() {
  write_number(0);
  total_offset = 0;
}

// A closed or broken standard output makes the write fail: the line is lost, the error is
// cleared so the next line is tried afresh, and the calculator goes on.
void print_entry() {
  std::printf("%s\n", total_str);
  if (std::fflush(stdout) != 0) std::clearerr(stdout);
}

// The operators that act the same whether pressed or pending.
void apply_plus(int32_t v) {
  print_entry();
  total = add(total, v);
  clear_entry();
}
void apply_minus(int32_t v) {
  total = sub(total, v);
  clear_entry();
}
void apply_times(int32_t v) {
  print_entry();
  total = mul(total, v);
  clear_entry();
}
void apply_bitwise(int op, int32_t v) {
  if (op == KEY_AND) total &= v;
  if (op == KEY_XOR) total ^= v;
  if (op == KEY_OR) total |= v;
}

// How an operator meets the entry: pressed as a key, or pending from before "=", when it acts
// once more on the entry "=" left.
enum class Applied { kPressed, kPending };

// The operators, with v the entry's value. Pressed, "/" divides by at least 1 and the bitwise
// operators and "!" show the new total in the entry; pending, "/" divides by a negative entry
// as it is (0 still counts as 1) and they leave the entry alone.
void apply(int op, int32_t v, Applied how) {
  const bool pressed = how == Applied::kPressed;
  switch (op) {
    case KEY_PLUS: apply_plus(v); break;
    case KEY_MINUS: apply_minus(v); break;
    case KEY_TIMES: apply_times(v); break;
    case KEY_DIVIDE:
      if (total == 0) total = v;
      total = divide(total, pressed ? std::max(v, 1) : (v == 0 ? 1 : v));
      clear_entry();
      break;
    case KEY_AND:
    case KEY_XOR:
    case KEY_OR:
      apply_bitwise(op, v);
      if (pressed) write_number(total);
      break;
    case KEY_NOT:
      total = total == 0 ? 1 : 0;
      if (pressed) write_number(total);
      break;
    case KEY_CLEAR:
      total = 0;
      clear_entry();
      break;
    default:  // digits, "." and none: nothing
      break;
  }
}

// "=": the entry shows the accumulator, cut at the old offset (empty when it was 0).
void show_total() {
  write_number(total);
  if (total_offset >= 0 && total_offset < kEntrySize) total_str[total_offset] = '\0';
  total_offset = static_cast<int32_t>(std::strlen(total_str));
}

// Paints the calculator and copies it into the window's picture.
void paint_calc(SDL_Surface *target) {
  fill_around(calc, calc_bg, map_rgb(calc, kLightGrey));
  draw_calc();
  if (target == nullptr || calc_win == nullptr) return;
  const SDL_Rect source = make_rect(0, 0, target->w, target->h);
  stretch_blt(calc, &source, target, calc_win->rect.w, calc_win->rect.h);
}

SDL_Rect hit_rect(const CalcButton &key) {
  return make_rect(key.rect.x + kHitDx, key.rect.y + kHitDy, key.rect.w, key.rect.h);
}

// ---- The calculator's part of the scene, step by step ----

// The calculator's window and, in its tree, the About box, which is open from the start.
void add_calc_windows() {
  calc_win = init_windows(nullptr, &kCalculatorRect, map_rgb(front, kRed), 0, kCalculatorTitle,
                          calc_event);
  logo_win = init_windows(calc_win, &kLogoWindowRect, 0, map_rgb(front, kWhite), kLogoWindowTitle,
                          logo_event);
  logo_win->shown = 1;
  logo_win->active = 1;
}

void add_calc_desktop() { calc_dim = add_dim_with_wallpaper(kSecondDesktop, calc_win, "dim2.bmp"); }

void add_calc_entry() { add_menu_item(&menu, "calc.bmp", kCalculatorEntry, calc_win, calc_dim); }

// The logo's picture first, then the calculator's.
void set_up_calc() {
  init_logo();
  init_calc();
}

}  // namespace

SDL_Surface *calc = nullptr;
SDL_Surface *calc_bg = nullptr;

// clang-format off
const std::array<const char *, kCalcKeys + 1> key_labels = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",  // digits, codes 0 to 9
    "+", "-", "*", "/", "&", "^", "|", "!",            // operators, 10 to 17
    ".", "=", "C",                                     // 18 to 20
    nullptr};
// clang-format on

std::array<CalcButton, kCalcButtonSlots> calc_buttons{};
char total_str[kEntrySize] = "";
int32_t total_offset = 0;
int32_t total = 0;
int8_t next_op = 0;

Window *calc_win = nullptr;
int32_t calc_dim = 0;

// clang-format off
const Program calc_program = {
    nullptr,
    add_calc_windows,  // "ruDuvo", and "About" in its tree
    add_calc_desktop,  // "dim2" and its wallpaper
    add_calc_entry,    // "voZividerevi"
    set_up_calc,       // the logo's and the calculator's pictures, the keys
    free_calc,
    calc_reset,
};
// clang-format on

void init_calc() {
  calc = new_surface_like(front, kCalcSize, kCalcSize);
  calc_bg = load_backdrop("calc_bg.bmp", front);
  if (calc != nullptr) fill_rect(calc, nullptr, 0);

  // Three rows of seven keys.
  for (int code = 0; key_labels[code] != nullptr; ++code) {
    CalcButton &key = calc_buttons[code];
    key.index = code;
    std::snprintf(key.label, sizeof key.label, "%s", key_labels[code]);
    key.rect = key_rect(code);
  }
  write_number(0);
}

// Paints onto calc, bottom to top: background picture, white display with the entry at the
// left and the accumulator at the right, then each key's face and its red label.
void draw_calc() {
  if (calc == nullptr || front == nullptr) return;
  if (calc_bg != nullptr) blit(calc_bg, nullptr, calc, nullptr);
  SDL_Rect display = kDisplay;
  fill_rect(calc, &display, map_rgb(calc, kWhite));
  char accumulator[12];
  std::snprintf(accumulator, sizeof accumulator, "%d", total);
  SDL_PrintText(calc, font, kEntryX, kEntryY, 0, total_str);
  SDL_PrintText(calc, font, kTotalX, kTotalY, 0, accumulator);

  const Uint32 face = map_rgb(calc, kKeyFace);
  const Uint32 red = map_rgb(front, kRed);
  for (int code = 0; key_labels[code] != nullptr; ++code) {
    const CalcButton &key = calc_buttons[code];
    SDL_Rect area = key.rect;
    fill_rect(calc, &area, face);
    SDL_PrintText(calc, font, key.rect.x + kKeyLabelDx, key.rect.y + kKeyLabelDy, red, key.label);
  }
}

void calc_press(int code) {
  if (code < 0 || code >= kCalcKeys) return;
  invalidate(calc_win);
  if (equal_pressed == 1) {
    proc_calc(next_op);
    write_number(0);
    equal_pressed = 0;
    return;
  }
  if (code < kDigitKeys) {
    // At most ten digits; the first replaces the "0" of a fresh entry at offset 0.
    if (total_offset >= 0 && total_offset < kMaxDigits) {
      total_str[total_offset] = static_cast<char>('0' + code);
      total_str[total_offset + 1] = '\0';
      ++total_offset;
    }
    return;
  }
  if (code == KEY_EQUALS) {
    show_total();
    equal_pressed = 1;
    return;
  }
  next_op = static_cast<int8_t>(code);
  apply(code, entry_value(), Applied::kPressed);
}

void proc_calc(int op) {
  apply(op, entry_value(), Applied::kPending);
  invalidate(calc_win);
}

int calc_key_at(int x, int y) {
  for (int code = 0; key_labels[code] != nullptr; ++code) {
    const SDL_Rect hit = hit_rect(calc_buttons[code]);
    if (cursor_in_rect(&hit, x, y)) return code;
  }
  return -1;
}

// Press: the key under the cursor, if any, is pressed and the press used up. Render: repaint and
// copy into the window when it must be painted, and show the hand over a key.
int calc_event(WinEvent *event) {
  if (event->type == WIN_PRESS) {
    const int code = calc_key_at(cur.x, cur.y);
    if (code >= 0) {
      calc_press(code);
      cur.button = 0;
    }
    event->button = 0;
  } else if (event->type == WIN_RENDER) {
    if (calc == nullptr) return 0;
    if (event->paint != 0) paint_calc(event->surface);
    if (calc_key_at(cur.x, cur.y) >= 0) cur.hover = 1;
  }
  return 0;
}

// ---- The small About window: the logo ----------------------------------------------------

Window *logo_win = nullptr;
SDL_Surface *logo_surface = nullptr;
SDL_Surface *logo_picture = nullptr;

void init_logo() {
  logo_surface = new_surface_like(front, kLogoSurfaceWidth, kLogoSurfaceHeight);
  logo_picture = load_backdrop("logo.bmp", front);
}

void draw_logo() {
  if (logo_picture != nullptr && logo_surface != nullptr)
    blit(logo_picture, nullptr, logo_surface, nullptr);
}

// Render, when the picture must be painted: the logo on black, its top-left part the size of
// the window copied in.
int logo_event(WinEvent *event) {
  if (event->type != WIN_RENDER || event->paint == 0) return 0;
  if (logo_surface == nullptr || logo_win == nullptr) return 0;
  fill_around(logo_surface, logo_picture, 0);
  draw_logo();
  if (event->surface == nullptr) return 0;
  const SDL_Rect source = make_rect(0, 0, event->surface->w, event->surface->h);
  SDL_Rect target = make_rect(0, 0, logo_win->rect.w, logo_win->rect.h);
  blit(logo_surface, &source, event->surface, &target);
  return 0;
}

void free_calc() {
  SDL_FreeSurface(calc_bg);
  SDL_FreeSurface(calc);
  calc_bg = calc = nullptr;
  SDL_FreeSurface(logo_picture);
  SDL_FreeSurface(logo_surface);
  logo_picture = logo_surface = nullptr;
}

void calc_reset() {
  calc = calc_bg = nullptr;
  calc_buttons = {};
  std::memset(total_str, 0, sizeof total_str);
  total_offset = 0;
  total = 0;
  next_op = 0;
  equal_pressed = 0;
  calc_win = logo_win = nullptr;
  calc_dim = 0;
  logo_surface = logo_picture = nullptr;
}
