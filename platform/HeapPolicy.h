#pragma once
// How the C library's allocator gives memory back. glibc serves a block past
// its mmap threshold (128 kB) from a mapping of its own, returned to the system
// when freed; but the first time such a block is freed it raises that threshold
// to the block's size, so every later block that large comes from the heap and
// stays resident when freed, in holes the heap cannot hand back. Loading a
// level frees tens of megabytes of that kind (a track's float mix, a mesh's
// builder arrays, the vertex copies that go to the GPU): left in the heap they
// were about a tenth of the window's memory while driving. Fixing the threshold
// keeps large blocks in mappings of their own for the whole run.
namespace platform {

// Blocks from this size up get mappings of their own.
inline constexpr int kMappedFrom = 512 * 1024;

// Call once at start, before the game builds anything large. Does nothing
// where the allocator is not glibc's (a sanitizer's allocator, other systems).
void returnLargeFreedBlocks();

}  // namespace platform
