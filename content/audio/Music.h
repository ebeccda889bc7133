#pragma once
// The game's music, composed and played by the game itself (each track the
// first time it plays, see AudioClip's deferred clips): a
// small synth band (drums, bass, chords, a lead melody from a seeded pattern
// generator), one style per track. Every track is mono, 30 to 60 seconds
// long, and loops seamlessly: no note crosses the loop point, so the last
// sample leads into the first as smoothly as any other two.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::audio {

using engine::audio::ClipPtr;

// The level tracks, each a different key, tempo and band (seven of them).
std::vector<ClipPtr> makeLevelMusic();
// The main menu's track: calmer than the levels.
ClipPtr makeMenuMusic();

}  // namespace content::audio
