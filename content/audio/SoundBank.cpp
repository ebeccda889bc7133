#include "content/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/audio/Music.h"
#include "content/audio/Synth.h"

namespace content::audio {

using namespace synth;

namespace {

// A buffer of the given length to add partials into.
std::vector<float> silence(float s) { return std::vector<float>(static_cast<std::size_t>(seconds(s))); }

// A struck partial: a sine at f starting at `at` seconds, decaying by e every `decay` seconds.
void partial(std::vector<float>& v, float at, float f, float gain, float decay, float attack = 0.002f) {
  const int start = seconds(at);
  const float dt = f / kRate, mul = std::exp(-1.0f / (decay * kRate));
  const int rise = std::max(1, seconds(attack));
  float p = 0.0f, e = 1.0f;
  for (int i = start; i < static_cast<int>(v.size()); ++i) {
    const int k = i - start;
    const float a = k < rise ? static_cast<float>(k) / static_cast<float>(rise) : 1.0f;
    v[static_cast<std::size_t>(i)] += gain * a * e * sine(p);
    p = wrap(p + dt);
    e *= mul;
    if (e < 1e-4f) break;
  }
}

// Tiny high blips scattered over a span: the glitter on top of a sparkle.
void glints(std::vector<float>& v, Rng& rng, float from, float to, int count, float gain) {
  for (int i = 0; i < count; ++i) {
    const float at = from + (to - from) * rng.unit();
    partial(v, at, 3000.0f + 3500.0f * rng.unit(), gain * (0.5f + 0.5f * rng.unit()), 0.012f, 0.001f);
  }
}

ClipPtr finish(std::string name, std::vector<float> v) {
  fadeEnds(v, seconds(0.001f), seconds(0.006f));
  return engine::audio::AudioClip::fromFloat(std::move(name), 1, v, gainToPeak(v, 0.8f));
}

ClipPtr coin() {
  auto v = silence(0.42f);
  // B5 then E6: square-ish (odd partials) so it cuts through the music.
  for (auto [at, f, decay] : {std::tuple{0.0f, 987.77f, 0.05f}, std::tuple{0.07f, 1318.51f, 0.16f}}) {
    partial(v, at, f, 1.0f, decay, 0.001f);
    partial(v, at, 3.0f * f, 0.28f, decay * 0.7f, 0.001f);
    partial(v, at, 5.0f * f, 0.12f, decay * 0.5f, 0.001f);
  }
  return finish("coin", std::move(v));
}

ClipPtr diamond() {
  auto v = silence(0.85f);
  Rng rng(0xd1a30001u);
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f};  // C6 E6 G6 C7 E7
  for (int i = 0; i < 5; ++i) {
    const float at = 0.045f * static_cast<float>(i), f = notes[i];
    // Two slightly detuned sines beat against each other: the shimmer.
    partial(v, at, f, 0.6f, 0.22f + 0.04f * static_cast<float>(i));
    partial(v, at, f * 1.003f, 0.5f, 0.22f + 0.04f * static_cast<float>(i));
    partial(v, at, f * 2.0f, 0.15f, 0.08f);
  }
  glints(v, rng, 0.1f, 0.6f, 14, 0.25f);
  return finish("diamond", std::move(v));
}

ClipPtr heart() {
  auto v = silence(0.75f);
  // G4 up to C5, soft-edged and low in harmonics: warm rather than bright.
  struct N {
    float at, f, hold;
  };
  for (const N& n : {N{0.0f, 392.0f, 0.16f}, N{0.17f, 523.25f, 0.4f}}) {
    const int start = seconds(n.at), len = seconds(n.hold + 0.15f);
    Envelope env(0.012f, 0.3f, 0.7f, 0.15f, seconds(n.hold));
    float p = 0.0f, vib = 0.0f;
    for (int k = 0; k < len && start + k < static_cast<int>(v.size()); ++k) {
      const float f = n.f * (1.0f + 0.004f * sine(vib) * std::min(1.0f, static_cast<float>(k) / (0.15f * kRate)));
      v[static_cast<std::size_t>(start + k)] += (sine(p) + 0.25f * sine(2.0f * p) + 0.08f * sine(3.0f * p)) * env.next();
      p = wrap(p + f / kRate);
      vib = wrap(vib + 5.5f / kRate);
    }
  }
  return finish("heart", std::move(v));
}

ClipPtr star() {
  auto v = silence(0.8f);
  Rng rng(0x57a20001u);
  // A quick sweep up, an octave and a half in a quarter second...
  const int sweep = seconds(0.25f);
  float p = 0.0f, trem = 0.0f;
  for (int i = 0; i < sweep; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sweep);
    const float f = 784.0f * std::exp2(1.5f * t);
    // In fast, out over the last eighth, so the sweep hands over without a click.
    const float env = std::min(1.0f, t * 20.0f) * std::min(1.0f, (1.0f - t) * 8.0f);
    v[static_cast<std::size_t>(i)] += 0.5f * env * (0.8f + 0.2f * sine(trem)) * (sine(p) + 0.2f * sine(2.0f * p));
    p = wrap(p + f / kRate);
    trem = wrap(trem + 30.0f / kRate);
  }
  // ...landing on a bright chord that rings out, with glitter.
  for (float f : {2217.5f, 2793.8f, 3322.4f}) partial(v, 0.24f, f, 0.35f, 0.2f);
  glints(v, rng, 0.2f, 0.65f, 12, 0.2f);
  return finish("star", std::move(v));
}

ClipPtr click() {
  auto v = silence(0.16f);
  // A wooden tick: a high partial that dies in a few milliseconds over a
  // lower body that rings a little longer.
  partial(v, 0.0f, 1760.0f, 0.7f, 0.008f, 0.0005f);
  partial(v, 0.0f, 660.0f, 0.5f, 0.04f, 0.0005f);
  partial(v, 0.0f, 3520.0f, 0.2f, 0.004f, 0.0005f);
  return finish("click", std::move(v));
}

// A note of a brass-like fanfare: bright (every harmonic, falling by 1/n),
// with the upper harmonics dying first.
void hornNote(std::vector<float>& v, float at, float f, float gain, float decay) {
  for (int n = 1; n <= 6; ++n)
    partial(v, at, f * static_cast<float>(n), gain / static_cast<float>(n), decay / (1.0f + 0.3f * static_cast<float>(n - 1)),
            0.006f);
}

ClipPtr finishLine() {
  auto v = silence(1.45f);
  Rng rng(0xf1a15001u);
  // A quick G4 C5 E5 run up, landing on a C major chord topped by C6 that rings out.
  hornNote(v, 0.0f, 392.0f, 0.5f, 0.12f);
  hornNote(v, 0.09f, 523.25f, 0.5f, 0.12f);
  hornNote(v, 0.18f, 659.25f, 0.5f, 0.14f);
  for (float f : {523.25f, 659.25f, 783.99f, 1046.5f}) hornNote(v, 0.3f, f, 0.42f, 0.42f);
  glints(v, rng, 0.3f, 1.0f, 16, 0.22f);
  return finish("finish", std::move(v));
}

}  // namespace

SoundBank::SoundBank() : clips_{coin(), diamond(), heart(), star(), click(), finishLine()} {}

ClipPtr SoundBank::get(std::string_view name) const {
  auto it = std::find_if(clips_.begin(), clips_.end(), [name](const ClipPtr& c) { return c->name() == name; });
  return it == clips_.end() ? nullptr : *it;
}

GameAudio makeGameAudio() { return {SoundBank{}, levelMusicTracks(), menuMusicTrack()}; }

}  // namespace content::audio
