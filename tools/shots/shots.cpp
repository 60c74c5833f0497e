// The screenshot tool: starts the shell headless, plays a script of input (script.h describes
// the lines) and writes the frames it names as PNG pictures. Without a script it plays the
// README's tour, whose frames are the stored reference frames.
//
//   vantrel-shots [--data DIR] [--script FILE] [--screen-depth BITS] OUT_DIR

#include "png_picture.h"
#include "script.h"
#include "vn.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int usage(int status) {
  std::fprintf(
      status == 0 ? stdout : stderr,
      "Usage: vantrel-shots [--data DIR] [--script FILE] [--screen-depth BITS] OUT_DIR\n"
      "Plays a script of input into the shell, headless, and writes the frames it names as\n"
      "PNG pictures into OUT_DIR. Without --script it plays the README's tour. --screen-depth\n"
      "asks for a screen of that many bits per pixel instead of the display's.\n");
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  std::string data = VANTREL_DATA_DIR, script_file, out_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") return usage(0);
    if ((arg == "--data" || arg == "--script" || arg == "--screen-depth") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--data") data = value;
      if (arg == "--script") script_file = value;
      if (arg == "--screen-depth") screen_depth = std::atoi(value.c_str());
    } else if (arg[0] != '-' && out_dir.empty()) {
      out_dir = arg;
    } else {
      return usage(2);
    }
  }
  if (out_dir.empty()) return usage(2);
  std::string script = kReadmeTour;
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
  std::string error;
  const bool played = play_script(
      script,
      [&](const std::string &name) {
        const std::string path = out_dir + "/" + name;
        if (!write_png(front, path)) return false;
        std::printf("%s\n", path.c_str());
        return true;
      },
      &error);
  vn_shutdown();
  if (!played) std::fprintf(stderr, "vantrel-shots: %s\n", error.c_str());
  return played ? 0 : 1;
}
