#pragma once
// Where scenery may stand around a track: spots beside the centreline, each
// checked against the whole of it, so nothing comes within the clearance of
// the road anywhere along it, and what stands near the road stays under the
// deck.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "content/track/Prng.h"
#include "content/track/TrackLayout.h"

namespace content::scenes::scenery {

struct Spot {
  glm::vec3 at;   // on the ground
  float yaw;      // degrees: along the road where the spot was found
  float ceiling;  // the highest a top may reach here (a large number away from the road)
};

class Placer {
 public:
  Placer(std::span<const track::Sample> path, float groundHeight, std::uint64_t seed);

  track::Prng& rng() { return rng_; }
  // Metres of road, measured on the ground.
  float pathLength() const { return arc_.empty() ? 0.0f : arc_.back(); }

  // A spot `lo` to `hi` metres to one side of a random point of the road,
  // where a footprint of `radius` keeps clear of the road and of what was
  // claimed before; nothing when a few tries found none.
  std::optional<Spot> beside(float lo, float hi, float radius);
  // A point `lo` to `hi` metres from the start of the road, turned between
  // `fromTurn` and `toTurn` degrees off its first heading: what the camera
  // sees as a level begins. Of a few tries, the one farthest from the road,
  // where the most may stand tall; unchecked, the middle of a group whose
  // pieces each find their own spot around it.
  Spot ahead(float lo, float hi, float fromTurn, float toTurn);
  // The same within `spread` of a point (the towers of a district, a grove).
  std::optional<Spot> around(glm::vec3 centre, float spread, float radius);
  // Told of every spot beside() and around() hand out: a piece of scenery
  // starts there (the decoration density thins the pieces).
  std::function<void()> onSpot;
  // Marks a footprint as taken, so later pieces stand apart from it.
  void claim(glm::vec3 at, float radius) { taken_.push_back({glm::vec2(at.x, at.z), radius}); }

 private:
  struct Near {
    float distance;    // to the centreline on the ground, capped at the reach asked
    float lowestDeck;  // the lowest centreline point within the reach
  };
  Near near(glm::vec2 p, float reach) const;
  std::optional<Spot> check(glm::vec2 p, float radius, float yaw) const;

  std::span<const track::Sample> path_;
  std::vector<float> arc_;  // ground distance along the road at each sample
  float ground_;
  track::Prng rng_;
  struct Taken {
    glm::vec2 at;
    float radius;
  };
  std::vector<Taken> taken_;
};

}  // namespace content::scenes::scenery
