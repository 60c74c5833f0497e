// The screen and the fonts, held here so that what draws on them stands below the shell that
// makes them.

#include "screen.h"

SDL_Surface *front = nullptr;
SDL_Font *font = nullptr;
SDL_Font *menu_font = nullptr;

void free_fonts() {
  SDL_FreeFont(font);
  SDL_FreeFont(menu_font);
  font = menu_font = nullptr;
}

void screen_reset() {
  front = nullptr;
  font = nullptr;
  menu_font = nullptr;
}
