// Desktop stand-ins for the handheld's platform: the command line, the standard streams, the
// data folder, the window's scaling, and whether there is a display to show the shell on.
#pragma once

#include "config.h"

#include "platform/media.h"

#include <string>

constexpr int kNoButton = -1;  // a key or gamepad button that stands for none of the handheld's
constexpr int kDefaultScale = 2;
constexpr int kMaxScale = 8;

struct HostOptions {
  std::string data_dir;     // --data DIR
  bool data_given = false;  // --data was given (even as "")
  int scale = 0;            // --scale N, 0 when not given
  bool help = false;        // --help
  bool version = false;     // --version
  std::string record;       // --record FILE: the input goes to FILE as it happens
  std::string replay;       // --replay FILE: FILE's input is played into the shell
  std::string frames_dir;   // --replay-frames DIR: the replay runs headless, its frames to DIR
  long every = 0;           // --every N: every Nth frame to DIR too, 0 when not given
};

// Reads the command line; false with a message in *error for an unknown or malformed option.
bool parse_options(int argc, char **argv, HostOptions *options, std::string *error);
// The usage text printed by --help and after a bad option.
const char *usage_text();

// Opens /dev/null on whichever of descriptors 0, 1 and 2 is closed, so that no descriptor the
// media library opens later (a display connection) can take a standard stream's number, and
// ignores SIGPIPE, so that writing to a pipe whose reader has gone fails instead of killing.
void guard_standard_streams();

// The folder to run in: --data, else the working directory when it holds "font.vnf", else the
// installed data folder, else the build tree's.
std::string find_data_dir(const HostOptions &options);

// The window's scaling factor: --scale, else a valid SDL12COMPAT_WINDOW_SCALING, else the
// default. A value in the environment that is not a number from 1 to kMaxScale is replaced by
// the default, with a warning in *warning.
double choose_scale(const HostOptions &options, std::string *warning);
// The largest factor up to `scale` at which the 480 x 272 screen fits a display of the given
// size (at least 1); a line in *note when it had to be reduced.
double fit_scale(double scale, int display_w, int display_h, std::string *note);

// True when Wayland can't be reached by libwayland's own rules: no WAYLAND_SOCKET, no absolute
// WAYLAND_DISPLAY, and no absolute XDG_RUNTIME_DIR. Its attempt would only print an error line of
// its own, so the host then lets the media library try its other drivers (kDriversButWayland).
bool wayland_unreachable();
// The media library's video drivers but Wayland, in the order it tries them (SDL 2's names).
constexpr char kDriversButWayland[] = "x11,KMSDRM,offscreen";
// Empty when the video driver the media library chose can show the shell to a person; else the
// line that says there is no display and what to do. A driver the user named is always taken.
std::string no_display_message(const char *driver, bool user_named_driver);
