// A music track lives while something holds its clip: the scene that plays
// it, or a voice. Released by all of them it is freed, and asked for again it
// is made again, the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "content/audio/Music.h"
#include "engine/audio/AudioClip.h"

using content::audio::MusicTrack;
using engine::audio::AudioClip;
using engine::audio::ClipPtr;

namespace {

// A track of four samples whose maker counts its runs.
struct Counted {
  int clips = 0, compositions = 0;
  MusicTrack track() {
    return MusicTrack([this] {
      ++clips;
      return std::make_shared<const AudioClip>("tune", 1, [this] {
        ++compositions;
        return std::vector<std::int16_t>{1, -2, 3, -4};
      });
    });
  }
};

TEST(MusicTrack, IsOneClipWhileHeldAndComposedOnlyWhenPlayed) {
  Counted c;
  const MusicTrack track = c.track();
  const ClipPtr first = track.clip();
  const ClipPtr second = track.clip();
  EXPECT_EQ(first, second);
  EXPECT_EQ(c.clips, 1);
  EXPECT_FALSE(track.resident()) << "handed out but not played: nothing composed yet";
  EXPECT_EQ(c.compositions, 0);
  first->prepare();
  EXPECT_TRUE(track.resident());
  EXPECT_EQ(c.compositions, 1);
}

TEST(MusicTrack, IsFreedWithItsLastHolderAndMadeTheSameAgain) {
  Counted c;
  const MusicTrack track = c.track();
  std::vector<std::int16_t> before;
  {
    const ClipPtr held = track.clip();
    const auto s = held->samples();
    before.assign(s.begin(), s.end());
    ASSERT_TRUE(track.resident());
  }
  EXPECT_FALSE(track.resident()) << "nobody holds it: its samples are gone";
  const ClipPtr again = track.clip();
  EXPECT_EQ(c.clips, 2);
  const auto s = again->samples();
  EXPECT_EQ(std::vector<std::int16_t>(s.begin(), s.end()), before);
  EXPECT_EQ(c.compositions, 2);
}

}  // namespace
