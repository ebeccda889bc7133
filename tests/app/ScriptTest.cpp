// The QA script language: what it understands, and that its checks go
// through the same paths as a player and really fail when they should.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script/Script.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/kit/TestGame.h"

using namespace engine::ui;
using engine::GameObject;
using engine::Scene;

namespace {

// Counts back-key presses, as a menu controller would.
class BackCounter : public engine::Behaviour<BackCounter> {
 public:
  int presses = 0;
  void Update() override {
    if (engine().input().backPressed()) ++presses;
  }
};

class TestHost : public app::script::Host {
 public:
  kit::TestGame game;
  BackCounter* back = nullptr;

  TestHost() {
    game.engine().scenes().registerScene(2, "Gameplay", engine::SimpleSceneBuilder([this](Scene& s) {
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<Canvas>();
      canvas.addComponent<RectTransform>().fillParent();
      GameObject& label = s.createObject("Score", &canvas);
      label.addComponent<RectTransform>().place({0.5f, 0.1f}, {0, 0}, {300, 50});
      Text& text = label.addComponent<Text>();
      text.text = "0 coins";
      GameObject& add = s.createObject("Add", &canvas);
      add.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 80});
      add.addComponent<Image>();
      add.addComponent<Button>().onClick([t = engine::Ref<Text>(text)] { t->text = "35 coins"; });
      add.setTag("addButton");
      GameObject& pause = s.createObject("PausePanel", &canvas);
      pause.setActive(false);
      back = &s.createObject("Logic").addComponent<BackCounter>();
    }));
    game.engine().scenes().loadScene(2);
    game.frames(1);
  }
  engine::Engine& engine() override { return game.engine(); }
  engine::HeadlessRunner& runner() override { return game.runner(); }
  engine::IntStore& record() override { return game.record(); }
  bool setAutopilot(bool, std::string& why) override {
    why = "no jeep in this scene";
    return false;
  }
  bool teleport(GameObject&, std::string& why) override {
    why = "no jeep in this scene";
    return false;
  }
  bool toastShown(std::string_view) override { return false; }
  bool scriptAds(const std::string&, const std::vector<std::string>&, std::string& why) override {
    why = "no ad networks in this scene";
    return false;
  }
};

struct Outcome {
  int code;
  std::string output;
};

Outcome runScript(TestHost& host, std::string_view text) {
  const auto parsed = app::script::parse(text);
  EXPECT_EQ(parsed.error, "") << text;
  std::ostringstream out;
  const int code = app::script::run(parsed.commands, host, out);
  return {code, out.str()};
}

}  // namespace

TEST(Script, ParseErrorsNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 1\nfly away\n", "line 2: unknown command \"fly away\""},
      {"# a comment\n\nwait\n", "line 3: \"wait\" takes 1 argument, got 0"},
      {"expect record levels\n", "line 1: \"expect record\" takes 2 arguments, got 1"},
      {"expect text HUD\n", ""},  // an empty TEXT is a text too
      {"dump now\n", "line 1: \"dump\" takes 0 arguments, got 1"},
  };
  for (auto [text, error] : cases) EXPECT_EQ(app::script::parse(text).error, error) << text;
}

TEST(Script, TextKeepsItsSpacesToTheEndOfTheLine) {
  const auto p = app::script::parse("expect text Canvas/Score 35 coins  \nexpect log    IS THE GIVESTARS\n");
  ASSERT_EQ(p.commands.size(), 2u);
  EXPECT_EQ(p.commands[0].words[0], "Canvas/Score");
  EXPECT_EQ(p.commands[0].rest, "35 coins");
  EXPECT_EQ(p.commands[1].rest, "IS THE GIVESTARS");
}

TEST(Script, ClicksKeysAndRecordGoThroughTheGame) {
  TestHost host;
  const Outcome o = runScript(host,
                              "expect text Canvas/Score 0 coins\n"
                              "click Canvas/Add\n"
                              "expect text Canvas/Score 35 coins\n"
                              "key back\n"
                              "record set totalcoins 3000\n"
                              "expect record totalcoins 3000\n"
                              "expect record diamond 0\n"
                              "expect visible tag:addButton\n"
                              "expect hidden Canvas/PausePanel\n"
                              "expect visible component:BackCounter\n"
                              "expect scene 2\n"
                              "expect timescale 1\n");
  EXPECT_EQ(o.code, 0) << o.output;
  EXPECT_EQ(host.back->presses, 1);
  EXPECT_EQ(host.game.record().getInt("totalcoins"), 3000);
}

TEST(Script, AHiddenButtonTakesNoClick) {
  TestHost host;
  host.game.find("Canvas/Add")->setActive(false);
  EXPECT_EQ(runScript(host, "click Canvas/Add\nexpect text Canvas/Score 0 coins\n").code, 0);
}

TEST(Script, FailedExpectationsSayWhereWhatAndWhatWasFound) {
  const std::pair<const char*, const char*> cases[] = {
      {"frames 2\nexpect text Canvas/Score 35 coins\n",
       "script line 2: expected text \"35 coins\" at Canvas/Score, found \"0 coins\"\n"},
      {"expect visible Canvas/PausePanel\n", "script line 1: expected Canvas/PausePanel visible, found hidden\n"},
      {"expect hidden Canvas/Nowhere\n", "script line 1: expected Canvas/Nowhere hidden, found no such object\n"},
      {"expect record levels 1\n", "script line 1: expected record levels = 1, found 0\n"},
      {"expect scene 1\n", "script line 1: expected scene 1, found scene 2\n"},
      {"expect log before the script\n",
       "script line 1: expected a log line containing \"before the script\", found none since the script began\n"},
      {"key hyperdrive\n",
       "script line 1: expected a key name (back, down, up, left, right, space, enter, a-z, f1-f12), found "
       "hyperdrive\n"},
      {"autopilot on\n", "script line 1: expected a jeep for the autopilot, found no jeep in this scene\n"},
  };
  for (auto [text, message] : cases) {
    TestHost host;
    host.game.engine().log().write("before the script");
    const Outcome o = runScript(host, text);
    EXPECT_EQ(o.code, 1) << text;
    EXPECT_EQ(o.output, message) << text;
  }
}

TEST(Script, StopsAtTheFirstFailure) {
  TestHost host;
  const Outcome o = runScript(host, "expect scene 5\nrecord set levels 9\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(host.game.record().getInt("levels"), 0);
}

TEST(Script, DumpListsTheTreeAndTheRecord) {
  TestHost host;
  host.game.record().setInt("levels", 4);
  const Outcome o = runScript(host, "dump\n");
  EXPECT_NE(o.output.find("Canvas/Score text=\"0 coins\""), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("Canvas/PausePanel [inactive]"), std::string::npos);
  EXPECT_NE(o.output.find("levels 4"), std::string::npos);
}
