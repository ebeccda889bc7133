#pragma once
// Folds the save's WAL into its file at moments nobody is driving, so no
// frame of play pays for a checkpoint: at the end of a frame in which a
// scene is being loaded, or while the game clock runs slower than real time
// (the pause, help, revival and failure panels), and only when something
// was written since the last one. These checkpoints also renew the last good
// copy.
//
// A session that writes past IntStore::walBound() pages without reaching
// such a moment has its WAL folded at the end of the frame that passed it
// (a plain fold, without the copy), which bounds the WAL; the write itself
// stays quick.
#include "engine/core/Engine.h"

namespace engine {

class IntStore;

class QuietCheckpoints : public EngineModule {
 public:
  explicit QuietCheckpoints(IntStore& store) : store_(store) {}
  void endFrame(Engine& engine) override;

 private:
  IntStore& store_;
};

}  // namespace engine
