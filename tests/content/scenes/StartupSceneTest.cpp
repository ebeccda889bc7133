// Scene 0 as its builder makes it, played the way a player meets it: the
// consent panel on a fresh save (clock stopped, the summary typing itself
// out), the read and accept buttons, the menu load with its percentage, the
// short opening screen of every later launch, and the texture limit chosen
// by the phone's memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/StartupScene.h"
#include "engine/core/Scene.h"
#include "engine/render/Quality.h"
#include "engine/ui/Graphic.h"
#include "game/CrossSceneReset.h"
#include "game/GameSettings.h"
#include "game/record/RecordKeys.h"
#include "game/record/SceneMap.h"
#include "game/startup/Privacypokicy.h"
#include "platform/DeviceMemory.h"
#include "platform/Services.h"
#include "tests/kit/TestGame.h"

namespace {

constexpr const char* kPanel = "Canvas/PrivacyPanel";
constexpr const char* kPolicy = "Canvas/PrivacyPanel/Card/Policy";
constexpr const char* kRead = "Canvas/PrivacyPanel/Card/Read";
constexpr const char* kAccept = "Canvas/PrivacyPanel/Card/Accept";
// The stand-in menu takes this many frames to build, so the read-out has steps to show.
constexpr int kMenuBuildSteps = 12;

struct Browser : platform::UrlOpener {
  std::vector<std::string> opened;
  bool open(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
};

struct FirstLaunch {
  Browser browser;
  platform::DeviceMemory memory;
  engine::render::QualitySettings quality;
  game::GameSettings settings;
  kit::TestGame game;

  // firsttime as the save holds it; memory in MB.
  explicit FirstLaunch(int firsttime = 0, long mb = 4096) : memory(mb) {
    game::resetCrossSceneState();
    quality.textureLimit = kUntouched;
    settings.privacyPolicyUrl = "https://example.test/policy?from=skyjeep";
    engine::Engine& e = game.engine();
    e.provide<platform::UrlOpener>(&browser);
    e.provide<platform::DeviceMemory>(&memory);
    e.provide<engine::render::QualitySettings>(&quality);
    e.provide<game::GameSettings>(&settings);
    if (firsttime) game.record().setInt(game::keys::kFirstTime, firsttime);
    content::scenes::registerStartupScene(e.scenes());
    e.scenes().registerScene(game::kMenuScene, std::string(game::kMenuSceneName),
                             engine::SceneBuilder([](engine::Scene& s) -> engine::BuildSteps {
                               s.createObject("MenuRoot");
                               for (int i = 1; i < kMenuBuildSteps; ++i)
                                 co_yield static_cast<float>(i) / static_cast<float>(kMenuBuildSteps);
                             }));
    // The scene goes live at the end of the first frame and starts in the second.
    e.scenes().loadScene(game::kFirstLaunchScene);
    game.frames(2);
  }
  static constexpr int kUntouched = -7;

