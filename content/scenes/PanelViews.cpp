/*
 * Keeps small parts of the gameplay panels in step with the Player record and with each other.
 * Read-outs refresh in OnEnable, so they are current whenever their panel opens, while the close
 * buttons are placed anew each frame.
 */
#include "content/scenes/PanelViews.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace content::scenes {

namespace {
constexpr int kMuted = 2, kSoundOn = 3;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}
}  // namespace

void SpareLivesView::OnEnable() {
  if (engine::ui::Text* t = text.get())
    t->text = prefix + std::to_string(game::playerRecord(engine()).getInt(game::keys::kExtraLives));
}

void CloseButtonsView::LateUpdate() {
  engine::GameObject* b = back.get();
  engine::GameObject* g = giveUp.get();
  if (!b || !g) return;
  const auto moveTo = [](engine::GameObject& o, glm::vec2 at) {
    if (auto* rt = o.getComponent<engine::ui::RectTransform>()) rt->anchoredPosition = at;
  };
  moveTo(*b, corner);
  // With buildRevival's corner of (-70, 70) and step of (0, 125), "give up" goes to (-70, 195)
  // while both show, and back to the corner once it is alone.
  moveTo(*g, b->activeSelf() && g->activeSelf() ? corner + step : corner);
}

void SoundSwitchView::OnEnable() {
  const bool muted = game::playerRecord(engine()).getInt(game::keys::kSound) == kMuted;
  // Without notifying, since the listener, choose, would write the record again and change the
  // audio pause.
  if (engine::ui::Toggle* t = toggle.get()) t->setIsOnWithoutNotify(muted);
  showIcons(muted);
}

void SoundSwitchView::choose(bool muted) {
  engine::Engine& e = engine();
  game::playerRecord(e).setInt(game::keys::kSound, muted ? kMuted : kSoundOn);
  // With no audio system the choice is still saved and shown.
  if (auto* audio = e.service<engine::audio::AudioSystem>()) audio->setPaused(muted);
  showIcons(muted);
}

void SoundSwitchView::showIcons(bool muted) {
  setActive(offIcon, muted);
  setActive(onIcon, !muted);
}

}  // namespace content::scenes
