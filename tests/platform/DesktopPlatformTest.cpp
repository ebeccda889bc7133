// Desktop events as the engine sees them: SDL events fed by hand to the
// platform, then read back from the engine's input state.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/DesktopPlatform.h"

using engine::Key;
using engine::PointerEvent;

namespace {

// An engine and a platform wired together for one test: events go in through send and are read
// back after frame(). The callbacks capture this object's address, so a Desk must not be copied or
// moved once built.
struct Desk {
  engine::Engine engine;
  platform::DesktopPlatform platform{nullptr};
  int backgrounds = 0, foregrounds = 0;

  Desk() {
    // Finger positions are scaled by this size: 0.25 across and 0.5 down become 250 and 250. The
    // unequal sides would show up a swapped width and height.
    engine.setScreenSize(1000, 500);
    platform.onBackground = [this] { ++backgrounds; };
    platform.onForeground = [this] { ++foregrounds; };
  }
  void send(const SDL_Event& e) { platform.handleEvent(engine, e); }
  void key(SDL_Keycode k, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat ? 1 : 0;
    send(e);
  }
  // SDL gives touch positions as fractions of the window from 0 to 1, not as pixels.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    send(e);
  }
  // The two numbers carry the new width and height for a size change; the other window events here
  // leave them at zero.
  void window(Uint8 event, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = w;
    e.window.data2 = h;
    send(e);
  }
  void app(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    send(e);
  }
  // Starts a new input frame, which makes the events queued since the last one current. The
  // reference is into the engine's own input, so a test that needs the events past the next frame
  // copies them.
  const std::vector<PointerEvent>& frame() {
    engine.input().beginFrame();
    return engine.input().pointerEvents();
  }
};

struct KeyCase {
  SDL_Keycode sdl;
  Key key;
};

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, PressesReachTheEngineAsItsKeys) {
  Desk d;
  d.key(GetParam().sdl, true);
  // A press shows only after a frame has begun, and so does the release below; without these calls
  // the checks would read the frame before.
  d.frame();
  EXPECT_TRUE(d.engine.input().keyDown(GetParam().key));
  d.key(GetParam().sdl, false);
  d.frame();
  EXPECT_TRUE(d.engine.input().keyUp(GetParam().key));
}

// Each test is named after the number of its engine key, and names within a suite must differ, so
// two SDL keys mapped to the same engine key cannot both be listed here.
INSTANTIATE_TEST_SUITE_P(Keys, KeyMapping,
                         ::testing::Values(KeyCase{SDLK_w, Key::W}, KeyCase{SDLK_a, Key::A}, KeyCase{SDLK_z, Key::Z},
                                           KeyCase{SDLK_0, Key::Num0}, KeyCase{SDLK_9, Key::Num9},
                                           KeyCase{SDLK_F1, Key::F1}, KeyCase{SDLK_F12, Key::F12},
                                           KeyCase{SDLK_SPACE, Key::Space}, KeyCase{SDLK_RETURN, Key::Enter},
                                           KeyCase{SDLK_LEFT, Key::Left}, KeyCase{SDLK_DOWN, Key::Down},
                                           KeyCase{SDLK_LSHIFT, Key::LeftShift}, KeyCase{SDLK_ESCAPE, Key::Escape},
                                           KeyCase{SDLK_AC_BACK, Key::AndroidBack}),
                         [](const auto& info) { return "key" + std::to_string(static_cast<int>(info.param.key)); });

TEST(DesktopEvents, EscapeAndThePhonesBackKeyBothGoBack) {
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    // A new desk for each key, so the second cannot pass on a press left over from the first.
    Desk d;
    d.key(k, true);
    d.frame();
    EXPECT_TRUE(d.engine.input().backPressed()) << k;
  }
}

TEST(DesktopEvents, KeyRepeatAndTheFullscreenShortcutsAreNotGameKeys) {
  Desk d;
  d.key(SDLK_w, true);
  d.frame();
  // W is already held from the frame before. The repeat must not count as a new press, so W stays
  // held while keyDown is false.
  d.key(SDLK_w, true, /*repeat=*/true);
  // Enter with Alt held is the fullscreen shortcut, so the engine must not hear of Enter.
  d.key(SDLK_RETURN, true, false, KMOD_LALT);
  d.frame();
  EXPECT_TRUE(d.engine.input().keyHeld(Key::W));
  EXPECT_FALSE(d.engine.input().keyDown(Key::W));
  EXPECT_FALSE(d.engine.input().keyDown(Key::Enter));
}

