#pragma once
// `skyjeep ghosts`: each level that keeps a best run as a ghost, one line a
// level in level order, "LEVEL TIME SAMPLES" (the time in seconds to the
// millisecond), so a script can read it:
//   3 41.250 826
// A ghost that does not unpack is said on the error stream and left out.
#include <ostream>

namespace engine {
class DebugLog;
class IntStore;
}  // namespace engine

namespace app {

// Returns the exit code: 0 listed (even none), 1 the save could not be read.
int listGhosts(engine::IntStore& store, engine::DebugLog& log, std::ostream& out, std::ostream& err);

}  // namespace app
