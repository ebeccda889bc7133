#pragma once
// A small menu scene for the gift animations: the menu controller with its
// balance texts, the menu's gift controller, the diamond and heart reveals
// (hidden, each with its icons), the chime sources on an object of their own,
// and the free-gifts panel's two animated parts. The first part slides in and
// fades in over "gifts" on layer 0; the second holds "gifts" on layer 1 beside
// an idle state on layer 0, as a part that also has a resting animation would.
// Every toast is kept with the game time it was asked for at.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/CrossSceneReset.h"
#include "game/menu/My_MenuScript.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"
#include "game/rewards/diamondAnimation.h"
#include "game/rewards/heartanimation.h"
#include "platform/Services.h"
#include "tests/kit/TestGame.h"

namespace giftsfixture {

using engine::GameObject;
using engine::Scene;

struct Toasts : platform::Toaster {
  struct Shown {
    std::string text;
    double at;  // game time
  };
  const engine::Engine* engine = nullptr;
  std::vector<Shown> shown;
  void show(std::string_view text) override { shown.push_back({std::string(text), engine->clock().time()}); }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.text);
    return out;
  }
};

inline constexpr float kPanelSeconds = 0.5f;  // "gifts" at speed 1
inline constexpr float kChimeSeconds = 0.1f;  // shorter than any beat of a reveal

struct MenuGifts {
  Toasts toasts;
  kit::TestGame game;

  GameObject *diamondObject = nullptr, *heartObject = nullptr;
  std::vector<GameObject*> diamonds, hearts;
  engine::audio::AudioSource *diamondChime = nullptr, *heartChime = nullptr;
  GameObject *top = nullptr, *bottom = nullptr;  // the panel's two parts
  engine::ui::Image* topImage = nullptr;

  MenuGifts() {
    game::resetCrossSceneState();
    toasts.engine = &game.engine();
    game.engine().provide<platform::Toaster>(&toasts);
    game.engine().scenes().registerScene(0, "MainMenu", engine::SimpleSceneBuilder([this](Scene& s) { build(s); }));
    game.engine().scenes().loadScene(0);
    game.frames(2);  // built at the end of the first, started in the second
  }

  static GameObject& hidden(Scene& s, const std::string& name, GameObject* parent) {
    GameObject& o = s.createObject(name, parent);
    o.setActive(false);
    return o;
  }

  void build(Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    canvas.addComponent<engine::ui::RectTransform>().fillParent();

    GameObject& menuObject = s.createObject("Menu");
    auto& menu = menuObject.addComponent<game::My_MenuScript>();
    menu.coins = &s.createObject("Coins", &canvas).addComponent<engine::ui::Text>();
    menu.diamond = &s.createObject("Diamonds", &canvas).addComponent<engine::ui::Text>();
    menu.extralives = &s.createObject("Lives", &canvas).addComponent<engine::ui::Text>();

    engine::audio::ClipPtr chime = std::make_shared<engine::audio::AudioClip>(
        "chime", 1,
        std::vector<std::int16_t>(static_cast<std::size_t>(engine::audio::kSampleRate * kChimeSeconds), 1000));
    GameObject& audios = s.createObject("Audios");
    diamondChime = &s.createObject("DiamondChime", &audios).addComponent<engine::audio::AudioSource>(chime);
    heartChime = &s.createObject("HeartChime", &audios).addComponent<engine::audio::AudioSource>(chime);

    diamondObject = &hidden(s, "DiamondAnimation", &canvas);
    auto& d = diamondObject->addComponent<game::diamondAnimation>();
    for (int i = 1; i <= 5; ++i) diamonds.push_back(&hidden(s, "Diamond" + std::to_string(i), diamondObject));
    d.diamond1 = diamonds[0];
    d.diamond2 = diamonds[1];
    d.diamond3 = diamonds[2];
    d.diamond4 = diamonds[3];
    d.diamond5 = diamonds[4];
    d.diamondAS = diamondChime;

    heartObject = &hidden(s, "HeartAnimation", &canvas);
    auto& h = heartObject->addComponent<game::heartanimation>();
    for (int i = 1; i <= 2; ++i) hearts.push_back(&hidden(s, "Heart" + std::to_string(i), heartObject));
    h.heart1 = hearts[0];
    h.heart2 = hearts[1];
    h.heartAS = heartChime;

    auto& gifts = s.createObject("FreeGifts").addComponent<game::Freegifts>();
    gifts.diamondsanimation = diamondObject;
    gifts.heratanimation = heartObject;

    GameObject& panel = s.createObject("FreeGiftsPanel", &canvas);
    panel.addComponent<engine::ui::RectTransform>().fillParent();
    top = &s.createObject("GiftsTop", &panel);
    top->addComponent<engine::ui::RectTransform>().place({0.5f, 0.0f}, {0, -200}, {600, 200});
    topImage = &top->addComponent<engine::ui::Image>();
    auto& topAnim = top->addComponent<engine::anim::Animator>();
    engine::anim::AnimState& slide = topAnim.addState("gifts", kPanelSeconds);
    slide.speedParameter = "Multiplier";
    slide.track("", engine::anim::Property::AnchoredPosition, {{0.0f, {0, -200, 0}}, {1.0f, {0, 200, 0}}});
    slide.track("", engine::anim::Property::Alpha, {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(1.0f)}});
    top->addComponent<game::GiftsAnimation>();

    bottom = &s.createObject("GiftsBottom", &panel);
    bottom->addComponent<engine::ui::RectTransform>().place({0.5f, 1.0f}, {0, 200}, {600, 200});
    bottom->addComponent<engine::ui::Image>();
    auto& bottomAnim = bottom->addComponent<engine::anim::Animator>();
    bottomAnim.addState("idle", 1.0f, 0);
    engine::anim::AnimState& rise = bottomAnim.addState("gifts", kPanelSeconds, 1);
    rise.speedParameter = "Multiplier";
    rise.track("", engine::anim::Property::AnchoredPosition, {{0.0f, {0, 200, 0}}, {1.0f, {0, -150, 0}}});
    bottom->addComponent<game::GiftsAnimation1>();
  }

  engine::Engine& engine() { return game.engine(); }
  double now() { return engine().clock().time(); }
  game::My_MenuScript& menu() { return *game::My_MenuScript::instance; }
  game::Freegifts& gifts() { return *game::Freegifts::instance; }
  int record(std::string_view key) { return game.record().getInt(key); }
};

}  // namespace giftsfixture
