// The media library as the shell speaks it: the SDL 1.2 API. Built against SDL 1.2 (the
// default) this is the library itself; built against SDL 2 (VANTREL_SDL2), media_sdl2.h
// supplies the 1.2 names SDL 2 lacks or spells differently. Both give the same few helpers for
// what the two libraries do differently (surface flags, the event queue, the window's
// settings). The rest of the program includes this instead of <SDL.h>.
#pragma once

#if VANTREL_SDL2
#include "platform/media_sdl2.h"
#else
#include "platform/media_sdl12.h"
#endif
