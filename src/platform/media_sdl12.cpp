// The part of the SDL 1.2 media layer that is more than a spelling: the event filter, which
// tells the display when the window lost its picture before the program's own filter runs.

#include "platform/display.h"
#include "platform/media.h"

namespace {

int (*program_filter)(const SDL_Event *) = nullptr;

// The window was uncovered, resized, or shown again after it was iconified.
bool picture_lost(const SDL_Event &e) {
  switch (e.type) {
    case SDL_VIDEOEXPOSE:
    case SDL_VIDEORESIZE: return true;
    case SDL_ACTIVEEVENT: return e.active.gain != 0 && (e.active.state & SDL_APPACTIVE) != 0;
    default: return false;
  }
}

// An expose is a request to the display and is answered here: the frame loop never sees it.
int filter_events(const SDL_Event *e) {
  if (picture_lost(*e)) show_all_next();
  if (e->type == SDL_VIDEOEXPOSE) return 0;
  return program_filter != nullptr ? program_filter(e) : 1;
}

}  // namespace

void set_event_filter(int (*filter)(const SDL_Event *)) {
  program_filter = filter;
  SDL_SetEventFilter(filter_events);
}

void watch_display_events() { SDL_SetEventFilter(filter_events); }
