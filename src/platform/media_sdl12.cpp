// The part of the SDL 1.2 media layer that is more than a spelling: the event filter, which
// tells the display when the window lost its picture before the program's own filter runs, and
// a wait for the next event. On X11 the library reads the mouse, the keys and the window's
// events from its connection to the display, so a wait on that connection and on a pipe that
// add_events writes to (the program's own threads add events: a signal's quit, a held-back
// release) wakes for anything the next pump would find.

#include "platform/display.h"
#include "platform/media.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/Xlib.h>)
#include <SDL_syswm.h>
#define VANTREL_WAIT_ON_X11 1
#else
#define VANTREL_WAIT_ON_X11 0
#endif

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

namespace {

// The pipe that wakes a wait: made by the first wait, written by add_events on any thread.
std::atomic<int> wake_write{-1};

#if VANTREL_WAIT_ON_X11
std::atomic<int> wake_read{-1};

bool make_wake_pipe() {
  if (wake_read >= 0) return true;
  int ends[2];
  if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  wake_read = ends[0];
  wake_write = ends[1];
  return true;
}

void empty_wake_pipe() {
  char bytes[64];
  while (read(wake_read, bytes, sizeof bytes) > 0) {
  }
}

// True when an event waits in the queue once the library has read the devices.
bool event_waits() {
  SDL_PumpEvents();
  SDL_Event next;
  return peek_events(&next, 1) != 0;
}

// The library's connection to the X display, or null on another video driver.
Display *x_display() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

// Events read from the connection during other requests wait in Xlib's queue, where no poll of
// the connection sees them; the pump takes them.
int wait_on_x11(Display *display, int timeout_ms) {
  constexpr int kMostPumps = 4;  // a stream of events leaves the queue never quite empty
  for (int pump = 0; pump < kMostPumps; ++pump) {
    if (event_waits()) return 1;
    if (QLength(display) == 0) break;
  }
  pollfd ends[2] = {{ConnectionNumber(display), POLLIN, 0}, {wake_read, POLLIN, 0}};
  if (poll(ends, 2, timeout_ms) <= 0) return 0;
  empty_wake_pipe();
  return event_waits() ? 1 : 0;
}
#endif

}  // namespace

int add_events(SDL_Event *events, int count) {
  const int added = SDL_PeepEvents(events, count, SDL_ADDEVENT, 0);
  const int wake = wake_write;
  if (added > 0 && wake >= 0) {
    const char byte = 1;
    (void)!write(wake, &byte, 1);  // a full pipe wakes the wait as well
  }
  return added;
}

int wait_for_event(int timeout_ms) {
#if VANTREL_WAIT_ON_X11
  Display *display = x_display();
  if (display == nullptr || SDL_NumJoysticks() > 0 || !make_wake_pipe()) return -1;
  empty_wake_pipe();
  return wait_on_x11(display, timeout_ms);
#else
  (void)timeout_ms;
  return -1;
#endif
}
