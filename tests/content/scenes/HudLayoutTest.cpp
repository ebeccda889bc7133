// The driving HUD on a landscape phone, a monitor and a portrait phone:
// every control and text lies on the screen, a thumb can hit every control
// (7 mm on a 400 dpi phone 720 pixels across, scaled to the screen), no two
// controls or texts lie over each other, and the progress bar and the
// backings cover none of them; in each steering mode, for either hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/level/ZuGameManager.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Rect;

struct Box {
  std::string path;
  Rect r;
  const GameObject* object;
};

std::string describe(const Box& b) {
  return b.path + " (" + std::to_string(static_cast<int>(b.r.x)) + "," + std::to_string(static_cast<int>(b.r.y)) + " " +
         std::to_string(static_cast<int>(b.r.w)) + "x" + std::to_string(static_cast<int>(b.r.h)) + ")";
}

// Overlapping by more than half a pixel either way.
bool overlap(const Rect& a, const Rect& b) {
  constexpr float e = 0.5f;
  return a.x + e < b.x + b.w && b.x + e < a.x + a.w && a.y + e < b.y + b.h && b.y + e < a.y + a.h;
}

bool inside(const Rect& in, const Rect& out) {
  constexpr float e = 0.5f;
  return in.x >= out.x - e && in.y >= out.y - e && in.x + in.w <= out.x + out.w + e && in.y + in.h <= out.y + out.h + e;
}

bool isTarget(const GameObject& g) {
  return g.getComponent<engine::ui::Button>() || g.getComponent<engine::ui::Scrollbar>() ||
         g.getComponent<engine::vehicle::PedalButton>() || g.getComponent<engine::vehicle::HandbrakeButton>() ||
         g.getComponent<engine::vehicle::SteeringWheel>();
}

bool isUnder(const GameObject& g, const GameObject& ancestor) {
  for (const GameObject* o = &g; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

Box boxOf(const GameObject& g) { return {g.path(), g.getComponent<engine::ui::RectTransform>()->screenRect(), &g}; }

struct Found {
  std::vector<Box> targets, texts, covers;
};

// What the HUD shows now: its controls, its texts, and what must cover neither
// (the progress bar, the backings).
Found shown(GameObject& hud) {
  Found f;
  std::vector<GameObject*> all{&hud};
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t k = 0; k < all[i]->childCount(); ++k) all.push_back(all[i]->child(k));
  for (const GameObject* g : all) {
    if (!g->activeInHierarchy() || !g->getComponent<engine::ui::RectTransform>() || g == &hud) continue;
    if (isTarget(*g)) f.targets.push_back(boxOf(*g));
    if (const auto* t = g->getComponent<engine::ui::Text>(); t && !t->text.empty()) f.texts.push_back(boxOf(*g));
    if (g->name() == "Progress" || g->name() == "Stats" || g->name() == "SpeedBacking") f.covers.push_back(boxOf(*g));
  }
  return f;
}

struct Mode {
  const char* name;
  bool accelerometer, steering;
};

// Every control and text on the screen, every control big enough for a
// thumb, none on another, and the covers on none of them.
void expectWhole(const Found& f, const Rect& screen, float minTarget) {
  for (const auto* list : {&f.targets, &f.texts, &f.covers})
    for (const Box& b : *list) EXPECT_TRUE(inside(b.r, screen)) << describe(b) << " leaves the screen";
  for (const Box& t : f.targets)
    EXPECT_TRUE(t.r.w >= minTarget && t.r.h >= minTarget) << describe(t) << " is smaller than a thumb (" << minTarget
                                                         << " px)";
  for (std::size_t i = 0; i < f.targets.size(); ++i)
    for (std::size_t j = i + 1; j < f.targets.size(); ++j) {
      const Box &a = f.targets[i], &b = f.targets[j];
      // A button on a control of its own (drive and reverse on the gear selector) is a part of it.
      if (inside(a.r, b.r) || inside(b.r, a.r)) continue;
      EXPECT_FALSE(overlap(a.r, b.r)) << describe(a) << " and " << describe(b);
    }
  for (std::size_t i = 0; i < f.texts.size(); ++i) {
    const Box& t = f.texts[i];
    for (std::size_t j = i + 1; j < f.texts.size(); ++j)
      EXPECT_FALSE(overlap(t.r, f.texts[j].r)) << describe(t) << " and " << describe(f.texts[j]);
    for (const Box& c : f.targets)
      if (!isUnder(*t.object, *c.object) && !inside(t.r, c.r)) {
        EXPECT_FALSE(overlap(t.r, c.r)) << describe(t) << " lies on " << describe(c);
      }
  }
  for (const Box& c : f.covers) {
    for (const Box& t : f.targets) EXPECT_FALSE(overlap(c.r, t.r)) << describe(c) << " covers " << describe(t);
    for (const Box& t : f.texts)
      if (!inside(t.r, c.r)) {
        EXPECT_FALSE(overlap(c.r, t.r)) << describe(c) << " cuts " << describe(t);
      }
  }
}

}  // namespace

