#include "engine/render/ToastOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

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
  // The interface's own scale (a 1280 x 720 layout matched half on width,
  // half on height), not the frame's fit-inside one: on a portrait phone
  // that would shrink the message to half the size of the panels' text.
  const float scale = std::sqrt(f.screen.x / 1280.0f * (f.screen.y / 720.0f));
  const float size = 26.0f * scale;
  const float padX = 28.0f * scale, padY = 14.0f * scale;
  // One line where it fits in 90% of the screen's width; otherwise the
  // message breaks at spaces as the text does in that width, and the box
  // grows to hold its lines.
  const float maxText = f.screen.x * 0.9f - 2.0f * padX;
  const ui::Rect wrapBox{0, 0, maxText, 0};
  const TextLayout lines = layoutText(f.ui.atlas().font, text, size, wrapBox, ui::Text::Align::Center, glm::vec4(1.0f));
  float widest = 0.0f;
  for (float lw : lines.lineWidths) widest = std::max(widest, lw);
  const auto count = static_cast<float>(std::max<std::size_t>(1, lines.lineWidths.size()));
  const float lineHeight = lines.lineHeight > 0.0f ? lines.lineHeight : size * 1.2f;
  const float w = widest + 2.0f * padX;
  const float h = std::max(58.0f * scale, lineHeight * count + 2.0f * padY);
  const ui::Rect box{(f.screen.x - w) * 0.5f, f.screen.y - h - 70.0f * scale, w, h};
  f.ui.addImage(box, {0.08f, 0.09f, 0.11f, 0.86f * alpha}, "roundrect", ui::Image::Type::Simple,
                ui::Image::FillOrigin::Left, 1.0f, scale);
  // Laid out in the same width it was measured in, so it breaks where it was measured.
  const ui::Rect textBox{(f.screen.x - maxText) * 0.5f, box.y, maxText, h};
  f.ui.addText(textBox, text, size, {1.0f, 1.0f, 1.0f, alpha});
}

}  // namespace engine::render
