#pragma once
// What the menu scene's part builders share: the scene, the controller they
// wire, the canvas, the button tick, the layers and the touch size.
//
// Canvas units are those of UiKit (1280 x 720 landscape, matched half on
// width and half on height), so a 16:9 screen is about 1280 x 720 units and a
// portrait phone about 720 x 1280: every row of the menu fits in 720 units of
// width, anchored to the top or the bottom so the landscape view keeps the
// middle of the screen for the showroom.
#include <functional>
#include <string>

#include "content/scenes/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "game/menu/My_MenuScript.h"

namespace content::scenes::menu {

// Canvas sort orders of what covers other things: each takes the presses
// meant for what lies under it.
inline constexpr int kLayerQuit = 10;
inline constexpr int kLayerGifts = 20;
inline constexpr int kLayerLoading = 30;
inline constexpr int kLayerMessages = 40;

// The shortest side of a button: 90 units are 60 pixels on an 854 x 480 phone
// and 135 on a 1920 x 1080 one, 7 mm or more at those phones' densities.
inline constexpr float kMinTouch = 90.0f;

struct MenuBuild {
  engine::Scene& scene;
  game::My_MenuScript& menu;
  engine::GameObject& canvas;
  engine::Ref<engine::audio::AudioSource> tick;  // the buttons' sound

  engine::Ref<game::My_MenuScript> controller() const { return engine::Ref<game::My_MenuScript>(&menu); }
  // A button that ticks, then runs fn.
  engine::ui::Button& button(engine::GameObject& parent, const std::string& name, ui::Place at, glm::vec4 color,
                             const std::string& label, std::function<void()> fn, float fontSize = 34.0f);
  // The same with an icon (a sprite of the renderer) left of the label, or alone.
  engine::ui::Button& iconButton(engine::GameObject& parent, const std::string& name, ui::Place at, glm::vec4 color,
                                 const std::string& icon, const std::string& label, std::function<void()> fn);
  // A button that passes its name to the controller's dispatcher.
  engine::ui::Button& dispatch(engine::GameObject& parent, const std::string& name, ui::Place at, glm::vec4 color,
                               const std::string& label, const char* dispatchName);
  // Plays the tick (also for controls other than buttons).
  std::function<void()> ticking(std::function<void()> fn) const;
};

}  // namespace content::scenes::menu
