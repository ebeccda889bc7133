// What the game reaches through the services the app gives it: the address
// opener and the share service keep what they were handed, the device's
// memory can be given in place of the system's, and a quit request ends the
// headless game's run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/Scene.h"
#include "engine/render/Quality.h"
#include "game/CrossSceneReset.h"
#include "game/record/RecordKeys.h"
#include "platform/DeviceMemory.h"
#include "platform/Services.h"

namespace {

std::unique_ptr<app::GameServices> makeServices(engine::Engine& e, const app::ServiceOptions& o = {}) {
  auto record = engine::IntStore::openInMemory(e.log());
  record->setInt(game::keys::kFirstT, 1);
  return std::make_unique<app::GameServices>(e, std::move(record), std::make_unique<app::LoggedUrlOpener>(e.log()),
                                             std::make_unique<app::RecordingToaster>(e.log()), o);
}

// Asks the game to end after a few frames, as the menu's quit button will.
class QuitSoon : public engine::Behaviour<QuitSoon> {
 public:
  int frames = 5;
  void Update() override {
    if (--frames == 0) engine().service<platform::QuitRequest>()->request();
  }
};

}  // namespace

TEST(GameServices, KeepWhatTheGameOpenedAndShared) {
  engine::Engine e;
  auto services = makeServices(e);
  const std::size_t logMark = e.log().written();
  ASSERT_NE(e.service<platform::UrlOpener>(), nullptr);
  ASSERT_NE(e.service<platform::Sharer>(), nullptr);
  EXPECT_TRUE(e.service<platform::UrlOpener>()->open("https://store.example/app"));
  EXPECT_TRUE(e.service<platform::Sharer>()->share("Skyjeep", "https://store.example/app"));
  EXPECT_TRUE(e.service<platform::Sharer>()->share("", "https://store.example/app"));
  EXPECT_EQ(services->opened(), std::vector<std::string>{"https://store.example/app"});
  EXPECT_EQ(services->shared(), (std::vector<std::string>{"Skyjeep https://store.example/app", "https://store.example/app"}));
  EXPECT_TRUE(e.log().containsSince(logMark, "open url: https://store.example/app"));
  EXPECT_TRUE(e.log().containsSince(logMark, "share: Skyjeep https://store.example/app"));
}

TEST(GameServices, TheDeviceMemoryCanBeGivenInPlaceOfTheSystems) {
  {
    engine::Engine e;
    auto services = makeServices(e);
    const auto* memory = e.service<platform::DeviceMemory>();
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(memory->overridden());
    EXPECT_EQ(memory->totalMB(), platform::totalMemoryMB());
  }
  {
    engine::Engine e;
    app::ServiceOptions o;
    o.deviceMemoryMB = 512;
    auto services = makeServices(e, o);
    const auto* memory = e.service<platform::DeviceMemory>();
    ASSERT_NE(memory, nullptr);
    EXPECT_TRUE(memory->overridden());
    EXPECT_EQ(memory->totalMB(), 512);
  }
}

// The renderer's quality is there for the game to set before any window
// opens (the headless game has none at all).
TEST(GameServices, ProvideTheQualityTheGameSets) {
  engine::Engine e;
  auto services = makeServices(e);
  auto* quality = e.service<engine::render::QualitySettings>();
  ASSERT_EQ(quality, &services->quality());
  quality->textureLimit = 2;
  EXPECT_EQ(services->quality().textureLimit, 2);
  services.reset();
  EXPECT_EQ(e.service<engine::render::QualitySettings>(), nullptr);
  EXPECT_EQ(e.service<platform::QuitRequest>(), nullptr);
}

TEST(GameServices, AQuitRequestEndsTheHeadlessRun) {
  {
    game::resetCrossSceneState();
    engine::Engine e;
    auto services = makeServices(e);
    e.scenes().persistentScene().createObject("Quitter").addComponent<QuitSoon>();
    app::HeadlessOptions o;
    o.level = 1;
    o.seconds = 30;
    std::ostringstream out;
    EXPECT_EQ(app::runHeadless(e, *services, o, out), 1);
    EXPECT_EQ(out.str(), "the game asked to quit\nlevel 1 not finished\n");
    EXPECT_LT(e.clock().frameCount(), 10u);
  }
  {
    // Started without a level there is nothing to finish: asking to quit is the run's end.
    game::resetCrossSceneState();
    engine::Engine e;
    auto services = makeServices(e);
    e.scenes().persistentScene().createObject("Quitter").addComponent<QuitSoon>();
    app::HeadlessOptions o;
    o.seconds = 30;
    std::ostringstream out;
    EXPECT_EQ(app::runHeadless(e, *services, o, out), 0);
    EXPECT_EQ(out.str(), "the game asked to quit\n");
    EXPECT_LT(e.clock().frameCount(), 10u);
  }
  {
    // A script sees it as its last command says.
    game::resetCrossSceneState();
    engine::Engine e;
    auto services = makeServices(e);
    e.scenes().persistentScene().createObject("Quitter").addComponent<QuitSoon>();
    app::HeadlessOptions o;
    o.script = "wait 60\nexpect quit\n";
    std::ostringstream out;
    EXPECT_EQ(app::runHeadless(e, *services, o, out), 0) << out.str();
    EXPECT_LT(e.clock().frameCount(), 10u);
  }
}

TEST(GameServices, ARunWithoutALevelLastsItsSeconds) {
  game::resetCrossSceneState();
  engine::Engine e;
  auto services = makeServices(e);
  app::HeadlessOptions o;
  o.seconds = 0.5;
  std::ostringstream out;
  EXPECT_EQ(app::runHeadless(e, *services, o, out), 0);
  EXPECT_EQ(out.str(), "ran 0.5 s; in scene 0\n");
  EXPECT_EQ(e.clock().frameCount(), 2u + 30u);  // the start's two frames, then the half second
  // Without a length it would run for ever: refused.
  o.seconds.reset();
  out.str("");
  EXPECT_EQ(app::runHeadless(e, *services, o, out), 2);
  EXPECT_EQ(out.str(), "a run in scene 0 needs a length (--seconds)\n");
}

// The game's save is folded into its file behind a paused game, not while
// it is played.
TEST(GameServices, TheSaveIsCheckpointedBehindAPauseNotInPlay) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("skyjeep-services-save-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  engine::Engine e;
  auto record = engine::IntStore::open(dir / "record.db", e.log());
  engine::IntStore& store = *record;
  store.checkpoint();
  app::GameServices services(e, std::move(record), std::make_unique<app::LoggedUrlOpener>(e.log()),
                             std::make_unique<app::RecordingToaster>(e.log()));
  const auto inMainFile = [&] {
    fs::create_directories(dir / "copy");
    fs::copy_file(dir / "record.db", dir / "copy" / "record.db", fs::copy_options::overwrite_existing);
    fs::remove(dir / "copy" / "record.db-wal");
    engine::DebugLog log;
    return engine::IntStore::open(dir / "copy" / "record.db", log)->getInt("extralives");
  };
  store.setInt("extralives", 4);
  e.frame(1.0 / 60.0);
  EXPECT_EQ(inMainFile(), 0) << "checkpointed in play";
  e.clock().setTimeScale(0.0f);
  e.frame(1.0 / 60.0);
  EXPECT_EQ(inMainFile(), 4);
  fs::remove_all(dir);
}
