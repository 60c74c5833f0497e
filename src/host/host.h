// Desktop stand-ins for the handheld's platform: the command line, the data folder, the
// window's scaling, and the mapping of keyboard keys and gamepads onto the handheld's buttons.
#pragma once

#include <SDL.h>

#include <string>

// The handheld's joystick 0 buttons.
enum : int {
  PSP_TRIANGLE = 0,
  PSP_CIRCLE = 1,
  PSP_CROSS = 2,
  PSP_SQUARE = 3,
  PSP_L = 4,
  PSP_R = 5,
  PSP_DOWN = 6,
  PSP_LEFT = 7,
  PSP_UP = 8,
  PSP_RIGHT = 9,
  PSP_SELECT = 10,
  PSP_START = 11,
  PSP_HOME = 12,
  PSP_HOLD = 13
};
constexpr int kNoButton = -1;
constexpr int kDefaultScale = 2;
constexpr int kMaxScale = 8;
constexpr Uint32 kDefaultShortestPressMs = 50;  // about three frames at 60 Hz

struct host_options {
  std::string data_dir;  // --data DIR, empty when not given
  int scale = 0;         // --scale N, 0 when not given
  bool help = false;     // --help
  bool version = false;  // --version
};

// Reads the command line; false with a message in *error for an unknown or malformed option.
bool parse_options(int argc, char **argv, host_options *options, std::string *error);
// The usage text printed by --help and after a bad option.
const char *usage_text();
// The folder to run in: --data, else the working directory when it holds "font.vnf", else the
// installed data folder, else the build tree's.
std::string find_data_dir(const host_options &options);
// Sets the media library's window scaling, sharp scaling, vsync and gamepad layout; values
// the user set in the environment win, except that --scale sets the factor.
void apply_display_settings(const host_options &options);

// Presses shorter than this are stretched to it before their release is queued.
extern Uint32 shortest_press_ms;

// The handheld button a keyboard key stands for, or kNoButton.
int key_to_button(SDLKey key);
// The handheld button a gamepad button (in the standard controller layout) stands for.
int pad_to_button(int pad_button);
// Event filter: turns mapped keys and gamepad buttons into the handheld's button events, drops
// the mouse wheel, and holds back the release of a press that was too short to be seen.
int host_event_filter(const SDL_Event *event);
