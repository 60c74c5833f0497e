// The SDL 1.2 API over SDL 2. The screen is an SDL 1.2-style surface in memory, 32-bit
// XRGB8888 unless asked otherwise, as the SDL 1.2 API over SDL 2 makes it, so colours map and
// pictures blit the same; SDL_UpdateRects copies its rectangles into a streaming texture and
// presents it, scaled with sharp pixels, the mouse's positions scaled back by the renderer's
// logical size. Events SDL 1.2 never had are switched off, so the frame loop sees only what it
// would see there.

#include "platform/media_sdl2.h"

#include "platform/display.h"

#include <cstring>
#include <string>

namespace {

constexpr int kDefaultDepth = 32;
constexpr int kPaletteSize = 256;

// The types SDL 1.2 had, a gamepad's arrival, which the filter answers by opening it, and the
// window's, which the filter answers itself.
constexpr Uint32 kKeptEvents[] = {
    SDL_QUIT,          SDL_WINDOWEVENT,           SDL_KEYDOWN,       SDL_KEYUP,
    SDL_MOUSEMOTION,   SDL_MOUSEBUTTONDOWN,       SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
    SDL_JOYAXISMOTION, SDL_JOYBALLMOTION,         SDL_JOYHATMOTION,  SDL_JOYBUTTONDOWN,
    SDL_JOYBUTTONUP,   SDL_CONTROLLERDEVICEADDED,
};

struct Screen {
  SDL_Window *window = nullptr;
  Uint32 window_id = 0;
  SDL_Renderer *renderer = nullptr;
  SDL_Texture *texture = nullptr;
  SDL_Surface *surface = nullptr;      // the 1.2 screen, w x h at the depth asked for
  SDL_Surface *true_colour = nullptr;  // the frame in the texture's format, for other depths
};
Screen screen;
std::string caption;
double scale = 1;
int (*host_filter)(const SDL_Event *) = nullptr;
SDL_VideoInfo video_info{};
// The frame loop waits for the next event (wait_for_event). A lost picture never reaches the
// queue, so while the loop waits it queues this instead, which the wait takes out again: the
// last event type there is, which a program's own SDL_USEREVENT never is (the wait takes out
// every event of this type, and a program's would be lost with it).
constexpr Uint32 kWakeEvent = SDL_LASTEVENT - 1;
bool waiting = false;  // only the main thread waits and runs the filter

void wake_the_wait() {
  if (!waiting) return;
  SDL_Event wake{};
  wake.type = kWakeEvent;
  SDL_PeepEvents(&wake, 1, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// The window goes with the video subsystem when the library quits; what is left of it here is
// forgotten then, and the screen surface released.
void release_surfaces() {
  if (screen.surface != nullptr) {
    screen.surface->refcount = 1;  // whatever the program released of it already
    SDL_FreeSurface(screen.surface);
  }
  SDL_FreeSurface(screen.true_colour);
}

void forget_closed_screen() {
  if (screen.window == nullptr || SDL_GetWindowFromID(screen.window_id) == screen.window) return;
  release_surfaces();
  screen = Screen{};
}

void close_screen() {
  forget_closed_screen();
  if (screen.window == nullptr) return;
  SDL_DestroyTexture(screen.texture);
  SDL_DestroyRenderer(screen.renderer);
  SDL_DestroyWindow(screen.window);
  release_surfaces();
  screen = Screen{};
}

// 3 bits of red, 3 of green, 2 of blue: the palette an 8-bit screen starts with.
void set_332_palette(SDL_Surface *s) {
  SDL_Color colours[kPaletteSize];
  for (int i = 0; i < kPaletteSize; ++i) {
    colours[i] = {static_cast<Uint8>((i >> 5) * 255 / 7),
                  static_cast<Uint8>((i >> 2 & 7) * 255 / 7), static_cast<Uint8>((i & 3) * 255 / 3),
                  255};
  }
  SDL_SetPaletteColors(s->format->palette, colours, 0, kPaletteSize);
}

SDL_Surface *screen_surface(int w, int h, int bpp) {
  switch (bpp) {
    case 8: {
      SDL_Surface *s = SDL_CreateRGBSurface(0, w, h, 8, 0, 0, 0, 0);
      if (s != nullptr) set_332_palette(s);
      return s;
    }
    case 16: return SDL_CreateRGBSurface(0, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
    default: return SDL_CreateRGBSurface(0, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
  }
}

// Only the event types SDL 1.2 had reach the queue.
void keep_only_classic_events() {
  for (Uint32 type = SDL_FIRSTEVENT + 1; type < SDL_USEREVENT; ++type) {
    bool kept = false;
    for (Uint32 k : kKeptEvents) kept = kept || k == type;
    if (!kept) SDL_EventState(type, SDL_IGNORE);
  }
}

// The button or axis of the standard controller layout that reads the pad's own input `raw`
// (a button for a button, an axis for an axis), through the pad's mapping: renumbers `*raw` to
// it and returns true, or false for an input the layout has nothing for.
template <typename Part, SDL_GameControllerButtonBind (*bind_of)(SDL_GameController *, Part)>
bool renumber(SDL_GameController *pad, int count, SDL_GameControllerBindType type, Uint8 *raw) {
  for (int i = 0; i < count; ++i) {
    const SDL_GameControllerButtonBind bind = bind_of(pad, static_cast<Part>(i));
    const int bound = type == SDL_CONTROLLER_BINDTYPE_BUTTON ? bind.value.button : bind.value.axis;
    if (bind.bindType == type && bound == *raw) {
      *raw = static_cast<Uint8>(i);
      return true;
    }
  }
  return false;
}

// The gamepad a joystick event comes from, or null for another joystick or another event.
SDL_GameController *gamepad_of(const SDL_Event &e) {
  switch (e.type) {
    case SDL_JOYAXISMOTION: return SDL_GameControllerFromInstanceID(e.jaxis.which);
    case SDL_JOYBALLMOTION: return SDL_GameControllerFromInstanceID(e.jball.which);
    case SDL_JOYHATMOTION: return SDL_GameControllerFromInstanceID(e.jhat.which);
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: return SDL_GameControllerFromInstanceID(e.jbutton.which);
    default: return nullptr;
  }
}

// A gamepad's joystick event renumbered in the standard controller layout, as SDL 1.2 over
// SDL 2 reports it; false for what the layout has no button or stick axis for (a hat, a ball, a
// trigger on a button), which is dropped. The library's own controller events can't serve:
// it makes them in an event watcher, and watchers see only what this filter let pass.
bool in_standard_layout(SDL_GameController *pad, SDL_Event *e) {
  switch (e->type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      return renumber<SDL_GameControllerButton, SDL_GameControllerGetBindForButton>(
          pad, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_BINDTYPE_BUTTON, &e->jbutton.button);
    case SDL_JOYAXISMOTION:
      return renumber<SDL_GameControllerAxis, SDL_GameControllerGetBindForAxis>(
          pad, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BINDTYPE_AXIS, &e->jaxis.axis);
    default: return false;
  }
}

// The window was uncovered, shown again, or its size changed: its picture is lost.
bool picture_lost(const SDL_WindowEvent &w) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return true;
    default: return false;
  }
}

// The motion the library makes up in front of a finger's touch, to where the finger came down:
// a finger has no position before it touches, and the press that follows carries the same
// position itself. Let through, it would cost the press a frame of its own: the shell takes one
// event a frame and sees a click only in a frame without one, before the release comes.
bool touch_arrival(const SDL_Event &e) {
  return e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID && e.motion.state == 0;
}

// Window events are the display's business and never reach the queue, as SDL 1.2 had none of
// them. Gamepads are opened as they come; their joystick events are renumbered in the standard
// layout.
int filter_events(void *, SDL_Event *e) {
  if (on_event_arrived != nullptr) on_event_arrived();
  if (e->type == SDL_WINDOWEVENT) {
    if (picture_lost(e->window)) {
      show_all_next();
      wake_the_wait();
    }
    return 0;
  }
  if (touch_arrival(*e)) return 0;
  if (e->type == SDL_CONTROLLERDEVICEADDED) {
    SDL_GameControllerOpen(e->cdevice.which);
    return 0;
  }
  SDL_GameController *pad = gamepad_of(*e);
  if (pad != nullptr && !in_standard_layout(pad, e)) return 0;
  return host_filter != nullptr ? host_filter(e) : 1;
}

// The window is made once, hidden, with what its renderer needs, and shown once the renderer
// exists. Made without OpenGL, an OpenGL renderer would destroy it and make it anew: a person
// would see a window open, vanish and open again. Where OpenGL cannot be had, the window is made
// plain and the library's renderer copes as it can.
bool renderer_wants_opengl() {
  const char *wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    if (wanted != nullptr && *wanted != '\0' && SDL_strcasecmp(wanted, info.name) != 0) continue;
    return SDL_strncmp(info.name, "opengl", 6) == 0;
  }
  return false;
}

// A hidden window and its renderer, or false with neither.
bool open_window(int w, int h, Uint32 flags) {
  screen.window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   w, h, flags | SDL_WINDOW_HIDDEN);
  if (screen.window == nullptr) return false;
  screen.window_id = SDL_GetWindowID(screen.window);
  screen.renderer = SDL_CreateRenderer(screen.window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (screen.renderer == nullptr) screen.renderer = SDL_CreateRenderer(screen.window, -1, 0);
  if (screen.renderer != nullptr) return true;
  SDL_DestroyWindow(screen.window);
  screen.window = nullptr;
  return false;
}

}  // namespace

void (*on_rects_shown)(const SDL_Surface *, int, const SDL_Rect *) = nullptr;
void (*on_event_arrived)() = nullptr;

SDL_Surface *SDL_SetVideoMode(int w, int h, int bpp, Uint32) {
  close_screen();
  const int depth = bpp == 0 ? kDefaultDepth : bpp;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const int window_w = static_cast<int>(w * scale), window_h = static_cast<int>(h * scale);
  const bool made = (renderer_wants_opengl() && open_window(window_w, window_h, SDL_WINDOW_OPENGL)) ||
                    open_window(window_w, window_h, 0);
  if (!made) return nullptr;
  screen.surface = screen_surface(w, h, depth);
  if (screen.surface == nullptr) {
    close_screen();
    return nullptr;
  }
  SDL_RenderSetLogicalSize(screen.renderer, w, h);
  screen.texture = SDL_CreateTexture(screen.renderer, SDL_PIXELFORMAT_XRGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
  if (depth != kDefaultDepth) screen.true_colour = screen_surface(w, h, kDefaultDepth);
  ++screen.surface->refcount;  // as in SDL 1.2, the program's SDL_FreeSurface leaves it be
  keep_only_classic_events();
  watch_display_events();
  SDL_ShowWindow(screen.window);
  return screen.surface;
}

void SDL_UpdateRects(SDL_Surface *s, int count, SDL_Rect *rects) {
  forget_closed_screen();
  if (s == nullptr || s != screen.surface || screen.texture == nullptr || count <= 0) return;
  if (on_rects_shown != nullptr) on_rects_shown(s, count, rects);
  const SDL_Rect whole{0, 0, s->w, s->h};
  for (int i = 0; i < count; ++i) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&rects[i], &whole, &r)) continue;
    SDL_Surface *shown = s;
    if (screen.true_colour != nullptr) {
      SDL_Rect at = r;
      SDL_BlitSurface(s, &r, screen.true_colour, &at);
      shown = screen.true_colour;
    }
    const auto *pixels = static_cast<const Uint8 *>(shown->pixels) + r.y * shown->pitch +
                         r.x * shown->format->BytesPerPixel;
    SDL_UpdateTexture(screen.texture, &r, pixels, shown->pitch);
  }
  SDL_RenderClear(screen.renderer);
  SDL_RenderCopy(screen.renderer, screen.texture, nullptr, nullptr);
  SDL_RenderPresent(screen.renderer);
}

