#include "content/scenes/GiftsPanel.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/rewards/ARFreegifts.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"
#include "game/rewards/diamondAnimation.h"
#include "game/rewards/heartanimation.h"

namespace content::scenes::menu {

using engine::GameObject;
namespace pal = ui::palette;

namespace {

constexpr float kSlideSeconds = 0.45f;
// The card is opaque: over the dimmed menu, a see-through card let the PLAY
// button and the title show through its gifts.
constexpr glm::vec4 kCard{pal::kPanel.x, pal::kPanel.y, pal::kPanel.z, 1.0f};
// Further down than the tallest screen is high, in canvas units.
constexpr float kBelowScreen = 2400.0f;

// A part that slides between its closed and open offsets over "gifts".
void slide(GameObject& part, glm::vec2 closed, glm::vec2 open) {
  auto& anim = part.addComponent<engine::anim::Animator>();
  engine::anim::AnimState& s = anim.addState("gifts", kSlideSeconds);
  s.speedParameter = "Multiplier";
  s.track("", engine::anim::Property::AnchoredPosition, {{0.0f, {closed, 0}}, {1.0f, {open, 0}}},
          engine::anim::Ease::InOut);
}

void giftCard(MenuBuild& b, GameObject& top, const char* name, float x, const char* icon, glm::vec4 tint,
              const char* amount, void (game::Freegifts::*ask)()) {
  auto& button = b.button(top, name, {{0.5f, 1}, {x, -125}, {200, 190}}, pal::kPanelLight, "", [ask] {
    if (auto* g = game::Freegifts::instance.get()) (g->*ask)();
  });
  GameObject& g = button.gameObject();
  ui::image(b.scene, g, "Icon", {{0.5f, 0}, {0, 50}, {70, 70}}, tint, icon);
  ui::text(b.scene, g, "Amount", {{0.5f, 0}, {0, 108}, {180, 40}}, amount, 34, pal::kText).raycastTarget = false;
  GameObject& watch = ui::image(b.scene, g, "Watch", {{0.5f, 1}, {0, -26}, {170, 40}}, pal::kButtonGreen, "roundrect");
  ui::image(b.scene, watch, "Video", {{0, 0.5f}, {26, 0}, {28, 28}}, pal::kTextDark, "video");
  ui::text(b.scene, watch, "Free", {{0.5f, 0.5f}, {16, 0}, {110, 36}}, "FREE", 26, pal::kTextDark).raycastTarget =
      false;
}

// A reveal: a row of hidden icons over the middle of the screen.
std::vector<GameObject*> revealRow(MenuBuild& b, GameObject& reveal, const char* icon, glm::vec4 tint, int count) {
  std::vector<GameObject*> icons;
  const float pitch = 110.0f, first = -pitch * static_cast<float>(count - 1) / 2;
  for (int i = 0; i < count; ++i) {
    GameObject& g = ui::image(b.scene, reveal, std::string(icon) + std::to_string(i + 1),
                              {{0.5f, 0.5f}, {first + pitch * static_cast<float>(i), 0}, {96, 96}}, tint, icon);
    g.setActive(false);
    icons.push_back(&g);
  }
  return icons;
}

}  // namespace

std::function<void()> buildGiftsPanel(MenuBuild& b, const audio::SoundBank& sounds) {
  engine::Scene& s = b.scene;
  GameObject& panel = ui::group(s, b.canvas, "FreeGiftsPanel");
  ui::onLayer(panel, kLayerGifts);

  // The bottom part: a dimmed backdrop over everything under the panel, with
  // the way out at its foot. Out of view below the screen while closed.
  GameObject& bottom = ui::panel(s, panel, "GiftsAnimation1", glm::vec4(0.02f, 0.03f, 0.06f, 0.8f));
  bottom.getComponent<engine::ui::RectTransform>()->anchoredPosition = {0, kBelowScreen};
  auto toggle = [] {
    if (auto* a = game::GiftsAnimation::instance.get()) a->OpenCloseGifts();
    if (auto* a = game::GiftsAnimation1::instance.get()) a->OpenCloseGifts();
  };
  b.button(bottom, "OpenCloseGifts", {{0.5f, 1}, {0, -110}, {300, 100}}, pal::kButtonRed, "CLOSE", toggle);
  slide(bottom, {0, kBelowScreen}, {0, 0});
  bottom.addComponent<game::GiftsAnimation1>();

  // The top part, over the backdrop: the three gifts.
  GameObject& top = ui::image(s, panel, "GiftsAnimation", {{0.5f, 0}, {0, -210}, {690, 340}}, kCard, "roundrect");
  top.getComponent<engine::ui::Image>()->raycastTarget = true;  // a press on the card stays on it
  ui::text(s, top, "Heading", {{0.5f, 0}, {0, 50}, {600, 60}}, "FREE GIFTS", 46, pal::kGold);
  giftCard(b, top, "RACallforgiftcoins", -225, "coin", pal::kGold, "3000", &game::Freegifts::RACallforgiftcoins);
  giftCard(b, top, "RACallforgiftdiamonds", 0, "diamond", pal::kDiamond, "5",
           &game::Freegifts::RACallforgiftdiamonds);
  giftCard(b, top, "RACallforgiftlives", 225, "heart", pal::kHeart, "2", &game::Freegifts::RACallforgiftlives);
  slide(top, {0, -210}, {0, 335});
  top.addComponent<game::GiftsAnimation>();

  // The reveals, over the panel; their chimes sit outside them so the last one rings out.
  GameObject& chimes = s.createObject("GiftChimes");
  auto& diamondChime = s.createObject("DiamondChime", &chimes)
                           .addComponent<engine::audio::AudioSource>(sounds.get("diamond"));
  auto& heartChime =
      s.createObject("HeartChime", &chimes).addComponent<engine::audio::AudioSource>(sounds.get("heart"));

  GameObject& diamonds = ui::group(s, panel, "diamondsanimation");
  auto& d = diamonds.addComponent<game::diamondAnimation>();
  const auto di = revealRow(b, diamonds, "diamond", pal::kDiamond, 5);
  d.diamond1 = di[0];
  d.diamond2 = di[1];
  d.diamond3 = di[2];
  d.diamond4 = di[3];
  d.diamond5 = di[4];
  d.diamondAS = &diamondChime;
  diamonds.setActive(false);

  GameObject& hearts = ui::group(s, panel, "heratanimation");
  auto& h = hearts.addComponent<game::heartanimation>();
  const auto hi = revealRow(b, hearts, "heart", pal::kHeart, 2);
  h.heart1 = hi[0];
  h.heart2 = hi[1];
  h.heartAS = &heartChime;
  hearts.setActive(false);

  GameObject& controllers = s.createObject("GiftControllers");
  auto& f = s.createObject("Freegifts", &controllers).addComponent<game::Freegifts>();
  f.diamondsanimation = diamonds;
  f.heratanimation = hearts;
  auto& ar = s.createObject("ARFreegifts", &controllers).addComponent<game::ARFreegifts>();
  ar.diamondsanimation = diamonds;
  ar.heratanimation = hearts;

  return toggle;
}

}  // namespace content::scenes::menu
