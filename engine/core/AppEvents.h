#pragma once
// What happens to the application rather than in the game: the window loses
// or regains the focus, the app goes to the background and comes back, the
// gamepad being read is unplugged. The platform (or a script) posts them; each
// goes at once to whoever listens, in the order they started listening, so a
// game that stops its clock on the way out has stopped it before the next
// frame counts any time.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class AppEvent : std::uint8_t {
  FocusLost,
  FocusGained,
  EnteredBackground,
  EnteredForeground,
  GamepadRemoved,  // the gamepad the input state reads was unplugged
};

// The event's name, for the debug log.
std::string_view appEventName(AppEvent e);

class AppEvents {
 public:
  using Listener = std::function<void(AppEvent)>;
  // Starts telling the listener of every event posted; the id stops it.
  int listen(Listener listener);
  // Stops telling it; a listener may stop itself (or another) while it is told.
  void stopListening(int id);
  // Tells every listener of the event, now, on the calling (main) thread.
  void post(AppEvent event);
  std::size_t listeners() const;

 private:
  struct Entry {
    int id;
    Listener listener;  // empty once stopped during a post
  };
  std::vector<Entry> entries_;
  int nextId_ = 1;
  int posting_ = 0;  // posts under way (a listener may post another)
};

}  // namespace engine
