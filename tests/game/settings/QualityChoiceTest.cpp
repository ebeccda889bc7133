// The picture-quality settings made real: each preset's values, the Auto
// preset's pick from the device's memory and the first levels' frames, and
// the renderer's switches following the player's settings from the next frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Quality.h"
#include "game/record/SceneMap.h"
#include "game/settings/QualityChoice.h"
#include "platform/DeviceMemory.h"
#include "tests/kit/TestGame.h"

namespace {

using game::QualityPreset;

// One row of the preset table: a preset and the three values choosing it must write into the
// player's settings.
struct PresetCase {
  QualityPreset preset;
  int renderScale, drawDistance, decorationDensity;
};

class Presets : public ::testing::TestWithParam<PresetCase> {};

// The render scale starts at 63, which matches none of the presets, so a choice that left the
// field alone would fail here instead of passing by luck.
TEST_P(Presets, GiveTheirThreeValues) {
  const PresetCase c = GetParam();
  game::PlayerSettings s;
  s.renderScale = 63;  // moved by the player before
  game::choosePreset(s, c.preset);
  EXPECT_EQ(s.quality, c.preset);
  EXPECT_EQ(s.renderScale, c.renderScale);
  EXPECT_EQ(s.drawDistance, c.drawDistance);
  EXPECT_EQ(s.decorationDensity, c.decorationDensity);
}

INSTANTIATE_TEST_SUITE_P(All, Presets,
                         ::testing::Values(PresetCase{QualityPreset::Low, 50, 40, 25},
                                           PresetCase{QualityPreset::Medium, 75, 70, 60},
                                           PresetCase{QualityPreset::High, 100, 100, 100}));

// Auto is the one choice that writes no values of its own: the 63 stays in the settings, ready for
// use once the player leaves Auto.
TEST(Presets, AutoKeepsThePlayersValuesForWhenItIsLeft) {
  game::PlayerSettings s;
  s.renderScale = 63;
  game::choosePreset(s, QualityPreset::Auto);
  EXPECT_EQ(s.quality, QualityPreset::Auto);
  EXPECT_EQ(s.renderScale, 63);
}

// The memory steps lie at 2048 and 4096 MB, and each bound belongs to the higher preset: 2047
// gives Low, 2048 gives Medium. A size of 0 must give Medium, although a plain comparison with the
// bounds would make it Low.
TEST(AutoQuality, StartsFromTheDevicesMemory) {
  const struct {
    long mb;
    QualityPreset expected;
  } cases[] = {{1024, QualityPreset::Low},    {2047, QualityPreset::Low},     {2048, QualityPreset::Medium},
               {4095, QualityPreset::Medium}, {4096, QualityPreset::High},    {16384, QualityPreset::High},
               {0, QualityPreset::Medium}};
  for (const auto& c : cases) {
    // A new chooser and a new log for each row, so the single line expected below can only come
    // from this row's start.
    game::AutoQuality a;
    std::vector<std::string> log;
    a.start(c.mb, log);
    EXPECT_EQ(a.choice(), c.expected) << c.mb << " MB";
    // Fatal on purpose: the next check reads log[0], which an empty log does not have.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(game::presetName(c.expected)), std::string::npos) << log[0];
  }
}

// Plays a level's frames: the first marked as the level's start.
void playLevel(game::AutoQuality& a, double frameSeconds, std::vector<std::string>& log, int frames) {
  // Each call is one whole level to the chooser, because only frame 0 carries the start mark.
  // Calling it twice therefore plays two levels, not one long one.
  for (int i = 0; i < frames; ++i) a.frame(frameSeconds, i == 0, log);
}

// The shortest level that gets judged: the settling frames are left out, and then the sample has
// to fill. With one frame fewer the level goes unjudged.
constexpr int kLevelFrames = game::AutoQuality::kSettleFrames + game::AutoQuality::kSampleFrames;

// 8192 MB starts at High, and each level at 30 frames a second costs one preset: High, Medium,
// Low. The third level is just as slow but finds nothing below Low, so the pick stays.
TEST(AutoQuality, StepsDownWhileTheFirstLevelsRunSlowAndNeverBelowLow) {
  game::AutoQuality a;
  std::vector<std::string> log;
  a.start(8192, log);
  playLevel(a, 1.0 / 30.0, log, kLevelFrames);
  EXPECT_EQ(a.choice(), QualityPreset::Medium);
  // Reads the newest line, so the step down must itself have logged its reason; 1/30 of a second
  // is 33.3 ms.
  EXPECT_NE(log.back().find("33.3 ms"), std::string::npos) << "the reason names the frame time: " << log.back();
  playLevel(a, 1.0 / 30.0, log, kLevelFrames);
  EXPECT_EQ(a.choice(), QualityPreset::Low);
  playLevel(a, 1.0 / 30.0, log, kLevelFrames);
  EXPECT_EQ(a.choice(), QualityPreset::Low);
  EXPECT_EQ(a.levelsJudged(), game::AutoQuality::kLevelsJudged);
}

TEST(AutoQuality, KeepsItsPickOnFastFramesAndStopsJudgingAfterTheFirstLevels) {
  game::AutoQuality a;
  std::vector<std::string> log;
  a.start(8192, log);
  // Plays exactly as many fast levels as are judged, which uses up the allowance. The 100 ms
  // frames that follow would cost a preset if judging were still open.
  for (int level = 0; level < game::AutoQuality::kLevelsJudged; ++level) playLevel(a, 1.0 / 60.0, log, kLevelFrames);
  EXPECT_EQ(a.choice(), QualityPreset::High);
  // Later levels weigh nothing, however slow.
  playLevel(a, 1.0 / 10.0, log, kLevelFrames);
  EXPECT_EQ(a.choice(), QualityPreset::High);
}

// The half-second frames fill the settling time, plus one in the middle of the level. That middle
// frame falls inside the sample only while kSettleFrames is no greater than kSampleFrames; with a
// longer settling time the single hitch would go untested.
TEST(AutoQuality, LeavesOutALevelsFirstFramesAndOneSlowHitch) {
  game::AutoQuality a;
  std::vector<std::string> log;
  a.start(8192, log);
  // Loading hitches at the start, then a steady 60 Hz with one long frame.
  for (int i = 0; i < kLevelFrames; ++i)
    a.frame(i < game::AutoQuality::kSettleFrames || i == kLevelFrames / 2 ? 0.5 : 1.0 / 60.0, i == 0, log);
  // Shows that the sample did fill, so High below is a verdict on these frames and not just the
  // starting pick left untouched.
  EXPECT_EQ(a.levelsJudged(), 1);
  EXPECT_EQ(a.choice(), QualityPreset::High);
}

TEST(AutoQuality, ALevelLeftBeforeItsSampleIsFullIsNotJudged) {
  game::AutoQuality a;
  std::vector<std::string> log;
  a.start(8192, log);
  // One frame short of a verdict, at a slow 50 ms. If these frames carried over, the next level's
  // first ones would complete a slow sample and cost a preset.
  playLevel(a, 1.0 / 20.0, log, kLevelFrames - 1);
  playLevel(a, 1.0 / 60.0, log, kLevelFrames);  // the next level starts the count again
  EXPECT_EQ(a.levelsJudged(), 1);
  EXPECT_EQ(a.choice(), QualityPreset::High);
}

// The app's services as the director reads them.
struct Services {
  // Declared first and so destroyed last: the engine outlives the settings, the memory figure and
  // the director, which is why the destructor must detach them.
  kit::TestGame game;
  game::PlayerSettings settings;
  engine::render::QualitySettings quality;
  // 1024 MB lies below the 2048 MB step, so Auto picks Low in these tests.
  platform::DeviceMemory memory{1024};
  game::QualityDirector director;
  Services() {
    engine::Engine& e = game.engine();
    e.provide<game::PlayerSettings>(&settings);
    e.provide<engine::render::QualitySettings>(&quality);
    e.provide<platform::DeviceMemory>(&memory);
    e.addModule(director);
  }
  // Takes the director out first, while the services it reads are still provided, and then clears
  // the pointers before the members they point to are destroyed.
  ~Services() {
    engine::Engine& e = game.engine();
    e.removeModule(director);
    e.provide<game::PlayerSettings>(nullptr);
    e.provide<engine::render::QualitySettings>(nullptr);
    e.provide<platform::DeviceMemory>(nullptr);
  }
};

TEST(QualityDirector, ARendererSwitchFollowsTheSettingsFromTheNextFrame) {
  Services s;
  game::choosePreset(s.settings, QualityPreset::High);
  s.game.frames(1);
  EXPECT_EQ(s.quality.renderScale, 100);
  EXPECT_EQ(s.quality.drawDistance, 100);
  EXPECT_EQ(s.quality.decorationDensity, 100);
  game::choosePreset(s.settings, QualityPreset::Low);
  s.game.frames(1);
  EXPECT_EQ(s.quality.renderScale, 50);
  EXPECT_EQ(s.quality.drawDistance, 40);
  EXPECT_EQ(s.quality.decorationDensity, 25);
  // A value the player moved after the preset; out-of-range ones are held to the range.
  s.settings.renderScale = 80;
  // The render scale of 80 lies within range and passes as it is, though the preset is still Low:
  // the single values count, not the preset's name. 5 is raised to the lowest draw distance, 40,
  // and 300 is cut to 100.
  s.settings.drawDistance = 5;
  s.settings.decorationDensity = 300;
  s.game.frames(1);
  EXPECT_EQ(s.quality.renderScale, 80);
  EXPECT_EQ(s.quality.drawDistance, 40);
  EXPECT_EQ(s.quality.decorationDensity, 100);
}

// What the renderer finds when it draws a frame.
class DrawProbe : public engine::EngineModule {
 public:
  explicit DrawProbe(engine::render::QualitySettings& q) : quality(q) {}
  // Notes the scale at the moment of drawing. Reading the settings after the frame would miss a
  // change that came too late for that frame's picture.
  void render(engine::Engine&) override { seen.push_back(quality.renderScale); }
  engine::render::QualitySettings& quality;
  std::vector<int> seen;
};

TEST(QualityDirector, TheVeryFirstFrameIsDrawnAtTheChosenQuality) {
  Services s;
  game::choosePreset(s.settings, QualityPreset::Low);
  DrawProbe probe(s.quality);
  s.game.engine().addModule(probe);
  s.game.frames(2);
  // The probe is a local that dies before the engine in s, so it has to be taken out while it
  // still exists.
  s.game.engine().removeModule(probe);
  // A first picture at full scale would have the driver build its shaders for both sizes.
  EXPECT_EQ(probe.seen, (std::vector<int>{50, 50}));
}

TEST(QualityDirector, AutoAppliesThePresetChosenForTheDevicesMemoryAndLogsWhy) {
  Services s;  // a 1 GB device
  // Sets the field directly, so the 50 below can only come from the director resolving Auto.
  s.settings.quality = QualityPreset::Auto;
  s.game.frames(1);
  EXPECT_EQ(s.quality.renderScale, 50);
  EXPECT_EQ(s.director.autoQuality().choice(), QualityPreset::Low);
  EXPECT_TRUE(s.game.engine().log().contains("quality: Auto starts at Low for a device of 1024 MB"))
      << "the debug log does not say why Auto chose Low";
}

TEST(QualityDirector, WithoutThePlayersSettingsTheRendererKeepsItsOwn) {
  kit::TestGame game;
  engine::render::QualitySettings quality;
  // 70 is no preset's render scale, so a preset applied by mistake would show.
  quality.renderScale = 70;
  game::QualityDirector director;
  game.engine().provide<engine::render::QualitySettings>(&quality);
  game.engine().addModule(director);
  game.frames(2);
  EXPECT_EQ(quality.renderScale, 70);
  game.engine().removeModule(director);
  game.engine().provide<engine::render::QualitySettings>(nullptr);
}

}  // namespace
