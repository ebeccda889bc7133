/*
 * Builds a one-scene game, steps it one frame and lets a test script drive it through the host
 * interface the script runner expects. Text goes into runScript, is parsed and run against the
 * host, and comes back as an exit code plus the printed output. The scene answers presses and
 * scrolling itself, while the overrides answer from plain public fields that a test sets
 * beforehand and reads afterwards. Requests with no counterpart in this scene, such as autopilot
 * or ads, fail with a reason the runner can report. Constructing the host loads the scene, so its
 * component pointers can be used from then on.
 */
#pragma once
// A small game for the QA script tests: a gameplay-like scene with a score
// text, a button, a filled image, a scrollbar, a scrolled list and a hidden panel, plus the
// services a script can check (sound, quality, addresses, shares, quitting).
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script/Script.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Quality.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "tests/kit/TestGame.h"

namespace scripttest {

// Counts back-key presses, as a menu controller would.
class BackCounter : public engine::Behaviour<BackCounter> {
 public:
  int presses = 0;
  void Update() override {
    if (engine().input().backPressed()) ++presses;
  }
};

// Asks the game to end when its countdown of frames runs out, as the menu's quit button will.
class QuitAfter : public engine::Behaviour<QuitAfter> {
 public:
  // Frames left until the quit request; -1 leaves the countdown idle. Set to 3, it goes 2, 1, 0
  // and asks to quit in the third Update.
  int frames = -1;
  // Borrowed flag, null until the scene builder points it at the host's own. It must be set before
  // a countdown can run out, since Update writes through it unchecked.
  bool* quit = nullptr;
  void Update() override {
    // Testing for a positive count first keeps -1 from being decremented and leaves a finished
    // countdown at 0, so the flag is raised once per countdown.
    if (frames > 0 && --frames == 0) *quit = true;
  }
};

class TestHost : public app::script::Host {
 public:
  // Declared ahead of the audio and quality members, so it is destroyed after them. The engine
  // holds pointers to both, which is why the destructor body withdraws them while they still
  // exist.
  kit::TestGame game;
  engine::audio::AudioSystem audio;
  engine::render::QualitySettings quality;
  // Filled in by the scene builder along with quitter. The host does not own either one, and both
  // point into the scene's objects.
  BackCounter* back = nullptr;
  QuitAfter* quitter = nullptr;
  // Nothing in this class appends to these lists; a test puts in the addresses and texts that the
  // game is to have sent out.
  std::vector<std::string> opened, shared;
  // Index of the first entry that still counts. With three addresses opened and a mark of 2, a
  // lookup sees just the third. A mark must not exceed its list's size.
  std::size_t openedMark = 0, sharedMark = 0;
  bool quit = false;
  // A value makes this the headless game with a fixed frame step. Resetting it makes the host act
  // as the window game, which accepts screenshots.
  std::optional<double> delta = 1.0 / 60.0;
  // The window game's screenshot, as the tests stand it in: asked for, then saved or not.
  std::optional<std::string> screenshotFile;
  bool screenshotWrites = true;
  // Set when the script asks how the saving went, whether or not the write succeeded.
  bool screenshotTaken = false;

