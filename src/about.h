// The About desktop: the third desktop "about" holds the window "aboutwindow", which shows the
// credits and takes no input. (The small window "About" beside the calculator, which shows the
// logo, is the calculator's.)
#pragma once

#include "vn_win.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

extern int32_t about_init;                         // 1 once the desktop is set up
extern Window *credits_win;                        // "aboutwindow"
extern int32_t about_dim;                          // the desktop's index (2)
extern SDL_Surface *credits_surface;               // 200 x 200 picture the credits are drawn on
extern const std::array<const char *, 6> credits;  // five lines, then null
extern const Program about_program;                // the desktop as the shell builds it

// Sets up the desktop, its window, wallpaper and picture; a second call does nothing.
void init_about();
// Prints the credit lines onto credits_surface, 25 px apart, dark red.
void draw_credits();
// The "aboutwindow" handler: the credits, painted when the window must be painted.
int credits_event(WinEvent *event);

// Releases the credits' picture.
void free_about();
// Zeroes the module's state, its window forgotten; for tests between sessions.
void about_reset();
