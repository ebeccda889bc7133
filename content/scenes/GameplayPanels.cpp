/*
 * Builds the panels that cover the play and hands them to the controllers that show them. Pause,
 * loading, rate prompt and help are put together here, while level complete, revival and level
 * failed come from builders of their own. Each panel made here gets its contents first, is then
 * switched off, and is stored in a field of the manager or the help. Button presses go back to
 * those same two controllers.
 */
#include "content/scenes/GameplayPanels.h"

#include <string>

#include "content/scenes/GameplayWiring.h"
#include "content/scenes/HelpLines.h"
#include "content/scenes/PanelKit.h"
#include "content/scenes/PanelViews.h"
#include "content/scenes/ResultPanels.h"
#include "content/scenes/SettingsEntries.h"
#include "engine/ui/Scrollbar.h"
#include "game/level/Help.h"
#include "game/level/ZuGameManager.h"
#include "engine/ui/SelectionFocus.h"

namespace content::scenes {

using engine::GameObject;
using engine::Scene;
using game::ZuGameManager;
using panels::kMinTouch;
namespace pal = ui::palette;

namespace {

// The same choice as the menu's sound switch: a toggle, on when muted.
void soundSwitch(Scene& s, GameObject& box, ui::Place at) {
  GameObject& g = s.createObject("Sound", &box);
  g.addComponent<engine::ui::RectTransform>().place(at.anchor, at.offset, at.size);
  auto& face = g.addComponent<engine::ui::Image>();
  face.sprite = "roundrect";
  face.color = pal::kButtonBlue;
  auto& toggle = g.addComponent<engine::ui::Toggle>();
  auto& view = g.addComponent<SoundSwitchView>();
  view.toggle = &toggle;
  // Icon and label are stacked round the middle of the tile, all scaled from its height. At 150
  // high the icon is 69 across; with a label size of 20 its centre sits at -15 and the label's at
  // 36.5, so the icon ends at 19.5, just above the label's 28-unit line.
  const float h = at.size.y, labelSize = panels::tileLabelSize(h), side = h * 0.46f, iconY = -labelSize * 0.75f;
  view.onIcon = ui::image(s, g, "SoundOn", {{0.5f, 0.5f}, {0, iconY}, {side, side}}, pal::kTextDark, "sound_on");
  view.offIcon = ui::image(s, g, "SoundOff", {{0.5f, 0.5f}, {0, iconY}, {side, side}}, pal::kTextDark, "sound_off");
  ui::text(s, g, "Label", {{0.5f, 0.5f}, {0, iconY + side * 0.5f + labelSize * 0.85f}, {at.size.x - 12, labelSize * 1.4f}},
           "SOUND", labelSize, pal::kTextDark);
  // The callback keeps a Ref and asks it for the view on each change, so a toggle that outlives
  // its view does nothing.
  toggle.onValueChanged([v = engine::Ref<SoundSwitchView>(view)](bool on) {
    if (SoundSwitchView* sv = v.get()) sv->choose(on);
  });
}

void buildPause(Scene& s, GameObject& root, ZuGameManager& gm) {
  GameObject& pause = panels::coveringPanel(s, root, "Pause");
  panels::titledBox(s, pause, "PAUSED", {700, 330}, 420);
  buildPauseSettings(s, root, pause, {700, 330});
  // The buttons are the panel's own (scripts reach them as Pause/<name>),
  // placed on the box's lower part.
  const glm::vec2 size{150, 150};
  // Four tiles of 150 at a step of 165 leave gaps of 15. Their centres fall at -247.5, -82.5, 82.5
  // and 247.5, so the row spans 645 of the box's 700; a fifth tile would not fit.
  const float y = 35, step = 165;
  gm.resumeButton = &panels::tile(s, pause, "resume", {{0.5f, 0.5f}, {-1.5f * step, y}, size}, pal::kButtonGreen,
                                  "play", "RESUME", dispatch(gm, "resume"));
  // Marks the button the selection starts from, so keys or a gamepad have somewhere to begin on
  // this panel.
  gm.resumeButton->gameObject().addComponent<engine::ui::DefaultFocus>();
  panels::tile(s, pause, "restart", {{0.5f, 0.5f}, {-0.5f * step, y}, size}, pal::kButton, "restart", "RESTART",
               dispatch(gm, "restart"));
  panels::tile(s, pause, "Home", {{0.5f, 0.5f}, {0.5f * step, y}, size}, pal::kButton, "home", "HOME",
               dispatch(gm, "Home"));
  soundSwitch(s, pause, {{0.5f, 0.5f}, {1.5f * step, y}, size});
  pause.setActive(false);
  gm.pasue_panel = pause;
}

void buildRatePrompt(Scene& s, GameObject& root, ZuGameManager& gm) {
  GameObject& rate = panels::coveringPanel(s, root, "RateUs");
  GameObject& box = panels::titledBox(s, rate, "ENJOYING SKYJEEP?", {700, 380}, 660);
  ui::text(s, box, "Ask", {{0.5f, 0}, {0, 150}, {600, 50}}, "Rate us on the store!", 30);
  // The pair mirrors about the box's middle: 240 wide at -140 and 140 leaves 40 between them and
  // puts the outer edges at 260 either side.
  ui::button(s, box, "rateus", {{0.5f, 0}, {-140, 280}, {240, kMinTouch}}, pal::kButtonGreen, "", "RATE",
             call(gm, &ZuGameManager::Rateus_fn))
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  ui::button(s, box, "later", {{0.5f, 0}, {140, 280}, {240, kMinTouch}}, pal::kButton, "", "LATER",
             call(gm, &ZuGameManager::later_fn));
  rate.setActive(false);
  gm.RateUs_panel = rate;
}

void buildHelp(Scene& s, GameObject& root, game::Help& help) {
  GameObject& helpPanel = panels::coveringPanel(s, root, "HelpPanel");
  // 700 wide like the other panels: a portrait phone's screen is 720 canvas units across.
  GameObject& box = panels::titledBox(s, helpPanel, "HOW TO DRIVE", {700, 540}, 420);
  // The loop below counts to a fixed 5, so a change in the number of lines has to be made there
  // too. Line centres run from 152 to 344 in a box 540 high, and the START button is centred at
  // 450, which limits how many more can fit.
  const char* lines[] = {"Gas and brake on the right, steer on the left.",
                         "Hold HB to stop dead; D and R pick the gear.",
                         "Grab coins, diamonds and hearts.",
                         "Fall off? Revive at the last save point.",
                         "Reach the finish fast for three stars!"};
  // Below the close button's corner.
  for (int i = 0; i < 5; ++i)
    ui::text(s, box, "Line" + std::to_string(i + 1), {{0.5f, 0}, {0, 152.0f + 48.0f * i}, {660, 44}}, lines[i], 25);
  describeControlsOfTheDeviceInUse(box);
  ui::button(s, box, "Start", {{0.5f, 1}, {0, -90}, {280, kMinTouch}}, pal::kButtonGreen, "", "START",
             call(help, &game::Help::startit))
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  // Shares its handler with the HUD's Help button, so that one method both opens and closes the
  // panel; START calls a different one.
  panels::tile(s, box, "Close", {{1, 0}, {-70, 70}, {kMinTouch, kMinTouch}}, pal::kButtonRed, "close", "",
               call(help, &game::Help::opencloseHelppanel));
  helpPanel.setActive(false);
  help.helppanel = helpPanel;
}

}  // namespace

void buildGameplayPanels(Scene& s, GameObject& root, ZuGameManager& gm, game::Help& help, game::GamePlayGifts& gifts) {
  buildPause(s, root, gm);

  GameObject& loading = ui::panel(s, root, "Loading", glm::vec4(0.05f, 0.07f, 0.1f, 1.0f));
  // Loading gets a layer of its own because the panels built after it share the same canvas root.
  ui::onLayer(loading, kLoadingLayer);
  ui::text(s, loading, "Title", {{0.5f, 0.5f}, {0, -60}, {600, 60}}, "LOADING", 48, pal::kGold);
  // The manager holds this text directly, apart from the panel, so the percentage can change
  // without a lookup by name.
  gm.Loadingtext = &ui::text(s, loading, "Percent", {{0.5f, 0.5f}, {0, 20}, {300, 60}}, "0%", 44);
  loading.setActive(false);
  gm.Loading_panel = loading;

  buildLevelComplete(s, root, gm);
  buildRatePrompt(s, root, gm);
  buildRevival(s, root, gm);
  buildLevelFailed(s, root, gm, gifts);
  buildHelp(s, root, help);
}

}  // namespace content::scenes
