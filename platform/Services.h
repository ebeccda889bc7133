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

// How much memory the device has, for choosing quality. A service rather than
// a direct call so a run (or a test) can stand in for a phone of a given size.
class DeviceMemory {
 public:
  virtual ~DeviceMemory() = default;
  // Total physical memory in megabytes (0 if the system does not say).
  virtual long totalMB() const = 0;
};

}  // namespace platform
