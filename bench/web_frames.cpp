// The frame benchmark in a web page: the scenes of bench_frames, each run for a fixed number of
// frames, several times over, timed with the page's clock; the median time per frame of each is
// logged and left in window.vantrelBench for tests/web/bench.mjs to print. Frames run back to
// back, not at the display's pace, so the figures are the cost of a frame, as natively.

#include "scenes.h"
#include "vn.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kFramesPerRun = 200;
constexpr int kRuns = 7;

double median_us_per_frame(Scene scene) {
  double runs[kRuns];
  for (double &us : runs) {
    const double start = emscripten_get_now();
    for (int i = 0; i < kFramesPerRun; ++i) run_frame(scene);
    us = (emscripten_get_now() - start) * 1000 / kFramesPerRun;
  }
  std::sort(runs, runs + kRuns);
  return runs[kRuns / 2];
}

}  // namespace

int main() {
  if (!start_shell()) {
    EM_ASM({ vantrelPage.fail(UTF8ToString($0)); }, startup_error);
    return 1;
  }
  EM_ASM(window.vantrelBench = {});
  for (int s = 0; s < kScenes; ++s) {
    const auto scene = static_cast<Scene>(s);
    enter(scene);
    const double us = median_us_per_frame(scene);
    std::printf("%-12s %10.1f us/frame\n", kSceneNames[s], us);
    EM_ASM({ window.vantrelBench[UTF8ToString($0)] = $1; }, kSceneNames[s], us);
  }
  vn_shutdown();
  EM_ASM(vantrelPage.ready());
  return 0;
}
