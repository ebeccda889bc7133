/*
 * Builds a gameplay scene in steps from its build index, which picks both the theme and the range
 * of levels. The manager comes first and gathers references to nearly everything made after it:
 * camera, HUD, sounds, jeeps and levels. The order matters, since the celebration hangs under the
 * HUD's canvas and the jeeps take the HUD's references and gear bar. Registration only stores a
 * builder for each index; the work happens when a builder's steps are run.
 */
#include "content/scenes/GameplayScene.h"

#include <string>

#include "content/scenes/Effects.h"
#include "content/scenes/GameplayHud.h"
#include "content/scenes/JeepBuilder.h"
#include "content/scenes/PickupMeshes.h"
#include "content/scenes/Scenery.h"
#include "content/scenes/Theme.h"
#include "content/scenes/TrackBuilder.h"
#include "content/scenes/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/vehicle/FollowCamera.h"
#include "game/level/AutoPause.h"
#include "game/level/LevelScenery.h"
#include "game/level/OnCarObjects.h"
#include "game/level/SoundBank.h"
#include "game/level/ZuGameManager.h"
#include "game/record/SceneMap.h"
#include "game/settings/CameraSync.h"

namespace content::scenes {

using engine::GameObject;
using engine::Scene;

namespace {

void soundBank(Scene& s, game::ZuGameManager& gm, const audio::GameAudio& audio) {
  // The bank goes by a name shared with the game code, so it must be made under that constant.
  GameObject& bank = s.createObject(game::kSoundBankName);
  // Child 0 is the level music, silenced when the celebration starts.
  GameObject& music = s.createObject("Music", &bank);
  // The source starts with no clip: the manager receives it and the list of tracks separately.
  auto& musicSource = music.addComponent<engine::audio::AudioSource>();
  musicSource.setLoop(true);
  musicSource.setVolume(audio::kMusicVolume);
  musicSource.setBus(engine::audio::Bus::Music);
  gm.gameplayAs = &musicSource;
  // The scene holds the tracks, so the one that plays is freed with it.
  for (const audio::MusicTrack& track : audio.levelMusic) gm.gameplaymusic.push_back(track.clip());
  // The first of each pair names the object, the second is the key of its sound. They follow
  // Music, so Coin is child 1 and FinishFanfare child 5.
  const std::pair<const char*, const char*> slots[] = {
      {"Coin", "coin"}, {"Diamond", "diamond"}, {"Heart", "heart"}, {"Star", "star"}, {"FinishFanfare", "finish"}};
  for (auto [name, clip] : slots) {
    GameObject& g = s.createObject(name, &bank);
    g.addComponent<engine::audio::AudioSource>(audio.sounds.get(clip)).setVolume(audio::kEffectVolume);
  }
}

GameObject& burstTemplate(Scene& s, GameObject& parent, const char* name, glm::vec4 color) {
  GameObject& g = s.createObject(name, &parent);
  auto& look = g.addComponent<engine::render::MeshRenderer>(pickupMeshes().sparkle);
  look.material.color = color;
  look.material.emissive = 0.8f;
  g.addComponent<BurstEffect>();
  // Left inactive under Effects as a pattern; the jeeps' pickup handlers are given it below.
  g.setActive(false);
  return g;
}

void celebration(Scene& s, game::ZuGameManager& gm) {
  // The canvas is made by buildGameplayHud, so this has to run after it.
  GameObject* canvas = s.find("Canvas");
  GameObject& c = ui::group(s, *canvas, "Celebration");
  ui::text(s, c, "Cheer", {{0.5f, 0.35f}, {0, 0}, {900, 110}}, "WELL DONE!", 88, ui::palette::kGold);
  const glm::vec4 colors[] = {ui::palette::kGold, ui::palette::kDiamond, ui::palette::kHeart,
                              ui::palette::kButtonGreen, ui::palette::kButtonBlue};
  for (int i = 0; i < 40; ++i) {
    // Multiplying and wrapping scatters the pieces the same way on each build. In C++ the
    // remainder keeps the minus sign, so y runs from 0 up to 759 above the top edge: piece 15
    // starts at x 175, y -35.
    GameObject& piece = ui::image(s, c, "Confetti" + std::to_string(i),
                                  {{0, 0}, {static_cast<float>((i * 97) % 1280), static_cast<float>(-(i * 53) % 760)},
                                   {14, 22}},
                                  colors[i % 5], i % 3 == 0 ? "star" : "");
    auto& fall = piece.addComponent<ConfettiPiece>();
    // Speeds spread from 120 to 209, and a phase of one radian more per piece keeps neighbours
    // from swaying together.
    fall.speed = 120.0f + static_cast<float>((i * 37) % 90);
    fall.phase = static_cast<float>(i);
  }
  c.setActive(false);
  gm.celbrationpart = c;
}

}  // namespace

// A coroutine: it pauses at each co_yield and keeps its references to the scene and the audio
// meanwhile, so both must live until the last step is done.
engine::BuildSteps buildGameplayScene(Scene& s, int buildIndex, const audio::GameAudio& audio) {
  // Levels count from 1 and run on across scenes: with five levels a scene, the third gameplay
  // scene would start at 11.
  const int firstLevel = (buildIndex - game::kFirstGameplayScene) * game::kLevelsPerScene + 1;
  const int themeIndex = buildIndex - game::kFirstGameplayScene;
  const Theme& t = theme(themeIndex);

  auto& look = s.extension<engine::render::RenderSettings>();
  look.groundHeight = t.groundHeight;
  look.groundColor = t.ground;
  look.fogDensity = t.fogDensity;
  auto* world = &s.extension<engine::physics::PhysicsWorld>();
  // The finder outlives this function, so it copies the pointer to the scene's physics world. With
  // no ground within 60 units below it returns nothing, and the caller must handle that.
  look.groundFinder = [world](glm::vec3 from) -> std::optional<glm::vec3> {
    if (auto hit = world->groundBelow(from, 60.0f)) return hit->point;
    return std::nullopt;
  };
  s.createObject("Sun").addComponent<engine::render::Light>().followSky = true;

  GameObject& manager = s.createObject("GameManager");
  auto& gm = manager.addComponent<game::ZuGameManager>();
  manager.addComponent<game::AutoPause>().manager = &gm;  // focus, background, the gamepad unplugged
  auto& skies = manager.addComponent<game::ChangeSkybox>();
  const auto all = engine::render::SkyMaterial::makeAll();
  skies.one = all[0];
  skies.two = all[1];
  skies.three = all[2];
  skies.four = all[3];
  skies.five = all[4];
  skies.six = all[5];

  GameObject& camera = s.createObject("VehicleCamera");
  camera.addComponent<engine::render::Camera>();
  camera.addComponent<engine::vehicle::FollowCamera>();
  camera.addComponent<game::settings::CameraSync>();  // the camera setting, both ways
  gm.kabcam = camera;

  // Also sets gm._gear, which each jeep is built with further down.
  const HudRefs hud = buildGameplayHud(s, gm, manager);
  celebration(s, gm);
  soundBank(s, gm, audio);
  co_yield 0.05f;

  GameObject& effects = s.createObject("Effects");
  GameObject& diamondBurst = burstTemplate(s, effects, "DiamondBurst", ui::palette::kDiamond);
  GameObject& heartBurst = burstTemplate(s, effects, "HeartBurst", ui::palette::kHeart);

  GameObject& jeepList = s.createObject("Jeeps");
  for (int i = 0; i < 12; ++i) {
    GameObject& jeep = buildJeep(s, jeepList, i, hud, gm._gear);
    // Used without a check: buildJeep must put an OnCarObjects on the jeep's root object.
    auto* pickups = jeep.getComponent<game::OnCarObjects>();
    pickups->Diamondparticle = diamondBurst;
    pickups->heartparticle = heartBurst;
    // Jeeps are added in build order, so a position in this list equals the index given to
    // buildJeep.
    gm.jeeps.emplace_back(jeep);
  }
  co_yield 0.1f;

  GameObject& levels = s.createObject("Levels");
  gm.levels = levels;
  // All tracks are built in this last step, with no pause between them.
  for (int i = 0; i < game::kLevelsPerScene; ++i)
    addScenery(addTrack(s, levels, firstLevel + i, themeIndex), firstLevel + i, themeIndex);
}

void registerGameplayScenes(engine::SceneManager& scenes, const audio::GameAudio& audio) {
  // Both ends are included. Each builder copies its own b but refers to the caller's audio, which
  // must therefore outlive the registered scenes.
  for (int b = game::kFirstGameplayScene; b <= game::kLastGameplayScene; ++b)
    scenes.registerScene(b, "Gameplay" + std::to_string(b), engine::SceneBuilder([b, &audio](Scene& s) {
                           return buildGameplayScene(s, b, audio);
                         }));
}

}  // namespace content::scenes
