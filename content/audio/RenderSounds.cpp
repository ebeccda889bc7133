// Writes every sound the game synthesizes to WAV files, for listening:
//   skyjeep_render_sounds [folder]   (default: the current folder)
#include <cctype>
#include <cstdio>
#include <string>

#include "content/audio/SoundBank.h"
#include "engine/audio/EngineSynth.h"
#include "engine/audio/Wav.h"

namespace {

// Eight seconds of the jeep's engine: idle, a run up to the red line with
// the pedal floored, lifting off, and back to idle.
engine::audio::ClipPtr engineRunUp() {
  engine::audio::EngineSynth synth;
  std::vector<float> out;
  const int frame = engine::audio::kSampleRate / 60;  // inputs change once a frame, as in the game
  for (int f = 0; f < 8 * 60; ++f) {
    const float t = static_cast<float>(f) / 60.0f;
    const float revs = t < 1.5f ? 0.0f : t < 5.0f ? (t - 1.5f) / 3.5f : t < 6.0f ? 1.0f - (t - 5.0f) * 0.8f : 0.2f - (t - 6.0f) * 0.1f;
    const float throttle = t >= 1.5f && t < 5.0f ? 1.0f : 0.0f;
    float buffer[engine::audio::kSampleRate / 60];
    synth.render(buffer, frame, revs, throttle);
    out.insert(out.end(), buffer, buffer + frame);
  }
  return engine::audio::AudioClip::fromFloat("Engine run-up", 1, out, 0.9f);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const content::audio::GameAudio audio = content::audio::makeGameAudio();
  std::vector<engine::audio::ClipPtr> all = audio.sounds.clips();
  for (const content::audio::MusicTrack& track : audio.levelMusic) all.push_back(track.clip());
  all.push_back(audio.menuMusic.clip());
  all.push_back(engineRunUp());
  int failed = 0;
  for (const auto& clip : all) {
    std::string file;
    for (char c : clip->name()) file += (c == ' ') ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string path = folder + "/" + file + ".wav";
    std::string error;
    if (engine::audio::writeWav(path, *clip, &error)) {
      std::printf("%-32s %6.2f s\n", path.c_str(), clip->duration());
    } else {
      std::fprintf(stderr, "render_sounds: %s\n", error.c_str());
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
