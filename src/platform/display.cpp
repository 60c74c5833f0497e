// What the display received is kept as a copy of the screen's pixels. A frame compares the
// screen with it row by row; each run of rows that differ becomes one rectangle, as wide as
// their differing pixels reach. Those rectangles go to the display and into the copy.

#include "platform/display.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Video drivers that draw into memory only.
constexpr const char *kHeadlessDrivers[] = {"dummy", "offscreen"};
// The browser calls each frame at its display's refresh itself.
constexpr char kBrowserDriver[] = "emscripten";

// Who keeps the frames to the display's pace.
enum class Pace {
  kNone,     // nobody: a driver that shows nothing to anyone, frames back to back
  kSleep,    // this program: a frame waits out the rest of a refresh period
  kBrowser,  // the browser, which calls each frame
};

// What the display received, and how the frames are paced for it.
struct Received {
  const SDL_Surface *screen = nullptr;  // the screen it came from
  int w = 0, h = 0, pitch = 0;          // that screen's size, in pixels and bytes a row
  Uint8 bytes_per_pixel = 0;
  std::vector<Uint8> pixels;  // a copy of the screen as last sent, pitch bytes a row
  Pace pace = Pace::kNone;
  Clock::duration period{};  // the display's refresh period
  Clock::time_point frame_end{};
};
Received received;
// The next frame is sent whole; set by the event filter too, which may run on another thread.
std::atomic<bool> all_next{true};

std::vector<SDL_Rect> changes;  // this frame's rectangles, kept to spare an allocation a frame
int quiet_frames_sent = 0;      // frames in a row of a still shell that sent nothing
int frames_at_once = 0;         // frames in a row that sent nothing and ran the next at once
// A library that presents partial updates late presents at an event pump once its refresh
// period has passed since its last present: 1000 / refresh ms, or 15 without a refresh rate;
// 16 covers displays of 60 Hz and more.
constexpr Uint32 kLatePresentMs = 16;
Uint32 last_present_ms = 0;         // ticks when the last update was made to present
constexpr int kWaitLimitMs = 1000;  // a wait for the next event looks again after this long

void wake_on_events();  // in a browser, below

bool same_screen(const SDL_Surface *s) {
  return received.screen == s && received.w == s->w && received.h == s->h &&
         received.pitch == s->pitch && received.bytes_per_pixel == s->format->BytesPerPixel;
}

// Takes a new screen: its size, its pace, and a copy that the first frame will fill whole.
void take_screen(const SDL_Surface *s) {
  received.screen = s;
  received.w = s->w;
  received.h = s->h;
  received.pitch = s->pitch;
  received.bytes_per_pixel = s->format->BytesPerPixel;
  received.pixels.assign(static_cast<size_t>(s->pitch) * s->h, 0);
  all_next = true;
  watch_display_events();
  char driver[32] = "";
  const char *name = SDL_VideoDriverName(driver, sizeof driver);
  received.pace = driver_shows_nothing(name)                                  ? Pace::kNone
                  : name != nullptr && std::strcmp(name, kBrowserDriver) == 0 ? Pace::kBrowser
                                                                              : Pace::kSleep;
  if (received.pace == Pace::kBrowser) wake_on_events();
  const int hz = display_refresh_hz() > 0 ? display_refresh_hz() : kAssumedRefreshHz;
  received.period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

// True when two rows differ. Their 8-byte words are XORed and ORed together without an early
// exit, a loop compilers turn into vector instructions (a C library's memcmp may compare byte by
// byte, as WebAssembly's does, at several times the cost).
bool rows_differ(const Uint8 *a, const Uint8 *b, int bytes) {
  uint64_t differs = 0;
  int i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, sizeof x);
    std::memcpy(&y, b + i, sizeof y);
    differs |= x ^ y;
  }
  for (; i < bytes; ++i) differs |= a[i] ^ b[i];
  return differs != 0;
}

// The first and last byte in which two rows differ; false when they are the same.
bool row_differs(const Uint8 *a, const Uint8 *b, int bytes, int *first, int *last) {
  if (!rows_differ(a, b, bytes)) return false;
  int i = 0, j = bytes - 1;
  while (a[i] == b[i]) ++i;
  while (a[j] == b[j]) --j;
  *first = i;
  *last = j;
  return true;
}

