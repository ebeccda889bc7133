#pragma once
// The game's QA and acceptance language: a script of one command a line that
// drives the game through the same paths a player uses and checks what it
// shows. Blank lines and lines starting with '#' are skipped. The headless
// game runs it at the fixed delta; the window game at real frames.
//
//   wait S                  run S seconds (0 to 86400): at the fixed delta headless, of real time in a window
//   frames N                run N frames (0 to 5184000, a day at 60 frames a second)
//   click PATH              press and release the pointer over the object (a hidden
//                           or non-interactable button does nothing)
//   drag PATH DX DY [FRAMES]  press the pointer on the object, move it DX, DY pixels
//                           (right, down; up to 10000 each) over FRAMES frames (1 to 600,
//                           default 10), release it
//   wheel PATH AMOUNT       turn the mouse wheel AMOUNT notches (-100 to 100; positive: away
//                           from the player) with the pointer over the object
//   key NAME                press a key: back, down, up, left, right, space, enter, a-z, f1-f12
//   autopilot on|off        let the autopilot drive the active jeep, or stop it
//   teleport PATH           put the active jeep, at rest, just above that object
//   record set KEY VALUE    write a Player record key
//   setting NAME VALUE      set one of the player's settings, as the settings panel would:
//                           leftHanded, oneThumb, colourBlind 0 or 1; tiltSensitivity 50 to 200
//   screenshot FILE         save the next frame as a PNG (FILE ends in .png; the window game only)
//   expect record KEY VALUE
//   expect visible PATH     the object is active in the hierarchy
//   expect hidden PATH      the object exists and is not active
//   expect text PATH TEXT   the object's text reads TEXT (the rest of the line)
//   expect fill PATH VALUE  the object's image is filled to VALUE (0 to 1, within 0.001)
//   expect scrollbar PATH VALUE  the object's scrollbar stands at VALUE (0 to 1, within 0.001)
//   expect interactable PATH yes|no  the object's button (or scrollbar) takes clicks
//   expect scene INDEX      the active scene's build index
//   expect timescale VALUE
//   expect audio paused|playing  the sound's global pause
//   expect texture-limit N  the renderer quality's texture limit as the game set it (0 to 16)
//   expect toast TEXT       a toast with the text was shown since the script began
//   expect opened URL       the game asked to open this address since the script began
//   expect shared TEXT      the game shared this text ("title address") since the script began
//   expect log TEXT         a debug log line since the script began contains TEXT
//   expect quit             the game asked to end; the last command: the run ends here
//   dump                    the active scene tree, then every record key
//   ads NETWORK OUTCOME...  the next videos of the primary or secondary network:
//                           watched, closed (early), failed or nofill, in order
//   focus lost | focus gained  the window loses or regains the focus
//   background | foreground    the app goes to the background or comes back (frames
//                           keep running, so a script sees what the game does with the time)
//   gamepad disconnected    the gamepad the player drives with is unplugged
//
// A PATH is an object path from its scene root ("Canvas/HUD/Pause"), or
// tag:TAG, component:CLASS or name:NAME for the first active object with that
// tag, component or name, in the active scene or among the survivors.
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
// The most mip levels a texture limit skips (a 65536-pixel texture has 17).
constexpr int kMaxTextureLimit = 16;
// How near a fill or a scrollbar's value must come to the expected one.
constexpr double kValueTolerance = 0.001;
// The farthest a drag moves along each axis, in pixels (past any screen), the
// frames it may take (ten seconds at 60 frames a second) and those it takes
// unless told; the most wheel notches one command turns.
constexpr double kMaxDragPixels = 10000.0;
constexpr int kMaxDragFrames = 600;
constexpr int kDefaultDragFrames = 10;
constexpr double kMaxWheelNotches = 100.0;

