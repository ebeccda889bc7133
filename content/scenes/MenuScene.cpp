/*
 * Assembles the menu scene around one controller, whose fields the builders fill in as they go.
 * The controller comes first, then the showroom, the audio sources and the canvas, since MenuBuild
 * carries references to them into the panel builders. Registration stores only a builder, which
 * runs when the scene is loaded.
 */
#include "content/scenes/MenuScene.h"

#include <string>

#include "content/scenes/GaragePanel.h"
#include "content/scenes/GarageShowroom.h"
#include "content/scenes/GiftsPanel.h"
#include "content/scenes/LevelList.h"
#include "content/scenes/MenuPanels.h"
#include "content/scenes/SettingsEntries.h"
#include "engine/audio/AudioSource.h"
#include "game/ads/AdsManager.h"
#include "game/ads/adInitialize.h"
#include "game/record/SceneMap.h"

namespace content::scenes {

using engine::GameObject;
using engine::Scene;

void buildMenuScene(Scene& s, const audio::GameAudio& audio) {
  GameObject& logic = s.createObject("My_MenuScript");
  auto& menu = logic.addComponent<game::My_MenuScript>();

  // Built before the canvas because the garage panel needs its orbit.
  const Showroom room = buildGarageShowroom(s, menu);

  GameObject& sounds = s.createObject("Audios");
  auto& music = s.createObject("MenuMusic", &sounds).addComponent<engine::audio::AudioSource>(audio.menuMusic.clip());
  music.setLoop(true);
  music.setVolume(0.5f);
  music.setBus(engine::audio::Bus::Music);
  music.setPlayOnAwake(true);
  auto& tick = s.createObject("ButtonTick", &sounds).addComponent<engine::audio::AudioSource>(audio.sounds.get("click"));
  tick.setVolume(0.7f);

  GameObject& canvas = ui::canvas(s, "Canvas");
  menu::MenuBuild b{s, menu, canvas, engine::Ref<engine::audio::AudioSource>(&tick)};
  // Build order is draw order within the canvas: the garage and the list
  // under the bar of balances, which stays over both.
  menu::buildGaragePanel(b, room.orbit);
  menu::buildLevelList(b);
  // Returns the action that opens the gifts panel, so it has to run before buildMainMenu, which
  // hands that action to the bar's button.
  const auto openGifts = menu::buildGiftsPanel(b, audio.sounds);
  menu::buildMainMenu(b, openGifts);
  buildMenuSettings(b);
  menu::buildQuitPanel(b);
  menu::buildLoadingPanel(b);
  menu::buildMessages(b);

  s.createObject("AdsManager").addComponent<game::AdsManager>();
  s.createObject("AdSetup").addComponent<game::adInitialize>();
}

void registerMenuScene(engine::SceneManager& scenes, const audio::GameAudio& audio) {
  // The builder keeps a reference to audio, not a copy: the caller's GameAudio must outlive every
  // load of this scene.
  scenes.registerScene(game::kMenuScene, std::string(game::kMenuSceneName),
                       engine::SimpleSceneBuilder([&audio](Scene& s) { buildMenuScene(s, audio); }));
}

}  // namespace content::scenes
