#pragma once
// Device services the game calls. The app provides the implementations (the
// desktop's, or the phone's through its bridge) to the engine with
// engine.provide<...>(), and game code reaches them with engine.service<...>().
#include <string_view>

namespace platform {

// Opens a web address in the device's browser.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // False (and a log line) when the address is refused or no browser could be started.
  virtual bool open(std::string_view url) = 0;
};

// Shows short messages over the game, one after another, each for a moment.
// show() returns at once; the message appears a moment later.
class Toaster {
 public:
  virtual ~Toaster() = default;
  virtual void show(std::string_view text) = 0;
};

// Hands the game's name and its store address to whatever the device shares
// with (the phone's share sheet; the desktop's clipboard).
class Sharer {
 public:
  virtual ~Sharer() = default;
  // False when nothing could take it (no clipboard, the sheet refused).
  virtual bool share(std::string_view title, std::string_view address) = 0;
};

// The one way the game asks the application to end (the menu's quit button).
// Every loop that runs the game (the window's, the headless game's, the
// phone's) looks at it after each frame and ends there.
class QuitRequest {
 public:
  void request() { requested_ = true; }
  bool requested() const { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace platform
