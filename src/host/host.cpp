// The desktop host's set-up: everything main() settles before the shell starts.

#include "host/host.h"

#include "recording.h"

#include "platform/display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Only whether stat succeeds is checked, so any entry of this name in a folder marks it as a data
// folder, whatever the entry holds.
constexpr char kFontFile[] = "font.vnf";
// choose_scale reads this variable only when --scale was not given.
constexpr char kScalingVariable[] = "SDL12COMPAT_WINDOW_SCALING";

bool has_font(const std::string &dir) {
  struct stat info {};
  return stat((dir + "/" + kFontFile).c_str(), &info) == 0;
}

// The folder holding this executable, or empty.
std::string executable_dir() {
  char path[4096];
  // readlink writes no terminating NUL, so one byte is kept free for the one written below; on
  // failure n is -1 and the result is empty.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  path[n] = '\0';
  // Cutting at the last slash leaves the folder: "/opt/vantrel/bin/vantrel" gives
  // "/opt/vantrel/bin".
  char *slash = std::strrchr(path, '/');
  if (slash == nullptr) return {};
  *slash = '\0';
  return path;
}

// A number from 1 to kMaxScale written out whole; false for anything else, "nan" and "inf"
// included.
bool read_scale(const char *text, double *scale) {
  if (text == nullptr || *text == '\0') return false;
  char *end = nullptr;
  // errno is cleared first so that the ERANGE strtod sets on overflow is not mistaken for a
  // leftover value.
  errno = 0;
  const double value = std::strtod(text, &end);
  // strtod accepts "inf" and "nan", hence the isfinite test; *end catches trailing text such as
  // "2x". Unlike --scale, fractions pass: "1.5" gives 1.5.
  if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
  if (value < 1 || value > kMaxScale) return false;
  *scale = value;
  return true;
}

}  // namespace

// A later repeat of an option replaces the earlier value. A value is taken from the next argument
// whatever it looks like, so "--data --help" makes "--help" the data folder.
bool parse_options(int argc, char **argv, HostOptions *options, std::string *error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options->help = true;
    } else if (arg == "--version") {
      options->version = true;
    } else if (arg == "--data" || arg == "--scale" || arg == "--record" || arg == "--replay" ||
               arg == "--replay-frames" || arg == "--every") {
      if (i + 1 >= argc) {
        *error = arg + " needs a value";
        return false;
      }
      const std::string value = argv[++i];
      if (arg == "--data") {
        options->data_dir = value;
        options->data_given = true;
        continue;
      }
      // An empty name is refused because an empty string is how HostOptions records that these
      // options were not given.
      if (arg == "--record" || arg == "--replay" || arg == "--replay-frames") {
        if (value.empty()) {
          *error = arg + " needs a file or folder name, not \"\"";
          return false;
        }
        (arg == "--record"   ? options->record
         : arg == "--replay" ? options->replay
                             : options->frames_dir) = value;
        continue;
      }
      if (arg == "--every") {
        char *end = nullptr;
        const long every = std::strtol(value.c_str(), &end, 10);
        // strtol leaves end at the start of "", where *end is already NUL, so the empty test is
        // needed; a value too large for long comes back clamped above the limit and is refused
        // too.
        if (value.empty() || *end != '\0' || every < 1 || every > kMaxRecordedFrame) {
          *error = "--every takes a whole number from 1 to " + std::to_string(kMaxRecordedFrame) +
                   ", not \"" + value + "\"";
          return false;
        }
        options->every = every;
        continue;
      }
      // Only --scale reaches here, since every other option with a value ends its branch with
      // continue.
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
  // These checks run after the loop, so the options' order on the command line doesn't matter.
  if (!options->record.empty() && !options->replay.empty()) {
    *error = "--record and --replay can't be given together";
    return false;
  }
  if (!options->frames_dir.empty() && options->replay.empty()) {
    *error = "--replay-frames needs --replay FILE";
    return false;
  }
  // every stays 0 only when --every was absent, because the loop refuses 0 as a value.
  if (options->every != 0 && options->frames_dir.empty()) {
    *error = "--every needs --replay-frames DIR";
    return false;
  }
  return true;
}

