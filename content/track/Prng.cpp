#include "content/track/Prng.h"

namespace content::track {

namespace {
constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Prng::Prng(std::uint64_t seed) {
  // splitmix64 spreads any seed (0 included) over the whole state, which
  // xoshiro needs to be non-zero.
  for (std::uint64_t& word : s_) word = splitmix64(seed);
}

std::uint64_t Prng::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double Prng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

double Prng::range(double lo, double hi) { return hi > lo ? lo + (hi - lo) * uniform() : lo; }

int Prng::intRange(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Reject the few raw values that would make the low residues more likely.
  const std::uint64_t limit = (0 - span) % span;
  std::uint64_t r = next();
  while (r < limit) r = next();
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

bool Prng::chance(double p) { return uniform() < p; }

Prng Prng::fork(std::uint64_t salt) const {
  std::uint64_t mix = s_[0] ^ rotl(s_[2], 23) ^ salt;
  return Prng(splitmix64(mix));
}

}  // namespace content::track
