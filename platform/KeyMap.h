#pragma once
// The desktop keyboard in the engine's terms.
#include <SDL2/SDL_keycode.h>

#include "engine/core/Input.h"

namespace platform {

// The engine key for an SDL key; Key::Unknown for keys the game does not use.
engine::Key keyFromSdl(SDL_Keycode key);

}  // namespace platform
