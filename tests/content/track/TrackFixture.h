#pragma once
// Shared by the track tests: generated levels (each made once per run) and
// the geometry the checks measure with. Deck frames come from the engine's
// own quatFromEuler, so the tests also hold the layout to the engine's axes.
#include <glm/glm.hpp>
#include <vector>

#include "content/track/TrackLayout.h"

namespace tracktest {

using namespace content::track;

const TrackLayout& levelTrack(int level);

struct DeckAxes {
  glm::vec3 right, up, forward;
};
DeckAxes axesOf(const Sample& s);

// A point in the frame of the deck sample nearest to it on the ground.
struct DeckLocal {
  int sample = -1;
  float along = 0, lateral = 0, height = 0;
};
class DeckFinder {
 public:
  explicit DeckFinder(const TrackLayout& t);
  DeckLocal nearest(glm::vec3 p) const;

 private:
  const TrackLayout& t_;
  std::vector<std::vector<int>> cells_;
  int minX_ = 0, minZ_ = 0, nx_ = 0, nz_ = 0;
};

// The branch whose deck the point stands over (on the ground), where it
// parts from the track and off the track's own deck; null when none.
const Branch* branchUnder(const TrackLayout& t, glm::vec3 p);

// The failure boxes, indexed on the ground for quick point queries.
class ZoneIndex {
 public:
  explicit ZoneIndex(const std::vector<TriggerBox>& boxes);
  bool contains(glm::vec3 p) const;

 private:
  struct Zone {
    TriggerBox box;
    glm::vec3 right, forward;
  };
  std::vector<Zone> zones_;
  std::vector<std::vector<int>> cells_;
  int minX_ = 0, minZ_ = 0, nx_ = 0, nz_ = 0;
};

// Signed volume of a closed mesh (divergence theorem); positive when the
// triangles face outwards.
double volumeOf(const Mesh& m);
// True when every edge is shared by exactly two triangles running it in
// opposite directions.
bool closedAndConsistent(const Mesh& m);

}  // namespace tracktest
