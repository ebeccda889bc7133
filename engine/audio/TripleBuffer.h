#pragma once
// One writer thread hands whole values to one reader thread without locks or
// waiting: three slots, one the writer fills, one the reader holds, and one in
// the middle that they swap through a single atomic. The reader always gets
// the newest value published; values published in between are skipped, which
// is what we want for state snapshots.
#include <atomic>
#include <cstdint>

namespace engine::audio {

template <class T>
class TripleBuffer {
 public:
  // The writer's slot. Its contents are stale: write the whole value before publishing.
  T& back() { return slots_[back_]; }
  // Hands the back slot to the reader and takes the middle one as the new back slot.
  void publish() { back_ = middle_.exchange(static_cast<std::uint8_t>(back_ | kFresh), std::memory_order_acq_rel) & kIndex; }

  // Takes the newest published value if there is one; true when front() changed.
  bool fetch() {
    if (!(middle_.load(std::memory_order_relaxed) & kFresh)) return false;
    front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    return true;
  }
  // The reader's slot: the value last fetched (a default value before the first).
  const T& front() const { return slots_[front_]; }

 private:
  static constexpr std::uint8_t kIndex = 3;
  static constexpr std::uint8_t kFresh = 4;
  T slots_[3]{};
  std::uint8_t back_ = 0;   // the writer's
  std::uint8_t front_ = 2;  // the reader's
  std::atomic<std::uint8_t> middle_{1};
};

}  // namespace engine::audio
