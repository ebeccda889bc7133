// A clip written as WAV: a player must read back exactly the clip.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Wav.h"

using engine::audio::AudioClip;

namespace {

// The top byte is widened before its shift because a byte promotes to int, and 0x80 or more
// shifted by 24 would not fit one. Indexing is unchecked: the caller makes sure four bytes are
// there.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t le16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

TEST(Wav, TheFileHoldsTheClipsFormatAndSamples) {
  const auto path = std::filesystem::temp_directory_path() / "skyjeep_wav_test.wav";
  // Three stereo frames. The extremes and negatives test the sign, and 258 (bytes 2, 1) would read
  // back as 513 if its bytes were swapped.
  const AudioClip clip("stereo", 2, {1, -1, 32767, -32768, 258, -258});
  std::string error;
  ASSERT_TRUE(engine::audio::writeWav(path.string(), clip, &error)) << error;
  std::ifstream f(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  // This stops the test on a short file, before the reads below could run past the end.
  ASSERT_EQ(b.size(), 44u + 12u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  // The RIFF size leaves out its own eight-byte start: 56 - 8 = 48.
  EXPECT_EQ(le32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le16(b, 20), 1);  // PCM
  EXPECT_EQ(le16(b, 22), 2);  // channels
  EXPECT_EQ(le32(b, 24), 44100u);
  // Bytes per second: two channels of two bytes make four per frame.
  EXPECT_EQ(le32(b, 28), 44100u * 4);
  EXPECT_EQ(le16(b, 34), 16);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(le32(b, 40), 12u);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<std::int16_t>(le16(b, 44 + 2 * i)), clip.samples()[i]) << "sample " << i;
}

TEST(Wav, AnUnwritablePathIsReportedNotIgnored) {
  const AudioClip clip("mono", 1, {0, 1, 2});
  std::string error;
  EXPECT_FALSE(engine::audio::writeWav("/nonexistent-folder/x.wav", clip, &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}
