// What every module draws with: the screen and the two fonts. The shell opens the screen and
// loads the fonts at start-up and releases them at shutdown; the window manager and the
// programs only draw with them. They are null outside a running shell.
#pragma once

#include "vnfont.h"

#include "platform/media.h"

extern SDL_Surface *front;   // the 480 x 272 screen
extern SDL_Font *font;       // "font.vnf": titles, labels, taskbar, calculator
extern SDL_Font *menu_font;  // "arial.vnf": menu entries, move counter, credits

// Frees both fonts (either may be missing) and forgets them.
void free_fonts();
// Forgets the screen and the fonts without releasing them; for tests between sessions.
void screen_reset();
