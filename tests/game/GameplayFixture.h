/*
 * Builds a playable gameplay scene in memory, so a test can press buttons, drop the jeep and see
 * what an ad pays. The Gameplay constructor wires the services and both ad networks into a test
 * game, registers the menu as scene 1 and gameplay as scene 2, and loads scene 2, whose builder
 * fills in the references the tests read. Time moves when a test calls frames(), which hands over
 * network events ahead of each game frame, so a video's outcome shows after frames() or settle(),
 * not straight after the request.
 */
#pragma once
// A small gameplay scene for the failure, revival, reward and ad tests: the
// level play controller with its panels, one track with a start marker, a
// save point and a failure zone under it, one jeep with a body, the
// advertising object with its set-up, the gameplay gift controller, and our
// ad network stand-ins answering at once. Scene 1 is a stand-in menu.
#include <string>
#include <thread>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/vehicle/OnScreenControls.h"
#include "game/CrossSceneReset.h"
#include "game/GameSettings.h"
#include "game/ads/AdsManager.h"
#include "game/ads/adInitialize.h"
#include "game/level/OnCarObjects.h"
#include "game/level/ZuGameManager.h"
#include "game/level/triggerfail.h"
#include "game/menu/My_MenuScript.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GamePlayGifts.h"
#include "game/rewards/GmRewardedManager.h"
#include "platform/Services.h"
#include "platform/ads/PrimaryAds.h"
#include "platform/ads/SecondaryAds.h"
#include "tests/kit/TestGame.h"

namespace fixture {

// Every toast, with what the game looked like when it was asked for.
struct Toasts : platform::Toaster {
  // Taken inside show(), because the time scale and the record may have moved on by the time a
  // test looks. This is how tests prove order: a coin toast with time scale 0.0001 and levels 0
  // was shown before the revival and the skip took effect.
  struct Shown {
    std::string text;
    float timeScale;
    int levels;
    std::thread::id thread;
  };
  // Must be set before the first toast, since show() dereferences it unchecked; the Gameplay
  // constructor does so before it loads a scene.
  engine::Engine* engine = nullptr;
  std::vector<Shown> shown;
  void show(std::string_view text) override {
    shown.push_back({std::string(text), engine->clock().timeScale(),
                     engine->service<engine::IntStore>()->getInt("levels"), std::this_thread::get_id()});
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown) out.push_back(s.text);
    return out;
  }
};

// Zero latency makes an answer due at once, yet the game still sees it no sooner than the next
// frames() call. With fill off, a load ends in "No fill".
inline platform::ads::StandInBehaviour instant(bool fill = true) { return {fill, 0.0}; }

struct Gameplay {
  // Declared before the game: the scenes let go of the networks when they go.
  platform::ads::PrimaryAds primary;
  platform::ads::SecondaryAds secondary;
  Toasts toasts;
  game::GameSettings settings;
  engine::physics::PhysicsModule physics;
  // Members are destroyed in reverse order, so the game goes before the toasts, settings and
  // networks whose addresses it was given.
  kit::TestGame game;

  // Set by build(), so a reload of scene 2 points them at the new scene's objects. freeGifts stays
  // empty unless the menu's gifts were asked for.
  engine::Ref<game::ZuGameManager> gm;
  engine::Ref<engine::GameObject> jeep, start, savePoint, zone, handbrake, freeGifts;
  engine::Ref<engine::ui::Text> lives;
  // Counts builds of scene 1, which tells a test whether a skip really led to the menu.
  int menuLoads = 0;

