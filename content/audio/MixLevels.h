#pragma once
// How loud each of the game's sounds plays on its source. The balance between
// the music, the engine and the effects is mostly the mixer's buses' (see
// engine/audio/Mixer.h); these are the sources' own levels on top, kept in one
// place so the tests that hear the balance hear what the scenes play.
namespace content::audio {

inline constexpr float kMusicVolume = 0.45f;   // the level music, on the music bus
inline constexpr float kEngineVolume = 0.55f;  // the jeep's engine, on the engine bus
inline constexpr float kEffectVolume = 0.8f;   // pickups, checkpoint, finish, stars

}  // namespace content::audio
