// The menu scene played through real presses: from the main menu through the
// garage and the level list into level 1, buying a jeep, the free-gifts panel
// a short balance opens, and the covering panels taking the presses meant for
// what lies under them. And its layout on a monitor, a landscape phone and a
// portrait phone: every control on screen, reachable, clear of the others and
// big enough for a thumb, every text within its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Font.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Scrollbar.h"
#include "game/rewards/Freegifts.h"
#include "game/rewards/GiftsAnimation.h"
#include "tests/content/scenes/MenuSceneFixture.h"

namespace {

using engine::GameObject;
using engine::ui::PointerRouter;
using menuscene::MenuScene;
namespace path = menuscene::path;

// Plays the menu through presses and simulated time: each test builds its own MenuScene, clicks
// controls by path, steps frames or seconds, then reads which panels show and what the record
// store holds. The parameterised tests repeat this for each size in kSizes, where checkShownState
// takes the active controls from pressable and measures their boxes, overlaps, reachability and
// text widths. State carries over from click to click within a test, so the order of presses
// matters, and sliding or scrolling parts need time stepped before they are pressed or measured.
struct Size {
  int w, h;
};
// Width before height, in pixels: two landscape monitors, a landscape phone and the same phone
// turned upright. Sizes must stay distinct, since each one becomes a test name.
const Size kSizes[] = {{1280, 720}, {854, 480}, {480, 854}, {1920, 1080}};

std::string at(const char* base, const char* rest) { return std::string(base) + "/" + rest; }

class MenuSceneOnScreen : public ::testing::TestWithParam<Size> {};

// The steps are ASSERTs because each press needs the panel the one before it opened. With no
// records set, jeep 0 and level 1 are already open to the player.
TEST_P(MenuSceneOnScreen, PlayGarageLevelListAndLevelOneLoadsItsScene) {
  MenuScene g({}, GetParam().w, GetParam().h);
  ASSERT_TRUE(g.shown(path::kMain));
  ASSERT_TRUE(g.click(at(path::kMain, "play")));
  EXPECT_TRUE(g.shown(path::kGarage));
  EXPECT_FALSE(g.shown(path::kMain));
  ASSERT_TRUE(g.shown(at(path::kGarage, "playbutton"))) << "jeep 0 is owned";
  ASSERT_TRUE(g.click(at(path::kGarage, "playbutton")));
  EXPECT_TRUE(g.shown(path::kLevels));
  EXPECT_FALSE(g.shown(path::kGarage));
  g.frames(10);  // the list's scroll position is set a moment after it shows
  ASSERT_TRUE(g.click(at(path::kList, "1")));
  EXPECT_TRUE(g.shown(path::kLoading));
  // Stops a tenth of a second short of the 4 s wait, so a load that comes too early is caught
  // while the count must still be 0.
  g.game.seconds(3.9);
  EXPECT_EQ(g.loads[2], 0) << "the load waits 4 s";
  // Steps one frame at a time and stops at the first load, so the exact frame doesn't matter. The
  // cap of 300 keeps a load that never comes from hanging the test; the count then stays 0 and
  // fails below.
  for (int i = 0; i < 300 && g.loads[2] == 0; ++i) g.frames(1);
  // The extra frames let the scene change settle, and would also show a second load as a count of
  // 2.
  g.frames(3);
  EXPECT_EQ(g.loads[2], 1);
  EXPECT_EQ(g.game.engine().scenes().activeSceneIndex(), 2);
  EXPECT_EQ(game::My_MenuScript::lvlnumber, 1);
}

// The controls a player can press in the shown state, minus the level
// entries scrolled (partly) out of the list's window.
std::vector<GameObject*> pressable(MenuScene& g) {
  // Walks the canvas depth first with an explicit stack. An inactive object is dropped before its
  // children are pushed, so a hidden panel takes its whole subtree out.
  std::vector<GameObject*> out;
  GameObject* canvas = g.find("Canvas");
  const GameObject* list = g.find(path::kList);
  const auto* window = g.find("Canvas/levels_panel/LevelsView")->getComponent<engine::ui::RectTransform>();
  // The free-gifts panel waits out of view while closed.
  const GameObject* gifts = game::GiftsAnimation::instance->normalizedTime == 0.0f ? g.find(path::kGifts) : nullptr;
  // When the gifts panel is not parked, gifts is null and matches no object, so its controls are
  // then judged like the rest.
  std::vector<GameObject*> todo{canvas};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (!o->activeInHierarchy() || o == gifts) continue;
    for (std::size_t i = 0; i < o->childCount(); ++i) todo.push_back(o->child(i));
    if (!o->getComponent<engine::ui::Button>() && !o->getComponent<engine::ui::Toggle>()) continue;
    // Only direct children of the list are tested against the window, and only vertically. With a
    // window from 100 to 400, an entry from 80 to 180 is left out because its edge is cut off,
    // while one from 100 to 200 stays.
    if (o->parent() == list) {
      const auto r = o->getComponent<engine::ui::RectTransform>()->screenRect();
      const auto v = window->screenRect();
      if (r.y < v.y || r.y + r.h > v.y + v.h) continue;
    }
    out.push_back(o);
  }
  return out;
}

