#pragma once
// How much memory the device has, for choosing quality defaults.
namespace platform {

// Total physical memory in megabytes (0 if the system does not say).
long totalMemoryMB();

}  // namespace platform
