#pragma once
// A sound made while it plays rather than read from a clip (the jeep's engine).
// The mixer calls render() on the audio thread only; the game never touches a
// generator's state once it is playing and steers it through the two
// parameters it sets on the voice each frame.
namespace engine::audio {

class Generator {
 public:
  virtual ~Generator() = default;
  // Writes `frames` mono samples in [-1, 1]. a and b are the voice's two
  // parameters as the game last set them; render must not allocate or lock.
  virtual void render(float* out, int frames, float a, float b) = 0;
};

}  // namespace engine::audio
