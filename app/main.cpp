// skyjeep: wires the platform, the engine, the game and its content together.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"
#include "platform/DataFolder.h"

namespace {

std::unique_ptr<engine::IntStore> openRecord(const app::Options& o, engine::DebugLog& log) {
  const std::filesystem::path dir = o.dataDir ? std::filesystem::path(*o.dataDir) : platform::userDataDir();
  return engine::IntStore::open(platform::saveFilePath(dir), log);
}

// One "KEY VALUE" pair per line, sorted by key, so scripts can read it.
int printRecord(engine::IntStore& record) {
  if (!record.persistent()) {
    // The store already said why (a copy of the game holding the save, a folder it cannot use).
    std::fprintf(stderr, "skyjeep: the save file could not be read; nothing to print\n");
    return 1;
  }
  for (const auto& [key, value] : record.all()) std::printf("%s %d\n", key.c_str(), value);
  return 0;
}

int play(const app::Options& o, engine::Engine& eng, engine::IntStore& record) {
  // The desktop window and the scenes arrive with the renderer and the content;
  // until then the play command shows the record it would play from.
  std::printf("Skyjeep: the desktop window is not built yet; running headless%s.\n",
              o.headless ? "" : " instead");
  eng.provide<engine::IntStore>(&record);
  namespace k = game::keys;
  std::printf("Save file: %s\n", record.persistent() ? record.path().c_str() : "(in memory, not saved)");
  std::printf("Coins %d, diamonds %d, spare lives %d; levels open: 1 to %d.\n", record.getInt(k::kTotalCoins),
              record.getInt(k::kDiamond), record.getInt(k::kExtraLives), record.getInt(k::kLevels) + 1);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "skyjeep: %s\n%s", parsed.error.c_str(), app::usage().c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.command == app::Options::Command::Help) {
    std::printf("%s", app::usage().c_str());
    return 0;
  }

  engine::Engine eng;
  eng.log().setEcho(true);
  std::unique_ptr<engine::IntStore> record = openRecord(o, eng.log());
  if (o.command == app::Options::Command::Record) return printRecord(*record);
  return play(o, eng, *record);
}
