// The monkey: long random streams of every kind of input the shell translates, fed into the
// real frame loop with a fixed seed. After every frame the picture the display received, made
// of every update in order, must be the frame the shell drew, and every frame drawn only in part
// (the cursor's places, or nothing) must be the frame drawn whole (the whole-frame check). It
// reports frames, time, memory and what the updates sent, and fails when a received picture or
// a frame drawn in part differs or the heap still grows after the warm-up. Run it in the sanitizer
// build to catch bad reads and writes on the way.
//
//   vantrel_monkey [--frames N] [--seed S] [--data DIR] [--screen-depth BITS]

#include "calc.h"
#include "display_watch.h"
#include "knight.h"
#include "vn.h"

#include <malloc.h>
#include <unistd.h>
#include "platform/media.h"

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's own count of the bytes allocated through it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr long kHeapTolerance = 64 * 1024;  // bytes the heap may still move after warm-up
constexpr int kAnyKey = 512;                // key symbols to pick from, beyond every named one

// A small deterministic generator, the same on every machine.
struct Random {
  uint64_t state;
  uint32_t next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<uint32_t>(state >> 16);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// Bytes the program holds on the heap now.
long heap_in_use() {
#ifdef __SANITIZE_ADDRESS__  // the sanitizer's allocator keeps its own count
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);  // small blocks and mapped ones
#endif
}

long resident_kb() {
  long pages = 0, resident = 0;
  if (std::FILE *f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int extreme_axis(Random &r) {
  const int values[] = {-32768, -32767, -19201, -19200, 0, 19455, 19456, 32767};
  return r.below(3) == 0 ? static_cast<int>(static_cast<int16_t>(r.next())) : values[r.below(8)];
}

// Somewhere on the screen; half the time near something clickable (the Start button, the menu's
// entries, the tabs, the calculator's keys, the close boxes), so that the input reaches them.
struct Point {
  int x, y;
};
Point random_point(Random &r) {
  struct Spot {
    int x, y, w, h;
  };
  static const Spot kSpots[] = {{415, 248, 63, 24}, {370, 8, 100, 70}, {8, 248, 250, 24},
                                {10, 60, 170, 80},  {435, 10, 24, 18}, {195, 10, 24, 18},
                                {445, 10, 24, 18},  {200, 20, 24, 18}};
  if (r.below(2) == 0) return {r.below(480), r.below(272)};
  const Spot &s = kSpots[r.below(static_cast<int>(std::size(kSpots)))];
  return {s.x + r.below(s.w), s.y + r.below(s.h)};
}

// One random event of a kind the translation handles, or of one it ignores.
SDL_Event random_event(Random &r) {
  SDL_Event e{};
  switch (r.below(9)) {
    case 0:
    case 1:
      e.type = r.below(2) ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
      e.jbutton.button = static_cast<Uint8>(r.below(10) == 0 ? r.below(256) : r.below(14));
      break;
    case 2:
      e.type = SDL_JOYAXISMOTION;
      e.jaxis.axis = static_cast<Uint8>(r.below(4));
      e.jaxis.value = static_cast<Sint16>(extreme_axis(r));
      break;
    case 3:
    case 4:
      e.type = SDL_MOUSEMOTION;
      // Mostly on the screen, sometimes anywhere a 16-bit coordinate reaches.
      {
        const Point p = random_point(r);
        e.motion.x = static_cast<Uint16>(r.below(8) == 0 ? static_cast<int>(r.next()) : p.x);
        e.motion.y = static_cast<Uint16>(r.below(8) == 0 ? static_cast<int>(r.next()) : p.y);
      }
      break;
    case 5:
      e.type = r.below(2) ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = static_cast<Uint8>(1 + r.below(5));
      {
        const Point p = random_point(r);
        e.button.x = static_cast<Uint16>(r.below(16) == 0 ? static_cast<int>(r.next()) : p.x);
        e.button.y = static_cast<Uint16>(p.y);
      }
      break;
    case 6:
      e.type = r.below(2) ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.keysym.sym = static_cast<SDLKey>(r.below(2) ? SDLK_F10 + r.below(6) : r.below(kAnyKey));
      break;
    case 7: e.type = r.below(2) ? EventType{SDL_ACTIVEEVENT} : EventType{SDL_JOYHATMOTION}; break;
    default: e.type = SDL_JOYBALLMOTION; break;
  }
  return e;
}

// Presses or lets go of one of the keys the idle step reads.
void toggle_key(Random &r) {
  const SDLKey keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_s};
  const auto state = SDL_GetKeyState(nullptr);
  if (state) state[keys[r.below(5)]] = static_cast<Uint8>(r.below(2));
}

}  // namespace

