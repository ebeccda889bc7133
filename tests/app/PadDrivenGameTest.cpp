// The whole game played with no pointer, in the window: a virtual SDL
// gamepad (or the keyboard) accepts the consent, goes through the menu, the
// garage and the level list into level 1, starts it from the help panel,
// pauses with Start (Escape), walks the pause panel and resumes with A
// (Enter); B (Escape) pauses and resumes as the back key does. On every
// frame the focus shown is a control a tap would reach, never the HUD's.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/SelectionFocus.h"
#include "game/CrossSceneReset.h"
#include "platform/DesktopLoop.h"

namespace {

enum class Press { Confirm, Right, Left, Pause, Back };

// Presses for the game: through the virtual gamepad's buttons, or as SDL key events.
class Hands {
 public:
  explicit Hands(bool pad) : pad_(pad) {
    if (!pad_) return;
    ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    const int index = ok_ ? SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                      SDL_CONTROLLER_BUTTON_MAX, 0)
                          : -1;
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    ok_ = joystick_ != nullptr;
    index_ = index;
  }
  ~Hands() {
    if (!pad_) return;
    if (joystick_) SDL_JoystickClose(joystick_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  bool ok() const { return !pad_ || ok_; }

  void down(Press p) { set(p, true); }
  void up(Press p) { set(p, false); }

 private:
  void set(Press p, bool down) {
    if (pad_) {
      static constexpr SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                             SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_START,
                                                             SDL_CONTROLLER_BUTTON_B};
      SDL_JoystickSetVirtualButton(joystick_, buttons[static_cast<int>(p)], down ? 1 : 0);
      return;
    }
    static constexpr SDL_Keycode keys[] = {SDLK_RETURN, SDLK_RIGHT, SDLK_LEFT, SDLK_ESCAPE, SDLK_ESCAPE};
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = keys[static_cast<int>(p)];
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  bool pad_;
  bool ok_ = false;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

struct Step {
  std::string name;
  std::function<bool()> ready;    // waits for this
  std::string focused;            // then the focus shown must be on this path ("" : not checked)
  Press press;
};

void playWithoutAPointer(bool pad) {
  game::resetCrossSceneState();
  engine::Engine e;
  auto record = engine::IntStore::openInMemory(e.log());  // a fresh save: the consent comes up
  app::GameServices services(e, std::move(record), std::make_unique<app::LoggedUrlOpener>(e.log()),
                             std::make_unique<app::RecordingToaster>(e.log()));
  Hands hands(pad);
  ASSERT_TRUE(hands.ok()) << SDL_GetError();
  std::ostringstream out;
  app::HeadlessOptions start;
  app::startGame(e, start, out);

  const auto shown = [&e](const char* path) {
    engine::GameObject* g = e.find(path);
    return g && g->activeInHierarchy();
  };
  const auto paused = [&] { return shown("Canvas/Pause"); };
  const std::vector<Step> steps = {
      // The first press only brings the focus up, on the consent's main button.
      {"consent", [&] { return shown("Canvas/PrivacyPanel"); }, "", Press::Confirm},
      {"accept", [] { return true; }, "Canvas/PrivacyPanel/Card/Accept", Press::Confirm},
      {"menu", [&] { return shown("Canvas/Mainmenu_panel") && !shown("Canvas/loading_panel"); },
       "Canvas/Mainmenu_panel/play", Press::Confirm},
      {"garage", [&] { return shown("Canvas/selection_panel/playbutton"); }, "Canvas/selection_panel/playbutton",
       Press::Confirm},
      {"level list", [&] { return shown("Canvas/levels_panel"); }, "Canvas/levels_panel/LevelsView/levelsObject/1",
       Press::Confirm},
      {"help", [&] { return shown("Canvas/HelpPanel") && !shown("Canvas/Loading"); }, "Canvas/HelpPanel/Box/Start",
       Press::Confirm},
      {"driving", [&] { return !shown("Canvas/HelpPanel") && e.clock().timeScale() == 1.0f; }, "", Press::Pause},
      {"paused", paused, "Canvas/Pause/resume", Press::Right},
      {"walked right", [] { return true; }, "Canvas/Pause/restart", Press::Left},
      {"walked back", [] { return true; }, "Canvas/Pause/resume", Press::Confirm},
      {"resumed", [&] { return !paused(); }, "", Press::Back},
      {"paused by back", paused, "Canvas/Pause/resume", Press::Back},
  };

  std::size_t next = 0;
  int waitFrames = 0, heldFor = 0, waited = 0, readyFor = 0;
  std::optional<Press> held;
  bool resumedByBack = false;
  std::vector<std::string> failures;
  platform::WindowOptions o;
  o.vsync = false;
  o.width = 854;
  o.height = 480;
  o.fixedDelta = 1.0 / 60.0;
  o.frames = 60 * 90;
  platform::runWindowed(e, o, [&] {
    // Whatever shows the focus, a tap on it would reach it, and it is no driving control.
    if (auto* focus = e.service<engine::ui::SelectionFocus>())
      if (engine::GameObject* f = focus->shownFocus(e)) {
        if (!engine::ui::PointerRouter::reaches(e, *f)) failures.push_back("the focus is on a covered " + f->name());
        for (engine::GameObject* o2 = f; o2; o2 = o2->parent())
          if (o2->name() == "HUD") failures.push_back("the focus is on the HUD's " + f->name());
      }
    if (held) {
      if (++heldFor == 3) {
        hands.up(*held);
        held.reset();
        waitFrames = 20;  // the press lands before the next step looks
      }
      return;
    }
    if (waitFrames > 0) {
      --waitFrames;
      return;
    }
    if (next == steps.size()) {
      // The last back resumes: then the run is over.
      resumedByBack = !paused();
      if (resumedByBack || ++waited > 60 * 5) services.quit().request();
      return;
    }
    const Step& s = steps[next];
    // Ready for a few frames running: a scene that came up at the end of the
    // last frame has had a frame of its own.
    readyFor = s.ready() ? readyFor + 1 : 0;
    if (readyFor < 3) {
      if (++waited > 60 * 30) {
        failures.push_back("waited in vain for: " + s.name);
        services.quit().request();
      }
      return;
    }
    waited = 0;
    readyFor = 0;
    if (!s.focused.empty()) {
      auto* focus = e.service<engine::ui::SelectionFocus>();
      engine::GameObject* f = focus ? focus->shownFocus(e) : nullptr;
      engine::GameObject* want = e.find(s.focused);
      if (!want || f != want) {
        std::string among;
        for (engine::GameObject* c : engine::ui::SelectionFocus::candidates(e)) among += " " + c->name();
        failures.push_back(s.name + ": the focus is on " + (f ? f->name() : std::string("nothing")) + ", not " +
                           s.focused + " (the controls on top:" + among + ")");
      }
    }
    hands.down(s.press);
    held = s.press;
    heldFor = 0;
    ++next;
  });
  EXPECT_EQ(next, steps.size());
  EXPECT_TRUE(resumedByBack) << "the second back did not resume";
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

}  // namespace

TEST(PadDrivenGame, AGamepadAloneGoesFromTheConsentToDrivingAndPauses) { playWithoutAPointer(true); }

TEST(PadDrivenGame, TheKeyboardAloneDoesTheSame) { playWithoutAPointer(false); }
