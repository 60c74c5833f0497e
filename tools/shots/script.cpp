/*
 * Turns script text into input for the shell by queueing made-up SDL events through add_event and
 * advancing it with vn_frame. play_script splits the text into numbered lines and hands each to
 * play_line, which parses one command, pushes its events and runs the frames that let the shell
 * see them; press wraps every click and button in a hold. The shell must already be running, and
 * the first line that can't be read, makes the shell quit or has a failed shot stops the whole
 * script.
 */
#include "script.h"

#include "config.h"
#include "vn.h"

#include "platform/media.h"

#include <sstream>

// Each menu opening is followed by 14 frames so the menu has grown before the pointer moves onto
// an entry, and every shot comes after at least one frame so the named frame has been drawn.
const char kReadmeTour[] = R"(# The first desktop, as the shell starts.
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

namespace {

// press pushes the down event, runs these two frames, pushes the up event and runs one more, so
// every click or button costs three frames.
constexpr int kHoldFrames = 2;  // the press's own frame and an idle one

void push_mouse(EventType type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // Motion and button events keep their coordinates in different union members, so the member
  // written must match the type; coordinates are narrowed to 16 bits.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
  } else {
    // Only the left mouse button is ever sent.
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
  }
  add_event(&e);
}

void push_button(EventType type, int button) {
  SDL_Event e{};
  e.type = type;
  e.jbutton.button = static_cast<Uint8>(button);
  add_event(&e);
}

void push_axis(int axis_number, int value) {
  SDL_Event e{};
  e.type = SDL_JOYAXISMOTION;
  e.jaxis.axis = static_cast<Uint8>(axis_number);
  e.jaxis.value = static_cast<Sint16>(value);
  add_event(&e);
}

// Runs frames; false once the shell has seen a quit event.
bool frames(int n) {
  for (int i = 0; i < n; ++i) {
    // A zero from vn_frame ends the loop at once; n of zero or less runs nothing and returns true.
    if (vn_frame() == 0) return false;
  }
  return true;
}

// Presses, holds over an idle frame as a hand does (the taskbar and the Start button look at
// presses only on frames without input), and releases.
bool press(EventType down, EventType up, int x_or_button, int y) {
  if (down == SDL_JOYBUTTONDOWN) {
    push_button(down, x_or_button);
  } else {
    push_mouse(down, x_or_button, y);
  }
  const bool held = frames(kHoldFrames);
  if (up == SDL_JOYBUTTONUP) {
    push_button(up, x_or_button);
  } else {
    push_mouse(up, x_or_button, y);
  }
  // The release is pushed even if the shell quit during the hold, and frames(1) is evaluated
  // before held, so its frame always runs.
  return frames(1) && held;
}

enum class Played { kOk, kUnreadable, kQuit, kShotFailed };

Played play_line(const std::string &line, const ShotTaken &shot) {
  std::istringstream in(line);
  std::string command, name;
  // A blank line fails the read, and a first word starting with # marks a comment after any
  // leading spaces; both count as played.
  if (!(in >> command) || command[0] == '#') return Played::kOk;
  int a = 0, b = 0;
  bool running = true;
  // A branch is taken only when all its numbers parse, so "click 10" or a non-numeric argument
  // falls through to kUnreadable; extra words after the arguments are ignored.
  if (command == "frames" && in >> a) {
    running = frames(a);
  } else if (command == "move" && in >> a >> b) {
    push_mouse(SDL_MOUSEMOTION, a, b);
    running = frames(1);
  } else if (command == "click" && in >> a >> b) {
    running = press(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, a, b);
  } else if (command == "button" && in >> a) {
    running = press(SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP, a, 0);
  } else if (command == "axis" && in >> a >> b) {
    push_axis(a, b);
    running = frames(1);
  } else if (command == "shot" && in >> name) {
    // No frame is run here, so the callback sees the frame drawn by the previous line.
    return shot(name) ? Played::kOk : Played::kShotFailed;
  } else {
    return Played::kUnreadable;
  }
  return running ? Played::kOk : Played::kQuit;
}

}  // namespace

bool play_script(const std::string &script, const ShotTaken &shot, std::string *error) {
  std::istringstream lines(script);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const Played played = play_line(line, shot);
    if (played == Played::kOk) continue;
    // number counts blank and comment lines too, so it matches the script's own line numbering.
    const std::string where = "line " + std::to_string(number) + " (\"" + line + "\")";
    if (played == Played::kUnreadable) *error = where + ": cannot read it";
    if (played == Played::kQuit) *error = where + ": the shell quit";
    if (played == Played::kShotFailed) *error = where + ": the shot failed";
    return false;
  }
  return true;
}
