/*
 * Switches pickups and their HUD icons between the two palettes. Both components compare the
 * player's setting with the palette they last applied and touch meshes or sprites only when the
 * two differ, so checking every frame costs little. Meshes come from the shared set in
 * pickupMeshes; icon sprites and tints come from iconLook.
 */
#include "content/scenes/PickupPalette.h"

#include <string_view>

#include "content/scenes/PickupMeshes.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/settings/PlayerSettings.h"

namespace content::scenes {

namespace {

struct IconLook {
  const char* sprite;
  glm::vec4 tint;
};

IconLook iconLook(PickupKind k, bool colourBlind) {
  namespace pal = ui::palette;
  switch (k) {
    case PickupKind::Coin: return colourBlind ? IconLook{"coin_holed", safe::kCoin} : IconLook{"coin", pal::kGold};
    case PickupKind::Diamond:
      return colourBlind ? IconLook{"diamond", safe::kDiamondIcon} : IconLook{"diamond", pal::kDiamond};
    case PickupKind::Heart: return colourBlind ? IconLook{"heart", safe::kHeart} : IconLook{"heart", pal::kHeart};
  }
  // Reached only by a value outside the enum: no sprite name and a white tint.
  return {"", glm::vec4(1.0f)};
}

}  // namespace

bool colourBlindPalette(const engine::Engine& engine) {
  const auto* settings = engine.service<game::PlayerSettings>();
  return settings && settings->colourBlind;
}

void PickupPalette::apply() {
  const int want = colourBlindPalette(engine()) ? 1 : 0;
  // shown_ starts at -1, which matches neither 0 nor 1, so the first call always applies a
  // palette.
  if (want == shown_) return;
  shown_ = want;
  const PickupMeshes& m = pickupMeshes();
  const PickupLooks looks = want ? m.safe : PickupLooks{m.coin, m.diamond, m.heart};
  // Looks at direct children only, and only on a change: a pickup added later keeps its own mesh
  // until the palette next changes. Children without a renderer or one of the three tags are left
  // alone.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject& g = *gameObject().child(i);
    auto* r = g.getComponent<engine::render::MeshRenderer>();
    if (!r) continue;
    if (g.compareTag("coin")) r->mesh = looks.coin;
    else if (g.compareTag("Diamond")) r->mesh = looks.diamond;
    else if (g.compareTag("Heart")) r->mesh = looks.heart;
  }
}

void PickupIconPalette::apply() {
  const int want = colourBlindPalette(engine()) ? 1 : 0;
  if (want == shown_) return;
  shown_ = want;
  for (const Icon& icon : icons)
    if (engine::ui::Image* img = icon.image.get()) {
      const IconLook look = iconLook(icon.kind, want == 1);
      img->sprite = look.sprite;
      // Keep the icon's own opacity (a flash fades it out).
      img->color = glm::vec4(glm::vec3(look.tint), img->color.a);
    }
}

// Call this after the HUD's icons exist, because the names are matched once, here. Only direct
// children with an Image are taken, and a name that is not found is simply skipped.
void watchPickupIcons(engine::GameObject& hud) {
  auto& palette = hud.addComponent<PickupIconPalette>();
  const struct {
    std::string_view name;
    PickupKind kind;
  } icons[] = {{"CoinsIcon", PickupKind::Coin},       {"CoinCountIcon", PickupKind::Coin},
               {"CoinFlash", PickupKind::Coin},       {"DiamondsIcon", PickupKind::Diamond},
               {"DiamondFlash", PickupKind::Diamond}, {"LivesIcon", PickupKind::Heart},
               {"HeartFlash", PickupKind::Heart}};
  for (std::size_t i = 0; i < hud.childCount(); ++i) {
    engine::GameObject& g = *hud.child(i);
    for (const auto& icon : icons)
      if (g.name() == icon.name)
        if (auto* img = g.getComponent<engine::ui::Image>()) palette.icons.push_back({img, icon.kind});
  }
}

}  // namespace content::scenes