void SDL_UpdateRect(SDL_Surface *s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
  if (s == nullptr) return;
  SDL_Rect r{x, y, static_cast<int>(w), static_cast<int>(h)};
  if (x == 0 && y == 0 && w == 0 && h == 0) r = SDL_Rect{0, 0, s->w, s->h};
  SDL_UpdateRects(s, 1, &r);
}

int SDL_SetColors(SDL_Surface *surface, SDL_Color *colours, int first, int count) {
  if (surface == nullptr || surface->format->palette == nullptr) return 0;
  return SDL_SetPaletteColors(surface->format->palette, colours, first, count) == 0 ? 1 : 0;
}

void SDL_WM_SetCaption(const char *title, const char *) {
  caption = title != nullptr ? title : "";
  forget_closed_screen();
  if (screen.window != nullptr) SDL_SetWindowTitle(screen.window, caption.c_str());
}

char *SDL_VideoDriverName(char *name, int max) {
  const char *driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || max <= 0) return nullptr;
  SDL_strlcpy(name, driver, static_cast<size_t>(max));
  return name;
}

const SDL_VideoInfo *SDL_GetVideoInfo() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return nullptr;
  video_info = {mode.w, mode.h};
  return &video_info;
}

void SDL_WarpMouse(Uint16 x, Uint16 y) {
  forget_closed_screen();
  if (screen.window != nullptr) SDL_WarpMouseInWindow(screen.window, x, y);
}