// Adds to `changes` a rectangle for each run of rows of `area` that differ from the copy, as
// wide as their differing pixels reach.
void find_changes(const SDL_Surface *s, const SDL_Rect &area) {
  const int bpp = received.bytes_per_pixel;
  const int x0 = std::max<int>(area.x, 0), x1 = std::min<int>(area.x + area.w, s->w);
  const int y0 = std::max<int>(area.y, 0), y1 = std::min<int>(area.y + area.h, s->h);
  if (x1 <= x0) return;
  const auto *now = static_cast<const Uint8 *>(s->pixels) + x0 * bpp;
  const Uint8 *before = received.pixels.data() + x0 * bpp;
  for (int y = y0; y < y1; ++y) {
    int first = 0, last = 0;
    if (!row_differs(now + y * s->pitch, before + y * s->pitch, (x1 - x0) * bpp, &first, &last)) {
      continue;
    }
    const int left = x0 + first / bpp, right = x0 + last / bpp + 1;
    SDL_Rect *band = changes.empty() ? nullptr : &changes.back();
    if (band != nullptr && band->y + band->h == y) {
      const int l = std::min<int>(band->x, left), r = std::max(band->x + band->w, right);
      *band = SDL_Rect{static_cast<Sint16>(l), band->y, static_cast<Uint16>(r - l),
                       static_cast<Uint16>(band->h + 1)};
    } else {
      changes.push_back(SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(y),
                                 static_cast<Uint16>(right - left), 1});
    }
  }
}

// Copies the rectangles of the screen into the copy of what the display received.
void remember(const SDL_Surface *s) {
  const auto *from = static_cast<const Uint8 *>(s->pixels);
  for (const SDL_Rect &r : changes) {
    const size_t at = static_cast<size_t>(r.y) * s->pitch + r.x * received.bytes_per_pixel;
    for (int row = 0; row < r.h; ++row) {
      const size_t offset = at + static_cast<size_t>(row) * s->pitch;
      std::memcpy(received.pixels.data() + offset, from + offset, r.w * received.bytes_per_pixel);
    }
  }
}

// Waits until a refresh period has passed since the last frame ended. A frame whose update
// waited for the display's refresh itself is already past it, and the count starts again from
// there, in step with the display.
void sleep_out_the_period() {
  const Clock::time_point now = Clock::now();
  const Clock::time_point due = received.frame_end + received.period;
  if (received.frame_end != Clock::time_point{} && now < due) {
    std::this_thread::sleep_until(due);
    received.frame_end = due;
  } else {
    received.frame_end = now;
  }
}

#ifdef __EMSCRIPTEN__
// In a browser the page's main loop calls each frame, at the display's refresh (an animation
// frame), in step with it, while frames send something. Once they have sent nothing for half a
// second the loop sleeps: nothing can change what the page shows until an event arrives (a key,
// the pointer, a touch, the window, a held-back release from the input filter's timer), and the
// first one wakes the loop at once, so no input waits longer than it would have. A gamepad is
// different: the library reads it only while frames run, so with one connected the frames go on,
// called by a plain timer of the refresh period, which costs the browser a fraction of an
// animation frame since it prepares no picture of the page for it.
constexpr int kQuietFramesToSleep = 30;
int quiet_frames = 0;
int timing = EM_TIMING_RAF;  // the page's entry starts the loop on animation frames
bool sleeping = false;

void time_frames(int wanted) {
  if (timing == wanted) return;
  const double period_ms = std::chrono::duration<double, std::milli>(received.period).count();
  const int value = wanted == EM_TIMING_RAF ? 1 : static_cast<int>(period_ms + 0.5);
  if (emscripten_set_main_loop_timing(wanted, value) == 0) timing = wanted;
}

void wake_frames() {
  quiet_frames = 0;
  if (!sleeping) return;
  sleeping = false;
  time_frames(EM_TIMING_RAF);
  emscripten_resume_main_loop();
}

// Every event that arrives, from the library or the input filter, wakes the frames.
void wake_on_events() { on_event_arrived = wake_frames; }

