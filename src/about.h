// The About desktop: a third desktop "about" whose open window shows the credits.
#pragma once

#include "vn_win.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

extern int32_t about_init;                         // 1 once the desktop is set up
extern window *about_window;                       // "aboutwindow"
extern int32_t about_dim;                          // the desktop's index (2)
extern SDL_Surface *about_box;                     // 200 x 200 picture the credits are drawn on
extern const std::array<const char *, 6> credits;  // five lines, then null

// Sets up the desktop, its window, wallpaper and picture; a second call does nothing.
void init_about();
// Prints the credit lines onto about_box, 25 px apart, dark red.
void draw_text();
// The "aboutwindow" handler: repaints the credits on every render.
int about_event(win_event *event);
// Releases the credits' picture.
void free_about();
// Zeroes the module's state; for tests between sessions.
void about_reset();
