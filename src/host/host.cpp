// The desktop host. The shell itself knows only joystick 0 with the handheld's numbering;
// this layer makes a keyboard and a gamepad speak it before the frame loop sees their events.

#include "host/host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr char kFontFile[] = "font.vnf";

// The standard controller layout's buttons, as the media library reports a gamepad when
// SDL12COMPAT_USE_GAME_CONTROLLERS is 1.
enum : int {
  PAD_A,
  PAD_B,
  PAD_X,
  PAD_Y,
  PAD_BACK,
  PAD_GUIDE,
  PAD_START,
  PAD_LEFTSTICK,
  PAD_RIGHTSTICK,
  PAD_LEFTSHOULDER,
  PAD_RIGHTSHOULDER,
  PAD_DPAD_UP,
  PAD_DPAD_DOWN,
  PAD_DPAD_LEFT,
  PAD_DPAD_RIGHT,
  PAD_BUTTONS
};

// clang-format off
// The bottom face button clicks, as a player expects; the right one cancels (Cross restarts).
constexpr int kPadToPsp[PAD_BUTTONS] = {
//  A           B          X            Y             Back        Guide     Start
    PSP_CIRCLE, PSP_CROSS, PSP_SQUARE,  PSP_TRIANGLE, PSP_SELECT, PSP_HOME, PSP_START,
//  L stick     R stick     L shoulder  R shoulder  d-pad up  down      left      right
    kNoButton,  kNoButton,  PSP_L,      PSP_R,      PSP_UP,   PSP_DOWN, PSP_LEFT, PSP_RIGHT,
};

struct KeyButton {
  SDLKey key;
  int button;
};
// Never the arrow keys, 's' or F10 to F15: the shell reads those itself.
constexpr KeyButton kKeyToPsp[] = {
    {SDLK_z, PSP_CIRCLE},    {SDLK_RETURN, PSP_CIRCLE},    {SDLK_SPACE, PSP_CIRCLE},
    {SDLK_x, PSP_CROSS},     {SDLK_BACKSPACE, PSP_CROSS},
    {SDLK_c, PSP_SQUARE},    {SDLK_v, PSP_TRIANGLE},
    {SDLK_q, PSP_L},         {SDLK_PAGEUP, PSP_L},
    {SDLK_e, PSP_R},         {SDLK_PAGEDOWN, PSP_R},
};
// clang-format on

bool has_font(const std::string &dir) {
  struct stat info {};
  return stat((dir + "/" + kFontFile).c_str(), &info) == 0;
}

// The folder holding this executable, or empty.
std::string executable_dir() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  char *slash = std::strrchr(path, '/');
  if (slash == nullptr) return {};
  *slash = '\0';
  return path;
}

bool gamepad_layout() {
  const char *value = std::getenv("SDL12COMPAT_USE_GAME_CONTROLLERS");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// The handheld button event that stands for a key or gamepad button.
SDL_Event button_event(Uint8 type, int button) {
  SDL_Event event{};
  event.type = type;
  event.jbutton.type = type;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

// The handheld samples its controls on a thread of its own, so every press it reports lasts at
// least a sample. A quick click or a touchpad tap on a desktop can put press and release into
// the queue back to back, and the shell, which looks at the taskbar and the Start button only
// in frames without input, would never see it. So a release that comes sooner than
// shortest_press_ms after its press is held back until the press has lasted that long.
constexpr int kMouseSlot = PSP_HOLD + 1;  // one slot per handheld button, then the mouse
constexpr int kSlots = kMouseSlot + 1;

struct HeldRelease {
  std::mutex lock;       // guards the fields below; nothing is queued while it is held
  bool pending = false;  // a release waits in `event`
  SDL_Event event{};
  Uint32 pressed_at = 0;
};
std::array<HeldRelease, kSlots> held;

// Takes the release waiting in a slot, if any.
bool take_held(HeldRelease &slot, SDL_Event *release) {
  std::lock_guard<std::mutex> guard(slot.lock);
  if (!slot.pending) return false;
  slot.pending = false;
  *release = slot.event;
  return true;
}

// Timer callback, on the media library's timer thread: queues a held release.
Uint32 deliver_held(Uint32, void *param) {
  SDL_Event release;
  if (take_held(*static_cast<HeldRelease *>(param), &release)) SDL_PushEvent(&release);
  return 0;  // once
}

// Decides whether a button event goes into the queue now: a press always (after any release
// of the same button still held back), a release unless its press was too short, in which
// case a timer queues it later.
bool deliver_now(const SDL_Event &event, int slot_index) {
  HeldRelease &slot = held[slot_index];
  const bool press = event.type == SDL_JOYBUTTONDOWN || event.type == SDL_MOUSEBUTTONDOWN;
  const Uint32 now = SDL_GetTicks();
  if (press) {
    SDL_Event release;
    if (take_held(slot, &release)) SDL_PushEvent(&release);
    std::lock_guard<std::mutex> guard(slot.lock);
    slot.pressed_at = now;
    return true;
  }
  Uint32 wait = 0;
  {
    std::lock_guard<std::mutex> guard(slot.lock);
    const Uint32 lasted = now - slot.pressed_at;
    if (lasted >= shortest_press_ms) return true;
    wait = shortest_press_ms - lasted;
    slot.event = event;
    slot.pending = true;
  }
  if (SDL_AddTimer(wait, deliver_held, &slot) != nullptr) return false;
  SDL_Event release;
  return take_held(slot, &release);  // no timer: queue it now after all
}

// Queues a mapped handheld button event, paced like any press.
void push_paced(Uint8 type, int button) {
  SDL_Event event = button_event(type, button);
  if (deliver_now(event, button)) SDL_PushEvent(&event);
}

bool is_wheel(Uint8 mouse_button) {
  return mouse_button == SDL_BUTTON_WHEELUP || mouse_button == SDL_BUTTON_WHEELDOWN;
}

}  // namespace

Uint32 shortest_press_ms = kDefaultShortestPressMs;

bool parse_options(int argc, char **argv, host_options *options, std::string *error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--version") {
      options->version = true;
    } else if (arg == "--data" || arg == "--scale") {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      const std::string value = argv[++i];
      if (arg == "--data") {
        options->data_dir = value;
        continue;
      }
      char *end = nullptr;
      const long scale = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || scale < 1 || scale > kMaxScale) {
        *error = "--scale takes a whole number from 1 to " + std::to_string(kMaxScale) +
                 ", not \"" + value + "\"";
        return false;
      }
      options->scale = static_cast<int>(scale);
    } else {
      *error = "unknown option \"" + arg + "\"";
      return false;
    }
  }
  return true;
}

