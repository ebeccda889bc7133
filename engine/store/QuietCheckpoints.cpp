#include "engine/store/QuietCheckpoints.h"

#include "engine/store/IntStore.h"

namespace engine {

void QuietCheckpoints::endFrame(Engine& engine) {
  if (!store_.persistent() || store_.walPages() == 0) return;
  // The modules' end of frame runs before the scene swap, so an immediate
  // load is still pending here too.
  const bool quiet = engine.scenes().loadPending() || engine.clock().timeScale() < 1.0f;
  if (quiet) {
    store_.settle();
  } else if (store_.walPages() >= IntStore::walBound()) {
    store_.foldWal();
  }
}

}  // namespace engine
