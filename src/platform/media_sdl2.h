// The SDL 1.2 API the shell speaks, over SDL 2: the few calls and names SDL 2 lacks or spells
// differently (opening the screen and showing it, the display format, the surface flags, the
// key state by key symbol, the window's caption and settings), and the helpers media.h
// promises. The screen is a surface of the 1.2 kind, shown through a streaming texture.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdio>

constexpr int kMediaVersion = 2;  // the major version of the API underneath

using EventType = Uint32;
using SDLKey = SDL_Keycode;
constexpr Uint32 SDL_ACTIVEEVENT = SDL_WINDOWEVENT;  // the window gained or lost focus

// SDL 1.2's surface flags, as the shell passes them. SDL 2 keeps SDL_SWSURFACE itself, and
// SDL_RLEACCEL is its own.
constexpr Uint32 SDL_HWSURFACE = 0x00000001;
constexpr Uint32 SDL_ASYNCBLIT = 0x00000004;
constexpr Uint32 SDL_SRCCOLORKEY = 0x00001000;  // any non-zero flag turns SDL 2's key on
constexpr Uint32 SDL_SRCALPHA = 0x00010000;

// What SDL_GetVideoInfo tells of the display: its size.
struct SDL_VideoInfo {
  int current_w, current_h;
};

// The key state by key symbol, as SDL 1.2 keeps it: keys[SDLK_LEFT] is non-zero while the key
// is held. It reads SDL 2's state by the key's scancode.
class KeyState {
 public:
  explicit KeyState(Uint8 *state) : state_(state) {}
  explicit operator bool() const { return state_ != nullptr; }
  Uint8 &operator[](SDL_Keycode key) const { return state_[SDL_GetScancodeFromKey(key)]; }

 private:
  Uint8 *state_;
};

// Opens the screen: a w x h window (scaled by the window settings) and its surface, of bpp bits
// per pixel (0: 32, the display's). The surface is the library's: freeing it does nothing.
SDL_Surface *SDL_SetVideoMode(int w, int h, int bpp, Uint32 flags);
// Sends the rectangles of the screen surface to the window and shows it.
void SDL_UpdateRects(SDL_Surface *screen, int count, SDL_Rect *rects);
// Sends one rectangle of the screen surface (all zeros: the whole screen) and shows it.
void SDL_UpdateRect(SDL_Surface *screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
// Called with the screen and the rectangles each time SDL_UpdateRects sends some, when set;
// tests watch what the display receives so.
extern void (*on_rects_shown)(const SDL_Surface *screen, int count, const SDL_Rect *rects);
// Called for every event that arrives, from the library or through add_events, before any
// filter decides on it, when set; the page's frames sleep until one does.
extern void (*on_event_arrived)();
// Sets palette entries of a palettised surface; 1, or 0 without a palette.
int SDL_SetColors(SDL_Surface *surface, SDL_Color *colours, int first, int count);
// The window's title.
void SDL_WM_SetCaption(const char *title, const char *icon);
// The name of the video driver in use, or null.
char *SDL_VideoDriverName(char *name, int max);
// The display's size.
const SDL_VideoInfo *SDL_GetVideoInfo();
// Moves the pointer to (x, y) of the screen.
void SDL_WarpMouse(Uint16 x, Uint16 y);
// The key state by key symbol.
KeyState SDL_GetKeyState(int *count);

// A stream reading the file, which closes it with the stream; null when it can't be made.
inline SDL_RWops *stream_from_file(std::FILE *file) { return SDL_RWFromFP(file, SDL_TRUE); }

inline bool surface_must_lock(const SDL_Surface *s) { return SDL_MUSTLOCK(s); }
bool has_colour_key(const SDL_Surface *s);
bool blends_alpha(const SDL_Surface *s);

int peek_events(SDL_Event *events, int max);
int take_events(SDL_Event *events, int max);
int add_events(SDL_Event *events, int count);
inline bool add_event(SDL_Event *event) { return add_events(event, 1) == 1; }

// Runs `filter` on every event read from the devices; a gamepad's events reach it as joystick
// events in the standard controller layout, as they do with SDL 1.2 over SDL 2.
void set_event_filter(int (*filter)(const SDL_Event *));
inline bool is_wheel(const SDL_Event &e) { return e.type == SDL_MOUSEWHEEL; }
// A key press the library made up because the key is still held (SDL 1.2 never makes them
// unless asked to).
inline bool is_key_repeat(const SDL_Event &e) { return e.type == SDL_KEYDOWN && e.key.repeat != 0; }
inline SDL_Event wheel_event() {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 1;
  return e;
}

// Puts the display's part of the event filter in place (set_event_filter does too).
void watch_display_events();
// The display's refresh rate in Hz, or 0 when it can't be told.
int display_refresh_hz();
// Waits up to timeout_ms for an event to wait in the queue, which it leaves there: 1 when one
// does (or the window lost its picture), 0 when the time ran out. Input, the window, and events
// the program's own threads add all wake it at once.
int wait_for_event(int timeout_ms);
// False: each SDL_UpdateRects here presents what it sends at once.
inline bool partial_updates_shown_late() { return false; }

// Before the video starts: the library's ways to a window that is made once and only once.
void prefer_one_window();
void set_window_settings(double scale);
double window_scale();
inline bool gamepads_in_standard_layout() { return true; }
