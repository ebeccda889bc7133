// The sound system's side of the platform's output device, with a device of
// our own: what format it asks for, that only the device's thread mixes while
// it is open, and that a device that cannot open leaves the sound mixing in
// process with the reason said.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OutputDevice.h"
#include "tests/engine/audio/AudioTestKit.h"

using engine::audio::AudioSystem;
using engine::audio::OutputFormat;
using engine::audio::PullSamples;

namespace {

// Pulls only when told to, on a thread of its own, as a device would.
class HandDevice : public engine::audio::OutputDevice {
 public:
  std::optional<std::string> refuse;  // open() fails with this reason
  std::optional<OutputFormat> opened;
  int closes = 0;

  bool open(const OutputFormat& format, PullSamples pull, std::string* error) override {
    if (refuse) {
      if (error) *error = *refuse;
      return false;
    }
    opened = format;
    pull_ = std::move(pull);
    return true;
  }
  void pause() override {}
  void resume() override {}
  void close() override {
    ++closes;
    pull_ = nullptr;
  }

  bool pulling() const { return static_cast<bool>(pull_); }
  // One buffer pulled on the device's thread; the left channel of it.
  std::vector<int> pullOnItsThread(int frames) {
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(frames), 7);
    std::thread([&] { pull_(out.data(), frames); }).join();
    std::vector<int> left;
    for (int i = 0; i < frames; ++i) left.push_back(out[2 * static_cast<std::size_t>(i)]);
    return left;
  }

 private:
  PullSamples pull_;
};

}  // namespace

TEST(OutputDevice, PlaysTheMixInTheMixersFormatOnTheDevicesThreadOnly) {
  HandDevice device;
  AudioSystem audio({.bufferFrames = 512, .mastering = false});
  std::string error;
  ASSERT_TRUE(audio.openDevice(device, &error)) << error;
  ASSERT_TRUE(device.opened);
  EXPECT_EQ(device.opened->sampleRate, 44100);
  EXPECT_EQ(device.opened->channels, 2);
  EXPECT_EQ(device.opened->bufferFrames, 512);
  EXPECT_TRUE(audio.deviceOpen());

  audio.startClip(audio_kit::constant(1234, 4000), {});
  audio.sync();
  const std::vector<int> heard = device.pullOnItsThread(64);
  EXPECT_EQ(heard[32], 1234);
  // Meanwhile the main thread hears nothing: mixing there too would race the device.
  EXPECT_TRUE(audio_kit::allZero(audio_kit::listen(audio, 64)));

  // Closed, the device pulls no more and the main thread mixes again, where the device left off.
  audio.closeDevice();
  EXPECT_EQ(device.closes, 1);
  EXPECT_FALSE(device.pulling());
  EXPECT_FALSE(audio.deviceOpen());
  EXPECT_EQ(audio_kit::listen(audio, 64)[10], 1234);
  audio.closeDevice();
  EXPECT_EQ(device.closes, 1) << "closing twice closes the device once";
}

TEST(OutputDevice, ADeviceThatCannotOpenLeavesTheSoundMixingInProcess) {
  HandDevice device;
  device.refuse = "no speaker here";
  AudioSystem audio{audio_kit::kExactSum};
  std::string error;
  EXPECT_FALSE(audio.openDevice(device, &error));
  EXPECT_EQ(error, "no speaker here");
  EXPECT_FALSE(audio.deviceOpen());
  EXPECT_FALSE(audio.externalOutput());
  audio.startClip(audio_kit::constant(-321, 1000), {});
  EXPECT_EQ(audio_kit::listen(audio, 10)[5], -321);
  // A second device cannot take over one that is open.
  HandDevice first, second;
  ASSERT_TRUE(audio.openDevice(first, &error)) << error;
  EXPECT_FALSE(audio.openDevice(second, &error));
  EXPECT_FALSE(second.opened);
  audio.closeDevice();
}
