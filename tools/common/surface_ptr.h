// Owning pointers for the media library's surfaces and the shell's fonts, for the tools and the
// tests: what they make is released however the scope ends.
#pragma once

#include "vnfont.h"

#include "platform/media.h"

#include <memory>

struct SurfaceDeleter {
  void operator()(SDL_Surface *s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct FontDeleter {
  void operator()(SDL_Font *f) const { SDL_FreeFont(f); }
};
using FontPtr = std::unique_ptr<SDL_Font, FontDeleter>;
