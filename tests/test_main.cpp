// Every test runs headless: the media library draws into memory only. The quit signals are
// blocked before any thread starts, as the shell's own entry does, so that a test can send one
// to the host's watcher; the temporary folder the tests write into is removed at the end.
#include "host/input.h"
#include "support.h"
#include "vn.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

class TempFolder : public ::testing::Environment {
 public:
  void TearDown() override { remove_temp_folder(); }
};

}  // namespace

int main(int argc, char **argv) {
  block_quit_signals();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL12COMPAT_WINDOW_SCALING");
  ::testing::InitGoogleTest(&argc, argv);
  // --screen-depth BITS: the screen's depth for the whole run; without it, the display's, as
  // the shell asks.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--screen-depth") == 0) screen_depth = std::atoi(argv[i + 1]);
  }
  ::testing::AddGlobalTestEnvironment(new TempFolder);
  return RUN_ALL_TESTS();
}
