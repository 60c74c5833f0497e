// The program entry on a desktop: where the handheld's platform wrapper would call SDL_main,
// this reads the command line, moves into the data folder, sets up the window and the
// controls, and turns a failed start into one clear line.

#include "host/host.h"
#include "vn.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
constexpr int kUsageError = 2;
constexpr int kStartFailed = 1;
}  // namespace

int main(int argc, char **argv) {
  host_options options;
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
  const std::string dir = find_data_dir(options);
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "vantrel: cannot use the data folder \"%s\": %s\n", dir.c_str(),
                 std::strerror(errno));
    return kStartFailed;
  }
  apply_display_settings(options);
  SDL_SetEventFilter(host_event_filter);
  SDL_WM_SetCaption("Vantrel", "Vantrel");  // kept for the window the start-up opens

  const int result = SDL_main(argc, argv);
  if (result == -1) {
    char cwd[4096];
    const char *where = getcwd(cwd, sizeof cwd) != nullptr ? cwd : dir.c_str();
    std::fprintf(stderr,
                 "vantrel: start-up failed: %s (data folder \"%s\"; --data DIR names "
                 "another)\n",
                 startup_error, where);
  }
  return result;
}