TEST(HudLayout, ControlsAndTextsLieOnTheScreenApartAndBigEnoughForAThumb) {
  const Mode modes[] = {{"arrows", false, false}, {"tilt", true, false}, {"wheel", true, true}};
  for (auto [w, h] : {std::pair{854, 480}, std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{720, 1280},
                      std::pair{480, 854}, std::pair{2400, 1080}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    gameplayscene::Level level(1, {w, h});
    GameObject& hud = level.at("Canvas/HUD");
    // The checkpoint banner shows for a while after each checkpoint, and the
    // air-time readout after a long jump: a jump over a checkpoint shows both.
    level.at("Canvas/HUD/Checkpoint").setActive(true);
    level.at("Canvas/HUD/AirTime/Readout").setActive(true);
    // 7 mm on a 400 dpi phone, 110 px of a 720-pixel side, scaled to the window.
    // A 4:3 window has no such phone to scale from: its canvas shrinks by the
    // mean of its two sides' ratios, and its controls keep their 110 units.
    const bool phoneShape = std::max(w, h) * 9 == std::min(w, h) * 16 || w * 9 == h * 20;
    const float canvasScale = std::sqrt(static_cast<float>(w) / (w >= h ? 1280.0f : 720.0f) *
                                        static_cast<float>(h) / (w >= h ? 720.0f : 1280.0f));
    const float minTarget =
        (phoneShape ? 110.0f * static_cast<float>(std::min(w, h)) / 720.0f : 110.0f * canvasScale) - 0.5f;
    for (const bool leftHanded : {false, true})
    for (const Mode& m : modes) {
      SCOPED_TRACE(std::string(m.name) + (leftHanded ? ", left-handed" : ""));
      level.playerSettings.leftHanded = leftHanded;
      game::ZuGameManager::isaccelator = m.accelerometer;
      game::ZuGameManager::issteering = m.steering;
      level.game.frames(1);
      const Found f = shown(hud);
      ASSERT_GE(f.targets.size(), 9u);
      ASSERT_GE(f.texts.size(), 10u);
      expectWhole(f, {0, 0, static_cast<float>(w), static_cast<float>(h)}, minTarget);
    }
    game::ZuGameManager::isaccelator = false;
    game::ZuGameManager::issteering = false;
  }
}

// The player's interface scale: at 75 % the HUD is smaller, at 150 % larger
// as far as the screen has room, and either way it stays whole on the screen
// with its controls apart (a thumb's size scaled with it).
TEST(HudLayout, AtTheSmallestAndLargestInterfaceScaleTheHudStaysWholeOnTheScreen) {
  for (const float factor : {0.75f, 1.5f})
    for (auto [w, h] : {std::pair{854, 480}, std::pair{1280, 720}, std::pair{480, 854}, std::pair{1024, 768}}) {
      SCOPED_TRACE(std::to_string(factor) + " at " + std::to_string(w) + "x" + std::to_string(h));
      gameplayscene::Level level(1, {w, h});
      GameObject& hud = level.at("Canvas/HUD");
      const auto* pause = level.at("Canvas/HUD/Pause").getComponent<engine::ui::RectTransform>();
      const float atFull = pause->screenRect().w;
      engine::ui::InterfaceScale scale{factor};
      level.game.engine().provide<engine::ui::InterfaceScale>(&scale);
      level.game.frames(2);
      const float sf = level.at("Canvas").getComponent<engine::ui::Canvas>()->scaleFactor();
      if (factor < 1.0f) {
        EXPECT_NEAR(pause->screenRect().w, atFull * factor, 1.0f);
      } else {
        EXPECT_GE(pause->screenRect().w, atFull - 0.5f);
        EXPECT_LE(pause->screenRect().w, atFull * factor + 0.5f);
      }
      const Found f = shown(hud);
      expectWhole(f, {0, 0, static_cast<float>(w), static_cast<float>(h)}, 110.0f * sf - 0.5f);
      level.game.engine().provide<engine::ui::InterfaceScale>(nullptr);
    }
}
