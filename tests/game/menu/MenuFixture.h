#pragma once
// A small menu scene for the menu tests, wired the way a scene builder wires
// it: the controller with its panels, texts, images and buttons (each button
// calling its handler or passing its name to the dispatcher), twelve garage
// jeeps with spec values, fifty level entries with lock marks, markers and
// record widgets, the level list's display, two message pop-ups, the menu's
// gift controller, the advertising object and our ad network stand-ins.
// Scenes 2 to 6 are stand-in gameplay scenes that count their loads.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionFocus.h"
#include "game/CrossSceneReset.h"
#include "game/GameSettings.h"
#include "game/ads/AdsManager.h"
#include "game/ads/adInitialize.h"
#include "game/level/RecordWidgets.h"
#include "game/menu/LevelListDisplay.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/My_MenuScript.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"
#include "game/rewards/Freegifts.h"
#include "platform/Services.h"
#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"
#include "tests/game/menu/MenuServices.h"
#include "tests/kit/DeviceStandIns.h"
#include "tests/kit/TestGame.h"

namespace menufixture {

using engine::GameObject;
using engine::Scene;


inline constexpr int kJeeps = 12;
inline constexpr int kLevels = 50;

// Spec values that tell the jeeps apart: jeep j fills its bars with j / 20 plus a bar's own step.
inline float specValue(int jeep, int bar) { return static_cast<float>(jeep) / 20.0f + 0.01f * static_cast<float>(bar); }

struct Menu : MenuServices {
  // The game comes after the services it derives from: they outlive the engine's calls.
  kit::TestGame game;

  engine::Ref<game::My_MenuScript> menu;
  engine::Ref<game::CurrentLevelDisplay> listDisplay;
  engine::Ref<engine::ui::Scrollbar> listScrollbar;
  engine::Ref<engine::ui::Toggle> soundToggle;
  std::array<int, 7> loads{};  // loads of each scene index
  int menuBuilds = 0;

  // The record as it should be when the menu starts.
  explicit Menu(const std::function<void(engine::IntStore&)>& save = {}) {
    game::resetCrossSceneState();
    engine::Engine& e = game.engine();
    install(e);
    if (save) save(game.record());
    e.scenes().registerScene(1, "MainMenu", engine::SimpleSceneBuilder([this](Scene& s) {
      ++menuBuilds;
      build(s);
    }));
    for (int i = 2; i <= 6; ++i)
      e.scenes().registerScene(i, "Gameplay" + std::to_string(i), engine::SimpleSceneBuilder([this, i](Scene& s) {
        ++loads[static_cast<std::size_t>(i)];
        s.createObject("Logic");
      }));
    startMenu();
  }

  // Loads the menu scene again, as a return from a gameplay scene does.
  void startMenu() {
    game.engine().scenes().loadScene(1);
    frames(2);
  }

