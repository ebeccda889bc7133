/*
 * Builds the settings panel from a table of rows and keeps its captions in step with the stored
 * values. A press changes a value through the settings controller and touches no widget; refresh()
 * later reads each value back through the `shown` entries registered while building, so a change
 * made elsewhere appears as well. The panel is built once and left inactive, then opened and
 * closed by switching it on and off. Key rows and the save row share the same scrolling list.
 */
#include "content/scenes/SettingsPanel.h"

#include <algorithm>

#include "content/scenes/LevelList.h"
#include "content/scenes/PanelKit.h"
#include "content/scenes/SettingsKeyRows.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionFocus.h"
#include "game/settings/SaveMover.h"
#include "game/settings/SettingsController.h"
#include "platform/Services.h"

namespace content::scenes {

using engine::GameObject;
using engine::Scene;
using engine::ui::RectTransform;
using game::settings::SettingsController;
using panels::kMinTouch;
namespace pal = ui::palette;

namespace {

// The box: as wide as a portrait phone allows, as tall as the screen less a margin.
constexpr float kBoxW = 700.0f;
constexpr float kMargin = 20.0f;
constexpr float kTitleRoom = 130.0f;  // the title and the close button above the list
constexpr float kBarW = 24.0f;
// Three margins, the bar and a gap of 10 come off the box: 700 - 60 - 24 - 10 = 606.
constexpr float kListW = kBoxW - 3 * kMargin - kBarW - 10.0f;
constexpr float kRowH = kMinTouch;
constexpr float kRowStep = kRowH + 16.0f;
constexpr float kLabelW = 236.0f;
constexpr float kValueW = 136.0f;
constexpr float kLabelSize = 24.0f;

enum class Kind { Step, Cycle, Switch };

// One line of the table. `step` matters to Step rows alone, and `names` is indexed by the value
// itself, so a cycle with names needs values that start at 0.
struct Row {
  const char* name;    // the row's object (scripts reach it as Settings/.../<name>)
  const char* label;
  Kind kind;
  const char* key;     // the setting; null for the steering mode, which is no saved setting
  int step = 1;
  std::vector<const char*> names = {};  // a cycle's values by number
  const char* suffix = "";
};

const std::vector<Row>& rows() {
  // Static because the button and caption functions keep references to these rows long after
  // building; the vector must not be changed once a panel exists.
  static const std::vector<Row> all = {
      {"Music", "MUSIC", Kind::Step, "music_volume", 10},
      {"Effects", "EFFECTS", Kind::Step, "effects_volume", 10},
      {"Quality", "QUALITY", Kind::Cycle, "quality", 1, {"AUTO", "LOW", "MEDIUM", "HIGH"}},
      {"RenderScale", "RENDER SCALE", Kind::Step, "render_scale", 10, {}, "%"},
      {"DrawDistance", "DRAW DISTANCE", Kind::Step, "draw_distance", 10, {}, "%"},
      {"Decoration", "DECORATION", Kind::Step, "decoration_density", 10, {}, "%"},
      {"Steering", "STEERING", Kind::Cycle, nullptr, 1, {"ARROWS", "TILT", "WHEEL"}},
      {"Tilt", "TILT SENSITIVITY", Kind::Step, "tilt_sensitivity", 10, {}, "%"},
      {"OneThumb", "ONE-THUMB", Kind::Switch, "one_thumb"},
      {"LeftHanded", "LEFT-HANDED", Kind::Switch, "left_handed"},
      {"Camera", "CAMERA", Kind::Cycle, "camera", 1, {"FOLLOW", "FAR", "BUMPER"}},
      {"InterfaceScale", "INTERFACE SIZE", Kind::Step, "ui_scale", 25, {}, "%"},
      {"ColourBlind", "COLOUR-BLIND", Kind::Switch, "colour_blind"},
      {"Ghost", "GHOST", Kind::Switch, "show_ghost"},
  };
  return all;
}

// Null when the panel is gone or no controller is registered. Callers check this one result, so a
// late press does nothing.
SettingsController* controllerOf(const engine::Ref<SettingsPanelView>& view) {
  const SettingsPanelView* v = view.get();
  return v ? v->engine().service<SettingsController>() : nullptr;
}

// The row's value now, and a way to change it.
int valueOf(const Row& row, const SettingsController& c) {
  // The steering mode is read from the controller's static state. A key the settings do not know
  // reads as 0.
  if (!row.key) return static_cast<int>(SettingsController::steeringMode());
  const auto* key = game::settings::findSettingKey(row.key);
  return key ? c.get(*key) : 0;
}

// A step of the value: a cycle goes round, a step stops at its ends.
void change(const Row& row, SettingsController& c, int by) {
  if (!row.key) {
    const int n = static_cast<int>(row.names.size());
    // Adding n before the remainder keeps a step back from 0 positive: with three modes, (0 - 1 +
    // 3) % 3 is 2.
    c.setSteeringMode(static_cast<game::settings::SteeringMode>((valueOf(row, c) + by + n) % n));
    return;
  }
  const auto* key = game::settings::findSettingKey(row.key);
  if (!key) return;
  int v = c.get(*key);
  if (row.kind == Kind::Cycle) {
    const int n = key->max - key->min + 1;
    // Works relative to min, and the second remainder repairs the negative result C++ gives for a
    // step below it. In a range of 0 to 3, one back from 0 is (-1 % 4 + 4) % 4 = 3.
    v = key->min + ((v - key->min + by) % n + n) % n;
  } else if (row.kind == Kind::Switch) {
    // The direction is ignored, since a switch has a single button.
    v = v ? 0 : 1;
  } else {
    // The sum is passed to set() as it is: 100 with one more step of 10 goes in as 110.
    v += by * row.step;
  }
  c.set(*key, v);
}

std::string shownValue(const Row& row, int v) {
  if (row.kind == Kind::Switch) return v ? "ON" : "OFF";
  // A value without a name shows as a question mark instead of reading past the list.
  if (!row.names.empty()) return v >= 0 && v < static_cast<int>(row.names.size()) ? row.names[v] : "?";
  return std::to_string(v) + row.suffix;
}

// Between two different anchors the size is the parent's extent plus sizeDelta, so negative deltas
// are insets. An existing RectTransform is reused, because objects made by ui::image already may
// carry one.
RectTransform& stretched(GameObject& g, glm::vec2 min, glm::vec2 max, glm::vec2 offset, glm::vec2 sizeDelta) {
  auto* rt = g.getComponent<RectTransform>();
  if (!rt) rt = &g.addComponent<RectTransform>();
  rt->anchorMin = min;
  rt->anchorMax = max;
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = offset;
  rt->sizeDelta = sizeDelta;
  return *rt;
}

void buildRow(Scene& s, GameObject& list, SettingsPanelView& view, const Row& row, float y) {
  GameObject& g = s.createObject(row.name, &list);
  g.addComponent<RectTransform>().place({0.5f, 0}, {0, y}, {kListW, kRowH});
  ui::text(s, g, "Label", {{0, 0.5f}, {kLabelW / 2 + 8, 0}, {kLabelW, kRowH}}, row.label, kLabelSize, pal::kText,
           engine::ui::Text::Align::Left);
  const engine::Ref<SettingsPanelView> v(view);
  // Makes one handler per direction. `row` must come from rows(), as the handler keeps a reference
  // to it and not a copy.
  const auto press = [v, &row](int by) {
    return [v, &row, by] {
      if (SettingsController* c = controllerOf(v)) change(row, *c, by);
    };
  };
  const auto value = [v, &row] {
    const SettingsController* c = controllerOf(v);
    return c ? shownValue(row, valueOf(row, *c)) : std::string();
  };
  const float right = kListW - kLabelW - 8;  // the control's share of the row
  if (row.kind == Kind::Switch) {
    auto& b = ui::button(s, g, "Switch", {{1, 0.5f}, {-right / 2, 0}, {right - 10, kRowH}}, pal::kButtonGreen, "", "OFF",
                         press(1));
    GameObject* label = b.gameObject().child(0);
    // The OFF given above is a placeholder until refresh() writes the real state; the last
    // function decides whether the face is green.
    view.shown.push_back({engine::Ref<engine::ui::Text>(label->getComponent<engine::ui::Text>()), value,
                          engine::Ref<engine::ui::Image>(b.gameObject().getComponent<engine::ui::Image>()),
                          [v, &row] {
                            const SettingsController* c = controllerOf(v);
                            return c && valueOf(row, *c) != 0;
                          }});
    return;
  }
  const bool cycle = row.kind == Kind::Cycle;
  // Laid out from the right edge inward: More, the value, then Less. Each offset is the middle of
  // its part, so the three touch without overlapping.
  const float plusX = -kMinTouch / 2, minusX = -(kMinTouch + kValueW + kMinTouch / 2);
  panels::tile(s, g, "Less", {{1, 0.5f}, {minusX, 0}, {kMinTouch, kMinTouch}}, pal::kButton,
               cycle ? "arrow_left" : "arrow_down", "", press(-1));
  panels::tile(s, g, "More", {{1, 0.5f}, {plusX, 0}, {kMinTouch, kMinTouch}}, pal::kButton,
               cycle ? "arrow_right" : "arrow_up", "", press(1));
  auto& t = ui::text(s, g, "Value", {{1, 0.5f}, {-(kMinTouch + kValueW / 2), 0}, {kValueW - 8, kRowH}}, "", 24);
  // No face and no on() here. refresh() calls on() only for an entry with a live face, so the
  // empty function is never run.
  view.shown.push_back({engine::Ref<engine::ui::Text>(t), value, {}, {}});
}

// The last row: the save carried to another device or brought from one.
void buildSaveRow(Scene& s, GameObject& list, float y) {
  GameObject& g = s.createObject("Save", &list);
  g.addComponent<RectTransform>().place({0.5f, 0}, {0, y}, {kListW, kRowH});
  // `move` borrows g just while the row is built; the handler it returns holds a Ref and gives up
  // if the row no longer exists.
  const auto move = [&g](bool out) {
    return [obj = engine::Ref<GameObject>(&g), out] {
      GameObject* o = obj.get();
      if (!o) return;
      engine::Engine& e = o->engine();
      auto* mover = e.service<game::settings::SaveMover>();
      // There is always something to say: the mover's own message, or a fixed one when no mover is
      // registered. It is dropped if no toaster exists.
      const std::string said = mover ? (out ? mover->exportSave() : mover->importSave())
                                     : std::string("Moving a save is not possible here");
      if (auto* toaster = e.service<platform::Toaster>()) toaster->show(said);
    };
  };
  const float w = (kListW - 16) / 2;
  ui::button(s, g, "Export", {{0, 0.5f}, {w / 2, 0}, {w, kRowH}}, pal::kButtonBlue, "", "EXPORT SAVE", move(true));
  ui::button(s, g, "Import", {{1, 0.5f}, {-w / 2, 0}, {w, kRowH}}, pal::kButtonBlue, "", "IMPORT SAVE", move(false));
}

}  // namespace

void SettingsPanelView::refresh() {
  if (engine::ui::ScrollView* view = scroll.get())
    if (const auto* rt = view->gameObject().getComponent<RectTransform>()) {
      const float h = rt->rect().h;
      // The window stretches with the screen, so its height can change after building. Setting the
      // scroll value to itself makes the view apply it again at the new height.
      if (h != windowHeight_) {
        windowHeight_ = h;
        view->setValue(view->value());
      }
    }
  for (Shown& s : shown) {
    if (engine::ui::Text* t = s.text.get()) {
      std::string v = s.value();
      // Written only on a difference, which leaves unchanged captions untouched.
      if (t->text != v) t->text = std::move(v);
    }
    if (engine::ui::Image* face = s.face.get()) face->color = s.on() ? pal::kButtonGreen : pal::kControl;
  }
}

void SettingsPanelView::close() {
  // Hidden first, so whatever onClose brings back does not appear under an open panel. Switching
  // off also reaches KeyRowsView::OnDisable(), which ends a wait for a key.
  gameObject().setActive(false);
  if (onClose) onClose();
}

void SettingsPanelView::LateUpdate() {
  if (engine().input().backPressed()) close();
}

GameObject& buildSettingsPanel(Scene& s, GameObject& root, int layer, std::function<void()> onClose) {
  GameObject& panel = ui::panel(s, root, "Settings");
  ui::onLayer(panel, layer);
  // Has to exist before the rows, which register their captions in it and keep Refs to it.
  auto& view = panel.addComponent<SettingsPanelView>();
  view.onClose = std::move(onClose);

  GameObject& box = ui::image(s, panel, "Box", {}, pal::kPanelLight, "roundrect");
  stretched(box, {0.5f, 0}, {0.5f, 1}, {0, 0}, {kBoxW, -2 * kMargin});
  ui::text(s, box, "Title", {{0.5f, 0}, {0, 62}, {420, 60}}, "SETTINGS", 44, pal::kGold);
  panels::tile(s, box, "Close", {{1, 0}, {-70, 70}, {kMinTouch, kMinTouch}}, pal::kButtonRed, "close", "",
               [v = engine::Ref<SettingsPanelView>(view)] {
                 if (SettingsPanelView* p = v.get()) p->close();
               })
      .gameObject()
      .addComponent<engine::ui::DefaultFocus>();

  // The list's window under the title, the scrollbar at its right.
  GameObject& window = s.createObject("View", &box);
  const float windowH = -(kTitleRoom + kMargin);
  // Leaves kTitleRoom above and one margin below. The height shrinks by 150 and the middle moves
  // down by 55, so the top edge lands at 130 and the bottom edge 20 above the box's.
  stretched(window, {0, 0}, {1, 1}, {-(kBarW + 10) / 2, (kTitleRoom - kMargin) / 2},
            {-(2 * kMargin + kBarW + 10), windowH});
  window.addComponent<engine::ui::RectMask>();
  auto& scroll = window.addComponent<engine::ui::ScrollView>();

  // One step for each table row, each key row and the save row. A part added to the list must be
  // counted here, or the content comes out taller than the height given for it.
  const float listH = static_cast<float>(rows().size() + keyRowCount() + 1) * kRowStep;
  GameObject& list = s.createObject("List", &window);
  // Placed by its middle, so half the height puts the list's top at the window's top; the first
  // row's middle is then half a step down.
  list.addComponent<RectTransform>().place({0.5f, 0}, {0, listH / 2}, {kListW, listH});
  float y = kRowStep / 2;
  for (const Row& row : rows()) {
    buildRow(s, list, view, row, y);
    y += kRowStep;
  }
  // Continues from the y left by the table and hands back the place for the save row.
  y = buildKeyRows(s, list, view, {kListW, kRowH, kRowStep, kLabelW, kLabelSize}, y);
  buildSaveRow(s, list, y);
  scroll.content = list;
  view.scroll = scroll;

  GameObject& barObject = s.createObject("Scrollbar", &box);
  // Same top and bottom as the window, so the track lines up with the list. Its middle is 32 from
  // the box's right edge, which leaves one margin outside the 24 wide bar.
  stretched(barObject, {1, 0}, {1, 1}, {-(kMargin + kBarW / 2), (kTitleRoom - kMargin) / 2}, {kBarW, windowH});
  auto& track = barObject.addComponent<engine::ui::Image>();
  track.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.45f);
  track.sprite = "roundrect";
  auto& bar = barObject.addComponent<engine::ui::Scrollbar>();
  bar.direction = engine::ui::Scrollbar::Direction::TopToBottom;
  ui::image(s, barObject, "Handle", {{0.5f, 0}, {0, 0}, {kBarW, 60}}, pal::kButton, "roundrect");
  barObject.addComponent<menu::ScrollHandle>();
  scroll.scrollbar = bar;

  // Last, so the panel is complete before it is hidden; openSettingsPanel() has nothing left to
  // build.
  panel.setActive(false);
  return panel;
}

void openSettingsPanel(GameObject& panel) { panel.setActive(true); }

}  // namespace content::scenes
