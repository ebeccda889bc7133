// The master bus: however many loud voices sum, no sample reaches full scale
// and the limiter rides the gain down smoothly; an offset the voices carry is
// taken out; each bus has a gain of its own; and closing the device fades the
// output out before it stops.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OutputDevice.h"
#include "tests/engine/audio/AudioTestKit.h"

using engine::audio::AudioSystem;
using engine::audio::Bus;
using engine::audio::VoiceSettings;
using namespace audio_kit;

namespace {

int peak(const std::vector<int>& v) {
  int m = 0;
  for (int x : v) m = std::max(m, std::abs(x));
  return m;
}

double mean(const std::vector<int>& v) {
  return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double rms(const std::vector<int>& v) {
  double s = 0.0;
  for (int x : v) s += static_cast<double>(x) * x;
  return std::sqrt(s / static_cast<double>(v.size()));
}

}  // namespace

TEST(MasterBus, ManyLoudVoicesAtOnceNeverReachFullScale) {
  // From two voices (just over full scale together) to every voice at once,
  // started together as a burst of pickups is.
  for (int voices : {2, 6, 32}) {
    SCOPED_TRACE(voices);
    AudioSystem system;
    listen(system, 4410);
    for (int i = 0; i < voices; ++i) system.startClip(sine(40 + 7 * i, 22050, 30000.0f), {});
    const std::vector<int> heard = listen(system, 22050);
    EXPECT_LT(peak(heard), 32767 * 0.95) << "the limiter holds the ceiling under full scale";
    EXPECT_GT(peak(heard), 32767 * 0.6) << "and does not squash everything to a whisper";
  }
}

TEST(MasterBus, TheLimiterRidesTheGainDownWithoutAStepOrAFlatTop) {
  // A quiet tone, then two loud low ones join that together are twice full
  // scale. Sines this low bend by ten units a sample at most; the gain
  // riding them adds some; a sum clipped flat, or a gain that jumps, bends
  // by the tones' whole slope, many hundreds.
  AudioSystem system;
  VoiceSettings loop;
  loop.loop = true;
  system.startClip(sine(100, 44100, 3000.0f), loop);
  listen(system, 8192);
  system.startClip(sine(100, 44100, 30000.0f), loop);
  system.startClip(sine(150, 44100, 30000.0f), loop);
  // (Their own start is a bend: they begin at zero but at full slope.)
  listen(system, 1024);
  const std::vector<int> heard = listen(system, 22050);
  EXPECT_LT(peak(heard), 32767 * 0.95);
  EXPECT_GT(peak(heard), 32767 * 0.8);
  EXPECT_LT(maxBend(heard), 250);
}

TEST(MasterBus, AnOffsetTheVoicesCarryIsTakenOut) {
  // A tone that rides 300 units above zero, and a bare offset of 3 units:
  // after a moment the output averages to zero either way.
  for (std::int16_t offset : {std::int16_t{300}, std::int16_t{3}}) {
    SCOPED_TRACE(offset);
    AudioSystem system;
    VoiceSettings loop;
    loop.loop = true;
    system.startClip(constant(offset, 44100), loop);
    system.startClip(sine(441, 44100, 8000.0f), loop);
    listen(system, 44100);
    const std::vector<int> heard = listen(system, 44100);
    EXPECT_NEAR(mean(heard), 0.0, 0.3);
    EXPECT_GT(rms(heard), 3000.0) << "the tone itself passes";
  }
}

TEST(MasterBus, EachBusHasAGainOfItsOwnThatGlides) {
  AudioSystem system(kExactSum);
  VoiceSettings music;
  music.loop = true;
  music.bus = Bus::Music;
  VoiceSettings effect;
  effect.loop = true;
  system.startClip(constant(4000, 4410), music);
  system.startClip(constant(1000, 4410), effect);
  EXPECT_EQ(listen(system, 512)[500], 5000);
  system.setBusGain(Bus::Music, 0.25f);
  const std::vector<int> gliding = listen(system, 1024);
  EXPECT_EQ(gliding[1000], 2000) << "only the music is turned down";
  EXPECT_LE(maxStep(gliding), 20) << "and it glides there";
  system.setBusGain(Bus::Effects, 0.0f);
  EXPECT_EQ(listen(system, 1024)[1000], 1000);
  EXPECT_FLOAT_EQ(system.busGain(Bus::Music), 0.25f);
  EXPECT_FLOAT_EQ(system.busGain(Bus::Engine), 1.0f);
}

namespace {

// Pulls buffers on a thread of its own the whole time it is open, as a sound
// card does, and keeps everything it pulled.
class StreamingDevice : public engine::audio::OutputDevice {
 public:
  ~StreamingDevice() override { close(); }
  bool open(const engine::audio::OutputFormat& format, engine::audio::PullSamples pull, std::string*) override {
    running_ = true;
    thread_ = std::thread([this, format, pull = std::move(pull)] {
      std::vector<std::int16_t> buffer(2 * static_cast<std::size_t>(format.bufferFrames));
      while (running_.load()) {
        pull(buffer.data(), format.bufferFrames);
        std::lock_guard lock(mutex_);
        for (int i = 0; i < format.bufferFrames; ++i) left_.push_back(buffer[2 * static_cast<std::size_t>(i)]);
        ++buffers_;
      }
    });
    return true;
  }
  void pause() override {}
  void resume() override {}
  void close() override {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  int buffers() {
    std::lock_guard lock(mutex_);
    return buffers_;
  }
  std::vector<int> heard() {
    std::lock_guard lock(mutex_);
    return left_;
  }

 private:
  std::atomic<bool> running_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<int> left_;
  int buffers_ = 0;
};

}  // namespace

TEST(MasterBus, ClosingTheDeviceFadesOutBeforeItStops) {
  StreamingDevice device;
  AudioSystem system({.bufferFrames = 256});
  VoiceSettings loop;
  loop.loop = true;
  system.startClip(sine(2, 441, 12000.0f), loop);  // 200 Hz
  ASSERT_TRUE(system.openDevice(device));
  while (device.buffers() < 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  system.closeDevice();
  const std::vector<int> heard = device.heard();
  ASSERT_GT(heard.size(), 2048u);
  // It was playing...
  const std::vector<int> before(heard.begin() + 2048, heard.begin() + 4096);
  EXPECT_GT(peak(before), 5000);
  // ...and the last thing the device played is silence, reached by a fade
  // of a few milliseconds rather than a cut mid-waveform.
  const std::vector<int> tail(heard.end() - 256, heard.end());
  EXPECT_TRUE(allZero(tail));
  auto loud = std::find_if(heard.rbegin(), heard.rend(), [](int x) { return std::abs(x) > 4000; });
  ASSERT_NE(loud, heard.rend());
  const auto quietFrom = std::find_if(heard.rbegin(), heard.rend(), [](int x) { return x != 0; });
  const long fadeFrames = std::distance(quietFrom, loud);
  EXPECT_GT(fadeFrames, 44) << "slower than a millisecond";
  EXPECT_LT(fadeFrames, 882) << "within 20 ms";
}