// The comparisons are strict, so boxes that merely touch don't overlap: one from x 0 to 100 and
// one starting at x 100 fail b.x < a.x + a.w, as 100 < 100 is false.
bool overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Built on the first call and kept by the static for the rest of the run, so the font is read once
// for all tests and the returned reference stays valid.
const engine::render::UiAtlas& atlas() {
  static const auto a = engine::render::UiAtlas::build(engine::render::findInterfaceFont());
  return *a;
}

// Checks whatever the scene shows at the moment of the call, so the caller must first bring up the
// state and let it settle. A failed ASSERT in here leaves this function only; the calling test
// goes on to its next state.
void checkShownState(MenuScene& g, const char* state) {
  SCOPED_TRACE(state);
  engine::Engine& e = g.game.engine();
  const float sw = static_cast<float>(e.screenWidth()), sh = static_cast<float>(e.screenHeight());
  const auto controls = pressable(g);
  // Without a minimum, a state with no active controls would run through the loop below and pass
  // unchecked.
  ASSERT_GE(controls.size(), 2u);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    GameObject* c = controls[i];
    SCOPED_TRACE(c->path());
    const auto* rt = c->getComponent<engine::ui::RectTransform>();
    const auto r = rt->screenRect();
    // Half a pixel of slack at each edge absorbs rounding in the layout's scaling.
    EXPECT_GE(r.x, -0.5f);
    EXPECT_GE(r.y, -0.5f);
    EXPECT_LE(r.x + r.w, sw + 0.5f);
    EXPECT_LE(r.y + r.h, sh + 0.5f);
    // The size is taken from rect(), in layout units, while the edges above use screenRect(), in
    // pixels. The limit of 90 therefore means the same at each screen size, even where the control
    // covers fewer pixels.
    EXPECT_GE(rt->rect().w, 90.0f) << "thumb-sized";
    EXPECT_GE(rt->rect().h, 90.0f) << "thumb-sized";
    EXPECT_TRUE(PointerRouter::reaches(e, *c)) << "something covers it";
    // Starting at i + 1 compares each pair once and never a control with itself.
    for (std::size_t j = i + 1; j < controls.size(); ++j)
      EXPECT_FALSE(overlap(r, controls[j]->getComponent<engine::ui::RectTransform>()->screenRect()))
          << "overlaps " << controls[j]->path();
  }
  // Each shown line of text fits its box.
  engine::render::UiBatch batch(atlas());
  std::vector<GameObject*> todo{g.find("Canvas")};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    if (!o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->childCount(); ++i) todo.push_back(o->child(i));
    const auto* t = o->getComponent<engine::ui::Text>();
    if (!t || t->text.empty() || o->name() == "Tip") continue;
    const auto* rt = o->getComponent<engine::ui::RectTransform>();
    // Pixels per layout unit. A box 300 units wide that covers 150 pixels gives 0.5, so a font
    // size of 40 is measured at 20, in the same pixels as the box it must fit.
    const float scale = rt->screenRect().w / rt->rect().w;
    EXPECT_LE(batch.textWidth(t->text, t->fontSize * scale), rt->screenRect().w + 1.0f)
        << o->path() << ": \"" << t->text << "\"";
  }
}

