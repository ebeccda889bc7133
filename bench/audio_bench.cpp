// Sound costs: making every clip and track at start-up, and mixing one
// device buffer with the load of a busy level (8 clips and the engine note).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "content/audio/Mastering.h"
#include "content/audio/Music.h"
#include "content/audio/SoundBank.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/EngineSynth.h"

namespace {

using namespace engine::audio;

void BM_SynthesizeAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    content::audio::GameAudio audio = content::audio::makeGameAudio();
    benchmark::DoNotOptimize(audio.menuMusic);
  }
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// A level track made as the level's start makes it, the first time it plays:
// composed, centred and mastered to the mix's octave balance. The first
// argument is the track.
void BM_MakeLevelTrack(benchmark::State& state) {
  const auto index = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    const std::vector<ClipPtr> tracks = content::audio::makeLevelMusic();
    tracks.at(index)->prepare();
    benchmark::DoNotOptimize(tracks[index]->samples().data());
  }
}
BENCHMARK(BM_MakeLevelTrack)->ArgName("track")->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

// The mastering alone, on a track already composed.
void BM_MasterTrackToBalance(benchmark::State& state) {
  const std::vector<ClipPtr> tracks = content::audio::makeLevelMusic();
  std::vector<float> composed;
  for (std::int16_t v : tracks.at(4)->samples()) composed.push_back(static_cast<float>(v) / 32768.0f);
  for (auto _ : state) {
    std::vector<float> copy = composed;
    benchmark::DoNotOptimize(content::audio::masterToBalance(copy));
  }
}
BENCHMARK(BM_MasterTrackToBalance)->Unit(benchmark::kMillisecond);

void BM_SynthesizeSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    content::audio::SoundBank bank;
    benchmark::DoNotOptimize(bank.clips().data());
  }
}
BENCHMARK(BM_SynthesizeSoundBank)->Unit(benchmark::kMillisecond);

void BM_MixBuffer(benchmark::State& state) {
  static const content::audio::GameAudio audio = content::audio::makeGameAudio();
  AudioSystem system;
  // Music, a few looping ambiences at odd pitches, and one-shots: 8 clip voices.
  VoiceSettings music{0.6f, 1.0f, true};
  system.startClip(audio.levelMusic[0].clip(), music);
  for (int i = 0; i < 7; ++i) {
    VoiceSettings s{0.5f, 0.9f + 0.05f * static_cast<float>(i), true};
    system.startClip(i % 2 ? audio.levelMusic[static_cast<std::size_t>(i)].clip() : audio.sounds.clips()[static_cast<std::size_t>(i % 5)], s);
  }
  const VoiceHandle engineNote = system.startGenerator(std::make_shared<EngineSynth>(), 0.8f);
  std::vector<std::int16_t> out(2 * 1024);
  float revs = 0.0f;
  for (auto _ : state) {
    revs = revs > 1.0f ? 0.0f : revs + 0.01f;
    system.setGeneratorInputs(engineNote, revs, 0.7f);
    system.mix(out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_MixBuffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
