/*
 * Keeps one random generator for the level music, created at first use and shared by drawing and
 * reseeding.
 */
#include "game/record/CrossSceneState.h"

#include <random>

namespace game {

namespace {
struct MusicDraws {
  // The seed must stay declared before the generator, which is initialised from it.
  std::uint32_t seed = freshSeed();
  std::minstd_rand generator{seed};
};

MusicDraws& musicDraws() {
  static MusicDraws draws;
  return draws;
}
}  // namespace

int drawLevelMusicTrack(int count) {
  // A count of 0 or 1 returns track 0 without advancing the generator.
  if (count <= 1) return 0;
  return std::uniform_int_distribution<int>(0, count - 1)(musicDraws().generator);
}

void seedLevelMusicDraws(std::uint32_t seed) {
  MusicDraws& d = musicDraws();
  d.seed = seed;
  d.generator.seed(seed);
}

std::uint32_t levelMusicSeed() { return musicDraws().seed; }

std::uint32_t freshSeed() {
  std::random_device entropy;
  return entropy();
}

}  // namespace game
