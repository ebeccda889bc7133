#pragma once
// The player's picture-quality choice made real: the preset's three values,
// the Auto preset's pick from the device's memory and the frame times of the
// first levels played, and the module that hands the outcome to the renderer
// (engine::render::QualitySettings) every frame, so a change on the settings
// panel shows in the next frame.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/settings/PlayerSettings.h"

namespace game {

struct QualityValues {
  int32_t renderScale;        // percent, 50..100
  int32_t drawDistance;       // percent, 40..100
  int32_t decorationDensity;  // percent, 0..100
};

// What Low, Medium and High set; Auto reads as the preset it chose.
QualityValues presetValues(QualityPreset preset);
// Puts a preset on the settings with its values (what the panel's preset
// buttons do); Auto keeps the values the player had.
void choosePreset(PlayerSettings& settings, QualityPreset preset);
// The preset a device of this much memory starts from (0: it does not say).
QualityPreset presetForMemory(long megabytes);
const char* presetName(QualityPreset preset);

// The Auto preset's pick: it starts from the device's memory and steps down
// while the first levels played run slow. It never steps up past the memory's
// preset: a fast frame on a small phone does not make room for High.
class AutoQuality {
 public:
  static constexpr int kLevelsJudged = 3;     // levels whose frames are weighed
  static constexpr int kSettleFrames = 60;    // frames left out after a level starts (loading, the first pictures)
  static constexpr int kSampleFrames = 300;   // frames weighed per level
  static constexpr double kSlowFrame = 1.0 / 40.0;  // a median frame slower than this steps down

  // The pick for a device of this much memory; the reason goes to `log`.
  void start(long memoryMB, std::vector<std::string>& log);
  // One frame of a level being driven, `seconds` long; `levelStarted` on the
  // first frame of a newly loaded level. Reasons for a step down go to `log`.
  void frame(double seconds, bool levelStarted, std::vector<std::string>& log);

  QualityPreset choice() const { return choice_; }
  bool started() const { return started_; }
  int levelsJudged() const { return judged_; }

 private:
  QualityPreset choice_ = QualityPreset::High;
  bool started_ = false;
  int judged_ = 0;
  int settle_ = 0;
  bool sampling_ = false;
  std::vector<double> frames_;
};

// Each frame: reads game::PlayerSettings (when the app provides one) and
// writes the values it comes to into engine::render::QualitySettings.
class QualityDirector : public engine::EngineModule {
 public:
  // At the start of a frame, so its very first picture is drawn as chosen
  // (a frame at another scale compiles the driver's shaders twice over)...
  void pollEvents(engine::Engine& engine) override { apply(engine, false); }
  // ...and at its end, where the frame's time is known and a change made
  // during the frame reaches the scenes that load at its end.
  void endFrame(engine::Engine& engine) override { apply(engine, true); }
  const AutoQuality& autoQuality() const { return auto_; }

 private:
  void apply(engine::Engine& engine, bool frameDone);
  AutoQuality auto_;
  const void* lastScene_ = nullptr;
};

}  // namespace game
