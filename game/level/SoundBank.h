#pragma once
// The gameplay scene's sound bank: the object named "Audios", whose children
// carry one sound each, addressed by position.
//   0 silenced when the celebration starts   1 coin   2 diamond   3 heart
//   4 a checkpoint, and each star of the award
// and after those our own addition:
//   5 the finish fanfare
#include <string>

namespace engine {
class Engine;
}

namespace game {

inline constexpr const char* kSoundBankName = "Audios";
enum SoundSlot {
  kSoundAmbient = 0,
  kSoundCoin = 1,
  kSoundDiamond = 2,
  kSoundHeart = 3,
  kSoundStar = 4,  // also a checkpoint's
  kSoundFinish = 5,
};

// Plays the sound of the bank's child; returns the child's name ("" when the bank or child is missing).
std::string playBankSound(engine::Engine& engine, int child);
// Sets the volume of the bank's child's sound.
void setBankVolume(engine::Engine& engine, int child, float volume);

}  // namespace game
