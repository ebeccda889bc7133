/*
 * A stored callback is the whole state of a full-screen ad: while done_ is set, presses are
 * consumed and the ad is drawn. A press on the cross, a countdown run out or a newer ad all end in
 * finish(), which reports the result. Banners are separate: they are fetched anew at each draw and
 * take no presses here.
 */
#include "app/VideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/UiBatch.h"

namespace app {

void VideoOverlay::present(std::function<void(bool)> done) {
  if (done_) finish(false);  // a second ad replaces one still up, which counts as closed
  done_ = std::move(done);
  interstitial_ = false;
  remaining_ = kVideoSeconds;
}

// The wrapper drops the watched flag and is set even when done is empty, so the ad still shows and
// can be closed.
void VideoOverlay::presentInterstitial(std::function<void()> done) {
  if (done_) finish(false);
  done_ = [done = std::move(done)](bool) { if (done) done(); };
  interstitial_ = true;
  remaining_ = 0.0f;
}

// On a 1280 by 720 screen at scale 1 the box starts at x 1192, y 24 and is 64 wide.
engine::ui::Rect VideoOverlay::closeBox(glm::vec2 screen, float scale) {
  const float size = 64.0f * scale;
  return {screen.x - size - 24.0f * scale, 24.0f * scale, size, size};
}

void VideoOverlay::routePointers(engine::Engine& engine) {
  if (!done_) return;
  const glm::vec2 screen(static_cast<float>(engine.screenWidth()), static_cast<float>(engine.screenHeight()));
  const float scale = std::min(screen.x / 1280.0f, screen.y / 720.0f);
  bool closed = false;
  for (const engine::PointerEvent& e : engine.input().pointerEvents())
    if (e.type == engine::PointerEvent::Type::Down && closeBox(screen, scale).contains(e.position)) closed = true;
  // Consumed before finish() runs the callback, so the closing press is already gone by then.
  engine.input().consumePointerEvents();
  if (closed) finish(false);
}

void VideoOverlay::endFrame(engine::Engine& engine) {
  // An interstitial has remaining_ at 0, so without this test it would end in its first frame.
  if (!done_ || interstitial_) return;
  remaining_ -= engine.clock().unscaledDeltaTime();
  if (remaining_ <= 0.0f) finish(true);
}

void VideoOverlay::finish(bool watched) {
  // Emptied before the call, so the callback finds showing() false and may present another ad
  // without it being cleared afterwards.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done(watched);
}

void VideoOverlay::drawBanners(engine::render::OverlayFrame& f) {
  if (!banners) return;
  using platform::ads::AdPosition;
  using platform::ads::BannerSize;
  const float s = f.scale;
  for (const auto& b : banners()) {
    if (!b.visible) continue;
    const glm::vec2 size = b.size == BannerSize::MediumRectangle ? glm::vec2(300, 250) * s : glm::vec2(320, 50) * s;
    const glm::vec2 at = b.position == AdPosition::Top ? glm::vec2((f.screen.x - size.x) * 0.5f, 0.0f)
                                                        : glm::vec2(0.0f, f.screen.y - size.y);
    const engine::ui::Rect r{at.x, at.y, size.x, size.y};
    f.ui.addImage(r, {0.95f, 0.95f, 0.97f, 0.92f}, "");
    f.ui.addText(r, "Ad banner", 22 * s, {0.2f, 0.22f, 0.3f, 1.0f});
  }
}

void VideoOverlay::drawOverlay(engine::render::OverlayFrame& f) {
  drawBanners(f);
  if (!done_) return;
  const engine::ui::Rect whole{0, 0, f.screen.x, f.screen.y};
  f.ui.addImage(whole, {0.02f, 0.03f, 0.05f, 0.96f}, "");
  const float s = f.scale;
  if (interstitial_) {
    f.ui.addText({0, f.screen.y * 0.42f, f.screen.x, 60 * s}, "Advertisement", 52 * s, {1.0f, 1.0f, 1.0f, 1.0f});
    f.ui.addImage(closeBox(f.screen, s), {0.9f, 0.3f, 0.28f, 1.0f}, "close");
    return;
  }
  f.ui.addText({0, f.screen.y * 0.38f, f.screen.x, 60 * s}, "Rewarded video", 52 * s, {1.0f, 0.82f, 0.2f, 1.0f});
  // Rounded up: 4.2 seconds left reads as 5.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining_)));
  f.ui.addText({0, f.screen.y * 0.52f, f.screen.x, 40 * s}, "Reward in " + std::to_string(seconds) + " s", 34 * s,
               {1.0f, 1.0f, 1.0f, 1.0f});
  // A bar that fills as the video plays.
  const engine::ui::Rect bar{f.screen.x * 0.3f, f.screen.y * 0.62f, f.screen.x * 0.4f, 12 * s};
  f.ui.addImage(bar, {1, 1, 1, 0.2f}, "");
  // With 2 of 5 seconds left the bar is 0.6 full.
  f.ui.addImage({bar.x, bar.y, bar.w * (1.0f - remaining_ / kVideoSeconds), bar.h}, {0.28f, 0.78f, 0.36f, 1.0f}, "");
  f.ui.addImage(closeBox(f.screen, s), {0.9f, 0.3f, 0.28f, 1.0f}, "close");
}

}  // namespace app
