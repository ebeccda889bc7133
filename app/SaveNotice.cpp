#include "app/SaveNotice.h"

#include "game/ads/ShowToast.h"

namespace app {

std::string saveNoticeText(const engine::OpenReport& report) {
  using Outcome = engine::OpenReport::Outcome;
  switch (report.outcome) {
    // One line each in the toast's box, at any window size.
    case Outcome::Restored: return "Save damaged and restored: your last session may be lost.";
    case Outcome::Salvaged: return "Save damaged: some progress could not be recovered.";
    case Outcome::StartedAfresh: return "Save damaged and unreadable: a new save was started.";
    case Outcome::InMemory: return "Your progress cannot be saved this session.";
    case Outcome::Opened:
    case Outcome::RowsDropped:
    case Outcome::Recovered: return {};
  }
  return {};
}

SaveNotice::SaveNotice(engine::Engine& engine, std::string text) : engine_(engine), text_(std::move(text)) {
  if (!text_.empty()) engine_.addModule(*this);
}

SaveNotice::~SaveNotice() { engine_.removeModule(*this); }

void SaveNotice::pollEvents(engine::Engine& engine) {
  if (!sceneRan_ || text_.empty()) return;
  game::ShowToast::showToastMessage(engine, text_);
  text_.clear();
}

void SaveNotice::endFrame(engine::Engine& engine) {
  // Ends the frame in which a scene was active, so its Start has run.
  if (engine.scenes().activeScene()) sceneRan_ = true;
}

}  // namespace app