TEST(DesktopEvents, FingersArePointersFromAThousandAndTheFirstDownIsPrimary) {
  Desk d;
  d.finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
  d.finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f);
  auto ev = d.frame();
  ASSERT_EQ(ev.size(), 2u);
  // A finger's pointer id is 1000 plus SDL's finger id, here 3, which keeps fingers clear of the
  // mouse's id 0.
  EXPECT_EQ(ev[0].id, 1003);
  EXPECT_TRUE(ev[0].primary);
  EXPECT_EQ(ev[0].position, glm::vec2(250.0f, 250.0f));
  EXPECT_EQ(ev[1].id, 1007);
  EXPECT_FALSE(ev[1].primary);
  EXPECT_TRUE(d.engine.input().primaryDown());

  // The primary finger lifts; a finger that lands while another is held is not primary.
  d.finger(SDL_FINGERUP, 3, 0.25f, 0.5f);
  // Finger 7 is still down at this point, so finger 9 does not inherit the primary role that
  // finger 3 gave up.
  d.finger(SDL_FINGERDOWN, 9, 0.5f, 0.1f);
  ev = d.frame();
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_TRUE(ev[0].type == PointerEvent::Type::Up && ev[0].primary);
  EXPECT_FALSE(ev[1].primary);

  // With every finger up, the next one down is primary again.
  d.finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
  d.finger(SDL_FINGERUP, 9, 0.5f, 0.1f);
  d.finger(SDL_FINGERDOWN, 4, 0.1f, 0.1f);
  ev = d.frame();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_TRUE(ev[2].primary);
  EXPECT_EQ(ev[2].id, 1004);
}

TEST(DesktopEvents, TheMouseIsPointerZeroAndTouchMiceAreIgnored) {
  Desk d;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // SDL also makes mouse events out of touches and marks them with this id. Taking them in would
  // count each finger twice, once as a finger and once as the mouse.
  e.button.which = SDL_TOUCH_MOUSEID;
  d.send(e);
  EXPECT_TRUE(d.frame().empty());
  // The same event again, now from a real mouse. Its position is already in pixels and arrives
  // unscaled.
  e.button.which = 0;
  e.button.x = 40;
  e.button.y = 30;
  d.send(e);
  const auto ev = d.frame();
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].id, 0);
  EXPECT_TRUE(ev[0].primary);
  EXPECT_EQ(ev[0].position, glm::vec2(40.0f, 30.0f));
  EXPECT_TRUE(d.engine.input().primaryDown());
}

// A desktop is taken to be played from the keyboard until the mouse or a
// finger is pressed; the engine tells the two apart by the events' source.
TEST(DesktopEvents, TheKeyboardIsAssumedUntilTheMouseOrAFingerIsPressed) {
  Desk d;
  d.platform.pollEvents(d.engine);
  d.frame();
  EXPECT_EQ(d.engine.input().lastKind(), engine::InputKind::Keyboard);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 300;
  d.send(e);
  EXPECT_EQ(d.frame().at(0).source, PointerEvent::Source::Mouse);
  EXPECT_EQ(d.engine.input().lastKind(), engine::InputKind::Keyboard) << "a mouse that only moves";
  // SDL_Event is a union, so the motion fields are cleared before the same memory is used as a
  // button event.
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  d.send(e);
  // Only the type changes; the button and the source stay as set for the press, so the two make
  // one click.
  e.type = SDL_MOUSEBUTTONUP;
  d.send(e);
  const auto click = d.frame();
  ASSERT_EQ(click.size(), 2u);
  EXPECT_EQ(click[1].source, PointerEvent::Source::Mouse);
  EXPECT_EQ(d.engine.input().lastKind(), engine::InputKind::Mouse);
  // The kind follows the latest press and is not fixed by the first: a key takes it back from the
  // mouse, and the finger below takes it from the key.
  d.key(SDLK_UP, true);
  d.frame();
  EXPECT_EQ(d.engine.input().lastKind(), engine::InputKind::Keyboard);
  d.finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
  EXPECT_EQ(d.frame().at(0).source, PointerEvent::Source::Touch);
  EXPECT_EQ(d.engine.input().lastKind(), engine::InputKind::Touch);
  // Later polls leave the player's choice alone.
  d.platform.pollEvents(d.engine);
  d.frame();
  EXPECT_EQ(d.engine.input().lastKind(), engine::InputKind::Touch);
}

