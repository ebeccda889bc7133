// skyjeep: wires the platform, the engine, the game and its content together.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameServices.h"
#include "app/GhostList.h"
#include "app/DesktopGame.h"
#include "app/HeadlessGame.h"
#include "app/SaveNotice.h"
#include "app/SaveTransfer.h"
#include "app/Settings.h"
#include "app/script/Script.h"
#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"
#include "game/ghost/GhostCodec.h"
#include "game/record/RecordKeys.h"
#include "platform/DataFolder.h"
#include "platform/HeapPolicy.h"
#include "platform/UrlOpener.h"

namespace {

// The most the debug log file grows to before it is moved aside (skyjeep.log.1).
constexpr std::size_t kLogFileBytes = 1 << 20;

std::filesystem::path dataDir(const app::Options& o) {
  return o.dataDir ? std::filesystem::path(*o.dataDir) : platform::userDataDir();
}

std::unique_ptr<engine::IntStore> openRecord(const app::Options& o, engine::DebugLog& log) {
  // Only the record's own keys are progress; any other row is damage.
  return engine::IntStore::open(platform::saveFilePath(dataDir(o)), log, {game::keys::isRecordKey});
}

// The debug log goes to a file beside the save (the store has made the folder
// by now). One that cannot be written costs only the file: a warning, and the
// game plays on.
void openLogFile(const app::Options& o, engine::DebugLog& log) {
  const std::filesystem::path file = platform::logFilePath(dataDir(o));
  std::string why;
  if (!log.openFile(file.string(), kLogFileBytes, why))
    std::fprintf(stderr, "skyjeep: cannot write the log file %s (%s); the log is not kept\n",
                 engine::logSafe(file.string()).c_str(), engine::logSafe(why).c_str());
}

// One "KEY VALUE" pair per line, sorted by key, so scripts can read it.
int printRecord(engine::IntStore& record) {
  if (!record.persistent()) {
    // The store already said why (a copy of the game holding the save, a folder it cannot use).
    std::fprintf(stderr, "skyjeep: the save file could not be read; nothing to print\n");
    return 1;
  }
  // Keys are bytes from a file: printed escaped (never cut), so a damaged one cannot garble a terminal or a script.
  for (const auto& [key, value] : record.all())
    std::printf("%s %d\n", engine::logSafe(key, key.size()).c_str(), value);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::returnLargeFreedBlocks();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "skyjeep: %s; try --help\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.command == app::Options::Command::Help) {
    std::printf("%s", app::usage().c_str());
    return 0;
  }
  if (o.command == app::Options::Command::Version) {
    std::printf("%s\n", app::versionText().c_str());
    return 0;
  }

  app::HeadlessOptions headless;
  headless.level = o.level;
  headless.scene = o.scene;
  headless.jeep = o.jeep;
  headless.autopilot = o.autopilot;
  headless.seconds = o.seconds;
  if (o.script) {
    std::string text, error;
    if (!app::script::readScriptFile(*o.script, text, error)) {
      std::fprintf(stderr, "skyjeep: %s\n", error.c_str());
      return 2;
    }
    headless.script = text;
  }

  if (o.command == app::Options::Command::Export || o.command == app::Options::Command::Import) {
    engine::DebugLog log;
    log.setEcho(o.verbose);
    const auto save = platform::saveFilePath(dataDir(o));
    const app::TransferResult done =
        o.command == app::Options::Command::Export
            ? app::exportSave(save, o.transferFile, game::keys::isRecordKey, log, game::ghost::whyNotAGhost)
            : app::importSave(save, o.transferFile, game::keys::isRecordKey, log, game::ghost::whyNotAGhost);
    std::fprintf(done.exitCode == 0 ? stdout : stderr, "%s%s\n", done.exitCode == 0 ? "" : "skyjeep: ",
                 done.message.c_str());
    return done.exitCode;
  }

  engine::Engine eng;
  // The debug log is for developers: on the terminal only when asked for.
  eng.log().setEcho(o.verbose);
  // Where one session's lines begin in a file that keeps several.
  if (o.command == app::Options::Command::Play) eng.log().write(app::versionText() + " started");
  std::unique_ptr<engine::IntStore> record = openRecord(o, eng.log());
  // `record` prints the record and nothing else; what went wrong with the save
  // is on stderr with --verbose, and its own message says it could not be read.
  if (o.command == app::Options::Command::Record) return printRecord(*record);
  if (o.command == app::Options::Command::Ghosts) return app::listGhosts(*record, eng.log(), std::cout, std::cerr);
  openLogFile(o, eng.log());
  const app::SaveNotice saveNotice(eng, app::saveNoticeText(record->openReport()));

  app::ServiceOptions serviceOptions;
  {
    const app::SettingsLoad loaded = app::loadSettings(o.settings ? std::filesystem::path(*o.settings)
                                                                  : app::defaultSettingsPath());
    // One log line for each thing the file got wrong.
    std::istringstream lines(loaded.message);
    for (std::string line; std::getline(lines, line);) eng.log().write(line);
    serviceOptions.settings = loaded.settings;
  }
  if (o.deviceMemoryMB) {
    serviceOptions.deviceMemoryMB = *o.deviceMemoryMB;
    eng.log().write("device memory taken as " + std::to_string(*o.deviceMemoryMB) + " MB (--device-memory)");
  }
  // The settings panel's EXPORT SAVE and IMPORT SAVE.
  serviceOptions.saveMoveFile = app::FileSaveMover::documentsFile();
  if (o.headless) {
    serviceOptions.deterministicAds = true;
    app::GameServices services(eng, std::move(record), std::make_unique<app::LoggedUrlOpener>(eng.log()),
                               std::make_unique<app::RecordingToaster>(eng.log()), serviceOptions);
    return app::runHeadless(eng, services, headless, std::cout);
  }
  serviceOptions.clipboardShare = true;
  app::GameServices services(eng, std::move(record), std::make_unique<platform::DesktopUrlOpener>(eng.log()),
                             std::make_unique<app::OverlayToaster>(eng), serviceOptions);
  app::DesktopOptions desktop;
  desktop.game = headless;
  desktop.fullscreen = o.fullscreen;
  desktop.vsync = o.vsync;
  desktop.width = o.width.value_or(0);
  desktop.height = o.height.value_or(0);
  desktop.frames = o.frames;
  desktop.screenshotPath = o.screenshot.value_or("");
  return app::runDesktop(eng, services, desktop);
}
