// The media library as SDL 1.2 itself (classic, or the SDL 1.2 API over SDL 2), with the
// helpers media.h promises. Nothing here is supplied: only spelled once.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

constexpr int kMediaVersion = 1;  // the major version of the API underneath

// The type of SDL_Event::type.
using EventType = Uint8;

// A surface must be locked when it has an offset or is a hardware, asynchronous-blit or RLE
// surface; others are accessed without a lock call.
inline bool surface_must_lock(const SDL_Surface *s) {
  return s->offset != 0 || (s->flags & (SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_RLEACCEL)) != 0;
}
// True when a blit of the surface leaves out its colour key.
inline bool has_colour_key(const SDL_Surface *s) { return (s->flags & SDL_SRCCOLORKEY) != 0; }
// True when a blit of the surface blends it by its alpha.
inline bool blends_alpha(const SDL_Surface *s) { return (s->flags & SDL_SRCALPHA) != 0; }

// A stream reading the file, which closes it with the stream; null when it can't be made.
inline SDL_RWops *stream_from_file(std::FILE *file) { return SDL_RWFromFP(file, 1); }

// The event queue, read and written without the event filter: up to `max` events looked at,
// taken out, or added at the end. The number of events, or -1 without a queue.
inline int peek_events(SDL_Event *events, int max) {
  return SDL_PeepEvents(events, max, SDL_PEEKEVENT, SDL_ALLEVENTS);
}
inline int take_events(SDL_Event *events, int max) {
  return SDL_PeepEvents(events, max, SDL_GETEVENT, SDL_ALLEVENTS);
}
// Adding also wakes a wait for the next event (wait_for_event), from any thread.
int add_events(SDL_Event *events, int count);
// Adds one event at the end of the queue, as a device would; false when the queue is full.
inline bool add_event(SDL_Event *event) { return add_events(event, 1) == 1; }

// The filter the library runs on every event it reads from the devices (not on those added):
// the display's own events are seen to first (an uncovered window is shown whole again), then
// `filter`, if any, decides.
void set_event_filter(int (*filter)(const SDL_Event *));
// Puts the display's part of the filter in place, in front of whatever filter was set.
void watch_display_events();
// The display's refresh rate in Hz, or 0: SDL 1.2 cannot tell it.
inline int display_refresh_hz() { return 0; }
// Waits up to timeout_ms for an event to wait in the queue, which it leaves there: 1 when one
// does, 0 when the time ran out or the display lost its picture, -1 when it can't wait so. The
// library's own SDL_WaitEvent has no time limit and looks at the devices only every 10 ms; this
// waits on the X display's connection and on what add_events adds, so it can't where the
// devices are read elsewhere (not X11, or a joystick open): -1 then.
int wait_for_event(int timeout_ms);
// True when the library presents a partial update only at a later event pump, once a refresh
// period has passed since its last present (a whole one at once): SDL 1.2 over SDL 2, which
// tells itself apart by a patch level of 50 and above.
inline bool partial_updates_shown_late() {
  constexpr int kFirstCompatPatch = 50;
  const SDL_version *linked = SDL_Linked_Version();
  return linked != nullptr && linked->major == 1 && linked->patch >= kFirstCompatPatch;
}

// A turn of the mouse wheel, which this library reports as presses of buttons 4 and 5.
inline bool is_wheel(const SDL_Event &e) {
  return (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
         (e.button.button == SDL_BUTTON_WHEELUP || e.button.button == SDL_BUTTON_WHEELDOWN);
}
// A key press the library made up because the key is still held: none, as the shell never
// switches key repeat on (and SDL 1.2 over SDL 2 drops SDL 2's own).
inline bool is_key_repeat(const SDL_Event &) { return false; }
inline SDL_Event wheel_event() {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_WHEELUP;
  return e;
}

// The SDL 1.2 API makes its window without OpenGL and over SDL 2 makes it anew for an OpenGL
// renderer; no setting of its changes that without moving the scaling onto the processor.
inline void prefer_one_window() {}

// The window's settings, which the library over SDL 2 reads from its environment when the
// screen opens: the scale given, sharp pixels, vsync, gamepads in the standard layout. A value
// the user set in the environment wins, but for the scale.
inline void set_window_settings(double scale) {
  constexpr int kKeep = 0, kReplace = 1;
  char value[32];
  std::snprintf(value, sizeof value, "%g", scale);
  setenv("SDL12COMPAT_WINDOW_SCALING", value, kReplace);
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", kKeep);
  setenv("SDL12COMPAT_SYNC_TO_VBLANK", "1", kKeep);
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", kKeep);
}
// The scale the window opens at, as last set.
inline double window_scale() {
  const char *value = std::getenv("SDL12COMPAT_WINDOW_SCALING");
  return value != nullptr ? std::atof(value) : 1;
}
// True when a gamepad's buttons come numbered in the standard controller layout.
inline bool gamepads_in_standard_layout() {
  const char *value = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  return value != nullptr && value[0] == '1' && value[1] == '\0';
}
