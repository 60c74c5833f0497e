// Whole frames of the shell, started once from the real data, for four scenes: the first
// desktop alone; the Knight's Tour open, rendering every frame; the calculator and the About
// window rendering; the Start menu fully open over the Knight's Tour. A frame is what the loop
// does in a frame without input: clear, draw_dim, draw_cursor (draw_frame), the idle step. In the
// same run a full-screen fill of front, one pass over the screen and the floor of any frame, is
// timed, and each scene is printed as a multiple of it.
//
//   bench_frames                          the timings (Google Benchmark options apply)
//   bench_frames --scene NAME --frames N  N frames of one scene (desktop, knight, calculator,
//                                         menu or floor), counted only under callgrind
//   bench_frames --held                   the bytes of pixels and glyphs the shell holds

#include "about.h"
#include "calc.h"
#include "knight.h"
#include "scenes.h"
#include "vn.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include "platform/media.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

void Frame(benchmark::State &state) {
  const auto scene = static_cast<Scene>(state.range(0));
  enter(scene);
  for (auto _ : state) {
    run_frame(scene);
    benchmark::ClobberMemory();
  }
  state.SetLabel(kSceneNames[scene]);
}
BENCHMARK(Frame)->DenseRange(0, kScenes - 1)->Unit(benchmark::kMicrosecond);

class FloorReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    // With repetitions, the median stands for the scene.
    for (const Run &run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        times_[run.report_label] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintFloors() const {
    const auto floor = times_.find("floor");
    if (floor == times_.end()) return;
    std::printf("\n%-12s %10s %8s\n", "scene", "us/frame", "floors");
    for (int s = 0; s < kFloor; ++s) {
      const auto t = times_.find(kSceneNames[s]);
      if (t == times_.end()) continue;
      std::printf("%-12s %10.1f %8.2f\n", kSceneNames[s], t->second, t->second / floor->second);
    }
    std::printf("%-12s %10.1f %8.2f\n", "floor", floor->second, 1.0);
  }

 private:
  std::map<std::string, double> times_;
};

// Runs frames of one scene with the instruction counter on only around them.
int count_frames(const char *name, int frames) {
  int scene = 0;
  while (scene < kScenes && std::strcmp(kSceneNames[scene], name) != 0) ++scene;
  if (scene == kScenes || frames <= 0) {
    std::fprintf(stderr, "bench_frames: unknown scene \"%s\" or frame count\n", name);
    return 2;
  }
  enter(static_cast<Scene>(scene));
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < frames; ++i) run_frame(static_cast<Scene>(scene));
  CALLGRIND_STOP_INSTRUMENTATION;
  return 0;
}

// ---- What the shell must hold ----

long pixel_bytes(const SDL_Surface *s) {
  return s != nullptr ? static_cast<long>(s->pitch) * s->h : 0;
}

long tree_bytes(const Window *node) {
  if (node == nullptr) return 0;
  return tree_bytes(node->left) + tree_bytes(node->right) + pixel_bytes(node->surface);
}

// Cells, column tables and ink lists of a font.
long font_bytes(const SDL_Font *f) {
  long bytes = 0;
  for (int code = 0; code < kGlyphCount; ++code) {
    bytes += static_cast<long>(f->width) * (sizeof(int32_t *) + f->height * sizeof(int32_t));
    bytes += f->ink_count[code] * static_cast<long>(sizeof(uint16_t));
  }
  return bytes;
}

int print_held() {
  long surfaces = pixel_bytes(game_surface) + pixel_bytes(calc) + pixel_bytes(logo_surface) +
                  pixel_bytes(credits_surface);
  for (const DimEntry &d : dimensions) surfaces += tree_bytes(d.root);
  long pictures = pixel_bytes(knight) + pixel_bytes(cur.arrow) + pixel_bytes(cur.hand) +
                  pixel_bytes(menu_bg) + pixel_bytes(menu_wall) + pixel_bytes(calc_bg) +
                  pixel_bytes(logo_picture);
  for (const DimEntry &d : dimensions) pictures += pixel_bytes(d.wallpaper);
  for (const MenuEntry &item : menu.items) pictures += pixel_bytes(item.icon);
  const long fonts = font_bytes(font) + font_bytes(menu_font);
  std::printf("surfaces %ld B, pictures %ld B, fonts %ld B, held %ld B\n", surfaces, pictures,
              fonts, surfaces + pictures + fonts);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (chdir(VANTREL_DATA_DIR) != 0 || !start_shell()) return 1;
  int status = 0;
  if (argc == 2 && std::strcmp(argv[1], "--held") == 0) {
    status = print_held();
  } else if (argc == 5 && std::strcmp(argv[1], "--scene") == 0 &&
             std::strcmp(argv[3], "--frames") == 0) {
    status = count_frames(argv[2], std::atoi(argv[4]));
  } else {
    benchmark::Initialize(&argc, argv);
    FloorReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintFloors();
    benchmark::Shutdown();
  }
  vn_shutdown();
  return status;
}
