#include "game/level/SceneryWidgets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {

void Rotationofwheels::Update() { transform().rotate({engine().clock().deltaTime() * 1000.0f, 0.0f, 0.0f}); }

void roateobject::Update() { transform().rotate({0.0f, 0.0f, engine().clock().deltaTime() * 50.0f}); }

void disableit::OnEnable() { invoke(&disableit::Disabled, 0.15f); }

void disableit::Disabled() { gameObject().setActive(false); }

}  // namespace game
