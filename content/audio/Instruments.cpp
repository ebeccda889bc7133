/*
 * Synthesises single notes and drum hits as float samples, for the composer to mix into a loop.
 * renderNote turns a MIDI number into a frequency and hands it to one voice per instrument;
 * renderDrum builds each hit from decaying tones and noise. Voices share a pattern: size the
 * buffer, then for each sample read an oscillator at its phase, shape it, and step the phase on.
 * Randomness comes only from a generator built from the caller's seed, and filters, phases and
 * envelopes are local to a call, so no note affects another.
 */
#include "content/audio/Instruments.h"

#include <algorithm>
#include <cmath>

#include "content/audio/Synth.h"

namespace content::audio {

using namespace synth;

namespace {

// Decaying instruments stop rendering once they have faded below hearing.
void trimQuietTail(std::vector<float>& v, int minLength) {
  constexpr float kQuiet = 3e-4f;  // -70 dB
  // Scans backwards from the end, so a quiet moment inside the note is kept. A vector already at
  // or below minLength loses nothing.
  std::size_t end = v.size();
  while (end > static_cast<std::size_t>(minLength) && std::abs(v[end - 1]) < kQuiet) --end;
  v.resize(end);
  // Runs even when nothing was trimmed. The cap keeps the fade inside a vector shorter than 64
  // samples.
  fadeEnds(v, 0, std::min<int>(64, static_cast<int>(v.size())));
}

// Voices with vibrato get a new phase step every sample, so they multiply by this instead of
// dividing.
constexpr float kInvRate = 1.0f / kRate;

// Filter sweeps move their cutoff this often (samples): smooth to the ear, cheaper than every sample.
constexpr int kSweepEvery = 16;

// A multiplier that decays by e every `seconds`, applied once per sample.
float decayPerSample(float seconds) { return std::exp(-1.0f / (seconds * kRate)); }

// Delayed vibrato: the pitch wobbles only once the note has settled.
class Vibrato {
 public:
  // Rate is in Hz and depth is a fraction of the pitch: 0.006 swings it 0.6% either way, about 10
  // cents. After the delay the wobble takes 0.2 s to reach full depth.
  Vibrato(float rate, float depth, float delaySeconds)
      : inc_(rate / kRate), depth_(depth), delay_(seconds(delaySeconds)), fadeStep_(1.0f / (0.2f * kRate)) {}
  // The pitch factor for sample i (called once per sample, in order).
  float operator()(int i) {
    // The phase runs on through the delay, so the wobble may join at any point of its cycle; fade_
    // starting from zero is what prevents a jump in pitch.
    phase_ = wrap(phase_ + inc_);
    if (i < delay_) return 1.0f;
    fade_ = std::min(1.0f, fade_ + fadeStep_);
    return 1.0f + depth_ * fade_ * sine(phase_);
  }

