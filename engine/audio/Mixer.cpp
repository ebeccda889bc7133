/*
 * Turns a snapshot of voice commands into stereo output, one chunk at a time. Within a chunk,
 * restarted voices are first repositioned, then each clip or generator adds itself to its bus's
 * buffers, and finally the buses are summed under gliding gains and passed frame by frame through
 * the master stage. What a voice was asked to do lives in the snapshot; how far it has got lives
 * in runs_, which persists between calls. The silent path, advance(), moves the same runs_ and
 * pause gain by arithmetic alone, and report() copies the result out.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

// A full swing from 0 to 1 takes kRampFrames frames; a voice at 0.5 is silent after 128.
constexpr float kRampStep = 1.0f / kRampFrames;
constexpr double kFracScale = 1.0 / 4294967296.0;

// One ramp step of g toward target: volume changes glide instead of jumping.
inline float approach(float g, float target) {
  // The min and max land exactly on the target, never past it. The tests for a gain equal to 0.0f
  // elsewhere depend on that.
  return g < target ? std::min(g + kRampStep, target) : std::max(g - kRampStep, target);
}

}  // namespace

void Mixer::mix(const MixSnapshot& snapshot, bool paused, std::int16_t* out, int frames, bool closing) {
  // left_, right_ and scratch_ hold kChunk frames each, so longer requests are split; out moves
  // two samples per frame.
  while (frames > 0) {
    const int n = std::min(frames, kChunk);
    mixChunk(snapshot, paused, closing, out, n);
    out += 2 * n;
    frames -= n;
  }
}

void Mixer::restartChanged(const MixSnapshot& snapshot) {
  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceCommand& c = snapshot.voices[static_cast<std::size_t>(i)];
    Run& r = runs_[static_cast<std::size_t>(i)];
    // An unchanged serial leaves position and gain alone, so volume, pitch or state can change
    // mid-play without a restart.
    if (c.serial == 0 || c.serial == r.serial) continue;
    r.serial = c.serial;
    r.pos = c.startPos;
    r.finished = false;
    // A clip started from its beginning starts at full gain (our clips begin
    // at zero, and a ramp would blunt their attack); anything joined midway
    // or synthesized fades in.
    r.gain = (c.clip && c.startPos == 0 && c.state == VoiceState::Playing) ? c.volume : 0.0f;
  }
}

void Mixer::mixChunk(const MixSnapshot& snapshot, bool paused, bool closing, std::int16_t* out, int frames) {
  // Freezing waits until the fade has reached zero; until then the voices keep moving under the
  // falling gain. Starts requested while frozen are picked up once mixing resumes.
  if (paused && pauseGain_ == 0.0f) {
    // Fully paused: nothing advances, so every voice resumes where it stopped.
    std::fill(out, out + 2 * frames, std::int16_t{0});
    return;
  }
  for (int b = 0; b < kBusCount; ++b) {
    std::fill(left_[b], left_[b] + frames, 0.0f);
    std::fill(right_[b], right_[b] + frames, 0.0f);
  }
  restartChanged(snapshot);
  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceCommand& c = snapshot.voices[static_cast<std::size_t>(i)];
    Run& r = runs_[static_cast<std::size_t>(i)];
    if (c.serial == 0) continue;
    const int b = std::clamp(busIndex(c.bus), 0, kBusCount - 1);
    // A command carrying both a clip and a generator plays the clip.
    if (c.clip)
      mixClip(c, r, frames, left_[b], right_[b]);
    else if (c.generator)
      mixGenerator(c, r, frames, left_[b], right_[b]);
  }
  // The setting is scaled by the bus's trim: an engine setting of 0.5 glides to 0.14.
  std::array<float, kBusCount> target{};
  for (int b = 0; b < kBusCount; ++b)
    target[static_cast<std::size_t>(b)] =
        std::clamp(snapshot.busGain[static_cast<std::size_t>(b)], 0.0f, 1.0f) * kBusTrim[static_cast<std::size_t>(b)];
  const float pauseTarget = paused ? 0.0f : 1.0f;
  float* engineL = left_[busIndex(Bus::Engine)];
  float* engineR = right_[busIndex(Bus::Engine)];
  for (int i = 0; master_.enabled() && i < frames; ++i) {
    engineL[i] = engineTone_.process(engineL[i], 0);
    engineR[i] = engineTone_.process(engineR[i], 1);
  }
  for (int i = 0; i < frames; ++i) {
    float l = 0.0f, r = 0.0f;
    for (int b = 0; b < kBusCount; ++b) {
      float& g = busGain_[static_cast<std::size_t>(b)];
      g = approach(g, target[static_cast<std::size_t>(b)]);
      l += left_[b][i] * g;
      r += right_[b][i] * g;
    }
    pauseGain_ = approach(pauseGain_, pauseTarget);
    master_.process(l, r, pauseGain_, closing, out + 2 * i);
  }
}

void Mixer::advance(const MixSnapshot& snapshot, bool paused, int frames) {
  while (frames > 0) {
    const int n = std::min(frames, kChunk);
    advanceChunk(snapshot, paused, n);
    frames -= n;
  }
}

void Mixer::advanceChunk(const MixSnapshot& snapshot, bool paused, int frames) {
  if (paused && pauseGain_ == 0.0f) return;
  restartChanged(snapshot);
  for (int i = 0; i < kMaxVoices; ++i) {
    const VoiceCommand& c = snapshot.voices[static_cast<std::size_t>(i)];
    Run& r = runs_[static_cast<std::size_t>(i)];
    if (c.serial == 0 || (!c.clip && !c.generator) || r.finished) continue;
    const float target = c.state == VoiceState::Playing ? c.volume : 0.0f;
    if (r.gain == 0.0f && target == 0.0f) continue;
    // A voice fading to silence moves only until it is silent, as it does when heard.
    int moving = frames;
    // At a gain of 0.25 only 64 frames of a 256-frame chunk count, so a paused voice stops close
    // to where the fade would have left it.
    if (target == 0.0f) moving = std::min(frames, static_cast<int>(std::ceil(r.gain / kRampStep)));
    r.gain = target > r.gain ? std::min(target, r.gain + kRampStep * static_cast<float>(moving))
                             : std::max(target, r.gain - kRampStep * static_cast<float>(moving));
    if (c.generator) {
      r.pos += static_cast<std::uint64_t>(moving) << kFracBits;
      continue;
    }
    const std::uint64_t end = c.clip->frames() << kFracBits;
    r.pos += step(c) * static_cast<std::uint64_t>(moving);
    if (end == 0 || (!c.loop && r.pos >= end)) {
      r.finished = true;
      r.gain = 0.0f;
      r.pos = end;
    } else if (r.pos >= end) {
      // The remainder, not one subtraction, because a chunk can run through a short loop several
      // times.
      r.pos %= end;
    }
  }
  const float target = paused ? 0.0f : 1.0f;
  const float move = kRampStep * static_cast<float>(frames);
  pauseGain_ = target > pauseGain_ ? std::min(target, pauseGain_ + move) : std::max(target, pauseGain_ - move);
}

std::uint64_t Mixer::step(const VoiceCommand& c) {
  // Pitch 1 gives 2^32, one clip frame per output frame; 1.5 gives one and a half. The lower clamp
  // keeps the step above zero, so a one-shot always reaches its end.
  return static_cast<std::uint64_t>(std::llround(std::clamp(c.pitch, 0.05f, 8.0f) * 4294967296.0));
}

void Mixer::mixClip(const VoiceCommand& c, Run& r, int frames, float* left, float* right) {
  if (r.finished) return;
  const float target = c.state == VoiceState::Playing ? c.volume : 0.0f;
  // A silent voice with nothing to fade towards keeps its position, which is how a paused one
  // resumes in place.
  if (r.gain == 0.0f && target == 0.0f) return;
  const AudioClip& clip = *c.clip;
  const std::uint64_t n = clip.frames();
  if (n == 0) {
    r.finished = true;
    return;
  }
  const std::uint64_t end = n << kFracBits;
  const std::uint64_t step = Mixer::step(c);
  const std::int16_t* s = clip.samples().data();
  const bool stereo = clip.channels() == 2;
  float g = r.gain;
  std::uint64_t pos = r.pos;
  for (int i = 0; i < frames; ++i) {
    if (pos >= end) {
      if (!c.loop) break;
      // At pitch 8 a three-frame loop can step from frame 0 to 8, which wraps to 2.
      pos %= end;
    }
    g = approach(g, target);
    const std::uint64_t idx = pos >> kFracBits;
    // The sample after the last is the first when looping, so the loop point
    // interpolates as smoothly as anywhere else; a one-shot holds its last.
    const std::uint64_t next = idx + 1 < n ? idx + 1 : (c.loop ? 0 : idx);
    const float frac = static_cast<float>(static_cast<double>(pos & 0xffffffffu) * kFracScale);
    if (stereo) {
      const float l0 = s[2 * idx], l1 = s[2 * next], r0 = s[2 * idx + 1], r1 = s[2 * next + 1];
      left[i] += (l0 + (l1 - l0) * frac) * g;
      right[i] += (r0 + (r1 - r0) * frac) * g;
    } else {
      const float v0 = s[idx], v1 = s[next];
      const float v = (v0 + (v1 - v0) * frac) * g;
      left[i] += v;
      right[i] += v;
    }
    pos += step;
    if (g == 0.0f && target == 0.0f) break;  // faded out: a paused voice holds here
  }
  r.gain = g;
  // Checked after the loop too, so a one-shot whose last step crosses the end is reported finished
  // with this chunk rather than the next. A looping voice may be left past its end here and wraps
  // on its next mixed frame.
  if (!c.loop && pos >= end) {
    r.finished = true;
    r.gain = 0.0f;
    pos = end;
  }
  r.pos = pos;
}

void Mixer::mixGenerator(const VoiceCommand& c, Run& r, int frames, float* left, float* right) {
  const float target = c.state == VoiceState::Playing ? c.volume : 0.0f;
  // A silent generator is not rendered at all, so its internal state stands still until it is
  // heard again.
  if (r.gain == 0.0f && target == 0.0f) return;
  c.generator->render(scratch_, frames, c.paramA, c.paramB);
  float g = r.gain;
  for (int i = 0; i < frames; ++i) {
    g = approach(g, target);
    // Generators write -1..1, while clips and the master stage work in 16-bit units.
    const float v = scratch_[i] * 32767.0f * g;
    left[i] += v;
    right[i] += v;
  }
  r.gain = g;
  r.pos += static_cast<std::uint64_t>(frames) << kFracBits;
}

void Mixer::report(std::uint64_t seq, MixReport& out) const {
  out.seq = seq;
  for (int i = 0; i < kMaxVoices; ++i) {
    const Run& r = runs_[static_cast<std::size_t>(i)];
    // Silent only means zero gain: it also holds for paused voices that have faded out and slots
    // never started, so read it together with the serial.
    out.voices[static_cast<std::size_t>(i)] = {r.serial, r.pos, r.finished, r.gain == 0.0f};
  }
  out.closed = master_.closed();
}

}  // namespace engine::audio