const char *usage_text() {
  return "Usage: vantrel [--data DIR] [--scale N] [--help] [--version]\n"
         "A small desktop shell: virtual desktops, a Start menu, and a Knight's Tour,\n"
         "a calculator and About windows.\n"
         "\n"
         "  --data DIR   folder with font.vnf, arial.vnf and the pictures (default: the\n"
         "               working directory if it holds font.vnf, else the installed data)\n"
         "  --scale N    show the 480 x 272 screen N times larger, 1 to 8 (default 2)\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "\n"
         "Controls: the mouse, the arrow keys or a gamepad's left stick move the cursor.\n"
         "  Circle (click)  mouse button, Z, Enter or Space     L  Q or Page Up\n"
         "  Cross           X or Backspace                      R  E or Page Down\n"
         "  Square          C                                   Triangle  V\n"
         "  S               switch to the desktop whose tab is under the cursor\n";
}

std::string find_data_dir(const host_options &options) {
  if (!options.data_dir.empty()) return options.data_dir;
  if (has_font(".")) return ".";
  const std::string beside = executable_dir() + "/../share/vantrel";
  for (const std::string &dir :
       {beside, std::string(VANTREL_INSTALL_DATA_DIR), std::string(VANTREL_BUILD_DATA_DIR)}) {
    if (has_font(dir)) return dir;
  }
  return ".";
}

void apply_display_settings(const host_options &options) {
  constexpr int kKeep = 0, kReplace = 1;
  if (options.scale > 0) {
    setenv("SDL12COMPAT_WINDOW_SCALING", std::to_string(options.scale).c_str(), kReplace);
  } else {
    setenv("SDL12COMPAT_WINDOW_SCALING", std::to_string(kDefaultScale).c_str(), kKeep);
  }
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", kKeep);
  setenv("SDL12COMPAT_SYNC_TO_VBLANK", "1", kKeep);
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", kKeep);
}

int key_to_button(SDLKey key) {
  for (const KeyButton &entry : kKeyToPsp) {
    if (entry.key == key) return entry.button;
  }
  return kNoButton;
}

int pad_to_button(int pad_button) {
  if (pad_button < 0 || pad_button >= PAD_BUTTONS) return kNoButton;
  return kPadToPsp[pad_button];
}

// Events the library has just read from the devices pass through here; events the program
// pushes itself do not, so a pushed button event is never mapped twice. Returns 1 to let the
// event through as it is.
int host_event_filter(const SDL_Event *event) {
  switch (event->type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A turn of the wheel is no click.
      if (is_wheel(event->button.button)) return 0;
      return deliver_now(*event, kMouseSlot) ? 1 : 0;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int button = key_to_button(event->key.keysym.sym);
      if (button == kNoButton) return 1;
      push_paced(event->type == SDL_KEYDOWN ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP, button);
      return 0;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      const int button =
          gamepad_layout() ? pad_to_button(event->jbutton.button) : event->jbutton.button;
      if (button < 0 || button >= kMouseSlot) return 0;  // no handheld button to stand for
      push_paced(event->type, button);
      return 0;
    }
    default: return 1;
  }
}
