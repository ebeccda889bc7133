#pragma once
// The gameplay scene's controller: the hub every gameplay behaviour reaches
// through instance. Its statics are messages between scenes.
#include "engine/core/Component.h"

namespace game {

class ZuGameManager : public engine::Behaviour<ZuGameManager> {
 public:
  // A level was completed and its coins wait in "coins" to be banked by the menu.
  inline static bool lvlcomplete = false;
  // The menu opens on the garage.
  inline static bool next = false;
  // The menu opens on the level list.
  inline static bool GotoLevelSelection = false;
  // The pending load goes to the menu.
  inline static bool isMainmenu = false;
  // A rewarded video was asked for to skip the level.
  inline static bool isskip = false;
  // Steering input mode (buttons, tilt, steering wheel), kept for the process.
  inline static bool isaccelator = false;
  inline static bool issteering = false;
  // The controller of the running gameplay scene (null once that scene is gone).
  inline static engine::Ref<ZuGameManager> instance;
};

}  // namespace game
