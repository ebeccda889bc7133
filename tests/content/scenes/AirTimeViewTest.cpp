// The air-time readout: the time all four wheels were off the ground on a
// real jump, in seconds to a tenth, shown after the landing and gone again;
// a short hop or a respawn shows nothing, and the readout grants nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/AirTimeView.h"
#include "game/level/OnCarObjects.h"
#include "tests/content/scenes/GameplaySceneFixture.h"
#include "tests/engine/vehicle/VehicleTestSupport.h"

using content::scenes::AirTimeView;
using content::scenes::airTimeText;

TEST(AirTimeView, ReadsTheSecondsToATenth) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, "AIR 0.0 s"},  {1.04f, "AIR 1.0 s"},  {1.26f, "AIR 1.3 s"},   {2.06f, "AIR 2.1 s"},
      {2.14f, "AIR 2.1 s"}, {9.97f, "AIR 10.0 s"}, {12.34f, "AIR 12.3 s"}, {-1.0f, "AIR 0.0 s"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(airTimeText(seconds), text) << seconds;
}

TEST(AirTimeView, TimesAJumpOffALedgeAndShowsItAfterALongOne) {
  struct Case {
    float drop;   // metres from the ledge to the track below
    bool shown;
  };
  // Off the ledge at 60 km/h the jeep falls freely: sqrt(2 h / g) in the air.
  const Case cases[] = {{8.0f, true}, {14.0f, true}, {1.5f, false}};
  for (const Case& c : cases) {
    AirTimeView* view = nullptr;
    vehicle_support::Drive d([&](engine::Scene& s) {
      vehicle_support::slab(s, "Ledge", {0, -1, 10}, {20, 2, 60});  // ends 40 m ahead
      vehicle_support::slab(s, "Below", {0, -1 - c.drop, 200}, {100, 2, 300});
      view = &content::scenes::buildAirTimeView(s, vehicle_support::canvas(s));
    });
    d.root->setTag("Player");
    const auto recordBefore = d.game.record().all();
    d.launch(60.0f);
    d.input({.throttle = 0.3f});
    int airFrames = 0, shownAt = -1;
    for (int f = 0; f < 6 * 60; ++f) {
      d.game.frames(1);
      if (d.car->wheelsOnGround() == 0) ++airFrames;
      if (shownAt < 0 && view->readout->activeSelf()) shownAt = f;
    }
    const float fall = std::sqrt(2.0f * c.drop / 9.81f);
    SCOPED_TRACE(std::to_string(c.drop) + " m");
    ASSERT_GT(airFrames, 0) << "the jeep never left the ground";
    if (!c.shown) {
      EXPECT_LT(fall, view->minimumAir);
      EXPECT_EQ(shownAt, -1) << "a short hop is no jump worth a word";
      EXPECT_EQ(view->lastJump(), 0.0f);
      continue;
    }
    EXPECT_NEAR(view->lastJump(), fall, 0.15f);
    EXPECT_EQ(view->label->text, airTimeText(view->lastJump()));
    EXPECT_GT(shownAt, 0);
    EXPECT_FALSE(view->readout->activeSelf()) << "gone again after its two seconds";
    EXPECT_EQ(d.game.record().all(), recordBefore) << "the readout writes nothing";
  }
}

TEST(AirTimeView, InALevelAJumpIsShownAndPaysNothingAndARespawnIsNoJump) {
  gameplayscene::Level level(1);
  level.game.seconds(1.0);
  engine::GameObject& jeep = level.jeep();
  auto* view = level.game.find("Canvas/HUD/AirTime")->getComponent<AirTimeView>();
  ASSERT_NE(view, nullptr);
  auto& body = *jeep.getComponent<engine::physics::Rigidbody>();
  auto& pickups = *jeep.getComponent<game::OnCarObjects>();
  auto lift = [&](float metres) {
    const glm::vec3 to = jeep.transform().position() + glm::vec3(0, metres, 0);
    jeep.transform().setPosition(to);
    body.teleport(to, jeep.transform().rotation());
    body.setLinearVelocity(glm::vec3(0.0f));
    body.setAngularVelocity(glm::vec3(0.0f));
  };
  const auto record = level.game.record().all();
  const int coins = pickups.coinscounter, picked = pickups._noofcoinsint, diamonds = pickups._leveldaimond;

  lift(8.0f);  // dropped on the start from 8 m: 1.28 s in the air
  level.game.seconds(1.6);
  ASSERT_TRUE(view->readout->activeInHierarchy()) << "no readout after 8 m of fall";
  EXPECT_NEAR(view->lastJump(), std::sqrt(2.0f * 8.0f / 9.81f), 0.15f);
  EXPECT_EQ(level.game.find("Canvas/HUD/AirTime/Readout/Label")->getComponent<engine::ui::Text>()->text,
            airTimeText(view->lastJump()));
  level.game.seconds(2.5);
  EXPECT_FALSE(view->readout->activeInHierarchy());
  EXPECT_EQ(level.game.record().all(), record) << "the readout writes nothing to the record";
  EXPECT_EQ(pickups.coinscounter, coins);
  EXPECT_EQ(pickups._noofcoinsint, picked);
  EXPECT_EQ(pickups._leveldaimond, diamonds);

  // A fall from the track ended by a respawn: the jeep in the air for a
  // second and a half, then put back on the start at rest. No jump to show.
  const float shown = view->lastJump();
  const glm::vec3 start = jeep.transform().position();
  lift(40.0f);
  level.game.seconds(1.5);
  ASSERT_EQ(jeep.getComponent<engine::vehicle::VehicleController>()->wheelsOnGround(), 0);
  lift(start.y - jeep.transform().position().y);
  level.game.seconds(2.0);
  EXPECT_EQ(view->lastJump(), shown);
  EXPECT_FALSE(view->readout->activeInHierarchy());
}