TEST_P(MenuSceneOnScreen, EachPanelFitsTheScreenWithThumbSizedControlsClearOfEachOther) {
  // Some progress and a jeep bought, so the list has records and the garage both forms.
  MenuScene g(
      [](engine::IntStore& r) {
        // Long balances and two-digit counts put the text boxes under more strain than a fresh
        // start would.
        r.setInt("levels", 7);
        r.setInt("totalcoins", 123456);
        r.setInt("diamond", 85);
        r.setInt("extralives", 12);
        r.setInt("unlock2", 1);
        // The values differ by level so the entries show varied text: level 1 gets score 1345,
        // time 67 and rating 2, level 7 gets 7345, 109 and 2. Ratings run through 2, 3, 1 and
        // repeat.
        for (int level = 1; level <= 7; ++level) {
          r.setInt("gpBestScore" + std::to_string(level), 1000 * level + 345);
          r.setInt("gpBestime" + std::to_string(level), 60 + 7 * level);
          r.setInt("gpBestrate" + std::to_string(level), 1 + level % 3);
        }
      },
      GetParam().w, GetParam().h);
  checkShownState(g, "main menu");
  ASSERT_TRUE(g.click(at(path::kMain, "play")));
  checkShownState(g, "garage, jeep 0");
  // Only unlock2 was set, so the first step from jeep 0 meets a locked jeep and the second an
  // owned one; this covers both sets of garage buttons.
  ASSERT_TRUE(g.click(at(path::kGarage, "_NextCarButton")));
  checkShownState(g, "garage, jeep 1 locked");
  ASSERT_TRUE(g.click(at(path::kGarage, "_NextCarButton")));
  checkShownState(g, "garage, jeep 2 owned");
  ASSERT_TRUE(g.click(at(path::kGarage, "playbutton")));
  g.frames(10);
  checkShownState(g, "level list");
  // Goes back the way it came, so the quit card opens from the main menu. A menu control still
  // active but covered by the card would fail the reach check.
  ASSERT_TRUE(g.click(at(path::kLevels, "levelsback")));
  ASSERT_TRUE(g.click(at(path::kGarage, "OpenMainMenu")));
  ASSERT_TRUE(g.click(at(path::kMain, "quit")));
  checkShownState(g, "quit confirmation");
}

