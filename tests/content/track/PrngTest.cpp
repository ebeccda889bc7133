// The generator's random numbers: the published algorithms bit for bit, and
// the mapping onto ranges staying inside them.
#include <gtest/gtest.h>

#include <set>

#include "content/track/Prng.h"

using namespace content::track;

TEST(Prng, FollowsThePublishedSplitmixAndXoshiroSequences) {
  // One state variable runs through the whole loop: each call moves it on, so the third value is
  // right only if the two calls before it were.
  std::uint64_t state = 0;
  const std::uint64_t splitmix[] = {0xE220A8397B1DCDAFull, 0x6E789E6AA1B965F4ull, 0x06C45D188009454Full,
                                    0xF88BB8A8724C81ECull};
  for (std::uint64_t want : splitmix) EXPECT_EQ(splitmix64(state), want);
  // xoshiro256** on the state splitmix64 makes from seed 0.
  Prng rng(0);
  const std::uint64_t xoshiro[] = {0x99EC5F36CB75F2B4ull, 0xBF6E1F784956452Aull, 0x1A5F849D4933E6E0ull};
  for (std::uint64_t want : xoshiro) EXPECT_EQ(rng.next(), want);
}

TEST(Prng, RangesStayInsideTheirBoundsAndReachBothEnds) {
  struct Case {
    int lo, hi;
  };
  // Besides ordinary ranges: a single value, nearly the whole of int, and {5, 2}, whose ends are
  // reversed and which must give lo, here 5.
  const Case cases[] = {{0, 0}, {0, 1}, {-1, 1}, {3, 9}, {-2147483647, 2147483647}, {5, 2}};
  Prng rng(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.intRange(c.lo, c.hi);
      if (c.hi <= c.lo) {
        ASSERT_EQ(v, c.lo);
        continue;
      }
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      seen.insert(v);
    }
    // Widened before subtracting, as the widest case spans 4294967294, more than an int holds.
    // Only short spans must show every value: {3, 9} has span 6, so seven different numbers.
    const long long span = static_cast<long long>(c.hi) - c.lo;
    if (span > 0 && span < 10) {
      EXPECT_EQ(static_cast<long long>(seen.size()), span + 1) << c.lo << ".." << c.hi;
    }
  }
  double lo = 1.0, hi = 0.0;
  for (int i = 0; i < 5000; ++i) {
    const double u = rng.uniform();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
    lo = std::min(lo, u);
    hi = std::max(hi, u);
    const double r = rng.range(-3.0, 2.5);
    ASSERT_GE(r, -3.0);
    ASSERT_LT(r, 2.5);
  }
  EXPECT_LT(lo, 0.01);
  EXPECT_GT(hi, 0.99);
}

TEST(Prng, AForkLeavesTheParentSequenceAlone) {
  Prng a(42), b(42);
  Prng child = a.fork(1);
  // The child must not simply replay its parent's seed. b never forks, so equal draws afterwards
  // show that forking used up none of a's.
  EXPECT_NE(child.next(), Prng(42).next());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a.next(), b.next());
}
