// The About windows, which take no input and repaint their pictures on every render: the small
// window "About" in the calculator's tree shows the logo, and the third desktop "about" holds
// the window "aboutwindow", which shows the credits.
#pragma once

#include "vn_win.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

// ---- The small About window: the logo ----------------------------------------------------

extern SDL_Surface *about;       // the window's 255 x 225 picture
extern SDL_Surface *about_logo;  // "logo.bmp", may be null

// Makes the window's picture and loads the logo.
void init_logo();
// Blits the logo onto the window's picture.
void draw_about();
// The small About window's handler: the picture's top-left part, the window's size, copied in.
int window3_event(win_event *event);

// ---- The About desktop: the credits --------------------------------------------------------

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

// Releases both windows' pictures and the logo.
void free_about();
// Zeroes the module's state; for tests between sessions.
void about_reset();
