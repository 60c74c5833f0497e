// The program entry on a desktop: where the handheld's platform wrapper would call SDL_main,
// this guards the standard streams and the quit signals, reads the command line, moves into the
// data folder, makes sure there is a display, sets up the window and the controls, and turns a
// failed start into one clear line and status 255.

#include "host/entry.h"
#include "host/host.h"
#include "host/input.h"
#include "host/record.h"
#include "vn.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kUsageError = 2;
constexpr int kStartFailed = 255;  // what SDL_main's -1 becomes as an exit status

void say(const std::string &line) { std::fprintf(stderr, "vantrel: %s\n", line.c_str()); }

int start_failed(const std::string &line) {
  say(line);
  return kStartFailed;
}

// Starts the media library's video. Without a driver named by the user and where Wayland can't
// be reached, the library is given its other drivers, so that libwayland prints no error line of
// its own before ours; a library that knows none of those names (classic SDL 1.2, which has no
// Wayland) then chooses as it always does.
int start_video(bool user_named_driver) {
  if (user_named_driver || !wayland_unreachable()) return SDL_InitSubSystem(SDL_INIT_VIDEO);
  setenv("SDL_VIDEODRIVER", kDriversButWayland, 1);
  int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  unsetenv("SDL_VIDEODRIVER");
  if (started < 0) started = SDL_InitSubSystem(SDL_INIT_VIDEO);
  return started;
}

// Brings up the media library's video and timer before the shell does, to learn which driver
// it chose and how large the display is; the shell's own start-up then finds them running.
int prepare_video(const HostOptions &options, bool user_named_driver) {
  std::string note;
  const double wanted = choose_scale(options, &note);
  if (!note.empty()) say(note);
  prefer_one_window();
  if (start_video(user_named_driver) < 0 || start_input() < 0) {
    return start_failed(std::string("could not start the media library: ") + SDL_GetError());
  }
  char driver[64] = "";
  const std::string headless =
      no_display_message(SDL_VideoDriverName(driver, sizeof driver), user_named_driver);
  if (!headless.empty()) {
    SDL_Quit();
    return start_failed(headless);
  }
  const SDL_VideoInfo *info = SDL_GetVideoInfo();
  note.clear();
  const double scale =
      info != nullptr ? fit_scale(wanted, info->current_w, info->current_h, &note) : wanted;
  if (!note.empty()) say(note);
  set_window_settings(scale);
  return 0;
}

}  // namespace

int run_on_desktop(int argc, char **argv, int (*program)(int, char **)) {
  block_quit_signals();
  guard_standard_streams();
  const bool user_named_driver = std::getenv("SDL_VIDEODRIVER") != nullptr;
  HostOptions options;
  std::string error;
  if (!parse_options(argc, argv, &options, &error)) {
    std::fprintf(stderr, "vantrel: %s\n\n%s", error.c_str(), usage_text());
    return kUsageError;
  }
  if (options.help) {
    std::fputs(usage_text(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("vantrel %s\n", VANTREL_VERSION);
    return 0;
  }
  // A recording is read, and the place for what the run writes made, before the shell starts
  // and before the data folder becomes the working directory: a bad one changes nothing.
  static Recording recording;
  std::string frames_dir, record_path = options.record;
  char cwd[4096];
  if (!record_path.empty() && record_path[0] != '/' && getcwd(cwd, sizeof cwd) != nullptr) {
    record_path = std::string(cwd) + "/" + record_path;
  }
  if (!options.replay.empty() && !read_recording(options.replay, &recording, &error)) {
    say(error);
    return kUsageError;
  }
  if (!options.frames_dir.empty() && !prepare_frames_dir(options.frames_dir, &frames_dir, &error)) {
    say(error);
    return kUsageError;
  }
  const std::string dir = find_data_dir(options);
  if (chdir(dir.c_str()) != 0) {
    return start_failed("cannot use the data folder \"" + dir + "\": " + std::strerror(errno));
  }
  start_quit_watcher();
  if (!frames_dir.empty()) return replay_to_frames(recording, frames_dir, options.every);
  if (const int status = prepare_video(options, user_named_driver); status != 0) return status;
  SDL_WM_SetCaption("Vantrel", "Vantrel");  // kept for the window the start-up opens

  if (!options.replay.empty()) start_replay(&recording);
  // Made last, so that a start that fails before the shell runs leaves no file behind.
  if (!record_path.empty() && !record_to_file(record_path, &error)) {
    SDL_Quit();
    say(error);
    return kUsageError;
  }
  const int result = program(argc, argv);
  finish_recording();
  if (result == -1) {
    char cwd[4096];
    const char *where = getcwd(cwd, sizeof cwd) != nullptr ? cwd : dir.c_str();
    return start_failed(std::string("start-up failed: ") + startup_error + " (data folder \"" +
                        where + "\"; --data DIR names another)");
  }
  return result;
}
