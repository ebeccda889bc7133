#pragma once
// Small views of the gameplay panels that follow game state: the spare-lives
// read-out of the revival panel, where its close buttons sit, and the pause
// panel's sound switch.
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Scrollbar.h"

namespace content::scenes {

// Shows the Player record's spare lives each time the panel it is on opens:
// the balance a revival for a life would spend.
class SpareLivesView : public engine::Behaviour<SpareLivesView> {
 public:
  engine::Ref<engine::ui::Text> text;
  std::string prefix = "SPARE LIVES: ";
  void OnEnable() override;
};

// The revival panel's two close buttons share one corner. The game marks the
// one of the route that opened the panel as shown, and a revival hides
// neither, so both can be shown at once: then "back to driving" keeps the
// corner and "give up" steps below it, each reachable, neither on the other.
class CloseButtonsView : public engine::Behaviour<CloseButtonsView> {
 public:
  engine::Ref<engine::GameObject> back, giveUp;
  glm::vec2 corner{0.0f};  // anchoredPosition of the corner
  glm::vec2 step{0.0f};    // where the second one goes from there
  void LateUpdate() override;
};

// The pause panel's sound switch, the same choice as the menu's: on means
// muted. Pressing it writes the Player record's sound choice (2 muted, 3
// sound on) and applies it to the engine's global audio pause; each time the
// panel opens it shows the saved choice.
class SoundSwitchView : public engine::Behaviour<SoundSwitchView> {
 public:
  engine::Ref<engine::ui::Toggle> toggle;
  engine::Ref<engine::GameObject> onIcon, offIcon;
  void OnEnable() override;
  // The toggle's listener.
  void choose(bool muted);

 private:
  void showIcons(bool muted);
};

}  // namespace content::scenes
