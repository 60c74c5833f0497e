// On a real X display, a wait for the next event (wait_for_event) wakes for everything the frame
// loop must not sleep through: an event the library's timer thread queues (the input filter's
// held-back release), one a thread of the program's own adds (a signal's quit), and the pointer
// moving into the window (the display's own input). Each wait is given a minute, so a wake that
// never comes fails the case rather than showing as a slow one. Prints a line per case and how
// long its wait took; status 0 when every case woke.
//
//   wait_wakes POINTER_COMMAND   the command moves the pointer into the window, which opens at
//                                (0, 0) with SDL_VIDEO_WINDOW_POS=0,0

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/media.h"

namespace {

constexpr int kWaitLimitMs = 60000;  // a wake that has not come by then never will
constexpr int kDelayMs = 100;        // the waker starts after the wait has begun
constexpr int kTimerCode = 1, kThreadCode = 2;

SDL_Event user_event(int code) {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  e.user.code = code;
  return e;
}

Uint32 queue_from_timer(Uint32, void *) {
  SDL_Event e = user_event(kTimerCode);
  add_event(&e);
  return 0;  // once
}

// Takes every event there is, until a wait of half a second sees none: the window's own events
// as it opens are gone.
bool settle() {
  for (int round = 0; round < 40; ++round) {
    SDL_Event e;
    while (take_events(&e, 1) > 0) {
    }
    if (wait_for_event(500) == 0) return true;
  }
  return false;
}

// Waits for the next event; true when the wait woke for one and, with `code`, that the first
// waiting event is the user event of that code.
bool woke(const char *name, int code) {
  const auto start = std::chrono::steady_clock::now();
  const int waited = wait_for_event(kWaitLimitMs);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  SDL_Event first{};
  const bool found = take_events(&first, 1) == 1;
  const bool right = waited == 1 && found && (code == 0 || (first.type == SDL_USEREVENT &&
                                                            first.user.code == code));
  std::printf("%s: %s after %.1f ms (wait returned %d)\n", name, right ? "woke" : "NOT WOKEN", ms,
              waited);
  return right;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wait_wakes POINTER_COMMAND\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0 ||
      SDL_SetVideoMode(64, 48, 32, SDL_SWSURFACE) == nullptr) {
    std::fprintf(stderr, "wait_wakes: no window: %s\n", SDL_GetError());
    return 1;
  }
  bool all = settle();
  if (!all) std::printf("the window's events never stopped\n");

  SDL_AddTimer(kDelayMs, queue_from_timer, nullptr);
  all = woke("timer thread's event", kTimerCode) && all;

  std::thread adder([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kDelayMs));
    SDL_Event e = user_event(kThreadCode);
    add_event(&e);
  });
  all = woke("own thread's event", kThreadCode) && all;
  adder.join();

  settle();
  const char *pointer = argv[1];
  std::thread mover([pointer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kDelayMs));
    if (std::system(pointer) != 0) std::printf("the pointer command failed\n");
  });
  all = woke("pointer into the window", 0) && all;
  mover.join();

  SDL_Quit();
  return all ? 0 : 1;
}