struct Command {
  int line = 0;                    // 1-based line number in the script
  std::string verb;                // "wait", "expect text", "record set", ...
  std::vector<std::string> words;  // the words after the verb
  std::string rest;                // everything after the verb's first word argument (for TEXT)
  // The command's number, checked when the script was read: the seconds of a
  // wait, the frames of frames, the index of expect scene, the value of expect
  // timescale, record set, setting, expect record, expect fill, expect scrollbar and
  // expect texture-limit, the frames of a drag, the notches of a wheel; 1 for
  // yes, playing and 0 for no, paused.
  double number = 0;
  // A drag's movement in screen pixels (x right, y down).
  double dx = 0, dy = 0;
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

// A setting a `setting` command may set, and the values it takes.
struct SettingRange {
  std::string_view name;
  int min, max;
};
inline constexpr SettingRange kSettings[] = {
    {"leftHanded", 0, 1}, {"oneThumb", 0, 1}, {"colourBlind", 0, 1}, {"tiltSensitivity", 50, 200}};

// The key a `key` command names.
std::optional<engine::Key> keyNamed(std::string_view name);

// What a script runs against: the headless game or the window game.
class Host {
 public:
  virtual ~Host() = default;
  virtual engine::Engine& engine() = 0;
  virtual engine::IntStore& record() = 0;
  // The frame time of a headless run; none when frames run in real time (the window game).
  virtual std::optional<double> fixedDelta() = 0;
  // False when there is no jeep to drive (the message says why).
  virtual bool setAutopilot(bool on, std::string& why) = 0;
  virtual bool teleport(engine::GameObject& target, std::string& why) = 0;
  // True when a toast with exactly this text was shown since the script began.
  virtual bool toastShown(std::string_view text) = 0;
  // True when the game asked to open exactly this address since the script began.
  virtual bool urlOpened(std::string_view url) = 0;
  // True when the game shared exactly this text since the script began.
  virtual bool textShared(std::string_view text) = 0;
  // The game asked the application to end (platform::QuitRequest).
  virtual bool quitRequested() = 0;
  // Lines up the outcomes of the next videos of the named network ("primary"
  // or "secondary"); false (the message says why) for an unknown name or outcome.
  virtual bool scriptAds(const std::string& network, const std::vector<std::string>& outcomes, std::string& why) = 0;
  // Saves the next frame drawn as a PNG; false (the message says why) when
  // there is nothing drawn (the headless game). screenshotSaved() then says
  // whether the file was written.
  virtual bool requestScreenshot(const std::string& file, std::string& why) = 0;
  virtual bool screenshotSaved(std::string& why) = 0;
};

// A script on its way: the window game's loop calls step() before each
// frame, the headless game's run() does the same at the fixed delta.
class Session {
 public:
  Session(const std::vector<Command>& commands, Host& host, std::ostream& out);
  // Runs commands until one needs frames. True while the script wants a
  // frame run before the next step(); false once it is over (result()).
  bool step();
  // No more frames will come (why: "the window was closed"): commands that
  // need none still run, a wait left over fails.
  void stop(const std::string& why);
  bool over() const { return over_; }
  // 0 when the script ran to its end (or to expect quit) with every
  // expectation met; 1 after printing the line number, what was expected
  // and what was found.
  int result() const { return result_; }

 private:
  bool execute(const Command& c);
  bool finishCommand();
  bool fail(const std::string& expected, const std::string& found);
  bool end(int result);

  const std::vector<Command>& commands_;
  Host& host_;
  std::ostream& out_;
  std::size_t logMark_;
  std::size_t next_ = 0;
  int line_ = 0;
  bool over_ = false;
  int result_ = 0;
  // What the command under way still needs: frames, a moment of real time,
  // then what it does after them (a key's release, a screenshot's check).
  long long framesLeft_ = 0;
  std::optional<double> waitUntil_;
  std::optional<engine::Key> keyUp_;
  bool checkScreenshot_ = false;
  // A drag under way: where the pointer went down, where it ends, its moves
  // and how many of them have been made.
  struct Drag {
    glm::vec2 from{0.0f}, to{0.0f};
    int moves = 0, made = 0;
  };
  std::optional<Drag> drag_;
  // Sends the drag's next pointer event; false once it is released.
  bool continueDrag();
};

// Runs the commands, as parse() returned them, in order, on the headless
// runner; returns the session's result.
int run(const std::vector<Command>& commands, Host& host, engine::HeadlessRunner& runner, std::ostream& out);

// The first command that needs the window game (a screenshot), or null.
const Command* needsWindow(const std::vector<Command>& commands);

// The object a PATH names, or null.
engine::GameObject* resolve(engine::Engine& engine, std::string_view path);

// The active scene's tree (paths, active flags, texts) and every record key.
void dump(engine::Engine& engine, engine::IntStore& record, std::ostream& out);

}  // namespace app::script
