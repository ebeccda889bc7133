/*
 * Works out physical memory as page count times page size, in 64 bits where long has only 32.
 */
#include "platform/DeviceMemory.h"

#include <unistd.h>

namespace platform {

long totalMemoryMB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<long>(static_cast<long long>(pages) * pageSize / (1024LL * 1024LL));
}

}  // namespace platform
