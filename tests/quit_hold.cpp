// Preloaded into the shell by tests/real_display.sh (LD_PRELOAD), so that the script can look at
// the window in the frame before a quit and in the quit event's own frame. It stands in front of
// two calls of the media library (a preloaded library's definitions win) and passes each on:
// - SDL_PollEvent: when the event it hands over is a mouse motion to the point named by
//   VANTREL_HOLD_AT ("x,y", screen pixels), it writes the file "moved" into the folder named by
//   VANTREL_HOLD_DIR and holds the motion back until a quit event waits in the queue (the
//   script sends SIGTERM on seeing the file). So the frame that takes the motion is followed by
//   the one that takes the quit: that frame draws the cursor in its new place, and is the last.
// - SDL_Quit, the shutdown's last step, which closes the window: it first writes "quitting" and
//   waits for the script to write "go" after it has looked at the window.
// Every wait has a limit, so a script that went away never leaves the shell hanging.

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kWaitLimitMs = 20000;
constexpr int kLookEveryMs = 5;

std::string in_hold_dir(const char *name) {
  const char *dir = std::getenv("VANTREL_HOLD_DIR");
  return dir != nullptr ? std::string(dir) + "/" + name : std::string();
}

void write_file(const char *name) {
  const std::string path = in_hold_dir(name);
  if (path.empty()) return;
  if (std::FILE *f = std::fopen(path.c_str(), "w")) std::fclose(f);
}

bool quit_waits() {
  SDL_Event e;
#if VANTREL_SDL2
  return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
#else
  return SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
#endif
}

bool is_the_motion(const SDL_Event &e) {
  const char *at = std::getenv("VANTREL_HOLD_AT");
  int x = 0, y = 0;
  if (at == nullptr || std::sscanf(at, "%d,%d", &x, &y) != 2) return false;
  return e.type == SDL_MOUSEMOTION && e.motion.x == x && e.motion.y == y;
}

}  // namespace

extern "C" int SDL_PollEvent(SDL_Event *event) {
  using Fn = int (*)(SDL_Event *);
  static auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_PollEvent"));
  static bool held = false;
  const int got = real(event);
  if (got == 0 || event == nullptr || held || !is_the_motion(*event)) return got;
  held = true;
  write_file("moved");
  for (int waited = 0; waited < kWaitLimitMs && !quit_waits(); waited += kLookEveryMs) {
    SDL_Delay(kLookEveryMs);
  }
  return got;
}

extern "C" void SDL_Quit() {
  using Fn = void (*)();
  static auto real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "SDL_Quit"));
  write_file("quitting");
  const std::string go = in_hold_dir("go");
  for (int waited = 0; !go.empty() && waited < kWaitLimitMs && access(go.c_str(), F_OK) != 0;
       waited += kLookEveryMs) {
    usleep(kLookEveryMs * 1000);
  }
  real();
}
