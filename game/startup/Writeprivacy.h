#pragma once
// The consent panel's typewriter: the text on this object empties when the
// panel first shows and then grows by one character each frame until it
// reads as built. It waits on real time, so it types while the game clock is
// stopped behind the panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace game {

class Writeprivacy : public engine::Behaviour<Writeprivacy> {
 public:
  engine::Ref<engine::ui::Text> txt;  // the text element of this object
  std::string story;                  // the full text, as it was at start

  // Real seconds after each character: shorter than any frame, so one a frame.
  static constexpr float kCharacterSeconds = 0.00001f;

  void Start() override;
  engine::Routine PlayText();
};

}  // namespace game
