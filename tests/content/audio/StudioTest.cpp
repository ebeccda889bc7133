// The studio hands a composed loop over instead of copying it: the one it
// gives is the loop, whole, and the studio no longer holds it.
#include <gtest/gtest.h>

#include <vector>

#include "content/audio/Composer.h"

namespace content::audio {
namespace {

const Style kShort = {"Test", 60, false, 240, 1, "AB", 0, 1, false, BassLine::Pump8, Instrument::PluckBass,
                      Comping::Offbeat, Instrument::SawPad, Instrument::SquareLead, Groove::Rock, 0.0f, 0.5f, 7u};

TEST(Studio, HandsTheComposedLoopOverWholeAndForgetsIt) {
  Studio studio;
  const std::span<const float> loop = compose(kShort, studio);
  ASSERT_FALSE(loop.empty());
  const std::vector<float> expected(loop.begin(), loop.end());
  const float* held = loop.data();
  const std::vector<float> mine = studio.handOver(loop);
  EXPECT_EQ(mine, expected);
  EXPECT_EQ(mine.data(), held) << "copied, not handed over";
  // The buffer is gone from the studio: composing again fills a fresh one and
  // leaves the handed-over loop as it was.
  const std::span<const float> again = compose(kShort, studio);
  EXPECT_NE(again.data(), mine.data());
  EXPECT_EQ(mine, expected);
  EXPECT_EQ(std::vector<float>(again.begin(), again.end()), expected) << "the same style composes the same loop";
}

TEST(Studio, CopiesSamplesItDoesNotHold) {
  Studio studio;
  const std::span<const float> loop = compose(kShort, studio);
  const std::vector<float> other = {0.5f, -0.25f, 0.125f};
  EXPECT_EQ(studio.handOver(other), other);
  // Part of a buffer is not the buffer: it is copied and the loop stays put.
  const std::vector<float> head = studio.handOver(loop.first(3));
  EXPECT_EQ(head, std::vector<float>(loop.begin(), loop.begin() + 3));
  EXPECT_NE(head.data(), loop.data());
}

}  // namespace
}  // namespace content::audio
