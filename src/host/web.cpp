// The program entry in a web page (Emscripten): where the handheld's platform wrapper would call
// SDL_main, this starts the shell from the data preloaded into the page's file system and lets
// the browser hand out the frames, one per display refresh; the shell shuts down after the frame
// that took the quit event. The page (web/shell.html) hears of the first frame, or of a failed
// start with its one line. The page's recorder (web/recorder.js) starts the shell anew to record
// it or to replay a recording into it, through the functions exported at the end.

#include "host/input.h"
#include "recording.h"
#include "vn.h"

#include <emscripten.h>

#include <string>

namespace {

int (*shell_frame)() = nullptr;  // one frame of the shell, as run_shell hands it over
bool shown = false;              // the page has been told that the first frame is up

// ---- Recording and replaying ----

enum class Restart { kNone, kRecord, kReplay };
Restart restart = Restart::kNone;  // asked for by the page, done before the next frame
std::string recorded;              // the recording being made, for the page to download
Recording replayed;                // the recording being replayed
std::string last_error;            // why the page's last recording was refused

bool keep_line(const std::string &line) {
  recorded += line;
  return true;
}

// A recording starts, and a replay plays, from the shell's start: the running one is shut down
// and started anew, then the frames take their input from the recorder or the recording.
void start_anew() {
  const Restart what = restart;
  restart = Restart::kNone;
  vn_shutdown();
  vn_reset();
  input_reset();
  if (start_input() != 0 || vn_startup() != 0) {
    EM_ASM({ vantrelPage.fail(UTF8ToString($0)); }, startup_error);
    emscripten_cancel_main_loop();
    return;
  }
  if (what == Restart::kRecord) {
    recorded.clear();
    start_recording(keep_line);
  } else {
    start_replay(&replayed, true);
  }
}

void browser_frame() {
  if (restart != Restart::kNone) start_anew();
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

// The page's recorder: starts the shell anew, recording.
extern "C" EMSCRIPTEN_KEEPALIVE void vantrel_record() { restart = Restart::kRecord; }

// The recording so far, as text.
extern "C" EMSCRIPTEN_KEEPALIVE const char *vantrel_recording() { return recorded.c_str(); }

// Where the page puts a recording to be replayed, in the page's file system.
extern "C" EMSCRIPTEN_KEEPALIVE const char *vantrel_replay_file() { return "/replay.vrec"; }

// Reads the recording the page put there and starts the shell anew, replaying it; an empty text,
// or the line saying why the recording was refused.
extern "C" EMSCRIPTEN_KEEPALIVE const char *vantrel_replay() {
  last_error.clear();
  Recording recording;
  if (!read_recording(vantrel_replay_file(), &recording, &last_error)) return last_error.c_str();
  replayed = std::move(recording);
  restart = Restart::kReplay;
  return "";
}
