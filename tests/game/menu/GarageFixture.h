#pragma once
// A small garage: the orbit pivot where the jeep would stand, the camera with
// its follower aimed at the pivot, and the drag area in the middle of the
// screen, wired as the menu scene wires them. Built under the menu scene's
// name by default, or under a gameplay scene's name, where the follower
// finds its target itself.
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PressEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/CrossSceneReset.h"
#include "game/menu/CustomCamOrbit.h"
#include "game/menu/SmoothFollow.h"
#include "tests/kit/TestGame.h"

namespace fixture {

struct GarageSetup {
  std::string sceneName = "MainMenu";
  float pivotYaw = 30.0f;
  float followHeight = 15.0f;
  // Scene overrides of the pitch limits; NaN keeps the component's own.
  float yMin = NAN, yMax = NAN;
};

struct Garage {
  static constexpr glm::vec3 kPivotAt{0.0f, 1.0f, 0.0f};
  static constexpr float kRotationDamping = 3.0f;
  static constexpr float kHeightDamping = 3.0f;
  // Long enough for the camera to settle on its spot: in the menu the heading
  // and the gliding position drag on each other, about 2 % a frame.
  static constexpr double kSettle = 10.0;

  kit::TestGame game;
  engine::Ref<engine::GameObject> pivot, camera;
  engine::Ref<game::CustomCamOrbit> orbit;
  engine::Ref<game::SmoothFollow> follow;
  glm::vec2 areaCentre{0.0f};
  glm::vec2 pointer{0.0f};

  explicit Garage(GarageSetup setup = {}) {
    game::resetCrossSceneState();
    const bool menu = setup.sceneName == game::SmoothFollow::kMenuScene;
    game.engine().scenes().registerScene(menu ? 1 : 2, setup.sceneName,
                                         engine::SimpleSceneBuilder([this, setup, menu](engine::Scene& s) {
      using namespace engine::ui;
      engine::GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      engine::GameObject& area = s.createObject("DragArea", &canvas);
      area.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {800, 500});
      area.addComponent<Image>();
      auto& press = area.addComponent<PressEvents>();

      engine::GameObject& p = s.createObject("CamPivot");
      p.transform().setLocalPosition(kPivotAt);
      p.transform().setLocalEulerAngles({0.0f, setup.pivotYaw, 0.0f});
      auto& o = p.addComponent<game::CustomCamOrbit>();
      if (!std::isnan(setup.yMin)) o.yMinLimit = setup.yMin;
      if (!std::isnan(setup.yMax)) o.yMaxLimit = setup.yMax;
      o.listenTo(press);

      engine::GameObject& c = s.createObject("Main Camera");
      c.transform().setLocalPosition({0.0f, 5.0f, -20.0f});
      c.addComponent<engine::render::Camera>();
      auto& f = c.addComponent<game::SmoothFollow>();
      f.height = setup.followHeight;
      f.rotationDamping = kRotationDamping;
      f.heightDamping = kHeightDamping;
      if (menu) f.target = &p;  // elsewhere the follower looks its target up

      pivot = &p;
      camera = &c;
      orbit = &o;
      follow = &f;
    }));
    game.engine().scenes().loadScene(setup.sceneName);
    // The scene goes live at the end of a frame; its components start in the next.
    for (int i = 0; i < 10 && !follow; ++i) game.frames(1);
    game.frames(1);
    auto* rt = game.find("Canvas/DragArea")->getComponent<engine::ui::RectTransform>();
    areaCentre = rt->screenRect().center();
  }

  // The pointer goes down at a screen point (the drag area's centre unless
  // told) and one frame runs.
  void hold() { holdAt(areaCentre); }
  void holdAt(glm::vec2 at) {
    pointer = at;
    game.engine().input().queuePointer({engine::PointerEvent::Type::Down, 0, pointer, true});
    game.frames(1);
  }
  // The pointer moves by `step` pixels (y down) in each of n frames.
  void move(glm::vec2 step, int n) {
    for (int i = 0; i < n; ++i) {
      pointer += step;
      game.engine().input().queuePointer({engine::PointerEvent::Type::Move, 0, pointer, true});
      game.frames(1);
    }
  }
  void release() {
    game.engine().input().queuePointer({engine::PointerEvent::Type::Up, 0, pointer, true});
    game.frames(1);
  }

  glm::vec3 pivotEuler() const { return pivot->transform().localEulerAngles(); }
  glm::vec3 cameraAt() const { return camera->transform().position(); }
};

// Degrees apart along the shorter way round.
inline float angleApart(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

}  // namespace fixture
