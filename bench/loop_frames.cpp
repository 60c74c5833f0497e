// Frames of the running shell as its loop runs them (drawing, one event or the idle step, the
// comparison with what the display holds, sending), started from the real data under the dummy
// driver, for counting the whole process's instructions a frame with callgrind
// (bench/callgrind-loop.sh). It uses only the shell's frame loop and the event queue, so the
// same file measures older builds too. Scenes, on the first desktop:
//   idle     nothing happens
//   pointer  the mouse moves a few pixels every frame, so each frame moves only the cursor
//
//   loop_frames SCENE FRAMES

#include "vn.h"

#include <unistd.h>
#include "platform/media.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSettleFrames = 20;                // the first desktop drawn and sent
constexpr int kPathLeft = 60, kPathRight = 200;  // px: the free middle of the first desktop
constexpr int kPathY = 80, kPointerStep = 3;     // px per frame, as a hand moves a mouse

void move_pointer(int frame) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(kPathLeft + (frame * kPointerStep) % (kPathRight - kPathLeft));
  e.motion.y = kPathY;
  add_event(&e);
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 3 || (std::strcmp(argv[1], "idle") != 0 && std::strcmp(argv[1], "pointer") != 0)) {
    std::fprintf(stderr, "usage: loop_frames idle|pointer FRAMES\n");
    return 2;
  }
  const bool pointer = std::strcmp(argv[1], "pointer") == 0;
  const int frames = std::atoi(argv[2]);
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (chdir(VANTREL_DATA_DIR) != 0 || vn_startup() != 0) {
    std::fprintf(stderr, "loop_frames: the shell did not start: %s\n", startup_error);
    return 1;
  }
  for (int i = 0; i < kSettleFrames; ++i) vn_frame();
  for (int i = 0; i < frames; ++i) {
    if (pointer) move_pointer(i);
    vn_frame();
  }
  vn_shutdown();
  return 0;
}
