#pragma once
// The settings panel: every setting as a row (a label and its control), in a
// list that scrolls when the screen is too short for it, then the keys
// (SettingsKeyRows.h), with the save's EXPORT and IMPORT at its end. It covers what it is opened over (the main
// menu, the pause panel) and takes the presses meant for it; the keys and the
// gamepad move between its controls, and Back (or its close button) closes it.
// Each press goes straight to the settings controller, so a change applies
// at once; the rows show the values the settings hold now, whoever changed
// them (the C key changes the camera).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/UiKit.h"
#include "engine/core/Component.h"
#include "engine/ui/ScrollView.h"

namespace content::scenes {

// The panel, hidden as built, on its own layer (above what it covers). onClose
// runs when it closes, after it is hidden.
engine::GameObject& buildSettingsPanel(engine::Scene& s, engine::GameObject& root, int layer,
                                       std::function<void()> onClose = {});
void openSettingsPanel(engine::GameObject& panel);

class SettingsPanelView : public engine::Behaviour<SettingsPanelView> {
 public:
  struct Shown {
    engine::Ref<engine::ui::Text> text;
    std::function<std::string()> value;
    engine::Ref<engine::ui::Image> face;     // a switch's face, green while on
    std::function<bool()> on;
  };
  std::vector<Shown> shown;
  std::function<void()> onClose;
  // The list's window: when its height changes (the interface size, a
  // turned phone) the list is placed again for the same scroll position.
  engine::Ref<engine::ui::ScrollView> scroll;

  void close();
  void OnEnable() override { refresh(); }
  void Update() override { refresh(); }
  // After every Update: the Back key that closes the panel reaches nothing under it.
  void LateUpdate() override;

 private:
  void refresh();
  float windowHeight_ = -1.0f;
};

}  // namespace content::scenes
