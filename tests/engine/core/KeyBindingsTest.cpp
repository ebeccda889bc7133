// Binding a key to an action: the key lands in the slot asked for, and a key
// that did something else before swaps with the key it replaces, so no key
// ever does two things.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/KeyBindings.h"

using engine::Action;
using engine::Key;
using engine::KeyBindings;

namespace {

// A set refuses a second insert of the same key, which is how a duplicate shows. Unknown marks an
// empty slot and may appear many times, so it is skipped.
void expectNoKeyTwice(const KeyBindings& b, const char* what) {
  std::set<Key> seen;
  for (const auto& slots : b.keys)
    for (Key k : slots)
      if (k != Key::Unknown) {
        EXPECT_TRUE(seen.insert(k).second) << what << ": a key does two things";
      }
}

}  // namespace

TEST(KeyBindings, TheDefaultsAreTheKeysTheGameAlwaysHad) {
  const KeyBindings b;
  const struct {
    Key key;
    Action action;
  } expected[] = {{Key::Up, Action::Accelerate}, {Key::W, Action::Accelerate}, {Key::Down, Action::Brake},
                  {Key::S, Action::Brake},       {Key::Left, Action::Left},    {Key::A, Action::Left},
                  {Key::Right, Action::Right},   {Key::D, Action::Right},      {Key::Space, Action::Handbrake},
                  {Key::C, Action::Camera},      {Key::Escape, Action::Pause}};
  for (const auto& e : expected) EXPECT_EQ(b.actionOf(e.key), e.action) << static_cast<int>(e.key);
  EXPECT_EQ(b.actionOf(Key::Enter), std::nullopt);
  EXPECT_EQ(b.actionOf(Key::Unknown), std::nullopt) << "an empty slot is no binding";
  expectNoKeyTwice(b, "defaults");
}

// Each case binds one key on fresh defaults, then checks the action bound, the action that lost
// the key, and that the rest stayed as they were.
TEST(KeyBindings, BindingAKeyInUseSwaps) {
  using Slots = KeyBindings::Slots;
  struct Case {
    const char* what;
    Action action;
    std::size_t slot;
    Key key;
    // When no other action is involved this equals the bound action, and both expected slot pairs
    // are the same.
    Action changed;  // the action that gives up the key, or the same one
    Slots actionAfter, changedAfter;
  };
  // For example, S goes to Camera's first slot, which held C. S was Brake's second key, so C lands
  // there and Brake ends as Down and C. Binding D into Handbrake's empty slot hands that emptiness
  // back: Right keeps only its first key.
  const Case cases[] = {
      {"a free key", Action::Accelerate, 0, Key::I, Action::Accelerate, {Key::I, Key::W}, {Key::I, Key::W}},
      {"another action's first key", Action::Accelerate, 0, Key::Left, Action::Left, {Key::Left, Key::W},
       {Key::Up, Key::A}},
      {"another action's second key", Action::Camera, 0, Key::S, Action::Brake, {Key::S, Key::Unknown},
       {Key::Down, Key::C}},
      {"its own other slot", Action::Accelerate, 0, Key::W, Action::Accelerate, {Key::W, Key::Up}, {Key::W, Key::Up}},
      {"into an empty slot, from another action", Action::Handbrake, 1, Key::D, Action::Right,
       {Key::Space, Key::D}, {Key::Right, Key::Unknown}},
      {"the key it already has", Action::Brake, 0, Key::Down, Action::Brake, {Key::Down, Key::S}, {Key::Down, Key::S}},
      {"nothing, which empties the slot", Action::Pause, 0, Key::Unknown, Action::Pause,
       {Key::Unknown, Key::Unknown}, {Key::Unknown, Key::Unknown}},
      {"a slot that is not there", Action::Brake, 2, Key::I, Action::Brake, {Key::Down, Key::S}, {Key::Down, Key::S}},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so no swap carries over into the next.
    KeyBindings b;
    b.bind(c.action, c.slot, c.key);
    EXPECT_EQ(b.of(c.action), c.actionAfter) << c.what;
    EXPECT_EQ(b.of(c.changed), c.changedAfter) << c.what;
    // Nothing else moved.
    const KeyBindings defaults;
    // Walks every action but the two involved, so a swap that touched a third one would fail here.
    for (std::size_t a = 0; a < engine::kActionCount; ++a)
      if (static_cast<Action>(a) != c.action && static_cast<Action>(a) != c.changed) {
        EXPECT_EQ(b.keys[a], defaults.keys[a]) << c.what << ", action " << a;
      }
    expectNoKeyTwice(b, c.what);
  }
}

TEST(KeyBindings, ReadsTheBoundKeysOfTheFrame) {
  KeyBindings b;
  b.bind(Action::Camera, 1, Key::V);
  engine::InputState in;
  in.queueKey(Key::V, true);
  // Queued keys count only once a frame begins, so this has to come before the reads.
  in.beginFrame();
  EXPECT_TRUE(b.down(in, Action::Camera));
  EXPECT_TRUE(b.held(in, Action::Camera));
  EXPECT_FALSE(b.held(in, Action::Pause));
  // No release was queued, so V is still held in this frame but no longer newly pressed.
  in.beginFrame();
  EXPECT_FALSE(b.down(in, Action::Camera)) << "a held key goes down once";
  EXPECT_TRUE(b.held(in, Action::Camera));
  // An empty slot never reads as held, whatever key the platform could not name.
  in.queueKey(Key::Unknown, true);
  in.beginFrame();
  // Both slots are emptied, replacing C and V, while the input has just been told that Unknown
  // went down. Matching an empty slot against that key would wrongly report Camera as held.
  b.bind(Action::Camera, 0, Key::Unknown);
  b.bind(Action::Camera, 1, Key::Unknown);
  EXPECT_FALSE(b.held(in, Action::Camera));
}
