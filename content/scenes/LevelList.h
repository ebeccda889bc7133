#pragma once
// The level list: fifty level entries in a grid of five columns that scrolls
// behind a window, with its scrollbar, the list's marker-and-scroll display
// and the way back to the garage.
//
// Entry n is named n. Its first child, the face, holds the number, the empty
// stars, two small icons, the lock mark (fifth), and the three record
// widgets, so the entry is their grandparent; its second child is the
// next-level marker. Built locked: not interactable, lock mark shown.
#include "content/scenes/MenuKit.h"

namespace content::scenes::menu {

inline constexpr int kLevelEntries = 50;

// Sets levels_panel and levelsObject.
void buildLevelList(MenuBuild& b);

// Draws the star strip of a BestRating widget: its image's fill (a third per
// star) as one to three gold stars, its children.
class StarStripView : public engine::Behaviour<StarStripView> {
 public:
  void Update() override;
};

// Places the scrollbar's handle (its child) for the bar's value and size;
// the bar draws none of its own.
class ScrollHandle : public engine::Behaviour<ScrollHandle> {
 public:
  void Update() override;
};

}  // namespace content::scenes::menu
