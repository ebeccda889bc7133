// The garage's four ratings and the drive tuning they map to: each rating
// makes its own part of the jeep better the higher it is, leaves the others
// alone, and bad numbers from the catalogue read as the nearest good ones.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <functional>
#include <utility>
#include <vector>

#include "engine/vehicle/DriveTuning.h"

using engine::vehicle::brakingDistance;
using engine::vehicle::DriveTuning;
using engine::vehicle::GarageRatings;
using engine::vehicle::tuningFor;

namespace {

struct Axis {
  const char* rating;
  float GarageRatings::*field;
  // What the rating must improve, as a number that grows when it gets better.
  std::vector<std::pair<const char*, std::function<float(const DriveTuning&)>>> better;
};

const Axis kAxes[] = {
    {"topSpeed", &GarageRatings::topSpeed,
     {{"top speed", [](const DriveTuning& t) { return t.topSpeedKmh; }},
      {"reverse speed", [](const DriveTuning& t) { return t.reverseSpeedKmh; }}}},
    {"acceleration", &GarageRatings::acceleration,
     {{"engine force", [](const DriveTuning& t) { return t.engineAccel; }}}},
    {"brakePower", &GarageRatings::brakePower,
     {{"brake force", [](const DriveTuning& t) { return t.brakeDecel; }},
      {"handbrake force", [](const DriveTuning& t) { return t.handbrakeDecel; }},
      {"shorter stop", [](const DriveTuning& t) { return -brakingDistance(t, 100.0f); }}}},
    {"handling", &GarageRatings::handling,
     {{"steering lock", [](const DriveTuning& t) { return t.steerLockDeg; }},
      {"steering at speed", [](const DriveTuning& t) { return t.steerGripUse * t.grip; }},
      {"steering rate", [](const DriveTuning& t) { return t.steerRateDegPerSec; }},
      {"grip", [](const DriveTuning& t) { return t.grip; }},
      {"less lean", [](const DriveTuning& t) { return t.antiRoll - t.rollInfluence; }}}},
};

// Everything a rating could touch, to see that the other ratings leave it alone.
constexpr float DriveTuning::*kFields[] = {
    &DriveTuning::topSpeedKmh,    &DriveTuning::reverseSpeedKmh,   &DriveTuning::engineAccel,
    &DriveTuning::powerFalloff,   &DriveTuning::brakeDecel,        &DriveTuning::handbrakeDecel,
    &DriveTuning::steerLockDeg,   &DriveTuning::steerGripUse,      &DriveTuning::steerRateDegPerSec,
    &DriveTuning::grip,           &DriveTuning::rollInfluence,     &DriveTuning::antiRoll,
    &DriveTuning::suspensionStiffness, &DriveTuning::compressionDamping, &DriveTuning::reboundDamping,
};

}  // namespace

TEST(DriveTuning, EachRatingImprovesItsOwnPartAndNothingElse) {
  const float base[] = {0.0f, 0.5f, 1.0f};  // the other ratings held at each of these
  for (const Axis& axis : kAxes) {
    for (float others : base) {
      GarageRatings lo{others, others, others, others}, hi = lo;
      for (int step = 0; step < 10; ++step) {
        lo.*axis.field = step / 10.0f;
        hi.*axis.field = (step + 1) / 10.0f;
        const DriveTuning a = tuningFor(lo), b = tuningFor(hi);
        for (const auto& [what, measure] : axis.better)
          EXPECT_GT(measure(b), measure(a)) << axis.rating << " " << lo.*axis.field << " -> " << hi.*axis.field
                                            << ": " << what << " (others at " << others << ")";
        // The same step with another rating moved elsewhere changes every value by the same amount.
        for (const Axis& other : kAxes) {
          if (&other == &axis) continue;
          GarageRatings moved = lo;
          moved.*other.field = 1.0f - moved.*other.field;
          GarageRatings movedHi = moved;
          movedHi.*axis.field = hi.*axis.field;
          const DriveTuning c = tuningFor(moved), d = tuningFor(movedHi);
          for (std::size_t f = 0; f < std::size(kFields); ++f)
            EXPECT_NEAR(d.*kFields[f] - c.*kFields[f], b.*kFields[f] - a.*kFields[f], 1e-4f)
                << axis.rating << " step, value " << f << ", depends on " << other.rating;
        }
      }
    }
  }
}

TEST(DriveTuning, RatingsOutsideTheRangeReadAsTheNearestEnd) {
  struct Case {
    GarageRatings given, reads;
  };
  const Case cases[] = {
      {{-1.0f, 2.0f, -0.5f, 7.0f}, {0.0f, 1.0f, 0.0f, 1.0f}},
      {{NAN, NAN, NAN, NAN}, {0.0f, 0.0f, 0.0f, 0.0f}},
      {{INFINITY, -INFINITY, 0.25f, 0.75f}, {1.0f, 0.0f, 0.25f, 0.75f}},
  };
  for (const Case& c : cases) {
    const DriveTuning got = tuningFor(c.given), want = tuningFor(c.reads);
    for (std::size_t f = 0; f < std::size(kFields); ++f)
      EXPECT_EQ(got.*kFields[f], want.*kFields[f]) << "value " << f << " of " << c.given.acceleration << " "
                                                   << c.given.topSpeed << " " << c.given.brakePower << " "
                                                   << c.given.handling;
  }
}
