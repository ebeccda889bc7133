#pragma once
// The game's music, composed and played by the game itself (each track the
// first time it plays, see AudioClip's deferred clips): a
// small synth band (drums, bass, chords, a lead melody from a seeded pattern
// generator), one style per track. Every track is mono, 30 to 60 seconds
// long, and loops seamlessly: no note crosses the loop point, so the last
// sample leads into the first as smoothly as any other two.
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::audio {

using engine::audio::ClipPtr;

// A track as the game keeps it for the whole session: its clip lives while a
// scene or a voice holds it and is freed with the last of them, so a session
// that has visited the menu and every level style holds only what plays now
// (each made track is megabytes). Asked for again, it is made again, sample
// for sample the same. Main thread only.
class MusicTrack {
 public:
  explicit MusicTrack(std::function<ClipPtr()> make) : make_(std::move(make)) {}
  // The clip in use, or a new deferred one (composed when it first plays).
  ClipPtr clip() const;
  // Whether a clip of it is alive and composed.
  bool resident() const;

 private:
  std::function<ClipPtr()> make_;
  mutable std::weak_ptr<const engine::audio::AudioClip> live_;
};

// The level tracks, each a different key, tempo and band (seven of them),
// as fresh deferred clips.
std::vector<ClipPtr> makeLevelMusic();
// The main menu's track: calmer than the levels.
ClipPtr makeMenuMusic();
// The same, as the session keeps them.
std::vector<MusicTrack> levelMusicTracks();
MusicTrack menuMusicTrack();

}  // namespace content::audio