  engine::Engine& e() { return game.engine(); }
  bool panelShown() {
    engine::GameObject* p = game.find(kPanel);
    return p && p->activeInHierarchy();
  }
  std::string policyText() {
    engine::GameObject* g = game.find(kPolicy);
    auto* t = g ? g->getComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "<missing>";
  }
  std::string loadingText() {
    engine::GameObject* g = game.find("Canvas/Loading");
    auto* t = g ? g->getComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "<missing>";
  }
  // Game seconds from now until the menu load is asked for (-1: not within `limit` frames).
  double secondsUntilMenuLoad(int limit) {
    const double from = e().clock().time();
    if (!game.runner().until([&] { return e().scenes().loadPending(); }, limit)) return -1.0;
    return e().clock().time() - from;
  }
  // Runs the load to its end, collecting each distinct read-out on the way.
  std::vector<std::string> readOutsUntilMenu() {
    std::vector<std::string> seen;
    game.runner().until(
        [&] {
          if (e().scenes().activeSceneIndex() == game::kMenuScene) return true;
          const std::string t = loadingText();
          if (seen.empty() || seen.back() != t) seen.push_back(t);
          return false;
        },
        600);
    return seen;
  }
};

TEST(FirstLaunchScene, FreshSaveAsksWithTheClockStoppedAndTypesOneCharacterPerFrame) {
  FirstLaunch f;
  ASSERT_TRUE(f.panelShown());
  EXPECT_EQ(f.e().clock().timeScale(), 0.0f);
  EXPECT_EQ(f.loadingText(), "");

  // The summary starts from empty (one character may already be there) and
  // grows by exactly one character a frame while the game clock stands still.
  const std::string full = content::scenes::kPrivacySummary;
  std::string before = f.policyText();
  ASSERT_LE(before.size(), 1u);
  ASSERT_EQ(full.compare(0, before.size(), before), 0);
  const double gameTime = f.e().clock().time();
  while (before.size() < full.size()) {
    f.game.frames(1);
    const std::string now = f.policyText();
    ASSERT_EQ(now.size(), before.size() + 1) << "after \"" << before << "\"";
    ASSERT_EQ(full.compare(0, now.size(), now), 0) << now;
    before = now;
  }
  f.game.frames(5);
  EXPECT_EQ(f.policyText(), full);
  EXPECT_EQ(f.e().clock().time(), gameTime) << "the game clock ran behind the consent panel";

  // Without an answer nothing moves on, however long the player waits.
  EXPECT_LT(f.secondsUntilMenuLoad(60 * 30), 0.0);
  EXPECT_TRUE(f.panelShown());
  EXPECT_EQ(f.game.record().getInt(game::keys::kFirstTime), 0);
}

TEST(FirstLaunchScene, ReadOpensThePolicyAndLeavesThePanelUp) {
  FirstLaunch f;
  ASSERT_TRUE(f.game.click(kRead));
  EXPECT_EQ(f.browser.opened, std::vector<std::string>{f.settings.privacyPolicyUrl});
  EXPECT_TRUE(f.panelShown());
  EXPECT_EQ(f.e().clock().timeScale(), 0.0f);
  EXPECT_EQ(f.game.record().getInt(game::keys::kFirstTime), 0);
  EXPECT_LT(f.secondsUntilMenuLoad(60 * 10), 0.0);

  // Accepting afterwards still works.
  ASSERT_TRUE(f.game.click(kAccept));
  EXPECT_FALSE(f.panelShown());
  EXPECT_EQ(f.game.record().getInt(game::keys::kFirstTime), 1);
  EXPECT_EQ(f.browser.opened.size(), 1u);
}

TEST(FirstLaunchScene, AcceptRecordsConsentRestartsTheClockAndLoadsTheMenuFiveSecondsLater) {
  FirstLaunch f;
  f.game.frames(30);
  ASSERT_TRUE(f.game.click(kAccept));
  // At once, in the frame of the press.
  EXPECT_EQ(f.game.record().getInt(game::keys::kFirstTime), 1);
  EXPECT_FALSE(f.panelShown());
  EXPECT_EQ(f.e().clock().timeScale(), 1.0f);
  ASSERT_NE(game::Privacypokicy::instance.get(), nullptr);

  // The load is asked for one frame after the delayed call: the routine waits a frame first.
  const double dt = f.game.runner().delta();
  EXPECT_NEAR(f.secondsUntilMenuLoad(60 * 8), 5.0 + dt, 0.5 * dt);

  const std::vector<std::string> seen = f.readOutsUntilMenu();
  EXPECT_EQ(f.e().scenes().activeSceneIndex(), game::kMenuScene);
  ASSERT_GE(seen.size(), 4u) << "the percentage did not move";
  for (std::size_t i = 1; i < seen.size(); ++i) {
    ASSERT_EQ(seen[i].back(), '%') << seen[i];
    const int percent = std::stoi(seen[i]);
    EXPECT_GE(percent, 0);
    EXPECT_LE(percent, 90);
    if (i > 1) {
      EXPECT_GT(percent, std::stoi(seen[i - 1])) << "the read-out went back";
    }
  }
}

TEST(FirstLaunchScene, LaterLaunchShowsNoPanelAndOpensTheMenuSevenSecondsAfterTheStart) {
  FirstLaunch f(1);
  EXPECT_FALSE(f.panelShown());
  EXPECT_EQ(f.e().clock().timeScale(), 1.0f);
  // Counted from the frame the scene started in.
  const double dt = f.game.runner().delta();
  EXPECT_NEAR(f.secondsUntilMenuLoad(60 * 10), 7.0 + dt, 0.5 * dt);
  f.readOutsUntilMenu();
  EXPECT_EQ(f.e().scenes().activeSceneIndex(), game::kMenuScene);
  EXPECT_EQ(f.game.record().getInt(game::keys::kFirstTime), 1);
}

TEST(FirstLaunchScene, TextureLimitFollowsTheDevicesMemory) {
  struct Case {
    long mb;
    int limit;
  };
  const Case cases[] = {{512, 3},  {1024, 3}, {1199, 3}, {1200, 2},
                        {2048, 2}, {3071, 2}, {3072, FirstLaunch::kUntouched}, {8192, FirstLaunch::kUntouched}};
  for (int firsttime : {0, 1})
    for (const Case& c : cases) {
      FirstLaunch f(firsttime, c.mb);
      EXPECT_EQ(f.quality.textureLimit, c.limit) << c.mb << " MB, firsttime " << firsttime;
    }
}

}  // namespace
