// The colour-blind-safe palette: coins, diamonds and hearts stay apart by
// brightness for a viewer without red-green vision (protanopia and
// deuteranopia simulated), not only for one with full colour vision; the
// pickups of a track and the HUD's icons take the palette the moment the
// setting changes, and give it back when it goes off.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include <glm/mat3x3.hpp>

#include "content/scenes/PickupMeshes.h"
#include "content/scenes/PickupPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Graphic.h"
#include "tests/content/scenes/GameplaySceneFixture.h"

namespace {

using engine::GameObject;
using engine::render::Mesh;

float toLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Full-severity simulations in linear RGB (Machado, Oliveira and Fernandes
// 2009), written row by row; glm's constructor takes columns, hence the transpose.
const glm::mat3 kNormal(1.0f);
const glm::mat3 kProtan = glm::transpose(glm::mat3(0.152286f, 1.052583f, -0.204868f, 0.114503f, 0.786281f, 0.099216f,
                                                   -0.003882f, -0.048116f, 1.051998f));
const glm::mat3 kDeutan = glm::transpose(glm::mat3(0.367322f, 0.860646f, -0.227968f, 0.280085f, 0.672501f, 0.047413f,
                                                   -0.011820f, 0.042940f, 0.968881f));

// The relative luminance of a colour as the viewer sees it.
float luminance(glm::vec4 c, const glm::mat3& vision) {
  const glm::vec3 seen = glm::clamp(vision * glm::vec3(toLinear(c.r), toLinear(c.g), toLinear(c.b)), 0.0f, 1.0f);
  return 0.2126f * seen.r + 0.7152f * seen.g + 0.0722f * seen.b;
}

// A contrast ratio of 1.5 between neighbours ((L1 + 0.05) / (L2 + 0.05)):
// plainly lighter or darker at a glance, whatever the hue looks like.
float contrast(float lighter, float darker) { return (lighter + 0.05f) / (darker + 0.05f); }

// The mesh's mean vertex colour.
glm::vec4 meanColour(const Mesh& m) {
  glm::vec4 sum(0.0f);
  for (std::size_t i = 0; i < m.vertexCount(); ++i) sum += m.color(i);
  return m.vertexCount() ? sum / static_cast<float>(m.vertexCount()) : sum;
}

}  // namespace

TEST(PickupPalette, TheSafeColoursStayApartByBrightnessWithoutRedGreenVision) {
  const auto& safe = content::scenes::pickupMeshes().safe;
  const struct {
    const char* name;
    glm::mat3 vision;
  } viewers[] = {{"full colour vision", kNormal}, {"protanopia", kProtan}, {"deuteranopia", kDeutan}};
  for (const auto& v : viewers) {
    const float coin = luminance(meanColour(*safe.coin), v.vision);
    const float heart = luminance(meanColour(*safe.heart), v.vision);
    const float diamond = luminance(meanColour(*safe.diamond), v.vision);
    EXPECT_GT(contrast(coin, heart), 1.5f) << v.name << ": coin " << coin << ", heart " << heart;
    EXPECT_GT(contrast(heart, diamond), 1.5f) << v.name << ": heart " << heart << ", diamond " << diamond;
  }
  // The HUD's icons keep the same order on their dark backings.
  namespace icon = content::scenes::safe;
  for (const auto& v : viewers) {
    EXPECT_GT(contrast(luminance(icon::kCoin, v.vision), luminance(icon::kHeart, v.vision)), 1.5f) << v.name;
    EXPECT_GT(contrast(luminance(icon::kHeart, v.vision), luminance(icon::kDiamondIcon, v.vision)), 1.5f) << v.name;
  }
}

TEST(PickupPalette, TheTrackAndTheHudSwitchTheMomentTheSettingChanges) {
  gameplayscene::Level level(5);
  GameObject& pickups = level.at("Levels/Track5/Pickups");
  const auto& meshes = content::scenes::pickupMeshes();
  const std::map<std::string, std::pair<const Mesh*, const Mesh*>> byTag = {
      {"coin", {meshes.coin.get(), meshes.safe.coin.get()}},
      {"Diamond", {meshes.diamond.get(), meshes.safe.diamond.get()}},
      {"Heart", {meshes.heart.get(), meshes.safe.heart.get()}}};
  const auto expectMeshes = [&](bool safe, const char* when) {
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < pickups.childCount(); ++i) {
      GameObject& g = *pickups.child(i);
      const auto it = byTag.find(g.tag());
      if (it == byTag.end()) continue;
      ++seen[g.tag()];
      const Mesh* want = safe ? it->second.second : it->second.first;
      EXPECT_EQ(g.getComponent<engine::render::MeshRenderer>()->mesh.get(), want) << g.path() << " " << when;
    }
    for (const auto& [tag, _] : byTag) EXPECT_GT(seen[tag], 0) << "level 5 has no " << tag;
  };
  const auto icon = [&](const char* name) { return level.at(std::string("Canvas/HUD/") + name).getComponent<engine::ui::Image>(); };

  expectMeshes(false, "before the switch");
  EXPECT_EQ(icon("CoinsIcon")->sprite, "coin");
  const glm::vec4 usualDiamond = icon("DiamondsIcon")->color;

  level.playerSettings.colourBlind = true;
  level.game.frames(1);
  expectMeshes(true, "after the switch on");
  EXPECT_EQ(icon("CoinsIcon")->sprite, "coin_holed");
  EXPECT_EQ(icon("CoinCountIcon")->sprite, "coin_holed");
  EXPECT_EQ(icon("CoinFlash")->sprite, "coin_holed") << "a flash shown later shows the palette too";
  EXPECT_LT(luminance(icon("DiamondsIcon")->color, kNormal), 0.5f * luminance(usualDiamond, kNormal))
      << "the diamond icon went dark";
  EXPECT_LT(luminance(icon("DiamondsIcon")->color, kProtan), luminance(icon("LivesIcon")->color, kProtan));
  EXPECT_LT(luminance(icon("LivesIcon")->color, kProtan), luminance(icon("CoinsIcon")->color, kProtan));

  level.playerSettings.colourBlind = false;
  level.game.frames(1);
  expectMeshes(false, "after the switch off");
  EXPECT_EQ(icon("CoinsIcon")->sprite, "coin");
  EXPECT_EQ(icon("DiamondsIcon")->color, usualDiamond);
}
