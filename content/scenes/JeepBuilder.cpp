/*
 * Assembles a jeep in two layers. addDriveModel puts on the root what the driving needs, taking
 * sizes, mass, wheel places and tuning from the catalogue entry; buildJeep creates the root, calls
 * it, then adds meshes, shadow, sound and the HUD's references. The second layer relies on the
 * first having run, since it uses the input component and the wheel objects made there. At run
 * time EngineSoundDriver carries revs and throttle from the controller to the sound on the same
 * object.
 */
#include "content/scenes/JeepBuilder.h"

#include <string>

#include "content/audio/MixLevels.h"
#include "content/jeeps/JeepCatalogue.h"
#include "content/jeeps/JeepModel.h"
#include "engine/audio/EngineSound.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/PlayerInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/OnCarObjects.h"

namespace content::scenes {

using engine::GameObject;

void EngineSoundDriver::Update() {
  auto* car = gameObject().getComponent<engine::vehicle::VehicleController>();
  auto* sound = gameObject().getComponent<engine::audio::EngineSound>();
  // Both must sit on this same object; with either one absent the sound is left as it was.
  if (!car || !sound) return;
  sound->setRevs(car->engineRevs());
  sound->setThrottle(car->throttle());
}

engine::vehicle::VehicleController& addDriveModel(engine::Scene& s, GameObject& root, int index) {
  const jeeps::JeepEntry& entry = jeeps::jeep(index);
  const jeeps::JeepLayout layout = jeeps::layoutOf(entry);
  auto& chassis = root.addComponent<engine::physics::BoxCollider>();
  chassis.size = layout.chassisSize;
  chassis.center = layout.chassisCenter;
  auto& body = root.addComponent<engine::physics::Rigidbody>();
  body.mass = layout.massKg;
  body.centerOfMass = layout.centerOfMass;
  body.continuousCollision = true;

  // The player's hands first: the controller drives on what they hand it in the same fixed step.
  root.addComponent<engine::vehicle::PlayerInput>();
  auto& car = root.addComponent<engine::vehicle::VehicleController>();
  car.wheelRadius = layout.wheelRadius;
  car.tuning = engine::vehicle::tuningFor(entry.ratings);
  const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  engine::Ref<GameObject>* slots[] = {&car.wheelFL, &car.wheelFR, &car.wheelRL, &car.wheelRR};
  // Names, slots and the layout's wheels are matched by index: front left, front right, rear left,
  // rear right. Reordering one list alone would give a wheel another's place.
  for (int w = 0; w < 4; ++w) {
    GameObject& wheel = s.createObject(names[w], &root);
    wheel.transform().setLocalPosition(layout.wheels[static_cast<std::size_t>(w)]);
    wheel.transform().setLocalRotation(jeeps::wheelRestRotation(static_cast<jeeps::Wheel>(w)));
    *slots[w] = wheel;
  }
  return car;
}

GameObject& buildJeep(engine::Scene& s, GameObject& parent, int index, const HudRefs& hud,
                      engine::Ref<engine::ui::Scrollbar> gearSelector) {
  const jeeps::JeepEntry& entry = jeeps::jeep(index);
  const jeeps::JeepLayout layout = jeeps::layoutOf(entry);
  const jeeps::JeepMeshes meshes = jeeps::makeJeepMeshes(index);

  GameObject& root = s.createObject("Jeep" + std::to_string(index), &parent);
  // Switched off before the first component goes on, so the jeep is inactive through its whole
  // assembly.
  root.setActive(false);
  // The pickups, save points, failure zones and the finish know the jeep by this tag.
  root.setTag("Player");
  auto& look = root.addComponent<engine::render::MeshRenderer>(meshes.body);
  look.castsShadow = true;
  // The radius follows the chassis's extent along z: 4 units give a shadow radius of 2.2.
  root.addComponent<engine::render::BlobShadow>().radius = 0.55f * layout.chassisSize.z;

  auto& car = addDriveModel(s, root, index);
  // addDriveModel has just added this component, so the lookup finds it; that call has to stay
  // above this line.
  root.getComponent<engine::vehicle::PlayerInput>()->gearSelector = gearSelector;
  for (engine::Ref<GameObject>* wheel : {&car.wheelFL, &car.wheelFR, &car.wheelRL, &car.wheelRR})
    (*wheel)->addComponent<engine::render::MeshRenderer>(meshes.wheel);

  root.addComponent<engine::audio::EngineSound>().setVolume(audio::kEngineVolume);
  root.addComponent<EngineSoundDriver>();

  auto& pickups = root.addComponent<game::OnCarObjects>();
  pickups.levelcoins = hud.levelcoins;
  pickups.noofcoins = hud.noofcoins;
  pickups.leveldaimond = hud.leveldaimond;
  pickups.totalextralives = hud.totalextralives;
  pickups.CoinsAnimation = hud.coinFlash;
  pickups.lifeAnimation = hud.heartFlash;
  pickups.diamondAnimation = hud.diamondFlash;
  pickups.CheckpointObject = hud.checkpointBanner;
  return root;
}

}  // namespace content::scenes
