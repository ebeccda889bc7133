// The focus search's fast look-up of what an object's components are: it
// must give getComponent's answers, subclasses counted as their bases.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentKinds.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionFocus.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using namespace engine::ui;

namespace {

// A control of the game's own, derived from an engine one: it is a button
// and takes presses as one.
class RoundButton : public engine::Behaviour<RoundButton, Button> {};
// None of the kinds covers this class, so its mask must come out as 0.
class Unrelated : public engine::Behaviour<Unrelated> {};

// Each test gets a fresh game whose scene holds one bare root object; with() hangs the objects
// under test below it.
struct Objects : ::testing::Test {
  kit::TestGame game;
  GameObject* root = nullptr;
  void SetUp() override {
    game.engine().scenes().registerScene(0, "Kinds", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      root = &s.createObject("Root");
    }));
    // The builder is what sets root, so with() can be used only once the scene has been loaded
    // here.
    game.engine().scenes().loadScene(0);
    game.frames(1);
  }
  // Returns the object rather than the component. T is added last, which is why the first test can
  // find it again with components().back().
  template <class T>
  GameObject& with(const char* name) {
    GameObject& g = root->scene().createObject(name, root);
    g.addComponent<T>();
    return g;
  }
};

TEST_F(Objects, EachComponentHasTheKindsOfEveryClassItIs) {
  struct Case {
    const char* what;
    GameObject* object;
    std::uint32_t kinds;
  };
  // The kinds are bits of one mask, so a class that is several things sets several of them:
  // RoundButton has no bit of its own and must show exactly those of Button.
  const Case cases[] = {
      {"button", &with<Button>("Button"), kKindButton | kKindPointerHandler},
      {"a button of the game's own", &with<RoundButton>("Round"), kKindButton | kKindPointerHandler},
      {"toggle", &with<Toggle>("Toggle"), kKindToggle | kKindPointerHandler},
      {"image", &with<Image>("Image"), kKindGraphic},
      {"canvas", &with<Canvas>("Canvas"), kKindCanvas},
      {"list", &with<ScrollView>("List"), kKindScrollView | kKindPointerHandler},
      {"mask", &with<RectMask>("Mask"), kKindRectMask},
      {"main control's mark", &with<DefaultFocus>("Main"), kKindDefaultFocus},
      {"no keys", &with<NoKeyFocus>("NoKeys"), kKindNoKeyFocus},
      {"layout", &with<RectTransform>("Rect"), kKindRectTransform},
      {"anything else", &with<Unrelated>("Other"), 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asked twice: the first ask classifies the type, the second reads the table.
    EXPECT_EQ(kindsOf(*c.object->components().back()), c.kinds);
    EXPECT_EQ(kindsOf(*c.object->components().back()), c.kinds);
  }
}

TEST_F(Objects, AnObjectHasTheKindsOfAllItsComponentsAndHandsOutWhatGetComponentDoes) {
  GameObject& g = with<RectTransform>("Control");
  Image& picture = g.addComponent<Image>();
  RoundButton& press = g.addComponent<RoundButton>();
  // An object's mask joins the bits of its components. It is taken once and handed to each look-up
  // below, which holds only while the components stay the same.
  const std::uint32_t k = kindsOf(g);
  EXPECT_EQ(k, kKindRectTransform | kKindGraphic | kKindButton | kKindPointerHandler);
  EXPECT_EQ(componentOf<Button>(g, k, kKindButton), &press);
  EXPECT_EQ(componentOf<Graphic>(g, k, kKindGraphic), &picture);
  // The toggle and canvas bits are not in the mask, so the look-up must answer null.
  EXPECT_EQ(componentOf<Toggle>(g, k, kKindToggle), nullptr);
  EXPECT_EQ(componentOf<Canvas>(g, k, kKindCanvas), nullptr);
}

TEST_F(Objects, AComponentDestroyedIsGoneFromItsObjectsKindsAtTheEndOfTheFrame) {
  GameObject& g = with<RectTransform>("Control");
  Button& press = g.addComponent<Button>();
  game.engine().destroy(press);
  // The destroyed button is still within its last frame, so no fixed answer is expected here, only
  // the same one getComponent gives.
  EXPECT_EQ(componentOf<Button>(g, kindsOf(g), kKindButton), g.getComponent<Button>());
  game.frames(1);
  // The mask is asked for anew after the frame: both bits the button brought, button and pointer
  // handler, must be gone.
  EXPECT_EQ(kindsOf(g), kKindRectTransform);
  EXPECT_EQ(componentOf<Button>(g, kindsOf(g), kKindButton), nullptr);
}

}  // namespace