int main(int argc, char **argv) {
  long frames = 100000;
  uint64_t seed = 20261212;
  std::string data = VANTREL_DATA_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--frames") == 0)
      frames = std::atol(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seed") == 0)
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (std::strcmp(argv[i], "--data") == 0)
      data = argv[i + 1];
    else if (std::strcmp(argv[i], "--screen-depth") == 0)
      screen_depth = std::atoi(argv[i + 1]);
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (chdir(data.c_str()) != 0 || vn_startup() != 0) {
    std::fprintf(stderr, "monkey: the shell did not start: %s\n", startup_error);
    return 1;
  }
  whole_frame_check.enabled = true;
  Random r{seed | 1};
  const long warm_up = frames / 10;
  long heap_after_warm_up = 0, rss_after_warm_up = 0, events = 0;
  // Where the input took the shell, to show that it went everywhere.
  long menu_frames = 0, tour_frames = 0, calculator_frames = 0, switches = 0;
  int last_desktop = cur_dim;
  // What the updates sent: frames that sent nothing, and pixels sent in all.
  long quiet_frames = 0, pixels_sent = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long frame = 0; frame < frames; ++frame) {
    // Bursts of input between stretches of idle frames, so both halves of the loop run: on
    // average less input than the loop takes, one event a frame, or the queue never empties.
    if (r.below(3) == 0) {
      const int burst = 1 + r.below(3);
      for (int i = 0; i < burst; ++i) {
        SDL_Event e = random_event(r);
        events += add_event(&e) ? 1 : 0;
      }
    }
    if (r.below(20) == 0) toggle_key(r);
    const int updates_before = updates_received();
    if (vn_frame() == 0) break;  // never happens: no quit event is made
    if (updates_received() == updates_before) {
      ++quiet_frames;
    } else {
      for (const SDL_Rect &rect : last_update()) pixels_sent += rect.w * rect.h;
    }
    if (whole_frame_check.failures > 0) {
      std::fprintf(stderr,
                   "monkey: frame %ld, drawn in part, differs from the frame drawn whole, first "
                   "at (%d, %d)\n",
                   frame, whole_frame_check.x, whole_frame_check.y);
      return 1;
    }
    int x = 0, y = 0;
    if (received_picture() == nullptr || first_difference(received_picture(), front, &x, &y)) {
      std::fprintf(stderr,
                   "monkey: after frame %ld the display holds another picture than the "
                   "frame drawn, first at (%d, %d)\n",
                   frame, x, y);
      return 1;
    }
    menu_frames += menu.open != 0;
    tour_frames += tour_win->shown != 0;
    calculator_frames += calc_win->shown != 0;
    switches += cur_dim != last_desktop;
    last_desktop = cur_dim;
    if (frame == warm_up) {
      heap_after_warm_up = heap_in_use();
      rss_after_warm_up = resident_kb();
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long heap_growth = heap_in_use() - heap_after_warm_up;
  std::printf("monkey: %ld frames, %ld events, seed %llu, %.1f s (%.0f frames/s)\n", frames, events,
              static_cast<unsigned long long>(seed), seconds, frames / seconds);
  std::printf(
      "monkey: menu open %ld frames, tour shown %ld, calculator shown %ld, %ld desktop "
      "switches, %d knight moves\n",
      menu_frames, tour_frames, calculator_frames, switches, moves);
  std::printf(
      "monkey: the display received every frame as drawn; %ld frames sent nothing, the "
      "others %.0f pixels each on average\n",
      quiet_frames, frames > quiet_frames ? double(pixels_sent) / (frames - quiet_frames) : 0.0);
  std::printf("monkey: %ld frames drawn in part, each the same as drawn whole\n",
              whole_frame_check.frames_checked);
  std::printf("monkey: after warm-up heap %ld B, rss %ld kB; at the end heap %+ld B, rss %+ld kB\n",
              heap_after_warm_up, rss_after_warm_up, heap_growth,
              resident_kb() - rss_after_warm_up);
  vn_shutdown();
  if (heap_growth > kHeapTolerance) {
    std::fprintf(stderr, "monkey: the heap grew by %ld bytes after the warm-up\n", heap_growth);
    return 1;
  }
  return 0;
}
