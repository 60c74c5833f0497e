// The program entry in a web page (Emscripten): where the handheld's platform wrapper would call
// SDL_main, this starts the shell from the data preloaded into the page's file system and lets
// the browser hand out the frames, one per display refresh; the shell shuts down after the frame
// that took the quit event. The page (web/shell.html) hears of the first frame, or of a failed
// start with its one line.

#include "host/input.h"
#include "vn.h"

#include <emscripten.h>

namespace {

int (*shell_frame)() = nullptr;  // one frame of the shell, as run_shell hands it over
bool shown = false;              // the page has been told that the first frame is up

void browser_frame() {
  const bool going_on = shell_frame() != 0;
  input_frame_done();
  if (!shown) {
    shown = true;
    EM_ASM(vantrelPage.ready());
  }
  if (!going_on) emscripten_cancel_main_loop();
}

// The browser calls browser_frame at the display's refresh; main returns meanwhile.
void drive_by_browser(int (*frame)()) {
  shell_frame = frame;
  emscripten_set_main_loop(browser_frame, 0, 0);
}

void fail(const char *line) {
  EM_ASM({ vantrelPage.fail(UTF8ToString($0)); }, line);
}

}  // namespace

int main() {
  set_window_settings(1);  // the page scales the canvas to its window, with sharp pixels
  // The library ignores a gamepad while its window lacks the keyboard focus, which in a page
  // it may never get (the page had the focus before the program started). The browser gives
  // gamepad data only to the page in front anyway.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (start_input() != 0) {
    fail(SDL_GetError());
    return 1;
  }
  if (run_shell(nullptr, drive_by_browser) != 0) {
    fail(startup_error);
    return 1;
  }
  return 0;
}