  // Runs frames after every ad network event due so far has been handed over.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      settleAds();
      game.frames(1);
    }
  }

  game::My_MenuScript& m() { return *menu; }
  GameObject* find(std::string_view path) { return game.find(path); }
  bool shown(std::string_view path) {
    GameObject* g = find(path);
    return g && g->activeInHierarchy();
  }
  std::string text(std::string_view path) { return find(path)->getComponent<engine::ui::Text>()->text; }
  int record(std::string_view key) { return game.record().getInt(key); }
  bool click(std::string_view path) {
    const bool found = game.click(path);
    frames(1);
    return found;
  }
  // The level entry of level n (1 to 50).
  std::string entry(int level) { return "Canvas/Levels/List/" + std::to_string(level); }
  bool levelUsable(int level) {
    GameObject* e = find(entry(level));
    return e->getComponent<engine::ui::Button>()->interactable && !e->find("Face/Lock")->activeSelf();
  }
  bool levelMarked(int level) { return find(entry(level) + "/Marker")->activeSelf(); }
  // Names of the panels shown, in a fixed order.
  std::string panels() {
    std::string out;
    for (const char* p : {"Main", "Main2", "Quit", "Garage", "Levels", "Loading"})
      if (shown(std::string("Canvas/") + p)) out += std::string(out.empty() ? "" : " ") + p;
    return out;
  }

 private:
  static GameObject& panel(Scene& s, GameObject& parent, const char* name, bool on) {
    GameObject& p = s.createObject(name, &parent);
    p.addComponent<engine::ui::RectTransform>().fillParent();
    p.setActive(on);
    return p;
  }
  // A control centred at a point of the 1280x720 screen, with a graphic that catches the pointer.
  template <class T>
  static T& control(Scene& s, GameObject& parent, std::string name, glm::vec2 at, glm::vec2 size = {80, 60}) {
    GameObject& g = s.createObject(std::move(name), &parent);
    g.addComponent<engine::ui::RectTransform>().place({0, 0}, at, size);
    g.addComponent<engine::ui::Image>();
    return g.addComponent<T>();
  }
  GameObject& button(Scene& s, GameObject& parent, std::string name, glm::vec2 at, std::function<void()> fn) {
    auto& b = control<engine::ui::Button>(s, parent, std::move(name), at);
    b.onClick(std::move(fn));
    return b.gameObject();
  }
  GameObject& named(Scene& s, GameObject& parent, std::string name, glm::vec2 at, const char* dispatch) {
    return button(s, parent, std::move(name), at, [this, dispatch] { menu->MM_Buttons(dispatch); });
  }
  static engine::ui::Text& label(Scene& s, GameObject& parent, const char* name, const char* initial = "") {
    auto& t = s.createObject(name, &parent).addComponent<engine::ui::Text>();
    t.text = initial;
    return t;
  }

  void build(Scene& s) {
    GameObject& logic = s.createObject("Logic");
    auto& m = logic.addComponent<game::My_MenuScript>();
    menu = &m;
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    canvas.addComponent<engine::ui::RectTransform>().fillParent();

    GameObject& main = panel(s, canvas, "Main", true);
    GameObject& main2 = panel(s, canvas, "Main2", true);
    GameObject& quit = panel(s, canvas, "Quit", false);
    GameObject& garage = panel(s, canvas, "Garage", false);
    GameObject& levels = panel(s, canvas, "Levels", false);
    m.Mainmenu_panel = main;
    m.Mainmenu_panel2 = main2;
    m.quit_panel = quit;
    m.selection_panel = garage;
    m.levels_panel = levels;

    named(s, main, "Play", {200, 100}, "play");
    named(s, main, "QuitButton", {400, 100}, "quit");
    named(s, main, "Rate", {600, 100}, "rateus");
    named(s, main, "Share", {800, 100}, "share");
    named(s, main, "More", {1000, 100}, "more");
    button(s, main, "OpenGarage", {200, 250}, [this] { menu->OpenGarage(); });
    m.coins = label(s, main, "Coins", "-");
    m.diamond = label(s, main, "Diamonds", "-");
    m.extralives = label(s, main, "Lives", "-");
    auto& toggle = control<engine::ui::Toggle>(s, main2, "Sound", {400, 250});
    toggle.gameObject().setTag("sound");
    toggle.onValueChanged([this](bool) { menu->MM_Buttons("sound"); });
    soundToggle = toggle;
    m.soundonimage = s.createObject("SoundOn", &main2);
    m.soundoffimage = s.createObject("SoundOff", &main2);
    button(s, main2, "Watch", {600, 250}, [this] { menu->watchrewarded(); });
    named(s, quit, "Yes", {200, 400}, "yes");
    named(s, quit, "No", {400, 400}, "no");

    // The garage, as built: the locked form of its buttons (play hidden).
    GameObject& jeeps = s.createObject("Jeeps");
    for (int j = 0; j < kJeeps; ++j) m.Cars.emplace_back(&s.createObject("Jeep" + std::to_string(j), &jeeps));
    for (int j = 0; j < kJeeps; ++j) {
      m.accelerationvalue.push_back(specValue(j, 0));
      m.topspeedvalue.push_back(specValue(j, 1));
      m.brakepowervalue.push_back(specValue(j, 2));
      m.handlingvalue.push_back(specValue(j, 3));
    }
    button(s, garage, "Next", {200, 550}, [this] { menu->_NextCarButton(); });
    button(s, garage, "Previous", {400, 550}, [this] { menu->_Previouscarbutton(); });
    m.playbutton = named(s, garage, "PlayJeep", {600, 550}, "selectionplay");
    m.playbutton->setActive(false);
    m.buybutton = button(s, garage, "BuyCoins", {800, 550}, [this] { menu->PurchaseCar(); });
    m.buybuttondiamond = button(s, garage, "BuyDiamonds", {1000, 550}, [this] { menu->PurchaseCartcoins(); });
    named(s, garage, "Back", {1150, 400}, "selectionback");
    // The free-gifts panel's two animated parts (their animation is tested with the gifts).
    GameObject& giftParts = s.createObject("GiftParts");
    giftParts.addComponent<game::GiftsAnimation>();
    s.createObject("GiftParts1", &giftParts).addComponent<game::GiftsAnimation1>();
    button(s, garage, "Home", {1150, 250}, [this] { menu->OpenMainMenu(); });
    m.pricetext = label(s, garage, "Price", "as built");
    m.pricediamondtext = label(s, garage, "PriceDiamonds", "as built");
    engine::ui::Image* bars[4];
    for (int b = 0; b < 4; ++b) {
      bars[b] = &s.createObject("Bar" + std::to_string(b), &garage).addComponent<engine::ui::Image>();
      bars[b]->fillAmount = -1.0f;  // as built: no jeep's value
    }
    m.Accelerationimage = bars[0];
    m.Topspeedimage = bars[1];
    m.Brakepowerimage = bars[2];
    m.handlingimage = bars[3];

    // The level list: entry n is named n; its face's fifth child is the lock
    // mark, its second child the next-level marker; the record widgets sit
    // on the face, so the entry is their grandparent.
    named(s, levels, "LevelsBack", {1150, 650}, "levelsback");
    GameObject& list = s.createObject("List", &levels);
    list.addComponent<engine::ui::RectTransform>().fillParent();
    m.levelsObject = list;
    for (int i = 0; i < kLevels; ++i) {
      const int level = i + 1;
      GameObject& e = button(s, list, std::to_string(level), {100.0f + 110.0f * static_cast<float>(i % 10),
                                                              150.0f + 100.0f * static_cast<float>(i / 10)},
                             [this, level] { menu->levelSelection_btn(level); });
      e.getComponent<engine::ui::Button>()->interactable = false;
      GameObject& face = s.createObject("Face", &e);
      for (int k = 0; k < 4; ++k) s.createObject("Part" + std::to_string(k), &face);
      s.createObject("Lock", &face);
      s.createObject("Marker", &e);
      GameObject& rating = s.createObject("BestRating", &face);
      rating.addComponent<engine::ui::Image>().fillAmount = -1.0f;
      rating.addComponent<game::BestRating>();
      label(s, face, "BestScore", "as built").gameObject().addComponent<game::BestScore>();
      label(s, face, "Besttime", "as built").gameObject().addComponent<game::Besttime>();
    }
    GameObject& display = s.createObject("Display", &levels);
    auto& d = display.addComponent<game::CurrentLevelDisplay>();
    d.Content = list;
    auto& bar = s.createObject("Scrollbar", &levels).addComponent<engine::ui::Scrollbar>();
    bar.setValue(0.5f);  // as built: neither end
    d.LevelsSrollbar = bar;
    listDisplay = d;
    listScrollbar = bar;

    GameObject& loading = panel(s, canvas, "Loading", false);
    loading.addComponent<engine::ui::Image>();  // covers the whole screen
    m.loading_panel = loading;
    m.Loadingtext = label(s, loading, "Percent");

    // Message pop-ups over everything: each closes itself when pressed.
    button(s, canvas, "Error", {50, 690}, [this] { menu->closeerror(); });
    button(s, canvas, "Sorry", {150, 690}, [this] { menu->closesorrypanle(); });

    GameObject& gifts = s.createObject("Gifts");
    auto& f = gifts.addComponent<game::Freegifts>();
    f.diamondsanimation = &s.createObject("DiamondAnimation", &gifts);
    f.heratanimation = &s.createObject("HeartAnimation", &gifts);
    f.diamondsanimation->setActive(false);
    f.heratanimation->setActive(false);
    button(s, main2, "GiftCoins", {800, 250}, [] { game::Freegifts::instance->RACallforgiftcoins(); });
    button(s, main2, "GiftDiamonds", {1000, 250}, [] { game::Freegifts::instance->RACallforgiftdiamonds(); });
    button(s, main2, "GiftLives", {1000, 400}, [] { game::Freegifts::instance->RACallforgiftlives(); });

    s.createObject("AdsManager").addComponent<game::AdsManager>();
    s.createObject("AdSetup").addComponent<game::adInitialize>();
  }
};

}  // namespace menufixture
