// The window's frame loop and the app's services: the game's quit request
// ends it, and the renderer's quality starts from what the game set and is
// handed back when the window goes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Quality.h"
#include "platform/DesktopLoop.h"
#include "platform/Services.h"

namespace {

// Asks the game to end in its third frame, as the menu's quit button will.
class QuitInThirdFrame : public engine::Behaviour<QuitInThirdFrame> {
 public:
  int frames = 0;
  void Update() override {
    if (++frames == 3) engine().service<platform::QuitRequest>()->request();
  }
};

void buildEmpty(engine::Scene&) {}

}  // namespace

TEST(WindowLoop, EndsAfterTheFrameTheGameAskedToQuit) {
  engine::Engine engine;
  platform::QuitRequest quit;
  engine.provide<platform::QuitRequest>(&quit);
  auto& counter = engine.scenes().persistentScene().createObject("Quitter").addComponent<QuitInThirdFrame>();
  platform::WindowOptions o;
  o.vsync = false;
  o.frames = 100;
  o.fixedDelta = 1.0 / 60.0;
  int frames = 0;
  EXPECT_EQ(platform::runWindowed(engine, o, [&] { ++frames; }), 0);
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(counter.frames, 3);
  engine.provide<platform::QuitRequest>(nullptr);
}

TEST(WindowLoop, TheRendererTakesTheGamesQualityAndHandsItBack) {
  engine::Engine engine;
  engine.scenes().registerScene(0, "Empty", engine::SimpleSceneBuilder(buildEmpty));
  engine.scenes().loadScene(0);
  engine::render::QualitySettings game;
  game.textureLimit = 2;
  engine.provide<engine::render::QualitySettings>(&game);
  platform::WindowOptions o;
  o.vsync = false;
  o.frames = 3;
  o.fixedDelta = 1.0 / 60.0;
  int seen = -1;
  bool renderers = false;
  int frame = 0;
  EXPECT_EQ(platform::runWindowed(engine, o,
                                  [&] {
                                    auto* q = engine.service<engine::render::QualitySettings>();
                                    renderers = q != &game;
                                    if (++frame == 1) seen = q->textureLimit;
                                    if (frame == 2) q->textureLimit = 1;  // the settings menu turns it down
                                  }),
            0);
  EXPECT_TRUE(renderers) << "the window's renderer did not provide its own quality";
  EXPECT_EQ(seen, 2) << "the renderer did not start from the game's quality";
  EXPECT_EQ(game.textureLimit, 1) << "the change made in the window was lost";
  EXPECT_EQ(engine.service<engine::render::QualitySettings>(), &game);
  engine.provide<engine::render::QualitySettings>(nullptr);
}
