// The press counter. Everything it needs from the shell goes through the same calls the shell's
// own programs use: a Program record, init_windows, add_new_dim, add_menu_item, invalidate and
// a WinHandler.

#include "counter.h"

#include "config.h"
#include "pixelbuffer.h"
#include "screen.h"
#include "vnfont.h"

#include <cstdio>

namespace {

constexpr SDL_Rect kCounterRect = {60, 60, 200, 60};  // the client area, on the screen
constexpr char kTitle[] = "Counter";
constexpr char kDesktop[] = "count";
constexpr char kEntry[] = "Counter";
constexpr char kIcon[] = "calc.bmp";     // a picture of the data folder serves as its icon
constexpr Rgb kBarColour{0, 96, 160};    // the window's title bar
constexpr Rgb kBackground{16, 24, 48};   // behind the count
constexpr int kTextX = 10, kTextY = 20;  // the count, in the window

}  // namespace

Window *counter_window = nullptr;
int32_t counter_dim = -1;
int32_t presses = 0;

// Its whole part of the scene is made in the last step, after the shell's own programs.
const Program counter_program = {
    nullptr, nullptr, nullptr, nullptr, init_counter, nullptr, counter_reset,
};

void init_counter() {
  counter_window = init_windows(nullptr, &kCounterRect, map_rgb(front, kBarColour),
                                map_rgb(front, kWhite), kTitle, counter_event);
  counter_dim = add_new_dim(kDesktop, counter_window);
  add_menu_item(&menu, kIcon, kEntry, counter_window, counter_dim);
}

// Press: Circle counts (and is used up, so a repeated delivery of the record counts nothing),
// Cross starts over; either way the window is to be painted anew. Render, when asked to paint:
// the count on the window's own picture, which the shell then shows.
int counter_event(WinEvent *event) {
  if (event->type == WIN_PRESS) {
    if (event->button == PSP_CIRCLE) {
      ++presses;
      event->button = 0;
      invalidate(counter_window);
    } else if (event->button == PSP_CROSS) {
      presses = 0;
      invalidate(counter_window);
    }
  } else if (event->type == WIN_RENDER && event->paint != 0 && event->surface != nullptr) {
    fill_rect(event->surface, nullptr, map_rgb(event->surface, kBackground));
    char text[32];
    std::snprintf(text, sizeof text, "Presses: %d", presses);
    SDL_PrintText(event->surface, font, kTextX, kTextY, map_rgb(event->surface, kWhite), text);
  }
  return 0;
}

void counter_reset() {
  counter_window = nullptr;
  counter_dim = -1;
  presses = 0;
}
