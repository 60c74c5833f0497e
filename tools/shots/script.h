// Scripts of input played into a running shell, headless: the screenshot tool writes the frames
// a script names, and the reference-frame test compares them with the stored pictures.
//
// Script lines (blank lines and lines starting with # are skipped):
//   frames N          run N frames
//   move X Y          move the mouse to (X, Y) and run a frame
//   click X Y         press the mouse button at (X, Y), hold it two frames, release it
//   button N          press joystick button N, hold it two frames, release it
//   axis A V          move stick axis A to V and run a frame
//   shot NAME         the frame just drawn is the one called NAME
#pragma once

#include <functional>
#include <string>

// The README's tour: the first desktop, the open menu, the Knight's Tour after a few moves, the
// calculator with About after 12 + 30, the About desktop.
extern const char kReadmeTour[];

// Called for every "shot" line with its name, when the frame is on the screen; false stops.
using ShotTaken = std::function<bool(const std::string &name)>;

// Plays a script into the shell that vn_startup() started. False, with a message naming the
// line in *error, for a line it can't read, a shot that failed, or a quit before the end.
bool play_script(const std::string &script, const ShotTaken &shot, std::string *error);
