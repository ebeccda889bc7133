#pragma once
// The settings panel's KEYS part, for the desktop's keyboard: a heading and
// one row per action, each with a button per key slot showing the key bound
// there. Pressing one waits for the next key (the engine's KeyRebinder), the
// button saying PRESS A KEY meanwhile; Escape, a click elsewhere or closing
// the panel gives the wait up. The key taken goes to the settings
// controller, which applies it and keeps it in the save like any setting.
#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/KeyBindings.h"

namespace engine {
class Scene;
}

namespace content::scenes {

class SettingsPanelView;

// Where the panel's rows go in its list.
struct SettingsRowGeometry {
  float listW = 0, rowH = 0, rowStep = 0, labelW = 0, labelSize = 0;
};

// The rows the part adds to the list: the heading and one per action.
std::size_t keyRowCount();
// Builds them from y (the first row's centre) down; returns where the next row goes.
float buildKeyRows(engine::Scene& s, engine::GameObject& list, SettingsPanelView& view, const SettingsRowGeometry& at,
                   float y);

// On the panel: the wait in progress, if it is one of ours.
class KeyRowsView : public engine::Behaviour<KeyRowsView> {
 public:
  // Starts the wait for the action's slot (a press on its button).
  void listen(engine::Action action, std::size_t slot);
  // What the slot's button says now.
  std::string shown(engine::Action action, std::size_t slot) const;
  bool waitingFor(engine::Action action, std::size_t slot) const;

  // A panel closed (or gone) gives its wait up: the rebinder holds our bindings.
  void OnDisable() override { cancel(); }
  void OnDestroy() override { cancel(); }

 private:
  void cancel();
  // What the rebinder binds into: the settings' keys as they were when the wait began.
  engine::KeyBindings pending_;
  std::optional<engine::Action> action_;
  std::size_t slot_ = 0;
};

}  // namespace content::scenes
