#include "content/scenes/SettingsEntries.h"

#include "content/scenes/GameplayWiring.h"
#include "content/scenes/PanelKit.h"
#include "content/scenes/SettingsPanel.h"

namespace content::scenes {

using engine::GameObject;
namespace pal = ui::palette;

namespace {
// Above the menu's gifts panel, under its loading panel and messages.
constexpr int kMenuSettingsLayer = 25;
// Above the pause panel, under the loading panel.
constexpr int kPauseSettingsLayer = kPanelLayer + 5;
}  // namespace

void buildMenuSettings(menu::MenuBuild& b) {
  game::My_MenuScript& m = b.menu;
  const auto showMenu = [m = b.controller()](bool on) {
    if (game::My_MenuScript* c = m.get()) {
      if (GameObject* g = c->Mainmenu_panel.get()) g->setActive(on);
      if (GameObject* g = c->Mainmenu_panel2.get()) g->setActive(on);
    }
  };
  GameObject& panel = buildSettingsPanel(b.scene, b.canvas, kMenuSettingsLayer, [showMenu] { showMenu(true); });
  GameObject* main = m.Mainmenu_panel.get();
  if (!main) return;
  // Right of PLAY, on the same line.
  b.iconButton(*main, "settings", {{0.5f, 1}, {230, -215}, {110, 110}}, pal::kButtonBlue, "gear", "",
               [p = engine::Ref<GameObject>(&panel), showMenu] {
                 if (GameObject* g = p.get()) {
                   showMenu(false);
                   openSettingsPanel(*g);
                 }
               });
}

void buildPauseSettings(engine::Scene& s, GameObject& root, GameObject& pause, glm::vec2 box) {
  GameObject& panel = buildSettingsPanel(s, root, kPauseSettingsLayer);
  // In the box's top right corner, clear of the row of buttons.
  panels::tile(s, pause, "Settings", {{0.5f, 0.5f}, {box.x / 2 - 70, -box.y / 2 + 65}, {panels::kMinTouch, panels::kMinTouch}},
               pal::kButtonBlue, "gear", "", [p = engine::Ref<GameObject>(&panel)] {
                 if (GameObject* g = p.get()) openSettingsPanel(*g);
               });
}

}  // namespace content::scenes