  TestHost() {
    using namespace engine::ui;
    audio.install(game.engine());
    game.engine().provide<engine::render::QualitySettings>(&quality);
    // The builder keeps a pointer to this host and stores component addresses in it, so the host
    // must stay at one place for as long as the scene can be built.
    game.engine().scenes().registerScene(2, "Gameplay", engine::SimpleSceneBuilder([this](engine::Scene& s) {
      engine::GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      engine::GameObject& label = s.createObject("Score", &canvas);
      label.addComponent<RectTransform>().place({0.5f, 0.1f}, {0, 0}, {300, 50});
      Text& text = label.addComponent<Text>();
      text.text = "0 coins";
      engine::GameObject& add = s.createObject("Add", &canvas);
      add.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 80});
      add.addComponent<Image>();
      // The changed text is the visible proof of a press: "0 coins" before, "35 coins" after.
      add.addComponent<Button>().onClick([t = engine::Ref<Text>(text)] { t->text = "35 coins"; });
      add.setTag("addButton");
      engine::GameObject& locked = s.createObject("Locked", &canvas);
      locked.addComponent<RectTransform>().place({0.2f, 0.5f}, {0, 0}, {100, 80});
      locked.addComponent<Image>();
      locked.addComponent<Button>().interactable = false;
      engine::GameObject& bar = s.createObject("Fuel", &canvas);
      bar.addComponent<RectTransform>().place({0.1f, 0.9f}, {0, 0}, {200, 20});
      Image& fuel = bar.addComponent<Image>();
      fuel.type = Image::Type::Filled;
      fuel.fillAmount = 0.35f;
      engine::GameObject& gear = s.createObject("Gear", &canvas);
      gear.addComponent<RectTransform>().place({0.9f, 0.5f}, {0, 0}, {40, 200});
      gear.addComponent<Image>();  // what the pointer lands on
      Scrollbar& gears = gear.addComponent<Scrollbar>();
      gears.numberOfSteps = 2;
      gears.setValue(1.0f);
      // A list 500 units long seen through a window 100 tall, with its bar: 400 units of travel.
      engine::GameObject& list = s.createObject("List", &canvas);
      list.addComponent<RectTransform>().place({0.5f, 0.75f}, {0, 0}, {200, 100});
      list.addComponent<Image>();
      engine::GameObject& items = s.createObject("Items", &list);
      // The offset of 250 is half the height of 500, so with positions taken at the centre the
      // list begins level with the window's edge.
      items.addComponent<RectTransform>().place({0.5f, 0.0f}, {0, 250}, {200, 500});
      engine::GameObject& listBar = s.createObject("ListBar", &canvas);
      listBar.addComponent<RectTransform>().place({0.7f, 0.75f}, {0, 0}, {20, 100});
      auto& listScroll = listBar.addComponent<Scrollbar>();
      listScroll.direction = Scrollbar::Direction::TopToBottom;
      auto& view = list.addComponent<ScrollView>();
      view.content = &items;
      view.scrollbar = &listScroll;
      engine::GameObject& pause = s.createObject("PausePanel", &canvas);
      pause.setActive(false);
      engine::GameObject& logic = s.createObject("Logic");
      back = &logic.addComponent<BackCounter>();
      quitter = &logic.addComponent<QuitAfter>();
      quitter->quit = &quit;
    }));
    game.engine().scenes().loadScene(2);
    game.frames(1);
  }
  // The scene goes first, while audio and quality are still provided, so components being torn
  // down can still reach them. The services are cleared after that, before the members behind them
  // are destroyed.
  ~TestHost() override {
    game.engine().scenes().shutdown();
    game.engine().removeModule(audio);
    game.engine().provide<engine::audio::AudioSystem>(nullptr);
    game.engine().provide<engine::render::QualitySettings>(nullptr);
  }
  engine::Engine& engine() override { return game.engine(); }
  engine::IntStore& record() override { return game.record(); }
  std::optional<double> fixedDelta() override { return delta; }
  bool setAutopilot(bool, std::string& why) override {
    why = "no jeep in this scene";
    return false;
  }
  bool teleport(engine::GameObject&, std::string& why) override {
    why = "no jeep in this scene";
    return false;
  }
  bool toastShown(std::string_view) override { return false; }
  // Matches a whole address exactly, not a part of one, and skips the entries before the mark.
  bool urlOpened(std::string_view url) override {
    return std::find(opened.begin() + static_cast<std::ptrdiff_t>(openedMark), opened.end(), url) != opened.end();
  }
  bool textShared(std::string_view text) override {
    return std::find(shared.begin() + static_cast<std::ptrdiff_t>(sharedMark), shared.end(), text) != shared.end();
  }
  bool quitRequested() override { return quit; }
  bool scriptAds(const std::string&, const std::vector<std::string>&, std::string& why) override {
    why = "no ad networks in this scene";
    return false;
  }
  bool requestScreenshot(const std::string& file, std::string& why) override {
    // The default step has a value, so a request is refused unless the test has reset delta first.
    if (delta) {
      why = "the headless game (screenshot needs the window game)";
      return false;
    }
    screenshotFile = file;
    return true;
  }
  bool screenshotSaved(std::string& why) override {
    screenshotTaken = true;
    if (screenshotWrites) return true;
    why = "it could not be written to '" + screenshotFile.value_or("") + "'";
    return false;
  }
};

struct Outcome {
  int code;
  std::string output;
};

// A parse error is reported as a test failure but does not stop the function, so whatever commands
// were parsed still run. The host is not reset, so a second script carries on from the state the
// first one left.
inline Outcome runScript(TestHost& host, std::string_view text) {
  const auto parsed = app::script::parse(text);
  EXPECT_EQ(parsed.error, "") << text;
  std::ostringstream out;
  const int code = app::script::run(parsed.commands, host, host.game.runner(), out);
  return {code, out.str()};
}

}  // namespace scripttest
