#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine::audio {

namespace {

std::uint64_t toPosition(double seconds, std::size_t frames) {
  const double f = std::clamp(seconds * kSampleRate, 0.0, static_cast<double>(frames));
  return static_cast<std::uint64_t>(std::llround(f * 4294967296.0));
}

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

AudioSystem::AudioSystem(AudioConfig config) : config_(config), slots_(kMaxVoices) {
  config_.bufferFrames = std::clamp(config_.bufferFrames, 64, 8192);
  mixer_.setMastering(config_.mastering);
}

AudioSystem::~AudioSystem() { closeDevice(); }

void AudioSystem::install(Engine& engine) {
  engine.addModule(*this);
  engine.provide<AudioSystem>(this);
}

bool AudioSystem::openDevice(OutputDevice& device, std::string* error) {
  if (device_ == &device) return true;
  if (external_) {
    if (error) *error = "another output already pulls the mixer";
    return false;
  }
  beginExternalOutput();  // before opening: the device thread may pull at once
  // The mixer's own format, exactly: the device converts for the hardware if it must.
  const OutputFormat format{kSampleRate, 2, config_.bufferFrames};
  if (!device.open(format, [this](std::int16_t* out, int frames) { pull(out, frames); }, error)) {
    endExternalOutput();
    return false;
  }
  device_ = &device;
  return true;
}

void AudioSystem::closeDevice() {
  if (!device_) return;
  // Stopping the device mid-waveform is a click in the speaker: fade out
  // first and let two buffers of silence play (the fade may sit in a buffer
  // the device has queued). A device that has stopped pulling is not waited
  // for beyond a moment.
  closedFrames_.store(0, std::memory_order_relaxed);
  closing_.store(true, std::memory_order_relaxed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
  while (closedFrames_.load(std::memory_order_relaxed) < 2 * config_.bufferFrames &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  device_->close();  // once it returns, the device thread pulls no more
  device_ = nullptr;
  closing_.store(false, std::memory_order_relaxed);
  endExternalOutput();
}

void AudioSystem::beginExternalOutput() {
  sync();  // the audio thread starts from the current state
  external_ = true;
}

void AudioSystem::endExternalOutput() {
  if (!external_) return;
  external_ = false;  // the mixer is the main thread's again
  sync();
}

void AudioSystem::pull(std::int16_t* out, int frames) {
  commands_.fetch();
  const MixSnapshot& snapshot = commands_.front();
  const bool closing = closing_.load(std::memory_order_relaxed);
  mixer_.mix(snapshot, pausedShared_.load(std::memory_order_relaxed), out, frames, closing);
  mixer_.report(snapshot.seq, reports_.back());
  if (closing && reports_.back().closed)
    closedFrames_.store(closedFrames_.load(std::memory_order_relaxed) + frames, std::memory_order_relaxed);
  reports_.publish();
}

void AudioSystem::mix(std::int16_t* out, int frames) {
  if (external_) {
    // The output's thread owns the mixer; mixing here as well would race it.
    std::fill(out, out + 2 * std::max(frames, 0), std::int16_t{0});
    return;
  }
  sync();
  pull(out, frames);
  sync();
}

void AudioSystem::setPaused(bool paused) {
  // Only noted here; sync() hands it over. The settings button pauses and
  // unpauses within one press, and the mixer must never hear the moment in between.
  paused_ = paused;
}

void AudioSystem::setBusGain(Bus bus, float gain) {
  const auto b = static_cast<std::size_t>(std::clamp(busIndex(bus), 0, kBusCount - 1));
  const float g = clampVolume(gain);
  if (busGain_[b] == g) return;
  busGain_[b] = g;
  dirty_ = true;
}

float AudioSystem::busGain(Bus bus) const {
  return busGain_[static_cast<std::size_t>(std::clamp(busIndex(bus), 0, kBusCount - 1))];
}

void AudioSystem::endFrame(Engine& engine) {
  if (!followFrames_ || external_) {
    sync();
    return;
  }
  pendingFrames_ += static_cast<double>(engine.clock().unscaledDeltaTime()) * kSampleRate;
  int frames = static_cast<int>(pendingFrames_);
  pendingFrames_ -= frames;
  sync();
  // Nobody hears these frames: the voices move on and end as if mixed, at a
  // small part of the cost of rendering them.
  commands_.fetch();
  const MixSnapshot& snapshot = commands_.front();
  mixer_.advance(snapshot, pausedShared_.load(std::memory_order_relaxed), frames);
  mixer_.report(snapshot.seq, reports_.back());
  reports_.publish();
  sync();
}

void AudioSystem::sync() {
  collectReport();
  if (dirty_) publish();
  if (pausedShared_.load(std::memory_order_relaxed) != paused_) pausedShared_.store(paused_, std::memory_order_relaxed);
  releaseRetired();
}

void AudioSystem::collectReport() {
  if (!reports_.fetch()) return;
  const MixReport& report = reports_.front();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    const VoiceReport& v = report.voices[i];
    if (s.inUse && s.command.state == VoiceState::Playing && v.serial == s.command.serial && v.finished) freeSlot(s);
    // A stopped voice holds its clip only until it has faded out: a level's
    // music, megabytes, would otherwise stay in memory until its slot is
    // taken again, long after its scene has gone.
    else if (!s.inUse && (s.clip || s.generator) && report.seq >= s.stoppedSeq && v.serial == s.command.serial && v.silent)
      retire(s);
  }
}

void AudioSystem::publish() {
  MixSnapshot& snap = commands_.back();
  snap.seq = ++seq_;
  for (std::size_t i = 0; i < slots_.size(); ++i) snap.voices[i] = slots_[i].command;
  snap.busGain = busGain_;
  commands_.publish();
  dirty_ = false;
}

void AudioSystem::releaseRetired() {
  if (retired_.empty()) return;
  // With an output thread, only what the mixer has confirmed leaving behind
  // may go. Without one the mixer runs on this thread and always starts from
  // the newest snapshot, so whatever is absent from it is free.
  const std::uint64_t safe = external_ ? reports_.front().seq : seq_;
  std::erase_if(retired_, [safe](const Retired& r) { return r.seq <= safe; });
}

AudioSystem::Slot* AudioSystem::find(VoiceHandle h) {
  if (h.slot < 0 || h.slot >= static_cast<int>(slots_.size())) return nullptr;
  Slot& s = slots_[static_cast<std::size_t>(h.slot)];
  return s.inUse && s.generation == h.generation ? &s : nullptr;
}

const AudioSystem::Slot* AudioSystem::find(VoiceHandle h) const {
  return const_cast<AudioSystem*>(this)->find(h);
}

int AudioSystem::acquireSlot() {
  const int n = static_cast<int>(slots_.size());
  for (int k = 0; k < n; ++k) {
    const int i = (nextSlot_ + k) % n;
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (s.inUse) continue;
    nextSlot_ = (i + 1) % n;
    retire(s);
    s.inUse = true;
    return i;
  }
  return -1;
}

void AudioSystem::retire(Slot& s) {
  if (s.clip) retired_.push_back({seq_ + 1, std::move(s.clip)});
  if (s.generator) retired_.push_back({seq_ + 1, std::move(s.generator)});
  s.clip.reset();
  s.generator.reset();
  s.command.clip = nullptr;
  s.command.generator = nullptr;
  dirty_ = true;
}

void AudioSystem::freeSlot(Slot& s) {
  // The clip stays on the voice while it fades out; it is retired when the slot is reused.
  s.inUse = false;
  ++s.generation;
  s.command.state = VoiceState::Stopped;
  s.stoppedSeq = seq_ + 1;
  dirty_ = true;
}

VoiceHandle AudioSystem::startClip(ClipPtr clip, const VoiceSettings& settings, double startSeconds) {
  if (!clip) return {};
  clip->prepare();  // here, on the main thread: the mixer never makes a clip
  const int i = acquireSlot();
  if (i < 0) return {};
  Slot& s = slots_[static_cast<std::size_t>(i)];
  VoiceCommand& c = s.command;
  c.clip = clip.get();
  c.generator = nullptr;
  c.volume = clampVolume(settings.volume);
  c.pitch = settings.pitch;
  c.loop = settings.loop;
  c.bus = settings.bus;
  c.state = VoiceState::Playing;
  c.serial = c.serial + 1 == 0 ? 1 : c.serial + 1;
  c.startPos = toPosition(startSeconds, clip->frames());
  s.clip = std::move(clip);
  dirty_ = true;
  return {i, s.generation};
}

VoiceHandle AudioSystem::startGenerator(std::shared_ptr<Generator> generator, float volume, Bus bus) {
  if (!generator) return {};
  const int i = acquireSlot();
  if (i < 0) return {};
  Slot& s = slots_[static_cast<std::size_t>(i)];
  VoiceCommand& c = s.command;
  c.clip = nullptr;
  c.generator = generator.get();
  c.volume = clampVolume(volume);
  c.pitch = 1.0f;
  c.loop = true;
  c.bus = bus;
  c.state = VoiceState::Playing;
  c.serial = c.serial + 1 == 0 ? 1 : c.serial + 1;
  c.startPos = 0;
  s.generator = std::move(generator);
  dirty_ = true;
  return {i, s.generation};
}

bool AudioSystem::playOneShot(ClipPtr clip, float volume, float pitch) {
  VoiceSettings settings;
  settings.volume = volume;
  settings.pitch = pitch;
  return find(startClip(std::move(clip), settings)) != nullptr;
}

bool AudioSystem::voicePaused(VoiceHandle h) const {
  const Slot* s = find(h);
  return s && s->command.state == VoiceState::Paused;
}

void AudioSystem::setVoicePaused(VoiceHandle h, bool paused) {
  Slot* s = find(h);
  if (!s) return;
  const VoiceState want = paused ? VoiceState::Paused : VoiceState::Playing;
  if (s->command.state == want) return;
  s->command.state = want;
  dirty_ = true;
}

void AudioSystem::setVoiceSettings(VoiceHandle h, const VoiceSettings& settings) {
  Slot* s = find(h);
  if (!s) return;
  VoiceCommand& c = s->command;
  const float volume = clampVolume(settings.volume);
  if (c.volume == volume && c.pitch == settings.pitch && c.loop == settings.loop && c.bus == settings.bus) return;
  c.volume = volume;
  c.pitch = settings.pitch;
  c.loop = settings.loop;
  c.bus = settings.bus;
  dirty_ = true;
}

void AudioSystem::setVoiceVolume(VoiceHandle h, float volume) {
  Slot* s = find(h);
  if (!s || s->command.volume == clampVolume(volume)) return;
  s->command.volume = clampVolume(volume);
  dirty_ = true;
}

void AudioSystem::setGeneratorInputs(VoiceHandle h, float a, float b) {
  Slot* s = find(h);
  if (!s || (s->command.paramA == a && s->command.paramB == b)) return;
  s->command.paramA = a;
  s->command.paramB = b;
  dirty_ = true;
}

double AudioSystem::voiceTime(VoiceHandle h) const {
  const Slot* s = find(h);
  if (!s) return 0.0;
  const VoiceReport& v = reports_.front().voices[static_cast<std::size_t>(h.slot)];
  // Until the mixer has taken up the latest start, the voice is where it was asked to start.
  const std::uint64_t pos = v.serial == s->command.serial ? v.pos : s->command.startPos;
  return static_cast<double>(pos) / 4294967296.0 / kSampleRate;
}

void AudioSystem::seekVoice(VoiceHandle h, double seconds) {
  Slot* s = find(h);
  if (!s || !s->clip) return;
  VoiceCommand& c = s->command;
  c.serial = c.serial + 1 == 0 ? 1 : c.serial + 1;
  c.startPos = toPosition(seconds, s->clip->frames());
  dirty_ = true;
}

void AudioSystem::release(VoiceHandle& h) {
  if (Slot* s = find(h)) freeSlot(*s);
  h = {};
}

int AudioSystem::activeVoices() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.inUse; }));
}

}  // namespace engine::audio
