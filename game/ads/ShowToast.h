#pragma once
// The toast service every part of the game uses for short messages to the
// player. Each request is one toast; they show one after another.
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

class ShowToast {
 public:
  // Returns at once; the toast shows a moment later. Without a toaster (a
  // tool with no display) the game carries on.
  static void showToastMessage(engine::Engine& engine, std::string_view text);
};

}  // namespace game
