#pragma once
// The record widgets on the level list's buttons. Each time one is shown it
// merges the level's last completed run into the level's best and shows the
// best. The level is the name of the widget's grandparent (the level entry),
// its number in decimal.
#include <optional>

#include "engine/core/Component.h"

namespace game {

// Best stars, as the fill of the widget's own image (a strip of three stars).
class BestRating : public engine::Behaviour<BestRating> {
 public:
  void OnEnable() override;
};

// Most coins, in the widget's own text.
class BestScore : public engine::Behaviour<BestScore> {
 public:
  void OnEnable() override;
};

// Shortest time, as minutes and seconds in the widget's own text.
class Besttime : public engine::Behaviour<Besttime> {
 public:
  void OnEnable() override;
};

// The star strip's fill for a number of stars: 1, 2 or 3; null for any other.
std::optional<float> starStripFill(int stars);

}  // namespace game
