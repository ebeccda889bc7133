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

// Hands a title and a web address to the device's share service (on the
// desktop: the clipboard). Returns at once; nothing comes back.
class Sharer {
 public:
  virtual ~Sharer() = default;
  virtual void share(std::string_view title, std::string_view address) = 0;
};

// Ends the application once the current frame is over.
class AppExit {
 public:
  virtual ~AppExit() = default;
  virtual void quit() = 0;
};

}  // namespace platform