 private:
  float inc_, depth_;
  // Counted in samples, to compare directly with the index passed in.
  int delay_;
  float fadeStep_, phase_ = 0.0f, fade_ = 0.0f;
};

// A saw through two one-pole low-passes in series, for a steeper slope than one gives. The cutoff
// starts at 2380 Hz and falls towards 180 Hz; after 0.07 s it is near 990 Hz, which makes the
// pluck.
std::vector<float> pluckBass(float f, int gate) {
  Envelope env(0.003f, 0.25f, 0.55f, releaseSeconds(Instrument::PluckBass), gate);
  // The envelope is given both gate and release, so its length sizes the buffer, and next() must
  // be called exactly once per sample to stay in step.
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  const float dt = f / kRate, sweepMul = decayPerSample(0.07f);
  float phase = 0.0f, sweep = 1.0f, c = 0.0f;
  OnePole a, b;
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Index 0 passes this test, so the placeholder zero in c never reaches the filter.
    if (i % kSweepEvery == 0) c = lowpassCoef(180.0f + 2200.0f * sweep);
    sweep *= sweepMul;
    out[i] = b(a(saw(phase, dt), c), c) * env.next();
    phase = wrap(phase + dt);
  }
  return out;
}

std::vector<float> subBass(float f, int gate) {
  Envelope env(0.006f, 0.4f, 0.8f, releaseSeconds(Instrument::SubBass), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  const float dt = f / kRate;
  // A little second and third harmonic so it is heard on small speakers;
  // plain harmonics (no saturation) keep the waveform centred on zero.
  static const Wavetable kRound{1.0f, 0.3f, 0.1f};
  float phase = 0.0f;
  for (float& o : out) {
    o = 0.8f * kRound(phase) * env.next();
    phase = wrap(phase + dt);
  }
  return out;
}

std::vector<float> squareBass(float f, int gate) {
  Envelope env(0.002f, 0.2f, 0.6f, releaseSeconds(Instrument::SquareBass), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  // The cutoff falls from 1700 Hz towards 300 Hz, slower than the plucked bass and through a
  // single pole, so more edge remains.
  const float dt = f / kRate, sweepMul = decayPerSample(0.1f);
  float phase = 0.0f, sweep = 1.0f, c = 0.0f;
  OnePole lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (i % kSweepEvery == 0) c = lowpassCoef(300.0f + 1400.0f * sweep);
    out[i] = lp(pulse(phase, dt, 0.35f), c) * env.next();
    sweep *= sweepMul;
    phase = wrap(phase + dt);
  }
  return out;
}

std::vector<float> sawPad(float f, int gate, Rng& rng) {
  Envelope env(0.035f, 0.6f, 0.75f, releaseSeconds(Instrument::SawPad), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  // The two saws sit 0.4% above and below the note, so they beat at 0.008 times its frequency:
  // about 1.8 times a second at 220 Hz.
  const float d1 = f * 1.004f / kRate, d2 = f * 0.996f / kRate;
  // Random starting phases vary the beating from note to note; the composer adds the MIDI number
  // to the seed, so the notes of a chord differ.
  float p1 = rng.unit(), p2 = rng.unit();
  OnePole a, b;
  // The cutoff follows the pitch up to 450 Hz, where 4 * 450 + 600 meets the 2400 Hz cap; above
  // that, higher notes get relatively duller.
  const float c = lowpassCoef(std::min(2400.0f, 4.0f * f + 600.0f));
  for (float& o : out) {
    o = b(a(0.5f * (saw(p1, d1) + saw(p2, d2)), c), c) * env.next();
    p1 = wrap(p1 + d1);
    p2 = wrap(p2 + d2);
  }
  return out;
}

std::vector<float> ePiano(float f, int gate) {
  Envelope env(0.002f, 0.9f, 0.12f, releaseSeconds(Instrument::EPiano), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  const float dt = f / kRate, indexMul = decayPerSample(0.3f), tineMul = decayPerSample(0.04f);
  float pc = 0.0f, index = 1.0f, tine = 1.0f;
  for (float& o : out) {
    // Phase modulation by a sine at the note's own frequency, so the overtones stay harmonic. Its
    // depth falls from 0.51 to 0.06 of a cycle, giving a bright strike and a mellow ring.
    const float mod = sine(pc) * (0.45f * index + 0.06f);
    // Seven is a whole number, so when pc wraps by one cycle this partial moves by seven and stays
    // continuous.
    o = (sine(pc + mod) + 0.12f * tine * sine(7.0f * pc)) * env.next();
    index *= indexMul;
    tine *= tineMul;
    pc = wrap(pc + dt);
  }
  // Can leave the note shorter than gate plus release; the composer then plays the whole rendering
  // without adding a release fade.
  trimQuietTail(out, gate / 2);
  return out;
}

std::vector<float> organ(float f, int gate) {
  Envelope env(0.008f, 1.0f, 1.0f, releaseSeconds(Instrument::Organ), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  const float dt = f / kRate, tremDt = 6.0f / kRate;
  static const Wavetable kDrawbars{1.0f, 0.6f, 0.35f, 0.2f};
  float p = 0.0f, trem = 0.0f;
  for (float& o : out) {
    o = 0.5f * kDrawbars(p) * (1.0f + 0.12f * sine(trem)) * env.next();
    p = wrap(p + dt);
    trem = wrap(trem + tremDt);
  }
  return out;
}

std::vector<float> guitar(float f, int gate, Rng& rng) {
  // A burst of soft noise circulating in a delay line one period long; each
  // pass averages neighbours, so the string loses its highs as it rings.
  const int period = std::max(2, static_cast<int>(kRate / f + 0.5f));
  const int release = seconds(releaseSeconds(Instrument::Guitar));
  // The minimum period of 2 keeps this line from being empty, which back() and the indexing below
  // depend on.
  std::vector<float> line(static_cast<std::size_t>(period));
  OnePole soften;
  for (float& v : line) v = soften(rng.bipolar(), 0.5f);
  std::vector<float> out(static_cast<std::size_t>(gate + release));
  std::size_t at = 0;
  // Starting from the last element closes the circle, so the first sample is averaged with its
  // neighbour like the others.
  float prev = line.back();
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    // Loss per trip round the line, not per sample, so high notes die sooner. At 220 Hz a held
    // second is 220 trips, and 0.996 to that power leaves about 0.41; after the gate 0.96 damps
    // the string quickly.
    const float held = i < gate ? 0.996f : 0.96f;
    const float cur = line[at];
    const float next = 0.5f * (cur + prev) * held;
    prev = cur;
    line[at] = next;
    if (++at == line.size()) at = 0;
    const float attack = std::min(1.0f, static_cast<float>(i) / 40.0f);
    // Falls linearly over the release and is squared below, so halfway through the gain is a
    // quarter.
    const float tail = i < gate ? 1.0f : 1.0f - static_cast<float>(i - gate) / static_cast<float>(release);
    out[static_cast<std::size_t>(i)] = cur * attack * tail * tail * 1.6f;
  }
  trimQuietTail(out, gate / 2);
  return out;
}

// A narrow 25% pulse with no filter, so its bright edge stays for the whole note.
std::vector<float> chipPulse(float f, int gate) {
  Envelope env(0.001f, 0.08f, 0.5f, releaseSeconds(Instrument::ChipPulse), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  const float dt = f / kRate;
  float p = 0.0f;
  for (float& o : out) {
    o = 0.6f * pulse(p, dt, 0.25f) * env.next();
    p = wrap(p + dt);
  }
  return out;
}

std::vector<float> squareLead(float f, int gate) {
  Envelope env(0.004f, 0.3f, 0.7f, releaseSeconds(Instrument::SquareLead), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  Vibrato vib(5.5f, 0.006f, 0.15f);
  float p = 0.0f;
  OnePole lp;
  const float c = lowpassCoef(3500.0f);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    // The same step goes to the oscillator and to the phase advance, so the waveform is shaped for
    // the pitch actually playing.
    const float dt = f * vib(i) * kInvRate;
    out[static_cast<std::size_t>(i)] = 0.7f * lp(pulse(p, dt, 0.5f), c) * env.next();
    p = wrap(p + dt);
  }
  return out;
}

std::vector<float> sawLead(float f, int gate) {
  Envelope env(0.005f, 0.3f, 0.75f, releaseSeconds(Instrument::SawLead), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  Vibrato vib(5.0f, 0.005f, 0.2f);
  const float sweepMul = decayPerSample(0.2f);
  // The offset keeps the two saws from starting in step. It is fixed, so this voice needs no
  // random numbers.
  float p1 = 0.0f, p2 = 0.37f, sweep = 1.0f, c = 0.0f;
  OnePole a, b;
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const float v = vib(i);
    // d2 is derived from d1, so both saws follow one vibrato and stay 0.3% apart.
    const float d1 = f * v * kInvRate, d2 = d1 * 1.003f;
    if (i % kSweepEvery == 0) c = lowpassCoef(2200.0f + 1800.0f * sweep);
    sweep *= sweepMul;
    out[static_cast<std::size_t>(i)] = 0.5f * b(a(saw(p1, d1) + saw(p2, d2), c), c) * env.next();
    p1 = wrap(p1 + d1);
    p2 = wrap(p2 + d2);
  }
  return out;
}

std::vector<float> flute(float f, int gate, Rng& rng) {
  Envelope env(0.03f, 0.5f, 0.85f, releaseSeconds(Instrument::Flute), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  Vibrato vib(5.0f, 0.005f, 0.12f);
  static const Wavetable kTone{1.0f, 0.2f, 0.08f};
  float p = 0.0f;
  OnePole breath;
  const float c = lowpassCoef(2000.0f);
  for (int i = 0; i < static_cast<int>(out.size()); ++i) {
    const float dt = f * vib(i) * kInvRate;
    const float tone = kTone(p);
    // The breath noise is added before the envelope, so it swells and fades with the tone.
    out[static_cast<std::size_t>(i)] = (tone + 0.12f * breath(rng.bipolar(), c)) * env.next();
    p = wrap(p + dt);
  }
  return out;
}

std::vector<float> bell(float f, int gate) {
  Envelope env(0.001f, 1.0f, 0.0f, releaseSeconds(Instrument::Bell), gate);
  std::vector<float> out(static_cast<std::size_t>(env.length()));
  // The modulator's ratio is not a whole number (that is what makes it a
  // bell), so it keeps a phase of its own rather than a multiple of the carrier's.
  const float dt = f / kRate, dm = 3.5f * dt, indexMul = decayPerSample(0.5f);
  float p = 0.0f, pm = 0.0f, index = 1.0f;
  for (float& o : out) {
    // As the depth falls from 0.39 to 0.04 of a cycle, the clangorous strike settles towards a
    // plain sine.
    const float mod = sine(pm) * (0.35f * index + 0.04f);
    o = sine(p + mod) * env.next();
    index *= indexMul;
    p = wrap(p + dt);
    pm = wrap(pm + dm);
  }
  trimQuietTail(out, gate / 2);
  return out;
}

// The gate sets only the length, never the decay, so apart from the trimmed end a long rendering
// begins with the same samples as a short one. The composer relies on this when it shares one
// rendering between all lengths.
std::vector<float> marimba(float f, int gate) {
  const int length = gate + seconds(releaseSeconds(Instrument::Marimba));
  std::vector<float> out(static_cast<std::size_t>(length));
  const float dt = f / kRate, d3 = 9.9f * dt;  // the bar's third mode is out of tune with the others
  // Higher modes die first: after 0.05 s the fundamental keeps about 85% of its level, the second
  // mode 37% and the third under 2%.
  const float m1 = decayPerSample(0.3f), m2 = decayPerSample(0.05f), m3 = decayPerSample(0.012f);
  float p = 0.0f, p3 = 0.0f, e1 = 1.0f, e2 = 1.0f, e3 = 1.0f;
  for (int i = 0; i < length; ++i) {
    const float attack = std::min(1.0f, static_cast<float>(i) / 30.0f);
    // The second mode is a whole multiple and can reuse p; 9.9 is not, so it needs p3 to avoid a
    // jump at each wrap.
    out[static_cast<std::size_t>(i)] = attack * (e1 * sine(p) + 0.35f * e2 * sine(4.0f * p) + 0.12f * e3 * sine(p3));
    e1 *= m1;
    e2 *= m2;
    e3 *= m3;
    p = wrap(p + dt);
    p3 = wrap(p3 + d3);
  }
  trimQuietTail(out, gate / 2);
  return out;
}

// High-passed noise: the body of every cymbal and shaker.
struct Hiss {
  // Borrowed, so the generator must outlive this object, and each call advances it by one draw.
  Rng& rng;
  OnePole low;
  float operator()(float cutoffCoef) {
    const float n = rng.bipolar();
    // Subtracting the low-passed copy leaves the highs. Both terms must use the same draw, or the
    // lows would not cancel.
    return n - low(n, cutoffCoef);
  }
};

}  // namespace

// Used by the voices here and by the composer, which cuts a shared rendering at a shorter gate and
// fades it over this time. Keeping one table makes cut notes end like those rendered at their own
// length.
float releaseSeconds(Instrument instrument) {
  switch (instrument) {
    case Instrument::PluckBass: return 0.04f;
    case Instrument::SubBass: return 0.05f;
    case Instrument::SquareBass: return 0.03f;
    case Instrument::SawPad: return 0.15f;
    case Instrument::EPiano: return 0.12f;
    case Instrument::Organ: return 0.06f;
    case Instrument::Guitar: return 0.06f;
    case Instrument::ChipPulse: return 0.02f;
    case Instrument::SquareLead: return 0.06f;
    case Instrument::SawLead: return 0.08f;
    case Instrument::Flute: return 0.08f;
    case Instrument::Bell: return 0.25f;
    case Instrument::Marimba: return 0.5f;
  }
  return 0.05f;
}

// The gate is in samples and should be positive; the composer drops notes where it is not. The
// seed matters only to SawPad, Guitar and Flute, the voices that are passed rng.
std::vector<float> renderNote(Instrument instrument, int midi, int gate, std::uint32_t seed) {
  const float f = midiHz(static_cast<float>(midi));
  Rng rng(seed);
  switch (instrument) {
    case Instrument::PluckBass: return pluckBass(f, gate);
    case Instrument::SubBass: return subBass(f, gate);
    case Instrument::SquareBass: return squareBass(f, gate);
    case Instrument::SawPad: return sawPad(f, gate, rng);
    case Instrument::EPiano: return ePiano(f, gate);
    case Instrument::Organ: return organ(f, gate);
    case Instrument::Guitar: return guitar(f, gate, rng);
    case Instrument::ChipPulse: return chipPulse(f, gate);
    case Instrument::SquareLead: return squareLead(f, gate);
    case Instrument::SawLead: return sawLead(f, gate);
    case Instrument::Flute: return flute(f, gate, rng);
    case Instrument::Bell: return bell(f, gate);
    case Instrument::Marimba: return marimba(f, gate);
  }
  return {};
}

// Hits have fixed lengths and no gate. Studio renders each drum once and reuses it, so a change
// here is heard in every track.
std::vector<float> renderDrum(Drum drum, std::uint32_t seed) {
  Rng rng(seed);
  Hiss hiss{rng, {}};
  auto make = [](float secondsLong) { return std::vector<float>(static_cast<std::size_t>(seconds(secondsLong))); };
  std::vector<float> out;
  switch (drum) {
    case Drum::Kick: {
      out = make(0.4f);
      float p = 0.0f;
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The pitch drops from 158 Hz towards 48 Hz, passing about 88 Hz after 35 ms.
        const float f = 48.0f + 110.0f * std::exp(-t / 0.035f);
        const float body = sine(p) * std::exp(-t / 0.22f);
        const float click = 0.25f * rng.bipolar() * std::exp(-t / 0.003f);
        const float x = 1.4f * (body + click);
        // Soft saturation: an x of 1.4 comes out near 0.9, while small values pass almost
        // unchanged.
        out[i] = x / (1.0f + 0.4f * std::abs(x));
        // The phase is accumulated because f changes every sample; computing it as f times t would
        // give the wrong pitch during the drop.
        p = wrap(p + f / kRate);
      }
      break;
    }
    case Drum::Snare: {
      out = make(0.3f);
      float p1 = 0.0f, p2 = 0.0f;
      const float c = lowpassCoef(900.0f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The noise decays slowest, so the two tones colour the strike and the rattle outlasts
        // them.
        out[i] = 0.7f * hiss(c) * std::exp(-t / 0.09f) + 0.5f * sine(p1) * std::exp(-t / 0.06f) +
                 0.25f * sine(p2) * std::exp(-t / 0.04f);
        p1 = wrap(p1 + 185.0f / kRate);
        p2 = wrap(p2 + 330.0f / kRate);
      }
      break;
    }
    case Drum::Clap: {
      out = make(0.35f);
      OnePole band;
      const float c = lowpassCoef(800.0f), c2 = lowpassCoef(3000.0f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The long tail switches on after 25 ms, behind three short bursts 10 ms apart that
        // imitate several hands. At 30 ms the tail gives 0.78 and the bursts add about 0.23.
        float e = std::exp(-t / 0.12f) * (t > 0.025f ? 1.0f : 0.0f);
        for (float burst : {0.0f, 0.01f, 0.02f})
          if (t >= burst) e += std::exp(-(t - burst) / 0.006f);
        // High-passed at 800 Hz inside hiss, then low-passed at 3000 Hz, which leaves a band of
        // noise.
        out[i] = band(hiss(c), c2) * e * 1.2f;
      }
      break;
    }
    case Drum::ClosedHat:
    case Drum::OpenHat: {
      const bool open = drum == Drum::OpenHat;
      out = make(open ? 0.45f : 0.08f);
      // The two hats differ only in length and decay. The open one is still at about 6% when its
      // buffer ends, so it needs the closing fade.
      const float c = lowpassCoef(6000.0f), decay = open ? 0.16f : 0.018f;
      for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = hiss(c) * std::exp(-static_cast<float>(i) / kRate / decay);
      break;
    }
    case Drum::Shaker: {
      out = make(0.12f);
      const float c = lowpassCoef(5000.0f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The 12 ms rise softens the onset into a swish; the level peaks there at about 0.74.
        out[i] = hiss(c) * std::min(1.0f, t / 0.012f) * std::exp(-t / 0.04f);
      }
      break;
    }
    case Drum::Rim: {
      out = make(0.06f);
      float p = 0.0f;
      const float c = lowpassCoef(3000.0f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = 0.8f * sine(p) * std::exp(-t / 0.01f) + 0.4f * hiss(c) * std::exp(-t / 0.004f);
        p = wrap(p + 1700.0f / kRate);
      }
      break;
    }
    case Drum::Crash: {
      // The longest drum. The composer leaves two seconds after a section for sounds to ring out,
      // so a longer hit near the section's end could outrun that room.
      out = make(1.4f);
      const float c = lowpassCoef(4500.0f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        out[i] = hiss(c) * std::exp(-t / 0.45f);
      }
      break;
    }
  }
  // A hit starts from silence and ends on it, wherever it lands in a bar.
  fadeEnds(out, seconds(0.0006f), seconds(0.01f));
  return out;
}

}  // namespace content::audio
