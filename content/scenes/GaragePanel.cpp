/*
 * Lays out the garage's 2D controls under one group and connects them with the menu controller in
 * both directions. Presses reach the controller through handles that the button callbacks check
 * first, while the bars, prices and buttons are stored in the controller's own fields. The jeep's
 * name takes neither path: its label reads the static selection by itself. The controller must
 * exist before the build, and the panel is left inactive at the end.
 */
#include "content/scenes/GaragePanel.h"

#include <string>

#include "content/jeeps/JeepCatalogue.h"
#include "engine/ui/PressEvents.h"
#include "engine/ui/SelectionFocus.h"

namespace content::scenes::menu {

using engine::GameObject;
namespace pal = ui::palette;

// Polled each frame, so whatever changes CurrentCar has no need to notify the label.
void JeepNameLabel::Update() {
  if (auto* t = gameObject().getComponent<engine::ui::Text>())
    t->text = std::string(jeeps::jeep(game::My_MenuScript::CurrentCar).name);
}

namespace {

// A spec bar: its label over a dark track with the filled bar on it.
engine::ui::Image& specBar(MenuBuild& b, GameObject& card, const char* name, const char* label, glm::vec2 at) {
  // The label sits 22 above the row and the track 14 below it: rows at 40 and 96 put the tracks at
  // 54 and 110, inside the 130-unit card.
  ui::text(b.scene, card, std::string(name) + "Label", {{0, 0}, {at.x, at.y - 22}, {300, 34}}, label, 26, pal::kText,
           engine::ui::Text::Align::Left);
  GameObject& track = ui::image(b.scene, card, std::string(name) + "Track", {{0, 0}, {at.x, at.y + 14}, {300, 20}},
                                glm::vec4(0.0f, 0.0f, 0.0f, 0.55f), "roundrect");
  // Same size as the track and centred on it, so a fillAmount of 1 covers it exactly and 0.5 its
  // left half.
  GameObject& fill = ui::image(b.scene, track, name, {{0.5f, 0.5f}, {0, 0}, {300, 20}}, pal::kButton, "roundrect");
  auto* img = fill.getComponent<engine::ui::Image>();
  img->type = engine::ui::Image::Type::Filled;
  img->fillOrigin = engine::ui::Image::FillOrigin::Left;
  img->fillAmount = 0.0f;
  return *img;
}

// A buy button: the currency's icon and the price text on it.
GameObject& buyButton(MenuBuild& b, GameObject& panel, const char* name, float x, const char* icon, glm::vec4 tint,
                      const char* priceName, engine::Ref<engine::ui::Text>& price, void (game::My_MenuScript::*buy)()) {
  auto& button = b.button(panel, name, {{0.5f, 1}, {x, -80}, {310, 110}}, pal::kButton, "",
                          [m = b.controller(), buy] {
                            if (auto* c = m.get()) (c->*buy)();
                          });
  // Not a raycast target, so a press on the word reaches the button under it; the price text is
  // set the same way.
  ui::text(b.scene, button.gameObject(), "Buy", {{0, 0.5f}, {58, 0}, {100, 50}}, "BUY", 32, pal::kTextDark)
      .raycastTarget = false;
  ui::image(b.scene, button.gameObject(), "Icon", {{0, 0.5f}, {140, 0}, {46, 46}}, tint, icon);
  // The reference is the controller's own field; the text stays blank until a price is written to
  // it.
  price = &ui::text(b.scene, button.gameObject(), priceName, {{0, 0.5f}, {236, 0}, {140, 50}}, "", 30, pal::kTextDark);
  price->raycastTarget = false;
  return button.gameObject();
}

}  // namespace

void buildGaragePanel(MenuBuild& b, const engine::Ref<game::CustomCamOrbit>& orbit) {
  game::My_MenuScript& m = b.menu;
  GameObject& p = ui::group(b.scene, b.canvas, "selection_panel");
  m.selection_panel = p;

  // First, so every control of the panel lies over it.
  GameObject& drag = ui::group(b.scene, p, "DragArea");
  drag.addComponent<engine::ui::Image>().color = glm::vec4(0.0f);
  // With an empty orbit handle the area gets no press events, so dragging on it turns nothing.
  if (auto* o = orbit.get()) o->listenTo(drag.addComponent<engine::ui::PressEvents>());

  // The callback keeps its own handle instead of capturing b, since presses come after this
  // function has returned.
  b.iconButton(p, "OpenMainMenu", {{0, 0}, {75, 165}, {110, kMinTouch}}, pal::kButtonBlue, "home", "",
               [mm = b.controller()] {
                 if (auto* c = mm.get()) c->OpenMainMenu();
               });
  auto& name = ui::text(b.scene, p, "JeepName", {{0.5f, 0}, {0, 165}, {440, 60}}, "", 42, pal::kGold);
  name.gameObject().addComponent<JeepNameLabel>();

  b.iconButton(p, "_Previouscarbutton", {{0, 0.5f}, {75, -20}, {110, 130}}, pal::kButtonBlue, "arrow_left", "",
               [mm = b.controller()] {
                 if (auto* c = mm.get()) c->_Previouscarbutton();
               });
  b.iconButton(p, "_NextCarButton", {{1, 0.5f}, {-75, -20}, {110, 130}}, pal::kButtonBlue, "arrow_right", "",
               [mm = b.controller()] {
                 if (auto* c = mm.get()) c->_NextCarButton();
               });

  GameObject& card = ui::image(b.scene, p, "Specs", {{0.5f, 1}, {0, -210}, {690, 130}}, pal::kPanel, "roundrect");
  m.Accelerationimage = &specBar(b, card, "Accelerationimage", "ACCELERATION", {175, 40});
  m.Topspeedimage = &specBar(b, card, "Topspeedimage", "TOP SPEED", {515, 40});
  m.Brakepowerimage = &specBar(b, card, "Brakepowerimage", "BRAKE POWER", {175, 96});
  m.handlingimage = &specBar(b, card, "handlingimage", "HANDLING", {515, 96});

  auto& play = b.dispatch(p, "playbutton", {{0.5f, 1}, {0, -80}, {340, 110}}, pal::kButtonGreen, "PLAY",
                          "selectionplay");
  m.playbutton = play.gameObject();
  play.gameObject().addComponent<engine::ui::DefaultFocus>();
  play.gameObject().setActive(false);
  // The buy buttons, 310 wide at -170 and 170, span -325 to -15 and 15 to 325. The 340-wide play
  // button overlaps both, so show either play or the pair.
  m.buybutton = buyButton(b, p, "buybutton", -170, "coin", pal::kGold, "pricetext", m.pricetext,
                          &game::My_MenuScript::PurchaseCar);
  m.buybuttondiamond = buyButton(b, p, "buybuttondiamond", 170, "diamond", glm::vec4(0.1f, 0.45f, 0.7f, 1.0f),
                                 "pricediamondtext", m.pricediamondtext, &game::My_MenuScript::PurchaseCartcoins);
  p.setActive(false);
}

}  // namespace content::scenes::menu
