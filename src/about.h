// The About windows, which take no input and show what never changes: the small
// window "About" in the calculator's tree shows the logo, and the third desktop "about" holds
// the window "aboutwindow", which shows the credits.
#pragma once

#include "vn_win.h"

#include "platform/media.h"

#include <array>
#include <cstdint>

// What an About window's picture was painted from when it was last painted. What they show never
// changes, so a render paints a window's picture again only when one of these did.
struct AboutPicture {
  const void *source;          // the logo picture, or the credits' font
  const SDL_Surface *surface;  // the window's own picture, drawn on first
  const SDL_Surface *target;   // the window's surface
  int width, height;           // the window's client size
};

// ---- The small About window: the logo ----------------------------------------------------

extern SDL_Surface *logo_surface;  // the window's 255 x 225 picture
extern SDL_Surface *logo_picture;  // "logo.bmp", may be null
extern AboutPicture logo_painted;  // zeroed until the first render

// Makes the window's picture and loads the logo.
void init_logo();
// Blits the logo onto the window's picture.
void draw_logo();
// The small About window's handler: the picture's top-left part, the window's size, copied in.
int logo_event(WinEvent *event);

// ---- The About desktop: the credits --------------------------------------------------------

extern int32_t about_init;                         // 1 once the desktop is set up
extern Window *credits_win;                        // "aboutwindow"
extern int32_t about_dim;                          // the desktop's index (2)
extern SDL_Surface *credits_surface;               // 200 x 200 picture the credits are drawn on
extern const std::array<const char *, 6> credits;  // five lines, then null
extern AboutPicture credits_painted;               // zeroed until the first render

// Sets up the desktop, its window, wallpaper and picture; a second call does nothing.
void init_about();
// Prints the credit lines onto credits_surface, 25 px apart, dark red.
void draw_credits();
// The "aboutwindow" handler: the credits, painted when the window does not show them yet.
int credits_event(WinEvent *event);

// Releases both windows' pictures and the logo.
void free_about();
// Zeroes the module's state; for tests between sessions.
void about_reset();
