#include "platform/HeapPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void returnLargeFreedBlocks() {
#if defined(__GLIBC__)
  // Setting either threshold turns glibc's adjustment of both off. The
  // renderer's software driver takes and frees a few dozen blocks of about
  // 140 kB every frame: below the mmap threshold they stay in the heap and are
  // reused (mapped afresh, each would fault its pages in again every frame).
  // The heap's free top is handed back past the trim threshold, above what
  // one frame takes and gives back there.
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
  mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
#endif
}

}  // namespace platform
