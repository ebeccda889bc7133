#include "app/GhostList.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/store/GhostTable.h"
#include "engine/store/IntStore.h"
#include "game/ghost/GhostCodec.h"

namespace app {

int listGhosts(engine::IntStore& store, engine::DebugLog& log, std::ostream& out, std::ostream& err) {
  if (!store.persistent()) {
    // The store already said why (a copy of the game holding the save, a folder it cannot use).
    err << "skyjeep: the save file could not be read; no ghosts to list\n";
    return 1;
  }
  for (const engine::GhostRow& row : engine::GhostTable(store, log).all()) {
    game::ghost::GhostRun run;
    std::string error;
    if (!game::ghost::decode(row, run, error)) {
      err << "skyjeep: " << engine::logSafe(error) << "; not listed\n";
      continue;
    }
    char time[32];
    std::snprintf(time, sizeof time, "%d.%03d", run.timeMs / 1000, run.timeMs % 1000);
    out << row.level << ' ' << time << ' ' << run.samples.size() << '\n';
  }
  return 0;
}

}  // namespace app
