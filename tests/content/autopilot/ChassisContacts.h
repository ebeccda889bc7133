#pragma once
// How many points of the jeep's chassis touch anything solid (not a trigger)
// this step: a landing that bottoms the springs out puts the body on the deck.
#include "engine/core/GameObject.h"

namespace autopilottest {

int chassisContacts(engine::GameObject& jeep);

}  // namespace autopilottest
