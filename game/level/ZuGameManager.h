#pragma once
// The gameplay scene's controller: the hub every gameplay behaviour reaches
// through instance. At scene start it turns the player's choice of level and
// jeep into a playable level; it runs the gameplay buttons and the scene
// changes, the finish sequence's panels and the star award. Its statics are
// messages between scenes.
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Scrollbar.h"
#include "game/ads/RewardRequests.h"

namespace game {

class ZuGameManager : public engine::Behaviour<ZuGameManager> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  // Scene references, set by the scene's builder.
  ObjectRef levelcomplete_panel;    // first part of the level-complete panel
  ObjectRef levelcomplete_panel_2;  // second part, after the stars
  ObjectRef Loading_panel;
  ObjectRef levelfailed_panel;
  ObjectRef pasue_panel;
  ObjectRef gameplay_panel;  // the driving HUD
  ObjectRef Rivival_panel;
  ObjectRef RateUs_panel;
  ObjectRef celbrationpart;
  std::vector<ObjectRef> jeeps;  // one per garage index, all inactive as built
  std::vector<engine::audio::ClipPtr> gameplaymusic;  // at least seven
  engine::Ref<engine::audio::AudioSource> gameplayAs;
  glm::vec4 secondary{1.0f, 0.8f, 0.2f, 1.0f};  // tint of the selected gear button
  inline static bool next = false;         // the menu opens on the garage
  inline static bool lvlcomplete = false;  // a completed level's coins wait in "coins"
  ObjectRef lvlpos;                        // the start marker found at scene start
  engine::Ref<engine::ui::Scrollbar> _gear;  // the gear selector: 0 forward, 1 reverse
  ObjectRef kabcam;                        // carries the follow camera
  ObjectRef levels;                        // the ten tracks, all inactive as built
  engine::Ref<engine::ui::Text> levelcoinsearned;
  ObjectRef veh;  // the active jeep
  engine::Ref<engine::ui::Text> carspeedtext;
  engine::Ref<engine::ui::Button> reverse, forward;
  // The back key presses one of these when a press on it could reach it:
  // the HUD's pause button while the level is driven, the pause panel's
  // resume button while that panel is up. Behind any other panel it does nothing.
  engine::Ref<engine::ui::Button> pauseButton, resumeButton;
  inline static bool isaccelator = false;  // steering input mode, kept for the process
  inline static bool issteering = false;
  engine::Ref<engine::ui::Text> levelnotext;
  ObjectRef starsparticle;
  bool isfreeR = false;       // a revival by rewarded video is pending
  ObjectRef lastrespawnPoint;  // where a revival puts the jeep (its position and rotation)
  ObjectRef PlayerCar;         // the active jeep
  inline static bool isskip = false;
  inline static bool GotoLevelSelection = false;
  engine::Ref<engine::ui::Button> crossrespwn, crossfailrespawn;
  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  inline static bool isMainmenu = false;
  int Loadingprogress = 0;
  engine::Ref<engine::ui::Text> Loadingtext;
  // The controller of the running gameplay scene (null once that scene is gone).
  inline static engine::Ref<ZuGameManager> instance;

  // Scene start and the speed read-out.
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // The back key: pause, or resume on the pause panel.
  void backKey();
  // The level is being driven and its pause button could be pressed: the
  // HUD is on top and the finish is not yet reached.
  bool mayPause() const;
  // Presses the pause button, as the back key does, when mayPause(); says whether it did.
  bool pauseIfDriving();
  // A scene change is on its way: the loading panel is up.
  bool leavingLevel() const;
  // The HUD's control-mode button: buttons, tilt, steering wheel, and round again.
  void controlswithch();

  // The gameplay buttons' dispatcher and the scene change it starts.
  void GameplayButtons(std::string_view btn);
  void LoadNext();
  engine::Routine LoadScene();

  // The finish sequence and the star award.
  void celebration();
  void levelcomplete_fn();
  void GiveStars();
  void ratingsystem();
  void star2i();
  void star3i();
  void Activatepart2complete();
  void Activatepart2();

  // The rate prompt's two buttons.
  void Rateus_fn();
  void later_fn();

  // Failure, revival, respawn and skip. The revival and failed panels freeze
  // the clock at kFrozenTimeScale, not 0: physics and delays crawl on.
  static constexpr float kFrozenTimeScale = 0.0001f;
  void levelfail_fn();
  void levelfail_ads();
  void levelpause_Ads();
  void watchvideorivival();
  void rivivalcancel();
  void wvfrivival();
  void FreeRevival();
  void releasehandbreak();
  void GamePlayRespawn();
  void Closegprespawn();
  void SkiplevelButton();
  void Giveskiplevel();

 private:
  static void show(const ObjectRef& o, bool on);
  // A press on the button would reach it now (shown, interactable, nothing over it).
  bool reachable(const engine::Ref<engine::ui::Button>& b) const;
  static void tint(const engine::Ref<engine::ui::Button>& b, const glm::vec4& c);
  // The level number: the player's choice, carried from the menu.
  static int level();
  // Puts PlayerCar at lastrespawnPoint (position, then rotation).
  void moveToRespawnPoint();
  // Asks the advertising object for a rewarded video through the chooser.
  void requestRewardedVideo();
  // Enters the revival and the skip with the advertising object for this
  // scene's life: a watched video grants them after every gift.
  void enterRewardRequests();
  RewardTickets rewardTickets_;
};

}  // namespace game
