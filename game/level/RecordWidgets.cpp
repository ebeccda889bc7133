#include "game/level/RecordWidgets.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/level/LevelTables.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

namespace game {

namespace {

// The last run's key and the best key of the widget's level. False when the
// widget's grandparent is not named as a level from 1 to 50 (a scene mistake):
// such a name makes no key of the record.
bool levelKeys(const engine::Component& widget, std::string_view lastPrefix, std::string_view bestPrefix,
               std::string& last, std::string& best) {
  const engine::GameObject* parent = widget.gameObject().parent();
  const engine::GameObject* entry = parent ? parent->parent() : nullptr;
  if (entry) {
    last = keys::levelKey(lastPrefix, entry->name());
    best = keys::levelKey(bestPrefix, entry->name());
    if (keys::isRecordKey(last)) return true;
  }
  widget.engine().log().write("record widget " + engine::logSafe(widget.gameObject().path()) +
                              ": its level entry is not named with a level number");
  return false;
}

// Merges the last run into the best when the run happened (above 0) and
// `better` says so; returns the best, or null when there was no run.
template <class Better>
std::optional<int> merge(const engine::Component& widget, std::string_view lastPrefix, std::string_view bestPrefix,
                         Better better) {
  std::string lastKey, bestKey;
  if (!levelKeys(widget, lastPrefix, bestPrefix, lastKey, bestKey)) return std::nullopt;
  engine::IntStore& record = playerRecord(widget.engine());
  const int last = record.getInt(lastKey, 0);
  if (last <= 0) return std::nullopt;
  int best = record.getInt(bestKey, 0);
  if (better(last, best)) {
    record.setInt(bestKey, last);
    best = last;
  }
  return best;
}

void show(const engine::Component& widget, const std::string& s) {
  if (auto* text = widget.gameObject().getComponent<engine::ui::Text>()) text->text = s;
}

}  // namespace

std::optional<float> starStripFill(int stars) {
  switch (stars) {
    case 1: return 0.328f;
    case 2: return 0.664f;
    case 3: return 1.0f;
    default: return std::nullopt;
  }
}

void BestRating::OnEnable() {
  const auto best = merge(*this, keys::kGpBestRate, keys::kMenuBestRate, [](int last, int b) { return last > b; });
  if (!best) return;
  const auto fill = starStripFill(*best);
  auto* image = gameObject().getComponent<engine::ui::Image>();
  if (image && fill) image->fillAmount = *fill;
}

void BestScore::OnEnable() {
  const auto best = merge(*this, keys::kGpBestScore, keys::kMenuBestScore, [](int last, int b) { return last > b; });
  if (best) show(*this, std::to_string(*best));
}

void Besttime::OnEnable() {
  // No best yet (0, or a damaged negative one) takes any run.
  const auto best =
      merge(*this, keys::kGpBestTime, keys::kMenuBestTime, [](int last, int b) { return last < b || b <= 0; });
  if (best) show(*this, minutesSeconds(*best));
}

}  // namespace game
