#pragma once
// Writes a clip as a plain 16-bit PCM WAV file, so a person can listen to what
// the game synthesizes (nothing in the game reads these files back).
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// False, with the reason in error, when the file cannot be written.
bool writeWav(const std::string& path, const AudioClip& clip, std::string* error = nullptr);

}  // namespace engine::audio