const char *usage_text() {
  return "Usage: vantrel [--data DIR] [--scale N] [--record FILE | --replay FILE\n"
         "                [--replay-frames DIR [--every N]]] [--help] [--version]\n"
         "A small desktop shell: virtual desktops, a Start menu, and a Knight's Tour,\n"
         "a calculator and About windows.\n"
         "\n"
         "  --data DIR   folder with font.vnf, arial.vnf and the pictures (default: the\n"
         "               working directory if it holds font.vnf, else the installed data)\n"
         "  --scale N    show the 480 x 272 screen N times larger, 1 to 8 (default 2,\n"
         "               or less when the display is too small)\n"
         "  --record FILE  write what you do into FILE as it happens (a new file), to be\n"
         "               replayed to the same frames by --replay\n"
         "  --replay FILE  play a recording into the shell, frame for frame, and end after\n"
         "               its last line; live input other than quitting is ignored\n"
         "  --replay-frames DIR  replay without a display, writing the frames the recording\n"
         "               names (shot lines) and the last one (last.png) into DIR as PNG\n"
         "  --every N    with --replay-frames, also every Nth frame (frame-00000120.png)\n"
         "  --help       show this text\n"
         "  --version    show the version\n"
         "\n"
         "Controls: the mouse, the arrow keys or a gamepad's left stick move the cursor.\n"
         "  Circle (click)  mouse button, Z, Enter or Space     L  Q or Page Up\n"
         "  Cross           X or Backspace                      R  E or Page Down\n"
         "  Square          C                                   Triangle  V\n"
         "  S               switch to the desktop whose tab is under the cursor\n"
         "Close the window, or send SIGINT (Ctrl-C), SIGTERM or SIGHUP, to quit.\n";
}

void guard_standard_streams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // A descriptor is treated as closed only when fcntl fails with EBADF. Any other outcome, open
    // or another error, leaves it alone.
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() takes the lowest free number, which is this one.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // The loop counts upward and fills each closed number before moving on, so open normally
    // returns fd. A different number is closed again rather than leaked.
    if (opened != fd && opened >= 0) close(opened);
  }
  signal(SIGPIPE, SIG_IGN);
}

// The order is --data, the working directory, beside the executable, the installed folder, then
// the build tree. The first of these holding the font wins.
std::string find_data_dir(const HostOptions &options) {
  if (options.data_given) return options.data_dir;
  if (has_font(".")) return ".";
  const std::string beside = executable_dir() + "/../share/vantrel";
  for (const std::string &dir :
       {beside, std::string(VANTREL_INSTALL_DATA_DIR), std::string(VANTREL_BUILD_DATA_DIR)}) {
    if (!dir.empty() && has_font(dir)) return dir;  // a packaged build has no built folder
  }
  // With no font found anywhere the working directory is kept, so chdir succeeds and a failed
  // start names this folder in its message.
  return ".";
}

// --scale always wins, even over a valid environment value. "3" in the environment gives 3, and
// "0.5" gives 2 plus a warning.
double choose_scale(const HostOptions &options, std::string *warning) {
  if (options.scale > 0) return options.scale;
  const char *set = std::getenv(kScalingVariable);
  double scale = kDefaultScale;
  if (set != nullptr && !read_scale(set, &scale)) {
    *warning = std::string(kScalingVariable) + "=\"" + set + "\" is not a number from 1 to " +
               std::to_string(kMaxScale) + "; using " + std::to_string(kDefaultScale);
    scale = kDefaultScale;
  }
  return scale;
}

double fit_scale(double scale, int display_w, int display_h, std::string *note) {
  if (display_w <= 0 || display_h <= 0) return scale;  // the display's size is not known
  // Scale 2 on a 1920 x 1080 display needs 960 x 544, which fits, so it is kept.
  if (kScreenWidth * scale <= display_w && kScreenHeight * scale <= display_h) return scale;
  // Scale 8 on 1920 x 1080 gives min(1920/480, 1080/272) = min(4, 3) = 3. The max keeps 1 for
  // displays smaller than the screen.
  const int fits = std::max(1, std::min(display_w / kScreenWidth, display_h / kScreenHeight));
  // Scale 1 on a 400 x 200 display gives fits = 1, which is not below scale, so 1 comes back with
  // no note even though the window is larger.
  if (fits >= scale) return scale;  // already as small as the screen can be shown
  char line[200];
  std::snprintf(line, sizeof line,
                "a window %g times the screen (%g x %g) does not fit the %d x %d display; "
                "showing it %d times",
                scale, kScreenWidth * scale, kScreenHeight * scale, display_w, display_h, fits);
  *note = line;
  return fits;
}

bool wayland_unreachable() {
  const char *socket = std::getenv("WAYLAND_SOCKET");
  const char *display = std::getenv("WAYLAND_DISPLAY");
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (socket != nullptr) return false;
  // A relative WAYLAND_DISPLAY such as "wayland-0" is resolved under XDG_RUNTIME_DIR, so it falls
  // through to that check.
  if (display != nullptr && display[0] == '/') return false;
  return runtime == nullptr || runtime[0] != '/';
}

std::string no_display_message(const char *driver, bool user_named_driver) {
  // A driver named through SDL_VIDEODRIVER is accepted even when it shows nothing, such as dummy
  // run on purpose.
  if (user_named_driver || !driver_shows_nothing(driver)) return {};
  return std::string("no display to show the shell on (the media library found only its \"") +
         driver +
         "\" driver): set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=dummy to run without a "
         "display on purpose";
}
