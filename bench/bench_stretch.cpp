// The Knight's Tour's scaled copy, 480 x 292 into 450 x 200, by stretch_blt and by the media
// library's own SDL_SoftStretch, at 32 and 16 bits per pixel. After the timings it prints
// stretch_blt's time as a multiple of SDL_SoftStretch's for each depth.

#include "pixelbuffer.h"

#include <benchmark/benchmark.h>
#include "platform/media.h"

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr int kSourceWidth = 480, kSourceHeight = 292;
constexpr int kTargetWidth = 450, kTargetHeight = 200;

struct Surfaces {
  SDL_Surface *source;
  SDL_Surface *target;
  explicit Surfaces(int depth) {
    const bool wide = depth == 32;
    const Uint32 r = wide ? 0xFF0000 : 0xF800, g = wide ? 0x00FF00 : 0x07E0, b = wide ? 0xFF : 0x1F;
    source = SDL_CreateRGBSurface(0, kSourceWidth, kSourceHeight, depth, r, g, b, 0);
    target = SDL_CreateRGBSurface(0, kTargetWidth, kTargetHeight, depth, r, g, b, 0);
    auto *bytes = static_cast<Uint8 *>(source->pixels);
    for (int i = 0; i < source->pitch * source->h; ++i) bytes[i] = static_cast<Uint8>(i * 131);
  }
  ~Surfaces() {
    SDL_FreeSurface(source);
    SDL_FreeSurface(target);
  }
};

void StretchBlt(benchmark::State &state) {
  Surfaces s(static_cast<int>(state.range(0)));
  const SDL_Rect whole{0, 0, kSourceWidth, kSourceHeight};
  for (auto _ : state) {
    stretch_blt(s.source, &whole, s.target, kTargetWidth, kTargetHeight);
    benchmark::DoNotOptimize(s.target->pixels);
    benchmark::ClobberMemory();
  }
}

void SoftStretch(benchmark::State &state) {
  Surfaces s(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SDL_Rect from{0, 0, kSourceWidth, kSourceHeight};
    SDL_Rect to{0, 0, kTargetWidth, kTargetHeight};
    SDL_SoftStretch(s.source, &from, s.target, &to);
    benchmark::DoNotOptimize(s.target->pixels);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(StretchBlt)->Arg(32)->Arg(16);
BENCHMARK(SoftStretch)->Arg(32)->Arg(16);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    // With repetitions, the median stands for the benchmark.
    for (const Run &run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        times_[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    for (const char *depth : {"32", "16"}) {
      const auto ours = times_.find(std::string("StretchBlt/") + depth);
      const auto theirs = times_.find(std::string("SoftStretch/") + depth);
      if (ours == times_.end() || theirs == times_.end()) continue;
      std::printf("stretch_blt / SDL_SoftStretch at %s bpp: %.3f\n", depth,
                  ours->second / theirs->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