  explicit Gameplay(int level = 1, bool fill = true, bool freeGiftsInScene = false)
      : primary(instant(fill)), secondary(instant(fill)) {
    // Statics outlive a Gameplay, and several tests build a fresh one per case. The reset comes
    // before lvlnumber is written, so the chosen level stands whatever the reset touches.
    game::resetCrossSceneState();
    game::My_MenuScript::lvlnumber = level;
    toasts.engine = &game.engine();
    engine::Engine& e = game.engine();
    // The module and the services go in before loadScene(), so they are there when the scene's
    // components first look for them.
    e.addModule(physics);
    e.provide<platform::Toaster>(&toasts);
    e.provide<game::GameSettings>(&settings);
    e.provide<platform::ads::PrimaryNetwork>(&primary);
    e.provide<platform::ads::SecondaryNetwork>(&secondary);
    game.record().setInt("firstt", 1);
    // Both scene builders capture this, so a Gameplay has to stay at the address where it was
    // constructed.
    e.scenes().registerScene(1, "MainMenu", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      ++menuLoads;
      s.createObject("Menu");
    }));
    e.scenes().registerScene(2, "Gameplay", engine::SimpleSceneBuilder([this, freeGiftsInScene](engine::Scene& s) {
      build(s, freeGiftsInScene);
    }));
    e.scenes().loadScene(2);
    // Tests count on the scene being live after these two frames and, with fill on, on the first
    // video and interstitial being loaded.
    frames(2);
  }
  // The module belongs to this fixture, so it is taken out of the engine here, while both still
  // exist.
  ~Gameplay() { game.engine().removeModule(physics); }

  static engine::GameObject& panel(engine::Scene& s, engine::GameObject& parent, const char* name, bool on) {
    engine::GameObject& g = s.createObject(name, &parent);
    g.setActive(on);
    return g;
  }

  // Runs again on each load of scene 2, so a reload adds a second AdsManager beside the one that
  // persisted; the singleton test depends on that.
  void build(engine::Scene& s, bool withFreeGifts) {
    engine::GameObject& logic = s.createObject("Logic");
    auto& m = logic.addComponent<game::ZuGameManager>();
    gm = &m;
    logic.addComponent<game::GamePlayGifts>();
    if (withFreeGifts) {
      engine::GameObject& menuGifts = s.createObject("MenuGifts");
      auto& f = menuGifts.addComponent<game::Freegifts>();
      f.diamondsanimation = &panel(s, menuGifts, "DiamondAnimation", false);
      f.heratanimation = &panel(s, menuGifts, "HeartAnimation", false);
      freeGifts = menuGifts;
    }

    engine::GameObject& canvas = s.createObject("Canvas");
    m.gameplay_panel = &panel(s, canvas, "HUD", true);
    m.Rivival_panel = &panel(s, canvas, "Revival", false);
    m.levelfailed_panel = &panel(s, canvas, "LevelFailed", false);
    m.Loading_panel = &panel(s, canvas, "Loading", false);
    m.crossrespwn = &panel(s, *m.Rivival_panel, "Close", false).addComponent<engine::ui::Button>();
    m.crossfailrespawn = &panel(s, *m.Rivival_panel, "CloseFail", false).addComponent<engine::ui::Button>();
    engine::GameObject& hb = s.createObject("Handbrake", m.gameplay_panel.get());
    hb.setTag("handbrake");
    hb.addComponent<engine::vehicle::HandbrakeButton>();
    handbrake = hb;

    // Level 1 is child 0 of the track container in scene 2.
    engine::GameObject& levels = s.createObject("Levels");
    m.levels = levels;
    // Ten tracks give levels 1 to 10 a child each. Only i = 0, Track1, gets a marker, ground, save
    // point and zone.
    for (int i = 0; i < 10; ++i) {
      engine::GameObject& track = s.createObject("Track" + std::to_string(i + 1), &levels);
      track.setActive(false);
      if (i != 0) continue;
      engine::GameObject& marker = s.createObject("Start", &track);
      marker.setTag("Carpos");
      marker.transform().setPosition({0.0f, 0.5f, 0.0f});
      // The start faces 30 degrees and the save point -90, at different positions, so the jeep's
      // pose shows which of the two it was placed at.
      marker.transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
      start = marker;
      engine::GameObject& ground = s.createObject("Ground", &track);
      ground.transform().setPosition({0.0f, -0.5f, 0.0f});
      ground.addComponent<engine::physics::BoxCollider>().size = {20.0f, 1.0f, 20.0f};
      engine::GameObject& sp = s.createObject("SavePoint", &track);
      sp.setTag("savepoint");
      sp.transform().setPosition({5.0f, 0.5f, 3.0f});
      sp.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
      savePoint = sp;
      engine::GameObject& z = s.createObject("FailZone0", &track);
      // The box is 20 by 10 by 20 around this centre, so it spans x 30 to 50 and y -25 to -15. The
      // ground ends at x = 10, so a jeep at the start is well clear of it.
      z.transform().setPosition({40.0f, -20.0f, 0.0f});
      auto& box = z.addComponent<engine::physics::BoxCollider>();
      box.isTrigger = true;
      box.size = {20.0f, 10.0f, 20.0f};
      z.addComponent<game::triggerfail>();
      zone = z;
    }

    engine::GameObject& j = s.createObject("Jeep");
    j.setTag("Player");
    j.addComponent<engine::physics::BoxCollider>().size = {2.0f, 1.0f, 4.0f};
    j.addComponent<engine::physics::Rigidbody>().mass = 1200.0f;
    auto& pickups = j.addComponent<game::OnCarObjects>();
    pickups.totalextralives = &s.createObject("Lives", m.gameplay_panel.get()).addComponent<engine::ui::Text>();
    lives = pickups.totalextralives;
    j.setActive(false);
    jeep = j;
    m.jeeps.emplace_back(j);

    s.createObject("AdsManager").addComponent<game::AdsManager>();
    s.createObject("AdSetup").addComponent<game::adInitialize>();
  }

  // Runs frames after every network event due so far has been handed over.
  void frames(int n) {
    // waitIdle() lets the primary network's own thread finish first; without it, results would
    // depend on thread timing. Both networks are served before each frame, so a request made
    // during one frame can be answered at the next.
    for (int i = 0; i < n; ++i) {
      primary.waitIdle();
      secondary.pump();
      game.frames(1);
    }
  }
  // Enough frames for a video's whole story: shown, rewarded, closed, the next loaded.
  void settle() { frames(4); }

  game::ZuGameManager& manager() { return *gm; }
  // Looked up on each call, so after a reload it gives the surviving object. It must not be called
  // before an AdsManager exists.
  game::AdsManager& ads() { return *game::AdsManager::Instance(game.engine()); }
  engine::physics::Rigidbody& body() { return *jeep->getComponent<engine::physics::Rigidbody>(); }
  bool handbrakeHeld() { return handbrake->getComponent<engine::vehicle::HandbrakeButton>()->pressed(); }
  float timeScale() { return game.engine().clock().timeScale(); }
  int record(std::string_view key) { return game.record().getInt(key); }
  // Puts the jeep at y = -20 + 2 = -18, inside the zone's -25 to -15, and gives physics three
  // frames to report it. Tests then find the revival panel open and the time scale at 0.0001.
  void fall() {
    jeep->transform().setPosition(zone->transform().position() + glm::vec3(0.0f, 2.0f, 0.0f));
    frames(3);
  }
};

}  // namespace fixture
