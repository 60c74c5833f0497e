// The program entry in a web page (Emscripten): where the handheld's platform wrapper would call
// SDL_main, this starts the shell from the data preloaded into the page's file system, runs one
// frame per display refresh, and shuts the shell down after the frame that took the quit event.
// The page (web/shell.html) hears of the first frame, or of a failed start with its one line.

#include "host/input.h"
#include "vn.h"

#include <emscripten.h>

namespace {

bool shown = false;  // the page has been told that the first frame is up

void frame() {
  const bool going_on = vn_frame() != 0;
  if (!shown) {
    shown = true;
    EM_ASM(vantrelPage.ready());
  }
  if (going_on) return;
  vn_shutdown();
  emscripten_cancel_main_loop();
}

void fail(const char *line) {
  EM_ASM({ vantrelPage.fail(UTF8ToString($0)); }, line);
}

}  // namespace

int main() {
  set_window_settings(1);  // the page shows the canvas twice its size, with sharp pixels
  if (start_input() != 0) {
    fail(SDL_GetError());
    return 1;
  }
  if (vn_startup() != 0) {
    fail(startup_error);
    return 1;
  }
  emscripten_set_main_loop(frame, 0, 0);  // 0: at the display's refresh
  return 0;
}
