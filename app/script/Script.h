#pragma once
// The game's QA and acceptance language: a script of one command a line that
// drives the headless game through the same paths a player uses and checks
// what it shows. Blank lines and lines starting with '#' are skipped.
//
//   wait S                  run S seconds of real time at the fixed delta (0 to 86400)
//   frames N                run N frames (0 to 5184000, a day at 60 frames a second)
//   click PATH              press and release the pointer over the object (a hidden
//                           or non-interactable button does nothing)
//   key NAME                press a key: back, down, up, left, right, space, enter, a-z, f1-f12
//   autopilot on|off        let the autopilot drive the active jeep, or stop it
//   teleport PATH           put the active jeep, at rest, just above that object
//   record set KEY VALUE    write a Player record key
//   expect record KEY VALUE
//   expect visible PATH     the object is active in the hierarchy
//   expect hidden PATH      the object exists and is not active
//   expect text PATH TEXT   the object's text reads TEXT (the rest of the line)
//   expect scene INDEX      the active scene's build index
//   expect timescale VALUE
//   expect toast TEXT       a toast with the text was shown since the script began
//   expect log TEXT         a debug log line since the script began contains TEXT
//   dump                    the active scene tree, then every record key
//   ads NETWORK OUTCOME...  the next videos of the primary or secondary network:
//                           watched, closed (early), failed or nofill, in order
//
// A PATH is an object path from its scene root ("Canvas/HUD/Pause"), or
// tag:TAG or component:CLASS for the first active object with that tag or
// component.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/store/IntStore.h"

namespace app::script {

// The most a single wait or frames command runs: a day.
constexpr double kMaxWaitSeconds = 86400.0;
constexpr int kMaxFrames = 86400 * 60;

struct Command {
  int line = 0;                    // 1-based line number in the script
  std::string verb;                // "wait", "expect text", "record set", ...
  std::vector<std::string> words;  // the words after the verb
  std::string rest;                // everything after the verb's first word argument (for TEXT)
  // The command's number, checked when the script was read: the seconds of a
  // wait, the frames of frames, the index of expect scene, the value of expect
  // timescale, record set and expect record.
  double number = 0;
};

struct Parsed {
  std::vector<Command> commands;
  std::string error;  // empty when every line was understood
};

// Reads a script; the error names the first line that is not a command or
// whose argument is out of range, so a bad script fails before it runs.
Parsed parse(std::string_view text);

// Reads a script file; false with a message naming it (a folder, a missing
// or unreadable file).
bool readScriptFile(const std::filesystem::path& file, std::string& text, std::string& error);

// The key a `key` command names.
std::optional<engine::Key> keyNamed(std::string_view name);

// What a script runs against: the headless game.
class Host {
 public:
  virtual ~Host() = default;
  virtual engine::Engine& engine() = 0;
  virtual engine::HeadlessRunner& runner() = 0;
  virtual engine::IntStore& record() = 0;
  // False when there is no jeep to drive (the message says why).
  virtual bool setAutopilot(bool on, std::string& why) = 0;
  virtual bool teleport(engine::GameObject& target, std::string& why) = 0;
  // True when a toast with exactly this text was shown since the script began.
  virtual bool toastShown(std::string_view text) = 0;
  // Lines up the outcomes of the next videos of the named network ("primary"
  // or "secondary"); false (the message says why) for an unknown name or outcome.
  virtual bool scriptAds(const std::string& network, const std::vector<std::string>& outcomes, std::string& why) = 0;
};

// Runs the commands, as parse() returned them, in order. Returns 0 when the script ran to its end with
// every expectation met; otherwise 1, after printing the line number, what was
// expected and what was found.
int run(const std::vector<Command>& commands, Host& host, std::ostream& out);

// The object a PATH names, or null.
engine::GameObject* resolve(engine::Engine& engine, std::string_view path);

// The active scene's tree (paths, active flags, texts) and every record key.
void dump(engine::Engine& engine, engine::IntStore& record, std::ostream& out);

}  // namespace app::script
