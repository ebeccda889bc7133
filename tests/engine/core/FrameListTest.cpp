// The frame visits every started component with a hook wherever the scene's
// structure puts it, after any change to that structure: the lists it runs
// leave out whole subtrees with nothing to run, and a change that moved a
// component into one of them must not leave the component out with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"
#include "tests/kit/TestGame.h"

using engine::GameObject;
using engine::Scene;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// A component without frame hooks: its object counts as having nothing to run.
class Inert : public engine::Behaviour<Inert> {};

struct World {
  GameObject* bare = nullptr;    // a root with three children, none with a hook
  GameObject* holder = nullptr;  // "h", with children "a" and "b"
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  GameObject* pair = nullptr;    // "p1" and "p2" on one object
};

World build(Scene& s, Journal& j) {
  World w;
  w.bare = &s.createObject("bare");
  w.bare->addComponent<Inert>();
  for (int i = 0; i < 3; ++i) s.createObject("leaf" + std::to_string(i), w.bare).addComponent<Inert>();
  w.holder = &s.createObject("holder");
  w.holder->addComponent<Recorder>(j, "h");
  w.a = &s.createObject("a", w.holder);
  w.a->addComponent<Recorder>(j, "a");
  w.b = &s.createObject("b", w.holder);
  w.b->addComponent<Recorder>(j, "b");
  w.pair = &s.createObject("pair");
  w.pair->addComponent<Recorder>(j, "p1");
  w.pair->addComponent<Recorder>(j, "p2");
  return w;
}

// The names whose Update ran, sorted.
std::vector<std::string> updated(const Journal& j) {
  std::vector<std::string> out;
  for (const std::string& e : j)
    if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) out.push_back(e.substr(0, e.size() - 7));
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(FrameLists, EveryComponentWithAHookRunsAfterTheStructureChanges) {
  struct Case {
    const char* what;
    std::function<void(kit::TestGame&, World&, Journal&)> change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"moved under a subtree with nothing to run",
       [](kit::TestGame&, World& w, Journal&) { w.a->setParent(w.bare->child(1)); },
       {"a", "b", "h", "p1", "p2"}},
      {"its old parent destroyed once it left",
       [](kit::TestGame& g, World& w, Journal&) {
         w.a->setParent(w.bare->child(1));
         g.engine().destroy(*w.holder);
       },
       {"a", "p1", "p2"}},
      {"a subtree with two moved under another, and one of the two destroyed there",
       [](kit::TestGame& g, World& w, Journal&) {
         w.holder->setParent(w.bare->child(2));
         g.engine().destroy(*w.a);
       },
       {"b", "h", "p1", "p2"}},
      {"one child of two destroyed",
       [](kit::TestGame& g, World& w, Journal&) { g.engine().destroy(*w.b); },
       {"a", "h", "p1", "p2"}},
      {"one component of two destroyed",
       [](kit::TestGame& g, World& w, Journal&) { g.engine().destroy(*w.pair->components()[0]); },
       {"a", "b", "h", "p2"}},
      {"added deep under a subtree with nothing to run",
       [](kit::TestGame&, World& w, Journal& j) { w.bare->child(0)->addComponent<Recorder>(j, "n"); },
       {"a", "b", "h", "n", "p1", "p2"}},
      {"a new object made under it",
       [](kit::TestGame&, World& w, Journal& j) {
         w.bare->scene().createObject("made", w.bare->child(2)).addComponent<Recorder>(j, "m");
       },
       {"a", "b", "h", "m", "p1", "p2"}},
      {"a copy put under it",
       [](kit::TestGame& g, World& w, Journal&) { g.engine().instantiate(*w.a, w.bare->child(0)); },
       {"a", "a", "b", "h", "p1", "p2"}},
      {"a root kept across loads",
       [](kit::TestGame& g, World& w, Journal&) { g.engine().scenes().dontDestroyOnLoad(*w.pair); },
       {"a", "b", "h", "p1", "p2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal j;  // before the game: the engine's shutdown still writes to it
    kit::TestGame game;
    World w;
    game.engine().scenes().registerScene(0, "Test", engine::SimpleSceneBuilder([&](Scene& s) { w = build(s, j); }));
    game.engine().scenes().loadScene(0);
    game.frames(2);
    j.clear();
    c.change(game, w, j);
    game.frames(2);  // the change's own frame, then one where the new lists hold throughout
    j.clear();
    game.frames(1);
    EXPECT_EQ(updated(j), c.expected);
  }
}
