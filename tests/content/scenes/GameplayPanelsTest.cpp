// The gameplay scene's panels as a player meets them: a panel over the play
// takes every press meant for what is under it, the loading panel every
// press there is; and on a monitor, a wide phone or a 4:3 screen a panel's
// buttons lie on the screen and its texts do not run into each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/audio/SoundBank.h"
#include "content/scenes/GameplayScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/SteeringSettings.h"
#include "game/GameSettings.h"
#include "game/level/ZuGameManager.h"
#include "game/menu/My_MenuScript.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "platform/Services.h"
#include "tests/kit/TestGame.h"

namespace {

using engine::GameObject;
using engine::ui::Button;
using engine::ui::Rect;
using engine::ui::RectTransform;

class NoBrowser : public platform::UrlOpener {
 public:
  bool open(std::string_view) override { return true; }
};

engine::EngineConfig screen(int w, int h) {
  engine::EngineConfig c;
  c.screenWidth = w;
  c.screenHeight = h;
  return c;
}

// Level 1's scene, started, with the first-run help already seen.
struct Level {
  // Declared before the game: the scene's bodies and sounds use them to the end.
  engine::physics::PhysicsModule physics;
  engine::audio::AudioSystem audio;
  kit::TestGame game;
  NoBrowser browser;
  engine::vehicle::SteeringSettings steering;
  game::GameSettings settings;
  content::audio::GameAudio sounds = content::audio::makeGameAudio();

  explicit Level(int w = 1280, int h = 720) : game(screen(w, h)) {
    engine::Engine& e = game.engine();
    e.addModule(physics);
    audio.install(e);
    audio.followFrames(true);
    e.provide<platform::UrlOpener>(&browser);
    e.provide<engine::vehicle::SteeringSettings>(&steering);
    e.provide<game::GameSettings>(&settings);
    content::scenes::registerGameplayScenes(e.scenes(), sounds);
    game.record().setInt(game::keys::kFirstT, 1);
    game::My_MenuScript::lvlnumber = 1;
    game::My_MenuScript::CurrentCar = 0;
    e.scenes().loadScene(game::sceneForLevel(1));
    game.frames(2);
  }
  ~Level() {
    engine::Engine& e = game.engine();
    e.scenes().shutdown();
    e.removeModule(audio);
    e.removeModule(physics);
  }
  GameObject& at(const std::string& path) {
    GameObject* g = game.find(path);
    if (!g) ADD_FAILURE() << "no " << path;
    return *g;
  }
  // The buttons under the object that are shown now.
  static std::vector<Button*> shownButtons(const GameObject& under) {
    std::vector<Button*> out;
    for (Button* b : under.getComponentsInChildren<Button>())
      if (b->gameObject().activeInHierarchy()) out.push_back(b);
    return out;
  }
  bool reaches(Button& b) { return engine::ui::PointerRouter::reaches(game.engine(), b.gameObject()); }
};

// Each panel that covers the play, with what is shown together with it.
const std::vector<std::vector<std::string>> kPanels = {
    {"Canvas/LevelComplete", "Canvas/LevelCompleteButtons"},
    {"Canvas/Pause"},
    {"Canvas/RateUs"},
    {"Canvas/Revival"},
    {"Canvas/LevelFailed"},
    {"Canvas/HelpPanel"},
    {"Canvas/Loading"},
};

std::string describe(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

TEST(GameplayPanels, APanelTakesThePressesMeantForWhatIsUnderItAndTheLoadingPanelTakesThemAll) {
  Level level;
  GameObject& canvas = level.at("Canvas");
  const std::vector<Button*> hud = Level::shownButtons(level.at("Canvas/HUD"));
  ASSERT_FALSE(hud.empty());
  for (Button* b : hud) EXPECT_TRUE(level.reaches(*b)) << b->gameObject().path();

  for (const auto& panel : kPanels) {
    SCOPED_TRACE(panel.front());
    // The HUD stays shown under the panel: the worst case (the revival panel after a fall).
    for (const std::string& p : panel) level.at(p).setActive(true);
    for (Button* b : hud) EXPECT_FALSE(level.reaches(*b)) << b->gameObject().path() << " under the panel";
    for (const std::string& p : panel)
      for (Button* b : Level::shownButtons(level.at(p))) EXPECT_TRUE(level.reaches(*b)) << b->gameObject().path();

    // A load on its way: nothing of the panel, or of anything else, takes a press.
    level.at("Canvas/Loading").setActive(true);
    for (Button* b : Level::shownButtons(canvas))
      EXPECT_FALSE(level.reaches(*b)) << b->gameObject().path() << " under the loading panel";
    level.at("Canvas/Loading").setActive(false);
    for (const std::string& p : panel) level.at(p).setActive(false);
  }
}

TEST(GameplayPanels, ButtonsLieOnTheScreenAndTextsKeepApart) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{1024, 768}, std::pair{480, 854}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Level level(w, h);
    for (const auto& panel : kPanels) {
      SCOPED_TRACE(panel.front());
      std::vector<const engine::ui::Text*> texts;
      for (const std::string& p : panel) {
        GameObject& g = level.at(p);
        g.setActive(true);
        for (Button* b : Level::shownButtons(g)) {
          const Rect r = b->gameObject().getComponent<RectTransform>()->screenRect();
          EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f)
              << b->gameObject().path() << " at " << describe(r);
        }
        // A button's own label sits on it; every other text needs room of its own.
        for (const engine::ui::Text* t : g.getComponentsInChildren<engine::ui::Text>())
          if (!t->gameObject().parent()->getComponent<Button>()) texts.push_back(t);
      }
      for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          const Rect a = texts[i]->gameObject().getComponent<RectTransform>()->screenRect();
          const Rect b = texts[j]->gameObject().getComponent<RectTransform>()->screenRect();
          EXPECT_FALSE(overlap(a, b)) << texts[i]->gameObject().path() << " (" << describe(a) << ") and "
                                      << texts[j]->gameObject().path() << " (" << describe(b) << ")";
        }
      for (const std::string& p : panel) level.at(p).setActive(false);
    }
  }
}
