// The menu scene as built: every reference of the controller set, the names a
// tester finds things by, the fifty level entries in the shape the level list
// reads, and the garage's twelve jeeps in the gameplay scenes' order with the
// spec values their drive model is tuned from.
#include <gtest/gtest.h>

#include <string>

#include "content/jeeps/JeepCatalogue.h"
#include "engine/ui/Scrollbar.h"
#include "game/level/RecordWidgets.h"
#include "game/menu/CustomCamOrbit.h"
#include "game/menu/LevelListDisplay.h"
#include "game/menu/SmoothFollow.h"
#include "game/rewards/ARFreegifts.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GiftsAnimation.h"
#include "game/rewards/GiftsAnimation1.h"
#include "game/rewards/diamondAnimation.h"
#include "game/rewards/heartanimation.h"
#include "tests/content/scenes/MenuSceneFixture.h"

namespace {

using engine::GameObject;
using menuscene::MenuScene;
namespace path = menuscene::path;

// Inspects the freshly built menu scene without pressing anything: each test constructs a
// MenuScene, reaches parts through the controller's references or by path, and compares the two
// views. Names, child positions and list order are treated as a contract with the game code, so
// moving or renaming an object in the scene shows up here. Pointers are asserted non-null before
// they are followed, and loops trace the entry they are at, so a failure names its part.
bool under(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

// A null check alone would miss crossed wiring: if playbutton held the buybutton object it would
// be set, but its name would give it away.
TEST(MenuSceneWiring, EveryReferenceOfTheControllerIsSetAndNamedAfterItsField) {
  MenuScene g;
  game::My_MenuScript& m = g.m();
  const std::pair<const char*, const GameObject*> objects[] = {
      {"Mainmenu_panel", m.Mainmenu_panel.get()},
      {"Mainmenu_panel2", m.Mainmenu_panel2.get()},
      {"quit_panel", m.quit_panel.get()},
      {"levels_panel", m.levels_panel.get()},
      {"loading_panel", m.loading_panel.get()},
      {"selection_panel", m.selection_panel.get()},
      {"levelsObject", m.levelsObject.get()},
      {"playbutton", m.playbutton.get()},
      {"buybutton", m.buybutton.get()},
      {"buybuttondiamond", m.buybuttondiamond.get()},
      {"soundonimage", m.soundonimage.get()},
      {"soundoffimage", m.soundoffimage.get()},
  };
  for (auto [name, o] : objects) {
    SCOPED_TRACE(name);
    // Must end the test here, as the next line follows the pointer; entries after the first null
    // one go unchecked in that run.
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->name(), name);
  }
  // These references are to components, which are looked up by the name of the object they sit on,
  // so each needs an object of its own named after the field.
  const std::pair<const char*, const engine::Component*> parts[] = {
      {"Loadingtext", m.Loadingtext.get()},     {"coins", m.coins.get()},
      {"extralives", m.extralives.get()},       {"diamond", m.diamond.get()},
      {"pricetext", m.pricetext.get()},         {"pricediamondtext", m.pricediamondtext.get()},
      {"Accelerationimage", m.Accelerationimage.get()}, {"Topspeedimage", m.Topspeedimage.get()},
      {"Brakepowerimage", m.Brakepowerimage.get()},     {"handlingimage", m.handlingimage.get()},
  };
  for (auto [name, c] : parts) {
    SCOPED_TRACE(name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().name(), name);
  }
  // The bars are the filled kind, or their fill would not show.
  for (const auto* bar : {m.Accelerationimage.get(), m.Topspeedimage.get(), m.Brakepowerimage.get(),
                          m.handlingimage.get()})
    EXPECT_EQ(bar->type, engine::ui::Image::Type::Filled);
}

TEST(MenuSceneWiring, TheGarageHoldsTheTwelveJeepsInOrderWithTheirRatingsAsSpecValues) {
  // The carunlocked record picks the jeep shown at the start. Using 3 instead of the default 0
  // proves that the record is read.
  MenuScene g([](engine::IntStore& r) { r.setInt("carunlocked", 3); });
  game::My_MenuScript& m = g.m();
  // The sizes are asserted first because the loop indexes all five lists by the same jeep number;
  // a shorter one would be read past its end.
  ASSERT_EQ(m.Cars.size(), 12u);
  ASSERT_EQ(m.accelerationvalue.size(), 12u);
  ASSERT_EQ(m.topspeedvalue.size(), 12u);
  ASSERT_EQ(m.brakepowervalue.size(), 12u);
  ASSERT_EQ(m.handlingvalue.size(), 12u);
  for (int j = 0; j < 12; ++j) {
    SCOPED_TRACE(j);
    const auto u = static_cast<std::size_t>(j);
    ASSERT_NE(m.Cars[u].get(), nullptr);
    EXPECT_EQ(m.Cars[u]->name(), "Jeep" + std::to_string(j));
    EXPECT_EQ(m.Cars[u]->activeSelf(), j == 3) << "only the selected jeep shows";
    // The catalogue is asked by the same number as the lists, so two jeeps swapped in just one of
    // them fail on their name or on ratings that differ.
    const auto& r = content::jeeps::jeep(j).ratings;
    EXPECT_FLOAT_EQ(m.accelerationvalue[u], r.acceleration);
    EXPECT_FLOAT_EQ(m.topspeedvalue[u], r.topSpeed);
    EXPECT_FLOAT_EQ(m.brakepowervalue[u], r.brakePower);
    EXPECT_FLOAT_EQ(m.handlingvalue[u], r.handling);
  }
  // The jeeps differ: a bar that showed the same for all would tell the player nothing.
  EXPECT_NE(m.topspeedvalue.front(), m.topspeedvalue.back());
  // The rating reaches the bar unscaled and is there as soon as the scene is built, before the
  // garage is opened. Index 3 follows from the record set at the top.
  EXPECT_FLOAT_EQ(m.Topspeedimage->fillAmount, m.topspeedvalue[3]);
}

TEST(MenuSceneWiring, ATesterFindsEachPartByItsName) {
  MenuScene g;
  // Spelled exactly as the scene names them, LevelsSrollbar included; changing a name on one side
  // only makes the lookup come back null. Jeep11 is the last of twelve counted from 0 and is
  // hidden at the start, so find has to see inactive objects too.
  const char* paths[] = {
      "My_MenuScript",
      "Canvas/Mainmenu_panel/play",
      "Canvas/Mainmenu_panel/rateus",
      "Canvas/Mainmenu_panel/share",
      "Canvas/Mainmenu_panel/more",
      "Canvas/Mainmenu_panel/quit",
      "Canvas/Mainmenu_panel2/sound",
      "Canvas/Mainmenu_panel2/OpenCloseGifts",
      "Canvas/quit_panel/Card/yes",
      "Canvas/quit_panel/Card/no",
      "Canvas/selection_panel/_NextCarButton",
      "Canvas/selection_panel/_Previouscarbutton",
      "Canvas/selection_panel/OpenMainMenu",
      "Canvas/selection_panel/DragArea",
      "Canvas/levels_panel/levelsback",
      "Canvas/levels_panel/LevelsSrollbar",
      "Canvas/FreeGiftsPanel/GiftsAnimation/RACallforgiftcoins",
      "Canvas/FreeGiftsPanel/GiftsAnimation/RACallforgiftdiamonds",
      "Canvas/FreeGiftsPanel/GiftsAnimation/RACallforgiftlives",
      "Canvas/FreeGiftsPanel/GiftsAnimation1/OpenCloseGifts",
      "Canvas/closeerror",
      "Canvas/closesorrypanle",
      "CustomCamOrbit",
      "MenuCamera",
      "Podium/Cars/Jeep11",
  };
  // An EXPECT, so one run reports each missing path instead of stopping at the first.
  for (const char* p : paths) EXPECT_NE(g.find(p), nullptr) << p;
  EXPECT_EQ(g.find("Canvas/Mainmenu_panel2/sound")->tag(), "sound");
  EXPECT_NE(g.find("Canvas/Mainmenu_panel2/sound")->getComponent<engine::ui::Toggle>(), nullptr);
}

// The parts are reached by position, not just by name: child 0 is the face, whose child 4 is the
// lock, and child 1 is the marker. Adding a child in front of one of these shifts the indices and
// breaks the shape.
TEST(MenuSceneWiring, TheFiftyLevelEntriesHaveTheShapeTheLevelListReads) {
  MenuScene g;
  GameObject* list = g.m().levelsObject.get();
  ASSERT_EQ(list->childCount(), 50u);
  for (std::size_t i = 0; i < 50; ++i) {
    SCOPED_TRACE(i);
    GameObject* e = list->child(i);
    // Names count from 1 and positions from 0: child 0 is level "1" and child 49 is level "50".
    EXPECT_EQ(e->name(), std::to_string(i + 1));
    EXPECT_NE(e->getComponent<engine::ui::Button>(), nullptr);
    ASSERT_NE(e->child(0), nullptr);
    ASSERT_NE(e->child(0)->child(4), nullptr);
    EXPECT_EQ(e->child(0)->child(4)->name(), "Lock");
    ASSERT_NE(e->child(1), nullptr);
    EXPECT_EQ(e->child(1)->name(), "Marker");
    // Each record widget two levels below the entry, so the entry names its level.
    GameObject* face = e->child(0);
    for (const char* widget : {"BestRating", "BestScore", "Besttime"}) {
      GameObject* w = face->find(widget);
      ASSERT_NE(w, nullptr) << widget;
      // Holds only if the widget is a direct child of the face. Wrapping it in one more object
      // would make its grandparent the face, whose name is not a level number.
      EXPECT_EQ(w->parent()->parent(), e);
    }
    EXPECT_NE(face->find("BestRating")->getComponent<game::BestRating>(), nullptr);
    EXPECT_NE(face->find("BestScore")->getComponent<game::BestScore>(), nullptr);
    EXPECT_NE(face->find("Besttime")->getComponent<game::Besttime>(), nullptr);
    // As built, past the unlocked ones: locked.
    if (i > 0) {
      // A locked level takes both: the button refuses presses and the lock is visible. Child 0 is
      // left out because level 1 is open from the start.
      EXPECT_FALSE(e->getComponent<engine::ui::Button>()->interactable);
      EXPECT_TRUE(e->child(0)->child(4)->activeSelf());
    }
  }
  auto* display = g.find("Canvas/levels_panel/CurrentLevelDisplay")->getComponent<game::CurrentLevelDisplay>();
  ASSERT_NE(display, nullptr);
  // The display and the controller must share one list object; with two, one would act on entries
  // the other doesn't know.
  EXPECT_EQ(display->Content.get(), list);
  EXPECT_EQ(display->LevelsSrollbar.get(),
            g.find("Canvas/levels_panel/LevelsSrollbar")->getComponent<engine::ui::Scrollbar>());
}

TEST(MenuSceneWiring, TheGarageCameraAndTheGiftPartsAreWired) {
  MenuScene g;
  auto* orbit = g.find("CustomCamOrbit")->getComponent<game::CustomCamOrbit>();
  auto* follow = g.find("MenuCamera")->getComponent<game::SmoothFollow>();
  ASSERT_NE(orbit, nullptr);
  ASSERT_NE(follow, nullptr);
  // The link runs both ways: the orbit holds the follow component on the camera, and that
  // component follows the orbit's object. Both halves are compared by identity, so a second camera
  // or orbit wouldn't pass.
  EXPECT_EQ(orbit->smoothfollow.get(), follow);
  EXPECT_EQ(follow->target.get(), g.find("CustomCamOrbit"));
  EXPECT_TRUE(follow->isStore) << "the menu's camera glides";
  // Only the sign is held, which leaves the damping values free to be tuned.
  EXPECT_GT(follow->rotationDamping, 0.0f);
  EXPECT_GT(follow->heightDamping, 0.0f);

  // These static instances are reached without going through g, but they are the ones its scene
  // set up, so g has to stay alive while they are read.
  ASSERT_NE(game::GiftsAnimation::instance.get(), nullptr);
  ASSERT_NE(game::GiftsAnimation1::instance.get(), nullptr);
  ASSERT_NE(game::Freegifts::instance.get(), nullptr);
  EXPECT_EQ(game::Freegifts::instance->diamondsanimation->name(), "diamondsanimation");
  EXPECT_EQ(game::Freegifts::instance->heratanimation->name(), "heratanimation");
  ASSERT_NE(game::ARFreegifts::instance.get(), nullptr);
  // Both gift classes must point at the same reveal object, not at two that happen to share a
  // name.
  EXPECT_EQ(game::ARFreegifts::instance->diamondsanimation.get(), game::Freegifts::instance->diamondsanimation.get());
  auto* d = game::Freegifts::instance->diamondsanimation->getComponent<game::diamondAnimation>();
  auto* h = game::Freegifts::instance->heratanimation->getComponent<game::heartanimation>();
  ASSERT_NE(d, nullptr);
  ASSERT_NE(h, nullptr);
  for (auto* icon : {d->diamond1.get(), d->diamond2.get(), d->diamond3.get(), d->diamond4.get(), d->diamond5.get(),
                     h->heart1.get(), h->heart2.get()})
    EXPECT_NE(icon, nullptr);
  // Asserted because the ancestry checks below follow both sources to their objects.
  ASSERT_NE(d->diamondAS.get(), nullptr);
  ASSERT_NE(h->heartAS.get(), nullptr);
  // The chimes outlive their reveal, which hides itself after the last one.
  EXPECT_FALSE(under(&d->diamondAS->gameObject(), &d->gameObject()));
  // The walk in under starts at the object itself, so a source placed directly on the reveal fails
  // just as one on a child of it would.
  EXPECT_FALSE(under(&h->heartAS->gameObject(), &h->gameObject()));
}

}  // namespace
