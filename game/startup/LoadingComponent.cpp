/*
 * Shows a loading screen while the next level loads. Start builds the hidden screen as a child
 * object and keeps references to its parts; LoadNextLevel shows it, carries this object through
 * the scene change and starts the load. From then on LateUpdate has layout work out the rectangles
 * and copies them, with the texts and styles, onto the parts, until the load is done and the
 * object is given up for destruction.
 */
#include "game/startup/LoadingComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"

namespace game {

using engine::GameObject;
using engine::ui::Rect;
using engine::ui::RectTransform;

namespace {

// Drawn over every interface of the scene it lands in.
constexpr int kScreenSortOrder = 1000;

// With both anchors and the pivot in the same corner, anchoredPosition and sizeDelta are plain
// pixel position and size, which setRect relies on.
RectTransform& pixelRect(GameObject& g) {
  auto& rt = g.addComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
  rt.pivot = {0.0f, 0.0f};
  return rt;
}

void setRect(GameObject& g, const Rect& r) {
  if (auto* rt = g.getComponent<RectTransform>()) {
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
  }
}

// A style's background: the picture, or nothing at all when it has none.
void applyBackground(engine::ui::Image& image, const LoadingStyle& s) {
  image.sprite = s.background;
  image.color = s.background.empty() ? glm::vec4(0.0f) : glm::vec4(1.0f);
}

void applyText(engine::ui::Text& text, const LoadingStyle& s) {
  text.color = s.textColor;
  text.fontSize = static_cast<float>(s.fontSize);
  text.align = s.centred ? engine::ui::Text::Align::Center : engine::ui::Text::Align::Left;
}

}  // namespace

// Splits the value into its floor and the rest; only a rest of exactly 0.5 goes to the even
// neighbour: 12.5 gives 12, 13.5 gives 14.
int roundHalfToEven(float value) {
  const float down = std::floor(value);
  const float rest = value - down;
  if (rest < 0.5f) return static_cast<int>(down);
  if (rest > 0.5f) return static_cast<int>(down) + 1;
  const int d = static_cast<int>(down);
  return d % 2 == 0 ? d : d + 1;
}

// The name has to match LoadLevelOnClick::kMessage, or a tap starts nothing.
LoadingComponent::LoadingComponent() { onMessage("LoadNextLevel", &LoadingComponent::LoadNextLevel); }

void LoadingComponent::Start() {
  GameObject& self = gameObject();
  if (loadingAudio) {
    auto* source = self.getComponent<engine::audio::AudioSource>();
    if (!source) source = &self.addComponent<engine::audio::AudioSource>();
    // Looped because the length of the load is not known, and not played on awake so that it waits
    // for LoadNextLevel.
    source->setLoop(true);
    source->setPlayOnAwake(false);
    source->setClip(loadingAudio);
  }

  // The full-screen picture and the parts drawn over it, hidden until the load starts.
  GameObject& screen = self.scene().createObject(kScreenName, &self);
  auto& canvas = screen.addComponent<engine::ui::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortOrder = kScreenSortOrder;
  screen.addComponent<RectTransform>().fillParent();
  GameObject& back = self.scene().createObject("Background", &screen);
  back.addComponent<RectTransform>().fillParent();
  background_ = &back.addComponent<engine::ui::Image>();
  const auto element = [&](const char* name) -> GameObject& {
    GameObject& g = self.scene().createObject(name, &screen);
    pixelRect(g);
    return g;
  };
  caption_ = &element("Caption").addComponent<engine::ui::Text>();
  emptyBar_ = &element("EmptyBar").addComponent<engine::ui::Image>();
  fill_ = &element("Fill").addComponent<engine::ui::Image>();
  percent_ = &element("Percent").addComponent<engine::ui::Text>();
  screen.setActive(false);
  screen_ = screen;

  // The styles are taken from the fields once, here; changing those fields later does not reach
  // the screen.
  style = {loadingBarImage, "", loadingTextColor, loadingTextFont, loadingTextSize, true};
  textStyle = {"", fontType, loadingTextColor, loadingTextFont, loadingTextSize, true};
  emptyStyle = {emptyBarImage, "", glm::vec4(0.0f), FontStyle::Normal, 0, false};
}

void LoadingComponent::Update() {
  // For fractions of the screen only: in pixel mode this clamp would squash the position to at
  // most 1.
  if (normalized) loadingBarPosition = glm::clamp(loadingBarPosition, glm::vec2(0.0f), glm::vec2(1.0f));
}

void LoadingComponent::LoadNextLevel() {
  engine::Engine& e = engine();
  GameObject& self = gameObject();
  self.transform().setPosition({0.0f, 0.0f, 100.0f});
  self.transform().setLocalScale(glm::vec3(0.0f));
  if (GameObject* screen = screen_.get()) screen->setActive(true);
  if (engine::ui::Image* back = background_.get()) {
    back->sprite = backgroundImage;
    back->color = glm::vec4(1.0f);
  }
  if (loadingAudio)
    if (auto* source = self.getComponent<engine::audio::AudioSource>()) source->play();
  // Without this the scene change would take the object away before draw could see the load
  // finish.
  e.scenes().dontDestroyOnLoad(self);
  asy = e.scenes().loadSceneAsync(levelName);
  if (asy) asy->setAllowSceneActivation(true);
}

LoadingLayout LoadingComponent::layout(int W, int H, float p, bool done) const {
  LoadingLayout out;
  const float x = normalized ? loadingBarPosition.x * static_cast<float>(W) : loadingBarPosition.x;
  const float y = normalized ? loadingBarPosition.y * static_cast<float>(H) : loadingBarPosition.y;
  // x is the margin on both sides: 0.1 of an 800 pixel screen is 80, leaving a bar 640 wide and,
  // at p = 0.5, a fill of 320. x has to stay under half of W for any width to remain.
  const float w = static_cast<float>(W) - 2.0f * x;
  out.bar = {x, y, w, loadingBarHeight};
  // The offset is 20 pixels only for a pixel position while the load runs; a fractional position
  // or a finished load gives 50.
  const float captionTop = !normalized && !done ? y - 20.0f : y - 50.0f;
  out.caption = {static_cast<float>(W / 2), captionTop, 50.0f, 50.0f};
  out.fill = {x, y, w * p, loadingBarHeight};
  out.percentage = showProgressPercentage;
  if (showProgressPercentage) out.percentText = std::to_string(roundHalfToEven(p * 100.0f)) + "%";
  return out;
}

void LoadingComponent::LateUpdate() { draw(); }

void LoadingComponent::draw() {
  const engine::AsyncOperation* op = asy.get();
  // Null until LoadNextLevel has started a load, so the hidden screen is left alone before that.
  if (!op) return;
  engine::Engine& e = engine();
  const LoadingLayout l = layout(e.screenWidth(), e.screenHeight(), op->progress(), op->isDone());
  GameObject* screen = screen_.get();
  if (!screen) return;
  // One canvas unit per screen pixel, whatever the screen.
  if (auto* canvas = screen->getComponent<engine::ui::Canvas>())
    canvas->referenceResolution = {static_cast<float>(std::max(1, e.screenWidth())),
                                   static_cast<float>(std::max(1, e.screenHeight()))};
  if (engine::ui::Text* t = caption_.get()) {
    t->text = loadingText;
    applyText(*t, textStyle);
    setRect(t->gameObject(), l.caption);
  }
  if (engine::ui::Image* i = emptyBar_.get()) {
    applyBackground(*i, emptyStyle);
    setRect(i->gameObject(), l.bar);
  }
  if (engine::ui::Image* i = fill_.get()) {
    applyBackground(*i, style);
    setRect(i->gameObject(), l.fill);
  }
  if (engine::ui::Text* t = percent_.get()) {
    t->gameObject().setActive(l.percentage);
    t->text = l.percentText;
    applyText(*t, textStyle);
    // The number shares the empty bar's rectangle, so it stays put while the fill grows.
    setRect(t->gameObject(), l.bar);
  }
  // The object outlives the load by startDelay, which keeps the screen in view for that time.
  if (op->isDone()) e.destroy(gameObject(), startDelay);
}

}  // namespace game
