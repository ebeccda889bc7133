// The diamond and heart reveals a menu gift starts: icons one by one with a
// chime each, then the balance refreshed, a second toast and the reveal gone;
// on the game clock, from an empty row every time.
#include <gtest/gtest.h>

#include "game/record/RecordKeys.h"
#include "tests/game/rewards/MenuGiftsFixture.h"

namespace {

using giftsfixture::MenuGifts;
using Strings = std::vector<std::string>;
using engine::GameObject;

// What a reveal did, frame by frame, in game seconds from its start.
struct Timeline {
  std::vector<double> iconShown;  // per icon; -1: never
  std::vector<double> chimes;     // each time the chime started
  double hidden = -1.0;           // the reveal's object went away
  std::vector<std::pair<std::string, double>> textSeen;  // the balance text whenever it changed
};

struct Watch {
  MenuGifts& m;
  GameObject* object;
  std::vector<GameObject*> icons;
  engine::audio::AudioSource* chime;
  const engine::ui::Text* text;
  double start;
  Timeline t;
  bool wasPlaying = false;

  Watch(MenuGifts& m, GameObject* object, std::vector<GameObject*> icons, engine::audio::AudioSource* chime,
        const engine::ui::Text* text)
      : m(m), object(object), icons(std::move(icons)), chime(chime), text(text), start(m.now()) {
    t.iconShown.assign(this->icons.size(), -1.0);
    look();
  }
  double since() const { return m.now() - start; }
  void look() {
    const double at = since();
    for (std::size_t i = 0; i < icons.size(); ++i)
      if (t.iconShown[i] < 0 && icons[i]->activeSelf()) t.iconShown[i] = at;
    const bool playing = chime->isPlaying();
    if (playing && !wasPlaying) t.chimes.push_back(at);
    wasPlaying = playing;
    if (t.hidden < 0 && !object->activeSelf()) t.hidden = at;
    if (t.textSeen.empty() || t.textSeen.back().first != text->text) t.textSeen.emplace_back(text->text, at);
  }
  void runFor(double seconds) {
    while (since() < seconds - 1e-9) {
      m.game.frames(1);
      look();
    }
  }
  int visibleIcons() const {
    int n = 0;
    for (GameObject* i : icons) n += i->activeSelf() ? 1 : 0;
    return n;
  }
};

// Each wait of a routine ends in the first frame at or past its time, so a
// step `waits` waits in lands at most that many frames late, never early.
void expectAt(double actual, double expected, int waits, const std::string& what) {
  const double frame = engine::HeadlessRunner::kDefaultDelta;
  EXPECT_GE(actual, expected - 1e-6) << what;
  EXPECT_LE(actual, expected + waits * frame + 1e-6) << what;
}

struct RevealCase {
  const char* name;
  void (game::Freegifts::*grant)();
  GameObject* MenuGifts::*object;
  std::vector<GameObject*> MenuGifts::*icons;
  engine::audio::AudioSource* MenuGifts::*chime;
  engine::Ref<engine::ui::Text> game::My_MenuScript::*text;
  std::string_view key;
  std::vector<double> iconTimes;
  std::vector<double> chimeTimes;
  std::string grantToast, endToast;
  std::string balanceAfter;
};

const RevealCase kReveals[] = {
    {"diamonds", &game::Freegifts::AssignDiamondsgift, &MenuGifts::diamondObject, &MenuGifts::diamonds,
     &MenuGifts::diamondChime, &game::My_MenuScript::diamond, game::keys::kDiamond, {0.0, 0.4, 0.8, 1.2, 1.6},
     {0.4, 0.8, 1.2, 1.6, 2.1}, "05 Diamonds Added!", "05 Diamonds Added!", "5"},
    {"hearts", &game::Freegifts::AssignLivesgift, &MenuGifts::heartObject, &MenuGifts::hearts,
     &MenuGifts::heartChime, &game::My_MenuScript::extralives, game::keys::kExtraLives, {0.0, 0.7}, {0.7, 1.4},
     "02 Lives Added!", "02 Extra lives Added!", "2"},
};

Watch grantAndWatch(MenuGifts& m, const RevealCase& c) {
  (m.gifts().*c.grant)();
  // The grant shows the balance at once; the reveal's own refresh is what
  // brings this text back.
  (m.menu().*c.text)->text = "stale";
  return Watch(m, m.*c.object, m.*c.icons, m.*c.chime, (m.menu().*c.text).get());
}

TEST(GiftReveals, IconsChimesRefreshAndToastComeOnTheirBeats) {
  for (const RevealCase& c : kReveals) {
    SCOPED_TRACE(c.name);
    MenuGifts m;
    Watch w = grantAndWatch(m, c);
    EXPECT_EQ(w.visibleIcons(), 1);  // the first icon at once, before any frame
    const double end = c.chimeTimes.back();
    const int waits = static_cast<int>(c.chimeTimes.size());
    w.runFor(end + 0.3);

    for (std::size_t i = 0; i < c.iconTimes.size(); ++i)
      expectAt(w.t.iconShown[i], c.iconTimes[i], static_cast<int>(i), "icon " + std::to_string(i + 1));
    ASSERT_EQ(w.t.chimes.size(), c.chimeTimes.size()) << "one chime per later icon and one at the end";
    for (std::size_t i = 0; i < c.chimeTimes.size(); ++i)
      expectAt(w.t.chimes[i], c.chimeTimes[i], static_cast<int>(i) + 1, "chime " + std::to_string(i + 1));

    expectAt(w.t.hidden, end, waits, "hidden");
    EXPECT_EQ(w.visibleIcons(), 0);
    ASSERT_EQ(w.t.textSeen.size(), 2u);
    EXPECT_EQ(w.t.textSeen[1].first, c.balanceAfter);
    EXPECT_DOUBLE_EQ(w.t.textSeen[1].second, w.t.hidden);  // refreshed in the end step, not before
    ASSERT_EQ(m.toasts.texts(), (Strings{c.grantToast, c.endToast}));
    EXPECT_DOUBLE_EQ(m.toasts.shown[1].at - w.start, w.t.hidden);
    EXPECT_EQ(m.record(c.key), std::stoi(c.balanceAfter));  // the reveal pays nothing of its own
  }
}

TEST(GiftReveals, ASecondGiftAfterTheFirstRevealStartsFromAnEmptyRow) {
  for (const RevealCase& c : kReveals) {
    SCOPED_TRACE(c.name);
    MenuGifts m;
    grantAndWatch(m, c).runFor(c.chimeTimes.back() + 0.2);
    Watch again = grantAndWatch(m, c);
    EXPECT_EQ(again.visibleIcons(), 1);
    EXPECT_TRUE((m.*c.icons)[0]->activeSelf());
    again.runFor(c.chimeTimes.back() + 0.2);
    EXPECT_EQ(again.t.chimes.size(), c.chimeTimes.size());
    EXPECT_EQ(again.t.textSeen.back().first, std::to_string(2 * std::stoi(c.balanceAfter)));
    EXPECT_EQ(m.toasts.shown.size(), 4u);
  }
}

game::diamondAnimation& reveal(MenuGifts& m) { return *m.diamondObject->getComponent<game::diamondAnimation>(); }

TEST(GiftReveals, StoppingTheRevealEarlyClearsItsIconsAndShowingItAgainStartsOver) {
  struct Way {
    const char* name;
    void (*stop)(MenuGifts&);
    void (*restart)(MenuGifts&);
  };
  const Way ways[] = {
      {"its object hidden", [](MenuGifts& m) { m.diamondObject->setActive(false); },
       [](MenuGifts& m) { m.diamondObject->setActive(true); }},
      {"the reveal switched off", [](MenuGifts& m) { reveal(m).setEnabled(false); },
       [](MenuGifts& m) { reveal(m).setEnabled(true); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    MenuGifts m;
    Watch w = grantAndWatch(m, kReveals[0]);
    w.runFor(1.0);
    EXPECT_EQ(w.visibleIcons(), 3);
    way.stop(m);
    EXPECT_EQ(w.visibleIcons(), 0);
    w.runFor(3.0);
    EXPECT_EQ(w.visibleIcons(), 0);
    EXPECT_EQ(w.t.chimes.size(), 2u);  // none after the stop
    EXPECT_EQ(m.toasts.texts(), Strings{"05 Diamonds Added!"});
    EXPECT_EQ(m.menu().diamond->text, "stale");

    way.restart(m);
    Watch again(m, m.diamondObject, m.diamonds, m.diamondChime, m.menu().diamond.get());
    EXPECT_EQ(again.visibleIcons(), 1);
    again.runFor(2.4);
    EXPECT_EQ(again.t.chimes.size(), 5u);
    expectAt(again.t.hidden, 2.1, 5, "hidden");
  }
}

TEST(GiftReveals, AGiftWhileTheRevealRunsDoesNotRestartIt) {
  MenuGifts m;
  Watch w = grantAndWatch(m, kReveals[1]);
  w.runFor(1.0);
  m.gifts().AssignLivesgift();  // shows an object that is already shown
  EXPECT_EQ(w.visibleIcons(), 2);
  w.runFor(2.0);
  expectAt(w.t.hidden, 1.4, 2, "hidden");
  EXPECT_EQ(w.t.chimes.size(), 2u);
  EXPECT_EQ(m.toasts.texts(), (Strings{"02 Lives Added!", "02 Lives Added!", "02 Extra lives Added!"}));
  EXPECT_EQ(m.menu().extralives->text, "4");
}

TEST(GiftReveals, ATimeScaleOfZeroHoldsTheRevealWhereItIs) {
  for (const RevealCase& c : kReveals) {
    SCOPED_TRACE(c.name);
    MenuGifts m;
    Watch w = grantAndWatch(m, c);
    w.runFor(c.iconTimes[1] + 0.1);
    ASSERT_EQ(w.visibleIcons(), 2);
    m.engine().clock().setTimeScale(0.0f);
    m.game.seconds(3.0);  // real time passes, game time does not
    w.look();
    EXPECT_EQ(w.visibleIcons(), 2);
    EXPECT_TRUE((m.*c.object)->activeSelf());
    EXPECT_EQ(w.t.chimes.size(), 1u);
    EXPECT_EQ(m.toasts.shown.size(), 1u);

    m.engine().clock().setTimeScale(1.0f);
    w.runFor(c.chimeTimes.back() + 0.3);  // the rest of the reveal, in game time from its start
    EXPECT_EQ(w.t.chimes.size(), c.chimeTimes.size());
    expectAt(w.t.hidden, c.chimeTimes.back(), static_cast<int>(c.chimeTimes.size()), "hidden");
    EXPECT_EQ(m.toasts.texts(), (Strings{c.grantToast, c.endToast}));
  }
}

}  // namespace