// Names each run after its size, such as 854x480. The name has to be unique and made of letters,
// digits or underscores for gtest to accept it.
INSTANTIATE_TEST_SUITE_P(Screens, MenuSceneOnScreen, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST(MenuSceneGarage, EnoughCoinsBuyTheShownJeepAndItsPlayButtonReplacesTheBuyButtons) {
  // Exactly the price, so this also holds the boundary: a balance equal to the price is enough.
  // 9000 - 9000 + 1000 leaves the 1000 expected below.
  MenuScene g([](engine::IntStore& r) { r.setInt("totalcoins", 9000); });
  ASSERT_TRUE(g.click(at(path::kMain, "play")));
  ASSERT_TRUE(g.click(at(path::kGarage, "_NextCarButton")));
  EXPECT_EQ(game::My_MenuScript::CurrentCar, 1);
  EXPECT_TRUE(g.shown("Podium/Cars/Jeep1"));
  EXPECT_FALSE(g.shown("Podium/Cars/Jeep0"));
  ASSERT_TRUE(g.shown(at(path::kGarage, "buybutton")));
  EXPECT_FALSE(g.shown(at(path::kGarage, "playbutton")));
  EXPECT_EQ(g.m().pricetext->text, "9000 $");
  ASSERT_TRUE(g.click(at(path::kGarage, "buybutton")));
  EXPECT_EQ(g.record("unlock1"), 1);
  EXPECT_EQ(g.record("totalcoins"), 1000);  // the price, then jeep 1's bonus
  EXPECT_TRUE(g.shown(at(path::kGarage, "playbutton")));
  EXPECT_FALSE(g.shown(at(path::kGarage, "buybutton")));
  EXPECT_FALSE(g.shown(at(path::kGarage, "buybuttondiamond")));
  EXPECT_EQ(g.m().coins->text, "1000");
  // Comparing the whole list also proves that the bonus is announced once and that nothing else
  // is.
  EXPECT_EQ(g.toasts.shown, std::vector<std::string>{"1000 Coins added!"});
}

TEST(MenuSceneGarage, AShortBalanceOpensTheFreeGiftsWhoseButtonsThenTakePresses) {
  MenuScene g;
  engine::Engine& e = g.game.engine();
  GameObject* coinsGift = g.find(at(path::kGifts, "GiftsAnimation/RACallforgiftcoins"));
  ASSERT_NE(coinsGift, nullptr);
  // Reads the box anew at each call, since it moves as the panel slides. Off screen means wholly
  // beyond the y = 0 edge; a button still partly in view doesn't count.
  const auto offScreen = [&] {
    const auto r = coinsGift->getComponent<engine::ui::RectTransform>()->screenRect();
    return r.y + r.h <= 0.0f;
  };
  EXPECT_TRUE(offScreen()) << "closed, out of view";
  ASSERT_TRUE(g.click(at(path::kMain, "play")));
  ASSERT_TRUE(g.click(at(path::kGarage, "_NextCarButton")));
  ASSERT_TRUE(g.click(at(path::kGarage, "buybuttondiamond")));
  EXPECT_EQ(g.record("unlock1"), 0);
  // Gives the slide time to finish; the end value is compared exactly, so it must arrive at 1 and
  // not just near it.
  g.game.seconds(1.0);
  EXPECT_EQ(game::GiftsAnimation::instance->normalizedTime, 1.0f);
  EXPECT_FALSE(offScreen());
  EXPECT_TRUE(PointerRouter::reaches(e, *coinsGift));
  // The gift's video plays (the stand-in network's at once) and the coins come in.
  ASSERT_TRUE(g.click(at(path::kGifts, "GiftsAnimation/RACallforgiftcoins")));
  g.frames(5);
  EXPECT_EQ(g.record("totalcoins"), 3000);
  // The close button slides the panel away again.
  ASSERT_TRUE(g.click(at(path::kGifts, "GiftsAnimation1/OpenCloseGifts")));
  g.game.seconds(1.0);
  EXPECT_TRUE(offScreen());
  EXPECT_TRUE(PointerRouter::reaches(e, *g.find(at(path::kGarage, "_NextCarButton"))));
}

TEST(MenuSceneCovers, TheGiftsCardAndTheLoadingPanelTakeThePressesUnderThem) {
  MenuScene g;
  engine::Engine& e = g.game.engine();
  ASSERT_TRUE(g.click(at(path::kMain, "play")));
  // The garage's drag area spans the screen; the open gifts card lies over its middle.
  GameObject* drag = g.find(at(path::kGarage, "DragArea"));
  EXPECT_TRUE(PointerRouter::reaches(e, *drag));
  ASSERT_TRUE(g.click(at(path::kBar, "OpenCloseGifts")));
  // The card has to finish sliding in before it can cover anything, and likewise to slide out
  // before the drag area is reachable again.
  g.game.seconds(1.0);
  EXPECT_FALSE(PointerRouter::reaches(e, *drag));
  EXPECT_FALSE(PointerRouter::reaches(e, *g.find(at(path::kGarage, "_NextCarButton"))));
  EXPECT_FALSE(PointerRouter::reaches(e, *g.find(at(path::kBar, "sound"))));
  ASSERT_TRUE(g.click(at(path::kGifts, "GiftsAnimation1/OpenCloseGifts")));
  g.game.seconds(1.0);
  EXPECT_TRUE(PointerRouter::reaches(e, *drag));

  ASSERT_TRUE(g.click(at(path::kGarage, "playbutton")));
  // The list sets its scroll position shortly after it shows, so entry 1 is pressed only once it
  // has settled.
  g.frames(10);
  ASSERT_TRUE(g.click(at(path::kList, "1")));
  ASSERT_TRUE(g.shown(path::kLoading));
  // What the loading panel covers takes no press, though it is still shown under it.
  ASSERT_TRUE(g.shown(at(path::kLevels, "levelsback")));
  EXPECT_FALSE(PointerRouter::reaches(e, *g.find(at(path::kLevels, "levelsback"))));
  EXPECT_FALSE(PointerRouter::reaches(e, *g.find(at(path::kList, "2"))));
  // This click is expected to return true although the control under it must not get the press.
  // Its result therefore doesn't tell who took the press; the level list still showing does.
  ASSERT_TRUE(g.click(at(path::kLevels, "levelsback")));
  EXPECT_TRUE(g.shown(path::kLevels)) << "the press went through the loading panel";
}

TEST(MenuSceneSound, TheSwitchStartsInLineWithTheSavedChoiceSoItsFirstPressChangesIt) {
  // A saved 2 turns into 3 and shows soundonimage; 0 and 3 both turn into 2 and show
  // soundoffimage, so 0 behaves like 3. Each value gets a fresh scene, because the switch takes
  // its starting state from the record.
  for (int saved : {0, 2, 3}) {
    SCOPED_TRACE(saved);
    MenuScene g([saved](engine::IntStore& r) { r.setInt("Sound", saved); });
    ASSERT_TRUE(g.click(at(path::kBar, "sound")));
    EXPECT_EQ(g.record("Sound"), saved == 2 ? 3 : 2);
    EXPECT_EQ(g.shown(at(path::kBar, "sound/soundoffimage")), saved != 2);
    EXPECT_EQ(g.shown(at(path::kBar, "sound/soundonimage")), saved == 2);
  }
}

}  // namespace

namespace {

TEST(MenuSceneSound, TheMenuMusicLoopsAndEveryButtonTicks) {
  MenuScene g;
  auto* music = g.find("Audios/MenuMusic")->getComponent<engine::audio::AudioSource>();
  auto* tick = g.find("Audios/ButtonTick")->getComponent<engine::audio::AudioSource>();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(tick, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_FALSE(tick->isPlaying());
  // Two controls stand for the rest, one from each of the main menu's two panels; the sound
  // control is a Toggle, so the tick isn't tied to one kind of control.
  for (const char* button : {"Canvas/Mainmenu_panel/more", "Canvas/Mainmenu_panel2/sound"}) {
    SCOPED_TRACE(button);
    // Silences the tick of the press before, which could still be sounding and would let this
    // control pass without a tick of its own.
    tick->stop();
    ASSERT_TRUE(g.click(button));
    EXPECT_TRUE(tick->isPlaying());
  }
}

}  // namespace
