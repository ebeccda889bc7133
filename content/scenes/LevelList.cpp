/*
 * Builds the level selection panel and keeps two of its parts drawn. buildLevelList lays a masked
 * window over a taller list, fills the list with one entry per level, ties the scroll view and the
 * list's display to the same bar and content, and leaves the panel hidden. Pressing an entry hands
 * its level number to the menu controller. At run time StarStripView turns a rating's fill into
 * visible stars, and ScrollHandle moves the bar's handle from its value and size.
 */
#include "content/scenes/LevelList.h"

#include <string>

#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionFocus.h"
#include "game/level/RecordWidgets.h"
#include "game/menu/LevelListDisplay.h"

namespace content::scenes::menu {

using engine::GameObject;
using engine::ui::RectTransform;
namespace pal = ui::palette;

namespace {
constexpr int kColumns = 5;
constexpr float kEntryW = 124.0f, kEntryH = 150.0f, kGap = 10.0f, kRowPitch = kEntryH + 12.0f;
constexpr float kWindowW = kColumns * kEntryW + (kColumns - 1) * kGap;  // 660
constexpr float kTopMargin = 205.0f, kBottomMargin = 140.0f;            // of the window, in the panel
constexpr float kWindowX = -15.0f;                                      // room for the bar on its right
// Rounds up so a part-filled last row still gets its height: 50 entries give (50 + 4) / 5 = 10
// rows.
constexpr int kRows = (kLevelEntries + kColumns - 1) / kColumns;
constexpr float kListH = kRows * kRowPitch - 12.0f;

// Spans the parent's height less the margins, at a fixed width and centre offset.
void tall(RectTransform& rt, float x, float width) {
  rt.anchorMin = {0.5f, 0.0f};
  rt.anchorMax = {0.5f, 1.0f};
  rt.pivot = {0.5f, 0.5f};
  // With the anchors at the parent's top and bottom, this height is added to the parent's: a
  // 720-unit panel leaves 720 - 345 = 375.
  rt.sizeDelta = {width, -(kTopMargin + kBottomMargin)};
  // The margins differ, so the centre shifts by half their difference, 32.5 down: in a 720-unit
  // panel the window runs from 205 to 580.
  rt.anchoredPosition = {x, (kTopMargin - kBottomMargin) / 2};
}

GameObject& entry(MenuBuild& b, GameObject& list, int level) {
  const int i = level - 1;
  // Places are centres, measured from the list's top left corner. Level 7 has i = 6, so column 1
  // and row 1: x = 134 + 62 = 196, y = 162 + 75 = 237.
  const float x = (kEntryW + kGap) * static_cast<float>(i % kColumns) + kEntryW / 2;
  const float y = kRowPitch * static_cast<float>(i / kColumns) + kEntryH / 2;
  auto& button = b.button(list, std::to_string(level), {{0, 0}, {x, y}, {kEntryW, kEntryH}}, pal::kPanelLight, "",
                          [m = b.controller(), level] {
                            if (auto* c = m.get()) c->levelSelection_btn(level);
                          });
  button.interactable = false;
  GameObject& e = button.gameObject();
  // Where keys and the gamepad start: the next level to play, which the
  // list's display marks each time the list is shown (level 1 until then).
  e.addComponent<engine::ui::DefaultFocus>().setEnabled(level == 1);

  // Creation order counts from here on: the face comes before the marker, and the lock is made
  // after exactly four others so that it stays the face's fifth child.
  GameObject& face = ui::group(b.scene, e, "Face");
  auto deco = [&](engine::ui::Text& t) -> engine::ui::Text& {
    t.raycastTarget = false;
    return t;
  };
  deco(ui::text(b.scene, face, "Number", {{0.5f, 0}, {0, 30}, {110, 50}}, std::to_string(level), 42, pal::kText));
  GameObject& empty = ui::image(b.scene, face, "EmptyStars", {{0.5f, 0}, {0, 68}, {108, 30}}, glm::vec4(0.0f));
  for (int k = 0; k < 3; ++k)
    ui::image(b.scene, empty, "Star" + std::to_string(k), {{0.5f, 0.5f}, {-34.0f + 34.0f * k, 0}, {30, 30}},
              glm::vec4(0, 0, 0, 0.35f), "star");
  ui::image(b.scene, face, "CoinIcon", {{0.5f, 0}, {-40, 100}, {20, 20}}, pal::kGold, "coin");
  ui::image(b.scene, face, "TimeIcon", {{0.5f, 0}, {-40, 128}, {20, 20}}, glm::vec4(0.8f, 0.85f, 0.95f, 1.0f),
            "restart");

  // Opaque: the face's number and empty record under it must not show through as a second number.
  GameObject& lock = ui::image(b.scene, face, "Lock", {{0.5f, 0.5f}, {0, 0}, {kEntryW, kEntryH}},
                               glm::vec4(0.05f, 0.06f, 0.09f, 1.0f), "roundrect");
  ui::image(b.scene, lock, "Padlock", {{0.5f, 0.5f}, {0, 10}, {56, 56}}, glm::vec4(0.75f, 0.78f, 0.85f, 1.0f), "lock");
  deco(ui::text(b.scene, lock, "Number", {{0.5f, 1}, {0, -22}, {110, 30}}, std::to_string(level), 24,
                glm::vec4(0.75f, 0.78f, 0.85f, 1.0f)));

  // The record widgets: empty until a run of the level is on the record.
  GameObject& rating = ui::image(b.scene, face, "BestRating", {{0.5f, 0}, {0, 68}, {108, 30}}, glm::vec4(0.0f));
  // The strip itself is transparent and serves as a store: its fill amount is the rating that
  // StarStripView reads.
  auto* strip = rating.getComponent<engine::ui::Image>();
  strip->type = engine::ui::Image::Type::Filled;
  strip->fillAmount = 0.0f;
  // The same offsets as the dark stars, so a gold star that is shown covers its empty one.
  for (int k = 0; k < 3; ++k)
    ui::image(b.scene, rating, "Star" + std::to_string(k), {{0.5f, 0.5f}, {-34.0f + 34.0f * k, 0}, {30, 30}},
              pal::kGold, "star");
  rating.addComponent<StarStripView>();
  rating.addComponent<game::BestRating>();
  deco(ui::text(b.scene, face, "BestScore", {{0.5f, 0}, {14, 100}, {84, 26}}, "", 22, pal::kGold,
                engine::ui::Text::Align::Left))
      .gameObject()
      .addComponent<game::BestScore>();
  deco(ui::text(b.scene, face, "Besttime", {{0.5f, 0}, {14, 128}, {84, 26}}, "", 22, pal::kText,
                engine::ui::Text::Align::Left))
      .gameObject()
      .addComponent<game::Besttime>();

  // The next-level marker: a gold frame around the entry with a play badge.
  GameObject& marker = ui::image(b.scene, e, "Marker", {{0.5f, 0.5f}, {0, 0}, {kEntryW + 10, kEntryH + 10}},
                                 glm::vec4(pal::kGold.r, pal::kGold.g, pal::kGold.b, 0.35f), "roundrect");
  ui::image(b.scene, marker, "Badge", {{1, 0}, {-14, 14}, {34, 34}}, pal::kGold, "play");
  marker.setActive(false);
  return e;
}

}  // namespace

// The thresholds are 0.3, 0.6 and 0.9, so a fill of 0.66 shows two stars and 0 shows none. Every
// child counts as a star, so anything else put under the widget would be switched along with them.
void StarStripView::Update() {
  const auto* strip = gameObject().getComponent<engine::ui::Image>();
  if (!strip) return;
  // One star per third, with room for the widget's rounded thirds.
  for (std::size_t k = 0; k < gameObject().childCount(); ++k)
    gameObject().child(k)->setActive(strip->fillAmount >= 0.3f * static_cast<float>(k + 1));
}

void ScrollHandle::Update() {
  const auto* bar = gameObject().getComponent<engine::ui::Scrollbar>();
  const auto* rt = gameObject().getComponent<RectTransform>();
  GameObject* first = gameObject().child(0);
  if (!bar || !rt || !first) return;
  auto* handle = first->getComponent<RectTransform>();
  if (!handle) return;
  const float h = rt->rect().h, size = bar->size;
  // For values from 0 to 1 the centre stops half a handle short of either end, which keeps the
  // handle on the track. On a track 400 high with size 0.25 the handle is 100 high; value 0 puts
  // its centre at 50, value 1 at 350.
  handle->place({0.5f, 0.0f}, {0.0f, (bar->value() * (1.0f - size) + size / 2) * h}, {rt->rect().w, size * h});
}

void buildLevelList(MenuBuild& b) {
  game::My_MenuScript& m = b.menu;
  GameObject& p = ui::group(b.scene, b.canvas, "levels_panel");
  m.levels_panel = p;
  ui::text(b.scene, p, "Title", {{0.5f, 0}, {0, 160}, {600, 60}}, "SELECT LEVEL", 44, pal::kGold).raycastTarget =
      false;

  GameObject& window = b.scene.createObject("LevelsView", &p);
  tall(window.addComponent<RectTransform>(), kWindowX, kWindowW);
  // Dark enough that the showroom behind does not compete with the entries.
  window.addComponent<engine::ui::Image>().color = glm::vec4(0.03f, 0.04f, 0.07f, 0.85f);
  window.addComponent<engine::ui::RectMask>();
  auto& view = window.addComponent<engine::ui::ScrollView>();

  GameObject& list = b.scene.createObject("levelsObject", &window);
  // Half the list's height down from the window's top edge, which lines up the two top edges so
  // the list starts at its first row.
  list.addComponent<RectTransform>().place({0.5f, 0.0f}, {0.0f, kListH / 2}, {kWindowW, kListH});
  m.levelsObject = list;
  for (int level = 1; level <= kLevelEntries; ++level) entry(b, list, level);
  view.content = list;

  GameObject& barObject = b.scene.createObject("LevelsSrollbar", &p);
  // The bar's centre falls at -15 + 330 + 25 = 340, so its left edge, 328, clears the window's
  // right edge at 315.
  tall(barObject.addComponent<RectTransform>(), kWindowX + kWindowW / 2 + 25.0f, 24.0f);
  auto& barTrack = barObject.addComponent<engine::ui::Image>();
  barTrack.color = glm::vec4(0.0f, 0.0f, 0.0f, 0.45f);
  barTrack.sprite = "roundrect";
  auto& bar = barObject.addComponent<engine::ui::Scrollbar>();
  bar.direction = engine::ui::Scrollbar::Direction::TopToBottom;
  ui::image(b.scene, barObject, "Handle", {{0.5f, 0}, {0, 0}, {24, 60}}, pal::kButton, "roundrect");
  barObject.addComponent<ScrollHandle>();
  view.scrollbar = bar;

  auto& display = b.scene.createObject("CurrentLevelDisplay", &p).addComponent<game::CurrentLevelDisplay>();
  display.LevelsSrollbar = bar;
  display.Content = list;

  b.dispatch(p, "levelsback", {{0, 1}, {100, -70}, {170, 100}}, pal::kButtonBlue, "BACK", "levelsback");
  p.setActive(false);
}

}  // namespace content::scenes::menu
