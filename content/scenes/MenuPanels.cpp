/*
 * Builds the parts of the main menu on the canvas that MenuBuild carries and stores what the
 * controller needs, such as panels, balance texts and sound images, in the fields of b.menu.
 * Buttons reach the controller by a dispatched name or, for the message pop-ups, by a member
 * function. Panels that wait for an event are built complete and then deactivated, so showing one
 * later takes only its stored reference. SoundSwitchSync runs once at start and copies the saved
 * sound choice into the toggle that topBar made.
 */
#include "content/scenes/MenuPanels.h"

#include "engine/core/Engine.h"
#include "engine/store/IntStore.h"
#include "engine/ui/Scrollbar.h"
#include "game/menu/MenuWidgets.h"
#include "game/record/RecordKeys.h"
#include "engine/ui/SelectionFocus.h"

namespace content::scenes::menu {

using engine::GameObject;
namespace pal = ui::palette;

// Set without notifying, because the toggle's listener in topBar would play the tick and dispatch
// "sound" as if the player had pressed it. Without a toggle or a store nothing happens, and the
// switch stays as built.
void SoundSwitchSync::Start() {
  auto* toggle = gameObject().getComponent<engine::ui::Toggle>();
  const auto* record = engine().service<engine::IntStore>();
  // On means muted: switching it on writes the muted value.
  if (toggle && record) toggle->setIsOnWithoutNotify(record->getInt(game::keys::kSound) == 2);
}

namespace {

// A balance: an icon and its number on a dark pill.
engine::ui::Text& balance(MenuBuild& b, GameObject& bar, const char* name, float x, float width, const char* icon,
                          glm::vec4 tint) {
  // x is the pill's centre, measured from the bar's left edge. The coins pill at 118, 220 wide,
  // covers 8 to 228 and the diamond pill 236 to 366, so neighbours stay 8 units apart; a wider
  // pill means moving the ones after it.
  GameObject& pill = ui::image(b.scene, bar, std::string(name) + "Box", {{0, 0}, {x, 50}, {width, 70}},
                               pal::kPanelLight, "roundrect");
  ui::image(b.scene, pill, "Icon", {{0, 0.5f}, {30, 0}, {42, 42}}, tint, icon);
  // Room for the digits right of the icon: 8 for coins, 3 for the others.
  return ui::text(b.scene, pill, name, {{0, 0.5f}, {58 + (width - 66) / 2, 0}, {width - 66, 60}}, "0", 26, pal::kText);
}

void topBar(MenuBuild& b, GameObject& bar, std::function<void()> openGifts) {
  game::My_MenuScript& m = b.menu;
  // Much wider than the 720 units of a portrait phone and centred, so the strip still reaches both
  // edges on a wider canvas.
  ui::image(b.scene, bar, "Strip", {{0.5f, 0}, {0, 50}, {2600, 100}}, glm::vec4(0.03f, 0.04f, 0.07f, 0.7f));
  // Across 720 units, the width of a portrait phone.
  m.coins = &balance(b, bar, "coins", 118, 220, "coin", pal::kGold);
  m.diamond = &balance(b, bar, "diamond", 301, 130, "diamond", pal::kDiamond);
  auto& lives = balance(b, bar, "extralives", 436.5f, 125, "heart", pal::kHeart);
  lives.gameObject().addComponent<game::Totalstars>();
  m.extralives = &lives;

  // Placed from the right edge, as the sound switch is, while the balances are placed from the
  // left: on a wider canvas the two groups move apart instead of leaving a gap at one side.
  b.iconButton(bar, "OpenCloseGifts", {{1, 0}, {-153, 50}, {kMinTouch, kMinTouch}}, pal::kButtonGreen, "video", "",
               std::move(openGifts));

  GameObject& sound = b.scene.createObject("sound", &bar);
  sound.setTag("sound");
  sound.addComponent<engine::ui::RectTransform>().place({1, 0}, {-57, 50}, {kMinTouch, kMinTouch});
  auto& face = sound.addComponent<engine::ui::Image>();
  face.sprite = "roundrect";
  face.color = pal::kButtonBlue;
  auto& toggle = sound.addComponent<engine::ui::Toggle>();
  // The new value is ignored and the controller is told only that "sound" was pressed. Controller
  // and tick are looked up at the press and checked for null, so either may be missing.
  toggle.onValueChanged([m = b.controller(), tick = b.tick](bool) {
    if (auto* s = tick.get()) s->play();
    if (auto* c = m.get()) c->MM_Buttons("sound");
  });
  sound.addComponent<SoundSwitchSync>();
  m.soundonimage = ui::image(b.scene, sound, "soundonimage", {{0.5f, 0.5f}, {0, 0}, {60, 60}}, pal::kTextDark,
                             "sound_on");
  m.soundoffimage = ui::image(b.scene, sound, "soundoffimage", {{0.5f, 0.5f}, {0, 0}, {60, 60}}, pal::kTextDark,
                              "sound_off");
  // As built the switch shows sound on. SoundSwitchSync corrects the toggle but does not touch
  // these two images.
  m.soundoffimage->setActive(false);
}

}  // namespace

void buildMainMenu(MenuBuild& b, std::function<void()> openGifts) {
  GameObject& main = ui::group(b.scene, b.canvas, "Mainmenu_panel");
  b.menu.Mainmenu_panel = main;
  ui::text(b.scene, main, "Title", {{0.5f, 0}, {0, 150}, {700, 90}}, "SKYJEEP", 84, pal::kGold);
  ui::text(b.scene, main, "Subtitle", {{0.5f, 0}, {0, 208}, {700, 40}}, "STUNT JEEP DRIVING", 28, pal::kText);
  b.dispatch(main, "play", {{0.5f, 1}, {0, -215}, {320, 110}}, pal::kButtonGreen, "PLAY", "play")
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  struct Small {
    const char* name;
    const char* label;
    glm::vec4 color;
  };
  const Small row[] = {{"rateus", "RATE", pal::kButton},
                       {"share", "SHARE", pal::kButton},
                       {"more", "MORE", pal::kButton},
                       {"quit", "QUIT", pal::kButtonRed}};
  // Centres fall at -255, -85, 85 and 255. With buttons 155 wide that leaves gaps of 15, and the
  // outer edges at 332.5 stay inside the 360 units of half a portrait phone.
  for (int i = 0; i < 4; ++i)
    b.dispatch(main, row[i].name, {{0.5f, 1}, {-255.0f + 170.0f * static_cast<float>(i), -90}, {155, 100}},
               row[i].color, row[i].label, row[i].name);

  // A root of its own beside Mainmenu_panel, not a child of it: hiding the title and its buttons
  // leaves the balances showing.
  GameObject& bar = ui::group(b.scene, b.canvas, "Mainmenu_panel2");
  b.menu.Mainmenu_panel2 = bar;
  topBar(b, bar, std::move(openGifts));
}

void buildQuitPanel(MenuBuild& b) {
  GameObject& p = ui::panel(b.scene, b.canvas, "quit_panel", glm::vec4(0.02f, 0.03f, 0.06f, 0.78f));
  ui::onLayer(p, kLayerQuit);
  b.menu.quit_panel = p;
  GameObject& card = ui::image(b.scene, p, "Card", {{0.5f, 0.5f}, {0, 0}, {600, 330}}, pal::kPanel, "roundrect");
  ui::text(b.scene, card, "Question", {{0.5f, 0}, {0, 85}, {540, 70}}, "QUIT THE GAME?", 46, pal::kGold);
  b.dispatch(card, "yes", {{0.5f, 1}, {-135, -85}, {230, 110}}, pal::kButtonRed, "YES", "yes");
  // The default focus is on NO, so a confirm press made without moving the focus does not land on
  // YES.
  b.dispatch(card, "no", {{0.5f, 1}, {135, -85}, {230, 110}}, pal::kButtonGreen, "NO", "no")
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();
  p.setActive(false);
}

void buildLoadingPanel(MenuBuild& b) {
  // Fully opaque, unlike the quit panel's 0.78, so the menu does not show through while loading.
  GameObject& p = ui::panel(b.scene, b.canvas, "loading_panel", glm::vec4(0.04f, 0.05f, 0.09f, 1.0f));
  ui::onLayer(p, kLayerLoading);
  b.menu.loading_panel = p;
  ui::text(b.scene, p, "Heading", {{0.5f, 0.5f}, {0, -90}, {700, 100}}, "LOADING", 80, pal::kGold);
  // The controller keeps a pointer to this text, so the text must live as long as the panel is in
  // use.
  b.menu.Loadingtext = &ui::text(b.scene, p, "Loadingtext", {{0.5f, 0.5f}, {0, 20}, {300, 80}}, "0%", 56, pal::kText);
  ui::text(b.scene, p, "Tip", {{0.5f, 1}, {0, -90}, {680, 50}}, "Land on all four wheels to keep your speed", 28,
           pal::kText);
  p.setActive(false);
}

void buildMessages(MenuBuild& b) {
  // One row per pop-up; the member function pointer lets a single loop build them although each
  // closes through a different method.
  struct Message {
    const char* name;
    const char* text;
    void (game::My_MenuScript::*close)();
  };
  const Message all[] = {{"closeerror", "Something went wrong. Tap to close.", &game::My_MenuScript::closeerror},
                         {"closesorrypanle", "Sorry, no video right now. Tap to close.",
                          &game::My_MenuScript::closesorrypanle}};
  for (const Message& msg : all) {
    // The pop-up is itself the button, so a tap anywhere on it closes it. The listener copies
    // msg.close, not a reference to msg, because the table is gone once this function returns.
    auto& pop = b.button(b.canvas, msg.name, {{0.5f, 0.5f}, {0, 0}, {620, 220}}, pal::kPanel, "",
                         [m = b.controller(), close = msg.close] {
                           if (auto* c = m.get()) (c->*close)();
                         });
    // The text lies over most of the button, so it must not take the pointer itself, or taps on
    // the words would miss the button below.
    ui::text(b.scene, pop.gameObject(), "Message", {{0.5f, 0.5f}, {0, 0}, {560, 160}}, msg.text, 32, pal::kText)
        .raycastTarget = false;
    ui::onLayer(pop.gameObject(), kLayerMessages);
    pop.gameObject().setActive(false);
  }
}

}  // namespace content::scenes::menu
