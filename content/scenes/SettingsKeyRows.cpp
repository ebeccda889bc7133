/*
 * Adds the key binding rows to the settings list and runs the wait behind their buttons. A press
 * calls listen(), which lets the rebinder work on a copy of the saved keys; that copy goes to the
 * settings controller only when a key was bound. The buttons are never written to directly: each
 * registers functions in the panel's `shown` list, and the panel reads the caption and the waiting
 * state through them.
 */
#include "content/scenes/SettingsKeyRows.h"

#include <cctype>
#include <string>

#include "content/scenes/SettingsPanel.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/core/KeyRebinder.h"
#include "engine/ui/RectTransform.h"
#include "game/settings/SettingsController.h"

namespace content::scenes {

using engine::Action;
using engine::GameObject;
namespace pal = ui::palette;

namespace {

// Small enough that PRESS A KEY fits a slot's button on one line.
constexpr float kKeySize = 20.0f;

// toupper() is undefined for negative values, hence the step through unsigned char.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// ACCELERATE, HANDBRAKE: the object's name is the action's, capitalised.
std::string rowName(Action a) {
  std::string n(engine::actionName(a));
  if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
  return "Key" + n;
}

}  // namespace

// Has to agree with the rows buildKeyRows() adds, because the panel sizes its list from this
// number before building them.
std::size_t keyRowCount() { return engine::kActionCount + 1; }

void KeyRowsView::listen(Action action, std::size_t slot) {
  auto* rebinder = engine().service<engine::KeyRebinder>();
  auto* controller = engine().service<game::settings::SettingsController>();
  if (!rebinder || !controller) return;
  // Copied afresh for each wait, so a binding is applied on top of the current settings, and a
  // wait that ends without a key leaves them as they were.
  pending_ = controller->settings().keys;
  const engine::Ref<KeyRowsView> self(this);
  // Set after listen(): asking again ends the wait before with false, which clears it.
  rebinder->listen(pending_, action, slot, [self](bool bound) {
    // The wait can outlast the view, so the callback holds a Ref and does nothing once the view is
    // gone.
    KeyRowsView* v = self.get();
    if (!v) return;
    v->action_.reset();
    if (!bound) return;
    if (auto* c = v->engine().service<game::settings::SettingsController>()) c->setKeys(v->pending_);
  });
  action_ = action;
  slot_ = slot;
}

bool KeyRowsView::waitingFor(Action action, std::size_t slot) const {
  // slot_ keeps its old value after a wait ends, so it means something only while action_ is set.
  return action_ && *action_ == action && slot_ == slot;
}

std::string KeyRowsView::shown(Action action, std::size_t slot) const {
  if (waitingFor(action, slot)) return "PRESS A KEY";
  const auto* controller = engine().service<game::settings::SettingsController>();
  // Without a settings controller the row shows the bindings the engine is using.
  const engine::KeyBindings& keys = controller ? controller->settings().keys : engine::keyBindings(engine());
  const engine::Key k = keys.of(action)[slot];
  return k == engine::Key::Unknown ? "NONE" : upper(engine::keyName(k));
}

void KeyRowsView::cancel() {
  // Returning here leaves alone a wait that this view did not start, and makes the second call
  // harmless when a panel is disabled and then destroyed.
  if (!action_) return;
  action_.reset();
  if (auto* rebinder = engine().service<engine::KeyRebinder>()) rebinder->cancel();
}

float buildKeyRows(engine::Scene& s, GameObject& list, SettingsPanelView& view, const SettingsRowGeometry& at, float y) {
  // The desktop build always has a keyboard; a phone build would leave the part out.
  auto& keys = view.gameObject().addComponent<KeyRowsView>();
  GameObject& heading = s.createObject("Keys", &list);
  heading.addComponent<engine::ui::RectTransform>().place({0.5f, 0}, {0, y}, {at.listW, at.rowH});
  ui::text(s, heading, "Label", {{0, 0.5f}, {at.labelW / 2 + 8, 0}, {at.labelW, at.rowH}}, "KEYS", at.labelSize,
           pal::kGold, engine::ui::Text::Align::Left);
  y += at.rowStep;

  // Two buttons, a gap of 10 and 5 at either end fill the share: with 362 to divide, each is 171
  // wide. The width assumes two slots per action; a larger kSlots would push buttons over the
  // label.
  const float right = at.listW - at.labelW - 8;  // the buttons' share of the row
  const float w = (right - 20) / 2;
  const engine::Ref<KeyRowsView> ref(keys);
  for (std::size_t a = 0; a < engine::kActionCount; ++a) {
    const auto action = static_cast<Action>(a);
    GameObject& g = s.createObject(rowName(action), &list);
    g.addComponent<engine::ui::RectTransform>().place({0.5f, 0}, {0, y}, {at.listW, at.rowH});
    ui::text(s, g, "Label", {{0, 0.5f}, {at.labelW / 2 + 8, 0}, {at.labelW, at.rowH}}, upper(engine::actionName(action)),
             at.labelSize, pal::kText, engine::ui::Text::Align::Left);
    for (std::size_t slot = 0; slot < engine::KeyBindings::kSlots; ++slot) {
      // Counted back from the row's right edge, so the last slot is outermost. With two slots of
      // width 171 the centres are at -271.5 and -90.5.
      const float x = -(5 + w / 2 + static_cast<float>(engine::KeyBindings::kSlots - 1 - slot) * (w + 10));
      auto& b = ui::button(s, g, "Slot" + std::to_string(slot), {{1, 0.5f}, {x, 0}, {w, at.rowH}}, pal::kButton, "",
                           "KEY", [ref, action, slot] {
                             if (KeyRowsView* k = ref.get()) k->listen(action, slot);
                           });
      // Relies on the button's first child carrying its Text; the pointer is used unchecked on the
      // next line.
      auto* label = b.gameObject().child(0)->getComponent<engine::ui::Text>();
      label->fontSize = kKeySize;
      // The second pair colours the button's face while its slot is waiting. Each function goes
      // through the Ref, so an entry that outlives the view yields an empty caption and no
      // highlight.
      view.shown.push_back({engine::Ref<engine::ui::Text>(label),
                            [ref, action, slot] {
                              const KeyRowsView* k = ref.get();
                              return k ? k->shown(action, slot) : std::string();
                            },
                            engine::Ref<engine::ui::Image>(b.gameObject().getComponent<engine::ui::Image>()),
                            [ref, action, slot] {
                              const KeyRowsView* k = ref.get();
                              return k && k->waitingFor(action, slot);
                            }});
    }
    y += at.rowStep;
  }
  return y;
}

}  // namespace content::scenes
