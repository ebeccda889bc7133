#pragma once
// The track generator's random numbers. Every level must come out the same on
// every machine and compiler, so the generator and the mapping onto ranges are
// our own: xoshiro256** seeded through splitmix64, and plain arithmetic on top.
// (The standard library's distributions differ between implementations.)
#include <cstdint>

namespace content::track {

// One step of splitmix64: advances state and returns the next output.
std::uint64_t splitmix64(std::uint64_t& state);

class Prng {
 public:
  explicit Prng(std::uint64_t seed);

  // The next raw 64-bit output.
  std::uint64_t next();
  // Uniform in [0, 1), from the top 53 bits.
  double uniform();
  // Uniform in [lo, hi); lo when the range is empty.
  double range(double lo, double hi);
  // Uniform integer in [lo, hi], both ends included, without modulo bias.
  int intRange(int lo, int hi);
  // True with probability p.
  bool chance(double p);
  // A generator for a separate purpose (markers, say) that leaves this one's
  // sequence untouched, so adding a coin rule never reshapes a track.
  Prng fork(std::uint64_t salt) const;

 private:
  std::uint64_t s_[4];
};

}  // namespace content::track
