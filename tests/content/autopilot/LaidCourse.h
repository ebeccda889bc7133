#pragma once
// Pieces laid one after another from a start heading +Z, the way the
// generator lays a track: the samples and pieces the autopilot plans on.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "content/track/Pieces.h"
#include "content/track/TrackLayout.h"

namespace autopilottest {

struct LaidCourse {
  std::vector<content::track::Sample> samples;
  std::vector<content::track::Piece> pieces;
};

inline LaidCourse layCourse(const std::vector<content::track::PiecePlan>& plans, double startHeight, double width) {
  using namespace content::track;
  LaidCourse c;
  Frame end;
  end.position = {0.0, startHeight, 0.0};
  end.width = width;
  for (std::size_t k = 0; k < plans.size(); ++k) {
    const std::vector<Frame> frames = layFrames(plans[k], end);
    Piece piece{plans[k].kind, static_cast<int>(c.samples.size()), 0, plans[k].params};
    // Each piece starts on the frame the last one ended on: laid once.
    for (std::size_t i = k == 0 ? 0 : 1; i < frames.size(); ++i) {
      const Frame& f = frames[i];
      Sample s;
      s.position = glm::vec3(f.position);
      s.yaw = static_cast<float>(glm::degrees(f.yaw));
      s.pitch = static_cast<float>(glm::degrees(f.pitch));
      s.bank = static_cast<float>(glm::degrees(f.bank));
      s.width = static_cast<float>(f.width);
      s.distance = static_cast<float>(f.distance);
      s.piece = static_cast<int>(k);
      s.deck = f.deck;
      c.samples.push_back(s);
    }
    piece.lastSample = static_cast<int>(c.samples.size()) - 1;
    c.pieces.push_back(piece);
    end = frames.back();
  }
  return c;
}

}  // namespace autopilottest
