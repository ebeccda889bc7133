#pragma once
// How much memory the device has, for choosing quality defaults.
#include <optional>

namespace platform {

// Total physical memory in megabytes (0 if the system does not say).
long totalMemoryMB();

// What the game takes the device's memory to be: the system's answer, or a
// figure given in its place (--device-memory, to try a low-end phone's
// settings on a desktop and to test the choices made from it). Provided to
// the engine as a service; game code asks it, never the system directly.
class DeviceMemory {
 public:
  explicit DeviceMemory(std::optional<long> overrideMB = std::nullopt) : override_(overrideMB) {}
  // Megabytes (0 when the system does not say and nothing was given).
  long totalMB() const { return override_ ? *override_ : totalMemoryMB(); }
  bool overridden() const { return override_.has_value(); }

 private:
  std::optional<long> override_;
};

}  // namespace platform
