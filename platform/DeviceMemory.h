#pragma once
// How much memory the device has, for choosing quality defaults.
#include "platform/Services.h"

namespace platform {

// Total physical memory in megabytes (0 if the system does not say).
long totalMemoryMB();

// The DeviceMemory service as the system reports it.
class SystemMemory : public DeviceMemory {
 public:
  long totalMB() const override { return totalMemoryMB(); }
};

// The DeviceMemory service at a size chosen by the run, to play as a smaller phone.
class FixedMemory : public DeviceMemory {
 public:
  explicit FixedMemory(long megabytes) : mb_(megabytes) {}
  long totalMB() const override { return mb_; }

 private:
  long mb_;
};

}  // namespace platform
