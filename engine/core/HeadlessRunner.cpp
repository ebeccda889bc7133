#include "engine/core/HeadlessRunner.h"

#include <cmath>

namespace engine {

void HeadlessRunner::frames(int n) {
  for (int i = 0; i < n; ++i) engine_.frame(delta_);
}

void HeadlessRunner::seconds(double s) {
  // Rounded, so 1 s at 1/60 is exactly 60 frames despite float steps.
  frames(static_cast<int>(std::llround(s / delta_)));
}

}  // namespace engine
