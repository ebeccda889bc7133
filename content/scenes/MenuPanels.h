#pragma once
// The menu's own panels: the main menu's two parts (the title and its
// buttons; the bar of balances, the free-gifts button and the sound switch,
// which stays over the garage), the quit confirmation, the loading panel and
// the message pop-ups.
#include "content/scenes/MenuKit.h"

namespace content::scenes::menu {

// Sets Mainmenu_panel, Mainmenu_panel2, coins, diamond, extralives,
// soundonimage and soundoffimage. The free-gifts button calls openGifts.
void buildMainMenu(MenuBuild& b, std::function<void()> openGifts);
// Sets quit_panel.
void buildQuitPanel(MenuBuild& b);
// Sets loading_panel and Loadingtext.
void buildLoadingPanel(MenuBuild& b);
// Two pop-ups, hidden as built; each closes itself when pressed.
void buildMessages(MenuBuild& b);

// Brings the sound switch in line with the saved choice when the menu starts,
// so its first press always changes the sound.
class SoundSwitchSync : public engine::Behaviour<SoundSwitchSync> {
 public:
  void Start() override;
};

}  // namespace content::scenes::menu
