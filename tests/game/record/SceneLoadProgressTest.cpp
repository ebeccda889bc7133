// The scene load with progress: its percent read-out and its activation at 0.9.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/record/SceneLoad.h"
#include "tests/kit/TestGame.h"

using engine::Scene;

namespace {

// A controller that leaves its scene through the shared loading routine.
class Leaver : public engine::Behaviour<Leaver> {
 public:
  engine::Ref<engine::ui::Text> Loadingtext;
  int Loadingprogress = -1;
  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  int target = 2;
  int chosen = 0;

  void Go() {
    startRoutine(game::loadSceneWithProgress(
        engine().scenes(),
        [this] {
          ++chosen;
          return target;
        },
        {Loadingtext, &Loadingprogress, &asyncOperation}));
  }
};

// Notes the read-out at the end of every frame, as the player would see it drawn.
class Watcher : public engine::Behaviour<Watcher> {
 public:
  std::vector<std::string>* shown = nullptr;
  engine::Ref<engine::ui::Text> text;
  void LateUpdate() override {
    if (text && (shown->empty() || shown->back() != text->text)) shown->push_back(text->text);
  }
};

engine::BuildSteps buildInThreeParts(Scene& s) {
  s.createObject("part1");
  co_yield 1.0f / 3.0f;
  s.createObject("part2");
  co_yield 2.0f / 3.0f;
  s.createObject("part3");
}

struct Fixture {
  std::vector<std::string> shown;
  kit::TestGame game;
  Leaver* leaver = nullptr;
  engine::ui::Text* text = nullptr;
  Fixture() {
    auto& scenes = game.engine().scenes();
    scenes.registerScene(1, "MainMenu", engine::SimpleSceneBuilder([this](Scene& s) {
      auto& o = s.createObject("menu");
      leaver = &o.addComponent<Leaver>();
      text = &s.createObject("Loadingtext", &o).addComponent<engine::ui::Text>();
      leaver->Loadingtext = text;
      auto& w = o.addComponent<Watcher>();
      w.shown = &shown;
      w.text = text;
    }));
    scenes.registerScene(2, "Gameplay", engine::SceneBuilder(buildInThreeParts));
    scenes.loadScene(1);
    game.frames(1);
  }
};

}  // namespace

TEST(SceneLoadWithProgress, CountsUpInWholePercentsAndSwitchesAtNinety) {
  Fixture f;
  f.leaver->Go();
  EXPECT_EQ(f.leaver->chosen, 0);  // the routine first waits a frame
  f.text->text = "";
  for (int i = 0; i < 10 && f.game.engine().scenes().activeSceneIndex() == 1; ++i) f.game.frames(1);
  EXPECT_EQ(f.shown, (std::vector<std::string>{"0%", "30%", "60%", "90%"}));
  EXPECT_EQ(f.game.engine().scenes().activeSceneIndex(), 2);
  EXPECT_NE(f.game.find("part3"), nullptr);
}

TEST(SceneLoadWithProgress, ChoosesItsTargetOnceAndKeepsTheHandleAndPercent) {
  Fixture f;
  f.leaver->Go();
  f.game.frames(3);  // built by now, but the routine has not yet seen 0.9
  EXPECT_EQ(f.leaver->chosen, 1);
  ASSERT_TRUE(f.leaver->asyncOperation);
  auto op = f.leaver->asyncOperation;
  EXPECT_EQ(f.leaver->Loadingprogress, 60);
  EXPECT_FALSE(op->allowSceneActivation());
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  f.game.frames(1);  // sees 0.9, allows activation, and the scene switches at the frame's end
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(f.game.engine().scenes().activeSceneIndex(), 2);
}

TEST(SceneLoadWithProgress, ProgressPercentTruncatesWithoutLosingNinety) {
  EXPECT_EQ(game::progressPercent(0.0f), 0);
  EXPECT_EQ(game::progressPercent(0.4567f), 45);
  EXPECT_EQ(game::progressPercent(0.9f), 90);
  EXPECT_EQ(game::progressPercent(1.0f), 100);
}
