// Growing tracks: all 50 levels, as loading every gameplay scene once would,
// and the longest level alone, as loading one level does.
#include <benchmark/benchmark.h>

#include "content/track/Generator.h"

namespace {

void BM_GenerateAllLevels(benchmark::State& state) {
  std::size_t triangles = 0;
  for (auto _ : state) {
    triangles = 0;
    for (int level = content::track::kFirstLevel; level <= content::track::kLastLevel; ++level) {
      const content::track::TrackLayout t = content::track::generateTrack(level);
      for (const auto& slab : t.slabs) triangles += slab.mesh.indices.size() / 3;
      benchmark::DoNotOptimize(t.markers.data());
    }
  }
  state.counters["slab_triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_GenerateAllLevels)->Unit(benchmark::kMillisecond);

void BM_GenerateLongestLevel(benchmark::State& state) {
  for (auto _ : state) {
    const content::track::TrackLayout t = content::track::generateTrack(content::track::kLastLevel);
    benchmark::DoNotOptimize(t.centreline.data());
  }
}
BENCHMARK(BM_GenerateLongestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
