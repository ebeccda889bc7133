#pragma once
// The garage panel over the showroom: the drag area that turns the view,
// previous and next, the shown jeep's name, the four labelled spec bars, and
// along the bottom either the play button or the two buy buttons with the
// prices on them.
#include "content/scenes/MenuKit.h"
#include "game/menu/CustomCamOrbit.h"

namespace content::scenes::menu {

// Sets selection_panel, playbutton, buybutton, buybuttondiamond, pricetext,
// pricediamondtext and the four spec bar images; makes the panel's drag
// area the orbit's. Built in the locked form: play hidden, both buy buttons shown.
void buildGaragePanel(MenuBuild& b, const engine::Ref<game::CustomCamOrbit>& orbit);

// Shows the catalogue name of the selected jeep in the text on its own object.
class JeepNameLabel : public engine::Behaviour<JeepNameLabel> {
 public:
  void Update() override;
};

}  // namespace content::scenes::menu
