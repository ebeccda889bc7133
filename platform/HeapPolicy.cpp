#include "platform/HeapPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void returnLargeFreedBlocks() {
#if defined(__GLIBC__)
  // Setting either threshold turns glibc's adjustment of both off; the values
  // are its own defaults. Blocks of a frame's working size stay below them.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace platform
