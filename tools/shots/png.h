// Writes a surface as an 8-bit RGB PNG picture.
#pragma once

#include <SDL.h>

#include <string>

// True when the whole picture was written.
bool write_png(const SDL_Surface *surface, const std::string &path);
