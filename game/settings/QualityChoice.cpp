/*
 * Turns the quality setting into three percentages and hands them to the renderer's
 * QualitySettings. QualityDirector::apply runs twice a frame: a fixed preset passes on the
 * player's own values, while Auto passes those of the preset AutoQuality has picked and leaves the
 * stored settings as they are. apply starts AutoQuality from the device's memory before feeding it
 * frames; from there the pick is weighed level by level and can only stay or go down.
 */
#include "game/settings/QualityChoice.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/render/Quality.h"
#include "game/record/SceneMap.h"
#include "platform/DeviceMemory.h"

namespace game {

namespace {
// A phone under 2 GB draws small; under 4 GB in between. A device that does
// not say starts in the middle and lets its frames decide.
constexpr long kLowMemoryMB = 2048, kHighMemoryMB = 4096;

QualityPreset lower(QualityPreset p) {
  return p == QualityPreset::High ? QualityPreset::Medium : QualityPreset::Low;
}
}  // namespace

QualityValues presetValues(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::Low: return {50, 40, 25};
    case QualityPreset::Medium: return {75, 70, 60};
    case QualityPreset::High:
    case QualityPreset::Auto: break;
  }
  // High and Auto both end here, so apply asks for the preset Auto has chosen and not for Auto
  // itself.
  return {100, 100, 100};
}

void choosePreset(PlayerSettings& settings, QualityPreset preset) {
  settings.quality = preset;
  if (preset == QualityPreset::Auto) return;
  const QualityValues v = presetValues(preset);
  settings.renderScale = v.renderScale;
  settings.drawDistance = v.drawDistance;
  settings.decorationDensity = v.decorationDensity;
}

QualityPreset presetForMemory(long megabytes) {
  // Each limit belongs to the higher side: 2047 MB gives Low, 2048 gives Medium, 4096 gives High.
  if (megabytes <= 0) return QualityPreset::Medium;
  if (megabytes < kLowMemoryMB) return QualityPreset::Low;
  if (megabytes < kHighMemoryMB) return QualityPreset::Medium;
  return QualityPreset::High;
}

const char* presetName(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::Auto: return "Auto";
    case QualityPreset::Low: return "Low";
    case QualityPreset::Medium: return "Medium";
    case QualityPreset::High: return "High";
  }
  return "High";
}

void AutoQuality::start(long memoryMB, std::vector<std::string>& log) {
  started_ = true;
  choice_ = presetForMemory(memoryMB);
  log.push_back(std::string("quality: Auto starts at ") + presetName(choice_) +
                (memoryMB > 0 ? " for a device of " + std::to_string(memoryMB) + " MB"
                              : std::string(" (the device does not say how much memory it has)")));
}

void AutoQuality::frame(double seconds, bool levelStarted, std::vector<std::string>& log) {
  if (judged_ >= kLevelsJudged) return;
  if (levelStarted) {
    sampling_ = true;
    settle_ = kSettleFrames;
    // A level left before its 300 samples are in is not judged: the next one starts from an empty
    // list.
    frames_.clear();
  }
  if (!sampling_) return;
  // With 60 frames to settle, driven frames 61 to 360 are weighed and the verdict falls on the
  // 360th.
  if (settle_ > 0) {
    --settle_;
    return;
  }
  frames_.push_back(seconds);
  if (static_cast<int>(frames_.size()) < kSampleFrames) return;
  sampling_ = false;
  ++judged_;
  // A few long hitches would pull an average up but hardly move the median. nth_element only puts
  // the element at index 150 in its sorted place, which is all that is read.
  std::nth_element(frames_.begin(), frames_.begin() + kSampleFrames / 2, frames_.end());
  const double median = frames_[kSampleFrames / 2];
  char ms[32];
  std::snprintf(ms, sizeof ms, "%.1f ms", median * 1000.0);
  const std::string level = "level " + std::to_string(judged_) + " of " + std::to_string(kLevelsJudged) + " judged";
  // One step per level at most: a median of 30 ms is over the 25 ms limit, so High becomes Medium
  // now, and Low only after another slow level.
  if (median > kSlowFrame && choice_ != QualityPreset::Low) {
    const QualityPreset was = choice_;
    choice_ = lower(choice_);
    log.push_back(std::string("quality: Auto steps down from ") + presetName(was) + " to " + presetName(choice_) +
                  ": the median frame took " + ms + " (" + level + ")");
  } else {
    log.push_back(std::string("quality: Auto keeps ") + presetName(choice_) + ": the median frame took " + ms + " (" +
                  level + ")");
  }
}

void QualityDirector::apply(engine::Engine& engine, bool frameDone) {
  auto* settings = engine.service<PlayerSettings>();
  auto* quality = engine.service<engine::render::QualitySettings>();
  if (!settings || !quality) return;
  QualityValues v{settings->renderScale, settings->drawDistance, settings->decorationDensity};
  if (settings->quality == QualityPreset::Auto) {
    std::vector<std::string> lines;
    if (!auto_.started()) {
      const auto* memory = engine.service<platform::DeviceMemory>();
      auto_.start(memory ? memory->totalMB() : 0, lines);
    }
    const engine::Scene* scene = engine.scenes().activeScene();
    const bool driving = scene && isGameplayScene(engine.scenes().activeSceneIndex()) && engine.clock().timeScale() > 0.0f;
    // Only the call at the frame's end feeds a sample, or each frame would count twice. A pause
    // leaves lastScene_ alone, so sampling resumes where it stopped.
    if (driving && frameDone) {
      auto_.frame(engine.clock().unscaledDeltaTime(), scene != lastScene_, lines);
      lastScene_ = scene;
    }
    for (const std::string& l : lines) engine.log().write(l);
    v = presetValues(auto_.choice());
  }
  quality->renderScale = std::clamp(v.renderScale, 50, 100);
  quality->drawDistance = std::clamp(v.drawDistance, 40, 100);
  quality->decorationDensity = std::clamp(v.decorationDensity, 0, 100);
}

}  // namespace game
