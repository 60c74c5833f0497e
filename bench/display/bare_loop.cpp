// The plainest loop on the media library, beside which the shell's idle cost is measured
// (bench/display/measure.sh): a 480 x 272 window like the shell's (scale 2, vsync), one event
// polled a frame, nothing drawn, a frame every refresh period (60 Hz) by a sleep; a mouse motion
// sends the two 16 x 16 squares a cursor would cover, its old and its new place. It ends at the
// quit event (closing the window, or SIGTERM).
//
//   bare_loop [SCALE]

#include "platform/media.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int kWidth = 480, kHeight = 272;  // px, the shell's screen
constexpr int kSquare = 16;                 // px, a cursor's picture
constexpr int kHz = 60;

SDL_Rect square_at(int x, int y) {
  return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), kSquare, kSquare};
}

}  // namespace

int main(int argc, char **argv) {
  set_window_settings(argc > 1 ? std::atof(argv[1]) : 2);
  if (SDL_Init(SDL_INIT_VIDEO) < 0) return 1;
  SDL_WM_SetCaption("Bare loop", "Bare loop");
  SDL_Surface *screen = SDL_SetVideoMode(kWidth, kHeight, 0, SDL_SWSURFACE);
  if (screen == nullptr) return 1;
  SDL_FillRect(screen, nullptr, 0);
  SDL_UpdateRect(screen, 0, 0, 0, 0);
  using Clock = std::chrono::steady_clock;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kHz));
  auto due = Clock::now();
  int x = 0, y = 0;
  for (;;) {
    SDL_Event e;
    if (SDL_PollEvent(&e) != 0) {
      if (e.type == SDL_QUIT) break;
      if (e.type == SDL_MOUSEMOTION) {
        SDL_Rect both[2] = {square_at(x, y), square_at(e.motion.x, e.motion.y)};
        x = e.motion.x;
        y = e.motion.y;
        SDL_UpdateRects(screen, 2, both);
      }
    }
    due += period;
    const auto now = Clock::now();
    if (due > now) {
      std::this_thread::sleep_until(due);
    } else {
      due = now;
    }
  }
  SDL_Quit();
  return 0;
}
