#include "content/scenes/AirTimeView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/scenes/HudLayout.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace content::scenes {

std::string airTimeText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "AIR %.1f s", std::round(std::fmax(seconds, 0.0f) * 10.0f) / 10.0f);
  return text;
}

engine::vehicle::VehicleController* AirTimeView::jeep() {
  engine::vehicle::VehicleController* car = jeep_.get();
  if (car && car->gameObject().activeInHierarchy()) return car;
  // The jeep is chosen at the scene's start: look it up until it is there.
  engine::GameObject* player = engine().findWithTag("Player");
  car = player ? player->getComponent<engine::vehicle::VehicleController>() : nullptr;
  if (car != jeep_.get()) seen_ = false;
  jeep_ = car ? engine::Ref<engine::vehicle::VehicleController>(car) : engine::Ref<engine::vehicle::VehicleController>();
  return car;
}

void AirTimeView::Update() {
  const float dt = engine().clock().deltaTime();
  if (shown_ > 0.0f) {
    shown_ -= dt;
    if (shown_ <= 0.0f && readout) readout->setActive(false);
  }
  engine::vehicle::VehicleController* car = jeep();
  if (!car) return;
  const glm::vec3 at = car->transform().position();
  const auto* body = car->gameObject().getComponent<engine::physics::Rigidbody>();
  const float speed = body ? glm::length(body->linearVelocity()) : 0.0f;
  // Further in one frame than it was going: put there, not driven there.
  const bool jumped = seen_ && glm::length(at - lastPosition_) > std::max(speed, lastSpeed_) * dt + 2.0f;
  lastPosition_ = at;
  lastSpeed_ = speed;
  seen_ = true;
  if (jumped) {  // put back on the track: whatever flight there was ended elsewhere
    air_ = 0.0f;
    return;
  }
  if (car->wheelsOnGround() == 0) {
    air_ += dt;
    return;
  }
  if (air_ > minimumAir) {
    lastJump_ = air_;
    if (label) label->text = airTimeText(air_);
    if (readout) readout->setActive(true);
    shown_ = showFor;
  }
  air_ = 0.0f;
}

namespace {

constexpr glm::vec2 kReadoutSize{300.0f, 58.0f};

// Just below a place, centred under it: a jump over a checkpoint shows the
// banner and the readout at once, so the readout keeps out of its way.
ui::Place under(const ui::Place& above) {
  constexpr float kGap = 12.0f;
  return {above.anchor, above.offset + glm::vec2(0.0f, (above.size.y + kReadoutSize.y) / 2.0f + kGap), kReadoutSize};
}

// Follows the checkpoint banner wherever the HUD's layout puts it for the
// screen's shape (it sits lower on a portrait screen, under the stopwatch).
void placeUnderTheBanner(engine::GameObject& hud, engine::GameObject& box) {
  auto* layout = hud.getComponent<HudLayout>();
  const engine::GameObject* banner = hud.find("Checkpoint");
  const auto* bannerRect = banner ? banner->getComponent<engine::ui::RectTransform>() : nullptr;
  if (!layout || !bannerRect) return;
  for (const HudLayout::Spot& spot : layout->spots)
    if (spot.element.get() == bannerRect) {
      layout->add(box, under(spot.wide), under(spot.tall), under(spot.between));
      return;
    }
}

}  // namespace

AirTimeView& buildAirTimeView(engine::Scene& s, engine::GameObject& hud) {
  engine::GameObject& holder = ui::group(s, hud, "AirTime");
  // A HUD without the banner's layout keeps the landscape place.
  engine::GameObject& box = ui::image(s, holder, "Readout", under({{0.5f, 0.0f}, {0, 216}, {420, 80}}),
                                      ui::palette::kPanel, "roundrect");
  placeUnderTheBanner(hud, box);
  auto& label =
      ui::text(s, box, "Label", {{0.5f, 0.5f}, {0, 0}, kReadoutSize}, airTimeText(0.0f), 38, ui::palette::kGold);
  box.getComponent<engine::ui::Image>()->raycastTarget = false;  // shown only: presses go past it
  box.setActive(false);
  auto& view = holder.addComponent<AirTimeView>();
  view.readout = box;
  view.label = &label;
  return view;
}

}  // namespace content::scenes
