#include "engine/render/ToastOverlay.h"

#include <algorithm>

namespace engine::render {

void ToastOverlay::show(std::string message) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(message));
}

std::optional<std::string> ToastOverlay::current() const {
  std::lock_guard lock(mutex_);
  return current_;
}

std::size_t ToastOverlay::waiting() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void ToastOverlay::advance(float realDelta) {
  std::lock_guard lock(mutex_);
  if (current_) {
    shownFor_ += std::max(realDelta, 0.0f);
    if (shownFor_ < kDuration) return;
    current_.reset();
  }
  if (!queue_.empty()) {
    current_ = std::move(queue_.front());
    queue_.pop_front();
    shownFor_ = 0.0f;
  }
}

void ToastOverlay::drawOverlay(OverlayFrame& f) {
  advance(f.realDelta);
  std::string text;
  float t;
  {
    std::lock_guard lock(mutex_);
    if (!current_) return;
    text = *current_;
    t = shownFor_;
  }
  const float alpha = std::clamp(std::min(t, kDuration - t) / kFade, 0.0f, 1.0f);
  const float size = 26.0f * f.scale;
  const float w = std::min(f.ui.textWidth(text, size) + 56.0f * f.scale, f.screen.x * 0.9f);
  const float h = 58.0f * f.scale;
  const ui::Rect box{(f.screen.x - w) * 0.5f, f.screen.y - h - 70.0f * f.scale, w, h};
  f.ui.addImage(box, {0.08f, 0.09f, 0.11f, 0.86f * alpha}, "roundrect", ui::Image::Type::Simple,
                ui::Image::FillOrigin::Left, 1.0f, f.scale);
  f.ui.addText(box, text, size, {1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace engine::render
