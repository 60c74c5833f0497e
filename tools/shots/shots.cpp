// The screenshot tool: starts the shell headless, plays a script of input and writes chosen
// frames of the screen as PNG pictures. Without a script it plays the tour of the README.
//
// Script lines (blank lines and lines starting with # are skipped):
//   frames N          run N frames
//   move X Y          move the mouse to (X, Y) and run a frame
//   click X Y         press the mouse button at (X, Y), hold it two frames, release it
//   button N          press joystick button N, hold it two frames, release it
//   axis A V          move stick axis A to V and run a frame
//   shot FILE         write the last frame to FILE (a .png inside the output folder)

#include "png.h"
#include "vn.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kHoldFrames = 2;  // the press's own frame and an idle one

// The README's tour: the desktop, the open menu, each program.
constexpr char kTour[] = R"(# The first desktop, as the shell starts.
frames 2
shot desktop.png
# Open the Start menu and let it grow, the cursor over the first entry.
click 440 260
frames 14
move 392 22
frames 1
shot menu.png
# Launch the Knight's Tour and make a few moves with Circle.
click 392 22
frames 2
button 1
button 1
button 1
button 1
button 1
frames 2
shot knights-tour.png
# Launch the calculator and add 12 and 30 with the mouse: 1, 2, +, 3, 0, +.
click 440 260
frames 14
move 392 60
frames 1
click 392 60
frames 2
click 45 70
click 70 70
click 95 97
click 95 70
click 20 70
click 95 97
frames 2
move 140 98
frames 2
shot calculator.png
# R to the About desktop with its credits.
button 5
frames 2
shot about.png
)";

void push_mouse(Uint8 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
  }
  SDL_PushEvent(&e);
}

void push_button(Uint8 type, int button) {
  SDL_Event e{};
  e.type = type;
  e.jbutton.button = static_cast<Uint8>(button);
  SDL_PushEvent(&e);
}

void push_axis(int axis_number, int value) {
  SDL_Event e{};
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.axis = static_cast<Uint8>(axis_number);
  e.jaxis.value = static_cast<Sint16>(value);
  SDL_PushEvent(&e);
}

// Runs frames; false once the shell has seen a quit event.
bool frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (vn_frame() == 0) return false;
  }
  return true;
}

// Plays one script line; false with a message on a line it can't play.
bool play(const std::string &line, const std::string &out_dir, int number) {
  std::istringstream in(line);
  std::string command;
  if (!(in >> command) || command[0] == '#') return true;
  int a = 0, b = 0;
  std::string file;
  bool ok = true;
  if (command == "frames" && in >> a) {
    ok = frames(a);
  } else if (command == "move" && in >> a >> b) {
    push_mouse(SDL_MOUSEMOTION, a, b);
    ok = frames(1);
  } else if (command == "click" && in >> a >> b) {
    // Held over an idle frame, as a hand does: the taskbar and Start button look at presses
    // only on frames without input.
    push_mouse(SDL_MOUSEBUTTONDOWN, a, b);
    ok = frames(kHoldFrames);
    push_mouse(SDL_MOUSEBUTTONUP, a, b);
    ok = ok && frames(1);
  } else if (command == "button" && in >> a) {
    push_button(SDL_JOYBUTTONDOWN, a);
    ok = frames(kHoldFrames);
    push_button(SDL_JOYBUTTONUP, a);
    ok = ok && frames(1);
  } else if (command == "axis" && in >> a >> b) {
    push_axis(a, b);
    ok = frames(1);
  } else if (command == "shot" && in >> file) {
    const std::string path = out_dir + "/" + file;
    if (!write_png(front, path)) {
      std::fprintf(stderr, "vantrel-shots: line %d: cannot write %s\n", number, path.c_str());
      return false;
    }
    std::printf("%s\n", path.c_str());
  } else {
    std::fprintf(stderr, "vantrel-shots: line %d: cannot read \"%s\"\n", number, line.c_str());
    return false;
  }
  if (!ok) std::fprintf(stderr, "vantrel-shots: line %d: the shell quit\n", number);
  return ok;
}

int usage(int status) {
  std::fprintf(
      status == 0 ? stdout : stderr,
      "Usage: vantrel-shots [--data DIR] [--script FILE] OUT_DIR\n"
      "Plays a script of input into the shell, headless, and writes the frames it\n"
      "names as PNG pictures into OUT_DIR. Without --script it plays the README's tour.\n");
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  std::string data = VANTREL_DATA_DIR, script_file, out_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") return usage(0);
    if ((arg == "--data" || arg == "--script") && i + 1 < argc) {
      (arg == "--data" ? data : script_file) = argv[++i];
    } else if (arg[0] != '-' && out_dir.empty()) {
      out_dir = arg;
    } else {
      return usage(2);
    }
  }
  if (out_dir.empty()) return usage(2);
  std::string script = kTour;
  if (!script_file.empty()) {
    std::ifstream in(script_file);
    if (!in) {
      std::fprintf(stderr, "vantrel-shots: cannot read %s\n", script_file.c_str());
      return 1;
    }
    script.assign(std::istreambuf_iterator<char>(in), {});
  }
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return 1;
  if (out_dir[0] != '/') out_dir = std::string(cwd) + "/" + out_dir;
  if (chdir(data.c_str()) != 0) {
    std::fprintf(stderr, "vantrel-shots: cannot use the data folder %s\n", data.c_str());
    return 1;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (vn_startup() != 0) {
    std::fprintf(stderr, "vantrel-shots: start-up failed: %s\n", startup_error);
    return 1;
  }
  std::istringstream lines(script);
  int number = 0;
  bool ok = true;
  for (std::string line; ok && std::getline(lines, line);) ok = play(line, out_dir, ++number);
  vn_shutdown();
  return ok ? 0 : 1;
}
