// Every test runs headless: the media library draws into memory only. The quit signals are
// blocked before any thread starts, as the shell's own entry does, so that a test can send one
// to the host's watcher.
#include "host/input.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
  block_quit_signals();
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL12COMPAT_WINDOW_SCALING");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
