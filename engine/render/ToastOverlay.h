#pragma once
// Short messages shown one after another at the bottom centre of the screen
// ("Reward added", "Link copied"). show() may be called from any thread.
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/render/Overlay.h"

namespace engine::render {

class ToastOverlay : public Overlay {
 public:
  static constexpr float kDuration = 2.5f;  // seconds each message stays
  static constexpr float kFade = 0.2f;

  // Queues a message behind the ones waiting.
  void show(std::string message);
  // The message on screen now, if any.
  std::optional<std::string> current() const;
  std::size_t waiting() const;

  // Advances the clock by realDelta and draws the current message.
  void drawOverlay(OverlayFrame& frame) override;
  // The same without drawing (the headless game and tests).
  void advance(float realDelta);

 private:
  mutable std::mutex mutex_;
  std::deque<std::string> queue_;
  std::optional<std::string> current_;
  float shownFor_ = 0.0f;
};

}  // namespace engine::render