TEST(DesktopEvents, TheWheelReachesTheEngineOnceAsNotchesAwayFromThePlayer) {
  struct Case {
    float preciseY;
    Uint32 direction;
    Uint32 which;
    float notches;
  } cases[] = {
      {1.0f, SDL_MOUSEWHEEL_NORMAL, 0, 1.0f},
      {-2.5f, SDL_MOUSEWHEEL_NORMAL, 0, -2.5f},
      {1.0f, SDL_MOUSEWHEEL_FLIPPED, 0, -1.0f},  // natural scrolling
      {1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID, 0.0f},
  };
  for (const Case& c : cases) {
    Desk d;
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = c.preciseY;
    // The whole-number field loses the fraction: -2.5 becomes -2. Expecting the full -2.5 shows
    // that the precise value is the one read.
    e.wheel.y = static_cast<Sint32>(c.preciseY);
    e.wheel.direction = c.direction;
    e.wheel.which = c.which;
    d.send(e);
    d.send(e);  // two events in one frame add up
    d.frame();
    // Each case sends its event twice, so -2.5 notches must read as -5, the flipped wheel as -2,
    // and the touch mouse as 0.
    EXPECT_FLOAT_EQ(d.engine.input().wheel(), 2.0f * c.notches) << c.preciseY << " " << c.direction;
    d.frame();
    EXPECT_EQ(d.engine.input().wheel(), 0.0f) << "a frame without wheel events";
  }
}

TEST(DesktopEvents, GoingToTheBackgroundPausesOnceAndLetsGoOfHeldInput) {
  Desk d;
  d.key(SDLK_w, true);
  d.finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  d.frame();
  d.window(SDL_WINDOWEVENT_MINIMIZED);
  // A second sign of the same departure. It must not run the callback again, hence the single
  // background counted below.
  d.app(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_TRUE(d.platform.paused());
  EXPECT_EQ(d.backgrounds, 1);
  const auto ev = d.frame();
  // No release was sent for W or for the finger. The platform lets go of both itself; otherwise
  // they would stay held after the return.
  EXPECT_TRUE(d.engine.input().keyUp(Key::W));
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].type, PointerEvent::Type::Up);

  // Nothing to take while the app is still away; the resume is noted only when it comes back.
  EXPECT_FALSE(d.platform.takeResumed());
  d.window(SDL_WINDOWEVENT_RESTORED);
  d.app(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_FALSE(d.platform.paused());
  EXPECT_EQ(d.foregrounds, 1);
  EXPECT_TRUE(d.platform.takeResumed());
  // Taking the resume clears it, so one return is reported once.
  EXPECT_FALSE(d.platform.takeResumed());
}

TEST(DesktopEvents, WindowSizeAndQuitReachTheEngine) {
  Desk d;
  d.window(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080);
  EXPECT_EQ(d.engine.screenWidth(), 1920);
  EXPECT_EQ(d.engine.screenHeight(), 1080);
  EXPECT_FALSE(d.platform.quitRequested());
  d.app(SDL_QUIT);
  EXPECT_TRUE(d.platform.quitRequested());
}

// What the game hears of focus, background and gamepads, event by event.
TEST(DesktopEvents, FocusBackgroundAndTheReadGamepadReachTheEngineAsAppEvents) {
  using engine::AppEvent;
  Desk d;
  std::vector<AppEvent> heard;
  d.engine.appEvents().listen([&heard](AppEvent e) { heard.push_back(e); });
  // For a removal, SDL's `which` is the instance id of the pad that went, not its index in the
  // device list.
  const auto removed = [&d](Sint32 which) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = which;
    d.send(e);
  };
  struct Case {
    const char* what;
    std::function<void()> send;
    std::vector<AppEvent> expected;
  };
  // The cases run in this order on one desk and build on each other: "restored" gives an event
  // only because "minimised" has sent the app away, and "back" needs the background before it.
  const std::vector<Case> cases = {
      {"focus lost", [&] { d.window(SDL_WINDOWEVENT_FOCUS_LOST); }, {AppEvent::FocusLost}},
      {"focus gained", [&] { d.window(SDL_WINDOWEVENT_FOCUS_GAINED); }, {AppEvent::FocusGained}},
      // Minimised, then the phone's own pair: the app goes away once.
      {"minimised",
       [&] {
         d.window(SDL_WINDOWEVENT_MINIMIZED);
         d.app(SDL_APP_WILLENTERBACKGROUND);
         d.app(SDL_APP_DIDENTERBACKGROUND);
       },
       {AppEvent::EnteredBackground}},
      {"restored",
       [&] {
         d.window(SDL_WINDOWEVENT_RESTORED);
         d.app(SDL_APP_DIDENTERFOREGROUND);
       },
       {AppEvent::EnteredForeground}},
      {"a phone's background", [&] { d.app(SDL_APP_DIDENTERBACKGROUND); }, {AppEvent::EnteredBackground}},
      {"back", [&] { d.app(SDL_APP_DIDENTERFOREGROUND); }, {AppEvent::EnteredForeground}},
      // No pad is read here: one unplugged is not the game's.
      {"another pad unplugged", [&] { removed(3); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptied before each case, so the comparison sees only what that step sent.
    heard.clear();
    c.send();
    EXPECT_EQ(heard, c.expected);
  }
}

}  // namespace
