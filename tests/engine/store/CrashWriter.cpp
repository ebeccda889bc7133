// A stand-in for the game writing its save, for the crash-safety test: it
// writes a few keys over and over through the real store, each value one more
// than the last, prints "committed KEY VALUE" once each setInt has returned,
// and now and then checkpoints in each of the store's ways: as the game does
// when it goes to the background, at a scene change or pause, and when the WAL
// passes its bound during play. It runs until it is killed (or a bound it
// never reaches).
//
//   store_crash_writer SAVE_FILE
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"

namespace {

void say(const std::string& line) {
  // Unbuffered: a line is out the moment the write it reports is committed.
  const std::string out = line + "\n";
  if (::write(STDOUT_FILENO, out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SAVE_FILE\n", argv[0]);
    return 2;
  }
  engine::DebugLog log;
  log.setEcho(true);
  auto store = engine::IntStore::open(argv[1], log);
  if (!store->persistent() || store->openReport().outcome != engine::OpenReport::Outcome::Opened) {
    std::fprintf(stderr, "the save did not open as it was\n");
    return 1;
  }
  say("opened");
  constexpr int kKeys = 12;
  constexpr int kCheckpointEvery = 40;
  for (int i = 0; i < 200000; ++i) {
    const std::string key = "k" + std::to_string(i % kKeys);
    const int32_t value = store->getInt(key) + 1;
    store->setInt(key, value);
    say("committed " + key + " " + std::to_string(value));
    if (i % kCheckpointEvery == kCheckpointEvery - 1) {
      switch (i / kCheckpointEvery % 3) {
        case 0: store->checkpoint(); break;
        case 1: store->settle(); break;
        default: store->foldWal(); break;
      }
      say("checkpoint");
    }
  }
  return 0;
}
