#pragma once
// The level list's marker of the next level to play and its scroll position,
// set each time the list is shown; and the scroll position of a shorter list
// of twenty levels.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Scrollbar.h"

namespace game {

class CurrentLevelDisplay : public engine::Behaviour<CurrentLevelDisplay> {
 public:
  engine::Ref<engine::ui::Scrollbar> LevelsSrollbar;  // 0 shows the first levels, 1 the last
  // The level entries in level order; child 1 of each is its next-level marker.
  engine::Ref<engine::GameObject> Content;

  void OnEnable() override;
  // Marks the entry of the next level to play, and no other.
  void SelectCurrentlevel();
  // Scrolls the list to the next level to play.
  void _function();
};

class Displaycurrentlevel : public engine::Behaviour<Displaycurrentlevel> {
 public:
  engine::Ref<engine::ui::Scrollbar> levelsscrollbar;

  void OnEnable() override;
  void _function();
};

}  // namespace game