void let_the_browser_pace(bool sent) {
  quiet_frames = sent ? 0 : quiet_frames + 1;
  if (quiet_frames < kQuietFramesToSleep) {
    time_frames(EM_TIMING_RAF);
  } else if (SDL_NumJoysticks() > 0) {
    time_frames(EM_TIMING_SETTIMEOUT);
  } else if (!sleeping) {
    sleeping = true;
    emscripten_pause_main_loop();
  }
}
#else
void wake_on_events() {}
void let_the_browser_pace(bool) {}
#endif

// Waits until an event waits in the queue or the display lost its picture. Where the library
// can wait for its next event, it does, its input and its window waking it at once; where it
// can't (the SDL 1.2 API off X11, or with a joystick it reads by polling), the queue is looked
// at once a refresh period, which costs what the plainest loop of one poll a frame costs and
// never keeps input waiting longer than a frame.
void wait_for_input() {
  while (!all_next) {
    const int waited = wait_for_event(kWaitLimitMs);
    if (waited > 0) break;
    if (waited == 0) continue;
    sleep_out_the_period();
    SDL_PumpEvents();
    SDL_Event next;
    if (peek_events(&next, 1) != 0) break;  // an event, or no queue at all
  }
  received.frame_end = Clock::now();
}

void keep_pace(bool sent, Next next) {
  quiet_frames_sent = sent || next != Next::kMayWait ? 0 : quiet_frames_sent + 1;
  frames_at_once = next == Next::kAtOnce && !sent ? frames_at_once + 1 : 0;
  switch (received.pace) {
    case Pace::kNone: break;
    case Pace::kSleep:
      if (frames_at_once > 0 && frames_at_once <= kMostFramesAtOnce) break;
      if (quiet_frames_sent >= kQuietFramesToWait) {
        wait_for_input();
      } else {
        sleep_out_the_period();
      }
      break;
    case Pace::kBrowser: let_the_browser_pace(sent); break;
  }
}

// Sends the changed rectangles, and has them presented now. A library that presents a partial
// update only at a later event pump, once a refresh period (at most kLatePresentMs) has passed
// since its last present (SDL 1.2 over SDL 2), is pumped once that much time has passed since
// the last update it was made to present; between frames a refresh period apart that costs no
// wait. So what a frame draws is on the screen in that frame, the quit event's frame included.
void send_changes(SDL_Surface *screen) {
  SDL_UpdateRects(screen, static_cast<int>(changes.size()), changes.data());
  if (received.pace == Pace::kNone || !partial_updates_shown_late()) return;
  const Uint32 due = last_present_ms + kLatePresentMs;
  const auto early = static_cast<Sint32>(due - SDL_GetTicks());  // wraps with the ticks
  if (early > 0) SDL_Delay(static_cast<Uint32>(early));
  SDL_PumpEvents();
  last_present_ms = SDL_GetTicks();
}

}  // namespace

void show_frame(SDL_Surface *screen, Next next, const SDL_Rect *drawn, int drawn_count) {
  if (screen == nullptr || screen->pixels == nullptr) return;
  if (!same_screen(screen)) take_screen(screen);
  const SDL_Rect whole{0, 0, static_cast<Uint16>(screen->w), static_cast<Uint16>(screen->h)};
  changes.clear();
  if (all_next.exchange(false)) {
    changes.push_back(whole);
  } else if (drawn == nullptr) {
    find_changes(screen, whole);
  } else {
    for (int i = 0; i < drawn_count; ++i) find_changes(screen, drawn[i]);
  }
  if (!changes.empty()) {
    remember(screen);
    send_changes(screen);
  }
  keep_pace(!changes.empty(), next);
}

void show_all_next() { all_next = true; }

void display_reset() {
  received = Received{};
  all_next = true;
  quiet_frames_sent = 0;
  frames_at_once = 0;
  last_present_ms = 0;
}

bool driver_shows_nothing(const char *driver) {
  if (driver == nullptr) return false;
  for (const char *headless : kHeadlessDrivers) {
    if (std::strcmp(driver, headless) == 0) return true;
  }
  return false;
}
