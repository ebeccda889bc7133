#pragma once
// The desktop's stand-ins for an ad network's pictures: a full-screen video
// with a countdown the player watches to its end, or closes early with the
// cross (no reward); a full-screen interstitial closed with its cross; and
// the visible banners as labelled strips. While a full-screen ad is up it
// takes every pointer press, so nothing of the game beneath it is pressed.
#include <functional>
#include <vector>

#include "platform/ads/PrimaryAds.h"

#include "engine/core/Engine.h"
#include "engine/render/Overlay.h"

namespace app {

class VideoOverlay : public engine::EngineModule, public engine::render::Overlay {
 public:
  static constexpr float kVideoSeconds = 5.0f;  // real time

  // Starts a video; done(true) when it ran to its end, done(false) when closed early.
  void present(std::function<void(bool watched)> done);
  // Shows an interstitial; done() when the player closes it.
  void presentInterstitial(std::function<void()> done);
  // Where the banners to draw come from (the primary network's banner views).
  std::function<std::vector<platform::ads::PrimaryAds::BannerState>()> banners;
  bool showing() const { return static_cast<bool>(done_); }
  float remaining() const { return remaining_; }

  // Module hooks: before the interface's routing, the video takes the pointer;
  // at the end of the frame its real-time countdown runs.
  void routePointers(engine::Engine& engine) override;
  void endFrame(engine::Engine& engine) override;
  void drawOverlay(engine::render::OverlayFrame& frame) override;

  // The close cross, in screen pixels, for a screen of this size.
  static engine::ui::Rect closeBox(glm::vec2 screen, float scale);

 private:
  void finish(bool watched);
  void drawBanners(engine::render::OverlayFrame& frame);
  std::function<void(bool)> done_;
  bool interstitial_ = false;  // the full-screen ad is an interstitial: no countdown
  float remaining_ = 0.0f;
};

}  // namespace app
