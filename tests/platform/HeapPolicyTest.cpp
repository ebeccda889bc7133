#include "platform/HeapPolicy.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKYJEEP_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SKYJEEP_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#if defined(__GLIBC__) && !defined(SKYJEEP_OWN_ALLOCATOR)
// Bytes the allocator holds in mappings of their own (blocks past the threshold).
std::size_t mappedBytes() { return mallinfo2().hblkhd; }

// A large block freed and then asked for again, as a level load does with a
// track's mix or a mesh's arrays: the second one must still be a mapping of
// its own, or freeing it leaves its pages resident in the heap.
TEST(HeapPolicy, ALargeBlockAskedForAgainAfterAFreeIsStillMappedApart) {
  platform::returnLargeFreedBlocks();
  for (const std::size_t size : {std::size_t{platform::kMappedFrom}, std::size_t{6} << 20, std::size_t{24} << 20}) {
    void* first = std::malloc(size);
    ASSERT_NE(first, nullptr);
    std::memset(first, 1, size);
    std::free(first);
    const std::size_t before = mappedBytes();
    void* again = std::malloc(size);
    ASSERT_NE(again, nullptr);
    std::memset(again, 2, size);
    EXPECT_GE(mappedBytes(), before + size) << size << " bytes came from the heap";
    std::free(again);
    EXPECT_LT(mappedBytes(), before + size) << size << " bytes still held after the free";
  }
}

// A frame's working blocks (the software renderer's are about 140 kB, past
// glibc's first threshold) stay in the heap: mapped apart, each would fault
// its pages in afresh every frame.
TEST(HeapPolicy, AFramesWorkingBlocksStayInTheHeap) {
  platform::returnLargeFreedBlocks();
  for (const std::size_t size : {std::size_t{16} << 10, std::size_t{144} << 10, std::size_t{400} << 10}) {
    const std::size_t before = mappedBytes();
    void* block = std::malloc(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(mappedBytes(), before) << size << " bytes were mapped apart";
    std::free(block);
  }
}
#else
TEST(HeapPolicy, ALargeBlockAskedForAgainAfterAFreeIsStillMappedApart) {
  GTEST_SKIP() << "not glibc's allocator here";
}
#endif

}  // namespace
