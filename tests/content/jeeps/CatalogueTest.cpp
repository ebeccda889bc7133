#include "content/jeeps/JeepCatalogue.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace content::jeeps {
namespace {

std::array<float, 4> ratingsOf(const JeepEntry& e) {
  return {e.ratings.acceleration, e.ratings.topSpeed, e.ratings.brakePower, e.ratings.handling};
}

// The saved game's economy: what every jeep costs, exactly.
TEST(JeepCatalogue, PricesAreTheGarageEconomy) {
  struct Row {
    int coins, diamonds;
  };
  constexpr Row kPrices[kJeepCount] = {{0, 0},       {9000, 15},   {20000, 20},  {25000, 25},
                                       {35000, 30},  {50000, 35},  {65000, 40},  {80000, 50},
                                       {100000, 65}, {150000, 70}, {200000, 85}, {300000, 100}};
  ASSERT_EQ(catalogue().size(), static_cast<std::size_t>(kJeepCount));
  for (int i = 0; i < kJeepCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(jeep(i).price.coins, kPrices[i].coins);
    EXPECT_EQ(jeep(i).price.diamonds, kPrices[i].diamonds);
    EXPECT_EQ(jeep(i).price.free(), i == 0);
  }
}

TEST(JeepCatalogue, AnIndexOutsideTheGarageGivesTheFreeJeep) {
  for (const int bad : {-1, kJeepCount, 1000, -1000}) EXPECT_EQ(&jeep(bad), &jeep(0)) << bad;
  EXPECT_EQ(&jeep(kJeepCount - 1), &catalogue()[kJeepCount - 1]);
}

TEST(JeepCatalogue, NamesAreDistinct) {
  std::set<std::string> names;
  for (const JeepEntry& e : catalogue()) {
    EXPECT_FALSE(e.name.empty());
    EXPECT_TRUE(names.insert(std::string(e.name)).second) << e.name;
  }
}

TEST(JeepCatalogue, RatingsAreGarageBars) {
  for (const JeepEntry& e : catalogue())
    for (const float v : ratingsOf(e)) EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << e.name << ": " << v;
}

// Dearer jeeps are better overall; a jeep with a character may give some of
// that up, but only twice in the whole garage.
TEST(JeepCatalogue, OverallRatingClimbsWithPrice) {
  int dips = 0;
  for (int i = 1; i < kJeepCount; ++i)
    if (overallRating(jeep(i)) < overallRating(jeep(i - 1))) ++dips;
  EXPECT_LE(dips, 2);
  for (int i = 1; i < kJeepCount; ++i) {
    EXPECT_LT(overallRating(jeep(0)), overallRating(jeep(i))) << jeep(i).name;
    if (i < kJeepCount - 1) {
      EXPECT_GT(overallRating(jeep(kJeepCount - 1)), overallRating(jeep(i))) << jeep(i).name;
    }
  }
}

TEST(JeepCatalogue, TheFreeJeepIsModestAndBalanced) {
  const auto r = ratingsOf(jeep(0));
  const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
  EXPECT_LE(*hi, 0.4f);
  EXPECT_LE(*hi - *lo, 0.15f);
}

TEST(JeepCatalogue, EveryJeepLooksDifferent) {
  for (int i = 0; i < kJeepCount; ++i) {
    for (int j = i + 1; j < kJeepCount; ++j) {
      const JeepEntry &a = jeep(i), &b = jeep(j);
      EXPECT_GT(glm::distance(a.paint, b.paint), 0.15f) << a.name << " and " << b.name << " share a paint";
      const auto sa = std::tuple(a.shape.cabin, a.shape.flares, a.shape.lamps, a.shape.details);
      const auto sb = std::tuple(b.shape.cabin, b.shape.flares, b.shape.lamps, b.shape.details);
      EXPECT_NE(sa, sb) << a.name << " and " << b.name << " are built alike";
    }
  }
}

TEST(JeepCatalogue, SizesAndMassesFitTheGarage) {
  for (const JeepEntry& e : catalogue()) {
    SCOPED_TRACE(std::string(e.name));
    EXPECT_GE(e.shape.length, 3.6f);
    EXPECT_LE(e.shape.length, 4.8f);
    EXPECT_GE(e.shape.width, 1.8f);
    EXPECT_LE(e.shape.width, 2.1f);
    EXPECT_GE(e.massKg, 1200.0f);
    EXPECT_LE(e.massKg, 2600.0f);
  }
}

TEST(JeepLayout, WheelsStandOnTheGroundInARectangleUnderTheChassis) {
  for (const JeepEntry& e : catalogue()) {
    SCOPED_TRACE(std::string(e.name));
    const JeepLayout l = layoutOf(e);
    const auto& w = l.wheels;
    // Left and right mirror each other across x = 0; the front pair is ahead.
    for (const auto& [left, right] : {std::pair{kFrontLeft, kFrontRight}, std::pair{kRearLeft, kRearRight}}) {
      EXPECT_LT(w[left].x, 0.0f);
      EXPECT_FLOAT_EQ(w[left].x, -w[right].x);
      EXPECT_FLOAT_EQ(w[left].z, w[right].z);
    }
    EXPECT_FLOAT_EQ(w[kFrontLeft].x, w[kRearLeft].x);
    EXPECT_GT(w[kFrontLeft].z, w[kRearLeft].z + 1.5f);
    for (const glm::vec3& c : w) EXPECT_FLOAT_EQ(c.y, l.wheelRadius);  // tyres touch y = 0

    // The origin is on the ground under the chassis centre; the chassis rides
    // above the ground with the tyres inside its footprint.
    const glm::vec3 lo = l.chassisCenter - 0.5f * l.chassisSize, hi = l.chassisCenter + 0.5f * l.chassisSize;
    EXPECT_FLOAT_EQ(l.chassisCenter.x, 0.0f);
    EXPECT_FLOAT_EQ(l.chassisCenter.z, 0.0f);
    EXPECT_GT(lo.y, 0.25f);
    EXPECT_LT(lo.y, 2.0f * l.wheelRadius);
    EXPECT_FLOAT_EQ(l.chassisSize.x, e.shape.width);
    EXPECT_FLOAT_EQ(l.chassisSize.z, e.shape.length);
    for (const glm::vec3& c : w) {
      EXPECT_LE(std::fabs(c.x) + 0.5f * l.wheelWidth, hi.x);
      EXPECT_LE(std::fabs(c.z) + l.wheelRadius, hi.z - 0.2f);  // some overhang at both ends
    }
    // A low centre of mass inside the box: a jeep on two wheels falls back on four.
    EXPECT_TRUE(l.centerOfMass.y > lo.y && l.centerOfMass.y < l.chassisCenter.y);
    EXPECT_FLOAT_EQ(l.massKg, e.massKg);
  }
}

TEST(JeepLayout, EveryWheelShowsItsHubOutward) {
  const JeepLayout l = layoutOf(jeep(0));
  for (const Wheel w : {kFrontLeft, kFrontRight, kRearLeft, kRearRight}) {
    const glm::vec3 hub = wheelRestRotation(w) * glm::vec3(1, 0, 0);
    const glm::vec3 up = wheelRestRotation(w) * glm::vec3(0, 1, 0);
    EXPECT_GT(hub.x * l.wheels[w].x, 0.0f) << w;
    EXPECT_NEAR(glm::length(hub), 1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << w;  // turned about the vertical only
  }
}

}  // namespace
}  // namespace content::jeeps
