#pragma once
// The menu scene's controller: the main menu, the garage and the level list.
// At scene start it shows the balances and the panel the last scene asked
// for, banks a completed level's coins and shows the selected jeep; each
// frame it refreshes the coins, applies the sound choice and answers the
// back key. Its statics carry the player's choice of level and jeep into the
// gameplay scenes.
//
// Its operations live in three files: the menu itself (My_MenuScript.cpp),
// the garage and buying jeeps (Garage.cpp), the level list (LevelSelection.cpp).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Graphic.h"

namespace game {

class My_MenuScript : public engine::Behaviour<My_MenuScript> {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::ui::Text>;
  using ImageRef = engine::Ref<engine::ui::Image>;

  // Scene references, set by the scene's builder.
  ObjectRef Mainmenu_panel;   // the main menu's first part
  ObjectRef Mainmenu_panel2;  // its second part: goes with the first except for "play" and "selectionback"
  ObjectRef quit_panel;
  ObjectRef levels_panel;     // the level list
  ObjectRef loading_panel;
  ObjectRef selection_panel;  // the garage
  TextRef Loadingtext;        // the loading percent
  ObjectRef levelsObject;     // the level entries, child i for level i + 1
  // Level being played, 1 to 50; 0 before the first choice of a process.
  inline static int lvlnumber = 0;
  std::vector<ObjectRef> Cars;  // the garage's jeeps, one per jeep index
  // Jeep shown in the garage and driven in gameplay, 0 to 11.
  inline static int CurrentCar = 0;
  TextRef coins;       // the balances
  TextRef extralives;
  TextRef diamond;
  int Loadingprogress = 0;  // the last shown loading percent
  // Raised by watchrewarded, cleared when the menu starts; nothing else reads it.
  inline static bool rewardcoins_bool = false;
  // The controller of the running menu scene (null once that scene is gone).
  inline static engine::Ref<My_MenuScript> instance;
  ObjectRef playbutton, buybutton, buybuttondiamond;  // the garage's play and buy buttons
  TextRef pricetext, pricediamondtext;                // the shown jeep's prices
  ObjectRef soundonimage, soundoffimage;
  ImageRef Accelerationimage, Topspeedimage, Brakepowerimage, handlingimage;  // the four rating bars
  // Spec values per jeep index, each the fill of its bar (0 to 1).
  std::vector<float> accelerationvalue, topspeedvalue, brakepowervalue, handlingvalue;
  std::shared_ptr<engine::AsyncOperation> asyncOperation;

  // Scene start, and each frame: the coins, the sound choice, the back key.
  void Start() override;
  void Update() override;

  // The menu buttons' dispatcher: each name is one button's.
  void MM_Buttons(std::string_view name);
  // The message pop-ups' close controls: they hide the control just pressed.
  void closeerror();
  void closesorrypanle();
  void updatediamonds();
  void updatelives();
  void OpenGarage();
  void OpenMainMenu();
  void watchrewarded();
  // The scene load of the chosen level, with its percent read-out.
  engine::Routine LoadScene();

  // The garage.
  void _NextCarButton();
  void _Previouscarbutton();
  void Showspecsvalues();
  // Buying the shown jeep, with coins or with diamonds.
  void PurchaseCar();
  void PurchaseCartcoins();

  // The level list.
  void levelSelection_btn(int levelnumber);
  void loadlevels();

 private:
  static void show(const ObjectRef& o, bool on);
  static bool shown(const ObjectRef& o);
  static void setText(const TextRef& t, int value);
  void backKey();
  void hideSelected();
  // The garage's display steps.
  void showSelectedCar();
  void showPrices();
  // The play button for an owned jeep; the buy buttons for a locked one only
  // in the full form (the start form leaves them as they are).
  void applyButtonRule(bool fullForm);
  bool owned(int jeep);
  // Levels 1 to "levels" + 1 become selectable.
  void unlockLevelButtons();
  enum class Currency { Coins, Diamonds };
  void purchase(Currency currency);
};

}  // namespace game
