// The screenshot tool: starts the shell headless, replays a recording (src/recording.h describes
// its lines) and writes the frames its shot lines name as PNG pictures. Without a recording it
// replays the README's tour (tests/recordings/readme-tour.vrec), whose frames are the stored
// reference frames.
//
//   vantrel-shots [--data DIR] [--recording FILE] [--screen-depth BITS] OUT_DIR

#include "png_picture.h"
#include "recording.h"
#include "vn.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int usage(int status) {
  std::fprintf(
      status == 0 ? stdout : stderr,
      "Usage: vantrel-shots [--data DIR] [--recording FILE] [--screen-depth BITS] OUT_DIR\n"
      "Replays a recording into the shell, headless, and writes the frames its shot lines name\n"
      "as PNG pictures into OUT_DIR. Without --recording it replays the README's tour.\n"
      "--screen-depth asks for a screen of that many bits per pixel instead of the display's.\n");
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  // The defaults come from build-time values; the flags below override them.
  std::string data = VANTREL_DATA_DIR, recording_file = VANTREL_README_TOUR, out_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") return usage(0);
    // A flag without a following value is a usage error, and so is a second bare word after the
    // output folder is set.
    if ((arg == "--data" || arg == "--recording" || arg == "--screen-depth") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--data") data = value;
      if (arg == "--recording") recording_file = value;
      // atoi gives 0 for text that isn't a number; the value is set before vn_startup runs.
      if (arg == "--screen-depth") screen_depth = std::atoi(value.c_str());
    } else if (arg[0] != '-' && out_dir.empty()) {
      out_dir = arg;
    } else {
      return usage(2);
    }
  }
  if (out_dir.empty()) return usage(2);
  Recording recording;
  std::string error;
  if (!read_recording(recording_file, &recording, &error)) {
    std::fprintf(stderr, "vantrel-shots: %s\n", error.c_str());
    return 2;
  }
  // The output folder is made absolute before the chdir into the data folder, which would
  // otherwise change where a relative path points.
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) return 1;
  if (out_dir[0] != '/') out_dir = std::string(cwd) + "/" + out_dir;
  if (chdir(data.c_str()) != 0) {
    std::fprintf(stderr, "vantrel-shots: cannot use the data folder %s\n", data.c_str());
    return 1;
  }
  // The final 0 keeps an SDL_VIDEODRIVER already set in the environment, so the dummy driver is
  // only a default.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (vn_startup() != 0) {
    std::fprintf(stderr, "vantrel-shots: start-up failed: %s\n", startup_error);
    return 1;
  }
  const bool played = play_recording(
      recording,
      [&](long, const std::vector<std::string> &names) {
        for (const std::string &name : names) {
          const std::string path = out_dir + "/" + name;
          if (!write_png(front, path)) return false;
          std::printf("%s\n", path.c_str());
        }
        return true;
      },
      &error);
  // Shutdown runs whether the replay succeeded or not; usage errors and an unreadable recording
  // exit with 2, while failures after that exit with 1.
  vn_shutdown();
  if (!played) std::fprintf(stderr, "vantrel-shots: %s\n", error.c_str());
  return played ? 0 : 1;
}