KeyState SDL_GetKeyState(int *count) {
  // The library keeps the state in memory of its own; the 1.2 API hands it out writable.
  return KeyState(const_cast<Uint8 *>(SDL_GetKeyboardState(count)));
}

bool has_colour_key(const SDL_Surface *s) {
  return SDL_HasColorKey(const_cast<SDL_Surface *>(s)) == SDL_TRUE;
}

bool blends_alpha(const SDL_Surface *s) {
  auto *surface = const_cast<SDL_Surface *>(s);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 alpha = SDL_ALPHA_OPAQUE;
  SDL_GetSurfaceBlendMode(surface, &mode);
  SDL_GetSurfaceAlphaMod(surface, &alpha);
  return mode != SDL_BLENDMODE_NONE || alpha != SDL_ALPHA_OPAQUE;
}

int peek_events(SDL_Event *events, int max) {
  return SDL_PeepEvents(events, max, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

int take_events(SDL_Event *events, int max) {
  return SDL_PeepEvents(events, max, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

int add_events(SDL_Event *events, int count) {
  if (on_event_arrived != nullptr && count > 0) on_event_arrived();
  return SDL_PeepEvents(events, count, SDL_ADDEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void set_event_filter(int (*filter)(const SDL_Event *)) {
  host_filter = filter;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  watch_display_events();
}

void watch_display_events() { SDL_SetEventFilter(filter_events, nullptr); }

int display_refresh_hz() {
  forget_closed_screen();
  SDL_DisplayMode mode{};
  if (screen.window == nullptr || SDL_GetWindowDisplayMode(screen.window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void prefer_one_window() {
  // GLX makes a window of its own to read its extensions before the shell's; EGL makes none.
  // Chosen as the library starts its video; the environment's SDL_VIDEO_X11_FORCE_EGL wins.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
}

int wait_for_event(int timeout_ms) {
  waiting = true;
  const int waited = SDL_WaitEventTimeout(nullptr, timeout_ms);
  waiting = false;
  SDL_FlushEvent(kWakeEvent);
  return waited > 0 ? 1 : 0;
}

void set_window_settings(double factor) { scale = factor; }

double window_scale() { return scale; }
