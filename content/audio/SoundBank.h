#pragma once
// The game's pickup and event sounds, synthesized when the bank is made:
//   coin        a bright two-note chime
//   diamond     a sparkling arpeggio, higher and longer
//   heart       a warm two notes up
//   star        a rising sparkle, played at a checkpoint and once per star on the
//               level-complete panel
//   click       a short tick for the menu's buttons
//   finish      a short fanfare as the jeep crosses the finish line
#include <array>
#include <string_view>
#include <vector>

#include "content/audio/MixLevels.h"
#include "content/audio/Music.h"
#include "engine/audio/AudioClip.h"

namespace content::audio {

using engine::audio::ClipPtr;

class SoundBank {
 public:
  static constexpr std::array<std::string_view, 6> kNames = {"coin", "diamond", "heart", "star", "click", "finish"};

  // Synthesizes every clip (a few milliseconds).
  SoundBank();

  // The clip with the name, or null when there is none.
  ClipPtr get(std::string_view name) const;
  // Every clip, in the order of kNames.
  const std::vector<ClipPtr>& clips() const { return clips_; }

 private:
  std::vector<ClipPtr> clips_;
};

// Everything the game plays: the sounds made at start-up, the music when
// first played and only while a scene plays it.
struct GameAudio {
  SoundBank sounds;
  std::vector<MusicTrack> levelMusic;  // one per level style; level n plays levelMusic[n % size]
  MusicTrack menuMusic;
};
GameAudio makeGameAudio();

}  // namespace content::audio
