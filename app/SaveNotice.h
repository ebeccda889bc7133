#pragma once
// Tells the player what became of their save when it was opened: a toast
// when progress may be missing, or will not be saved this session.
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"

namespace app {

// The toast for what opening the save found; empty when there is nothing the
// player needs to hear (the log has the details either way).
std::string saveNoticeText(const engine::OpenReport& report);

// Shows one toast once the game is up: in the first frame after the first
// scene has started, when the window's toast overlay is there to show it and
// a QA script that began with the scene sees it. Adds itself to the engine
// for its lifetime.
class SaveNotice : public engine::EngineModule {
 public:
  SaveNotice(engine::Engine& engine, std::string text);
  ~SaveNotice() override;
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  void pollEvents(engine::Engine& engine) override;
  void endFrame(engine::Engine& engine) override;

 private:
  engine::Engine& engine_;
  std::string text_;
  bool sceneRan_ = false;
};

}  // namespace app
