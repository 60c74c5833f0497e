// Every test runs headless: the media library draws into memory only.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  unsetenv("SDL12COMPAT_WINDOW_SCALING");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
