/*
 * Turns a world position into a share of the way from start marker to finish, and shows the jeep's
 * share on a HUD bar. A point is projected onto the track's samples, read off as metres, then
 * scaled to 0..1. The view must first find the active track under the manager's levels; until that
 * works it tries again on each update and leaves the bar as it was. Once bound, an update only
 * measures the jeep, moves the fill and marker, and recolours the save point marks, which were
 * placed when the track was found.
 */
#include "content/scenes/TrackProgressView.h"

#include <algorithm>

#include "content/autopilot/Driver.h"
#include "content/autopilot/TrackPath.h"
#include "content/scenes/UiKit.h"
#include "engine/ui/RectTransform.h"
#include "game/level/ZuGameManager.h"

namespace content::scenes {

// Projects on the ground plane, ignoring height, then interpolates the samples' own distances: a
// foot halfway between samples at 10 m and 14 m gives 12 m. Without samples it returns 0 and
// leaves the hint alone.
float distanceAlong(const std::vector<track::Sample>& s, glm::vec3 p, int& hint) {
  if (s.empty()) return 0.0f;
  const int n = static_cast<int>(s.size());
  hint = autopilot::nearestSample(s, p, hint);
  // The foot on the segment to the next sample, or on the one from the sample before.
  auto along = [&](int i) {
    const glm::vec3 a = s[static_cast<std::size_t>(i)].position, b = s[static_cast<std::size_t>(i + 1)].position;
    const glm::vec2 d{b.x - a.x, b.z - a.z}, r{p.x - a.x, p.z - a.z};
    const float len2 = glm::dot(d, d);
    // Two samples on the same spot would divide by zero; the foot then counts as the segment's
    // start.
    return len2 > 1e-8f ? glm::dot(r, d) / len2 : 0.0f;
  };
  int i = hint;
  float t = 0.0f;
  // A negative foot means the point lies behind its nearest sample, so the segment before is used.
  // The last sample has no segment after it and goes the same way; behind the first sample, t
  // stays 0.
  if (i + 1 < n && along(i) >= 0.0f) {
    t = std::min(along(i), 1.0f);
  } else if (i > 0) {
    i -= 1;
    // Outside a bend the foot can overshoot both segments: 1.2 here is pinned to 1, the nearest
    // sample itself.
    t = std::clamp(along(i), 0.0f, 1.0f);
  }
  const float d0 = s[static_cast<std::size_t>(i)].distance;
  const float d1 = i + 1 < n ? s[static_cast<std::size_t>(i + 1)].distance : d0;
  return d0 + (d1 - d0) * t;
}

namespace {
// The sample nearest a fixed point, looked for along the whole track (the
// finish of a loop may lie beside its start), measured as the driver's
// search measures.
int nearestAnywhere(const std::vector<track::Sample>& s, glm::vec3 p) {
  int best = 0;
  float bestD = 1e30f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const glm::vec3 d = s[i].position - p;
    // Height counts for half, so 4 m above weighs as much as 2 m beside, yet stacked decks still
    // differ. On a tie the earlier sample stays.
    const float dist = d.x * d.x + d.z * d.z + 0.25f * d.y * d.y;
    if (dist < bestD) {
      bestD = dist;
      best = static_cast<int>(i);
    }
  }
  return best;
}
}  // namespace

TrackProgress::TrackProgress(std::vector<track::Sample> samples, glm::vec3 start, glm::vec3 finish,
                             std::vector<track::Branch> branches)
    : samples_(std::move(samples)), lines_(std::move(branches)) {
  // The parameter has been moved from, so the body reads samples_. The start's sample is kept as
  // the hint from which the jeep's own search sets out.
  int hint = nearestAnywhere(samples_, start);
  start_ = distanceAlong(samples_, start, hint);
  hint_ = hint;
  // A hint of its own, so that hint_ stays at the start.
  int far = nearestAnywhere(samples_, finish);
  finish_ = distanceAlong(samples_, finish, far);
}

float TrackProgress::share(float distance) const {
  // valid() guarantees a divisor above zero. With the start at 5 m and the finish at 205 m, 55 m
  // gives 0.25.
  return valid() ? std::clamp((distance - start_) / (finish_ - start_), 0.0f, 1.0f) : 0.0f;
}

float TrackProgress::fractionOf(glm::vec3 p) { return share(lines_.distance(samples_, p, hint_)); }

// Works on a local hint, so measuring a save point does not disturb the jeep's place.
float TrackProgress::fractionAnywhere(glm::vec3 p) const {
  int hint = nearestAnywhere(samples_, p);
  return share(distanceAlong(samples_, p, hint));
}

namespace {

// The marker objects of a track: the start, the finish and the save points.
struct TrackMarks {
  engine::GameObject* start = nullptr;
  engine::GameObject* finish = nullptr;
  std::vector<engine::GameObject*> savePoints;
};

// Looks only at direct children; a marker that is absent stays null. Save points keep their child
// order, which decides the mark each one gets.
TrackMarks marksOf(engine::GameObject& track) {
  TrackMarks out;
  engine::GameObject* markers = nullptr;
  for (std::size_t i = 0; i < track.childCount() && !markers; ++i)
    if (track.child(i)->name() == "Markers") markers = track.child(i);
  if (!markers) return out;
  for (std::size_t i = 0; i < markers->childCount(); ++i) {
    engine::GameObject& m = *markers->child(i);
    if (m.name() == "Carpos") out.start = &m;
    if (m.name() == "Finish") out.finish = &m;
    if (m.name() == "SavePoint") out.savePoints.push_back(&m);
  }
  return out;
}

}  // namespace

bool TrackProgressView::find() {
  game::ZuGameManager* gm = manager.get();
  engine::GameObject* levels = gm ? gm->levels.get() : nullptr;
  if (!levels) return false;
  engine::GameObject* track = nullptr;
  for (std::size_t i = 0; i < levels->childCount() && !track; ++i)
    if (levels->child(i)->activeSelf()) track = levels->child(i);
  const auto* path = track ? track->getComponent<autopilot::TrackPath>() : nullptr;
  if (!path || path->samples.size() < 2) return false;
  const TrackMarks found = marksOf(*track);
  if (!found.finish) return false;
  // Shares count from the start marker: the bar is empty where the jeep is put down.
  const glm::vec3 start = found.start ? found.start->transform().position() : path->samples.front().position;
  progress_ = TrackProgress(path->samples, start, found.finish->transform().position(), path->branches);
  if (!progress_.valid()) return false;
  savePointShares_.clear();
  savePointObjects_.clear();
  // Filled in step: index i means the same save point in both lists and in marks.
  for (engine::GameObject* sp : found.savePoints) {
    savePointShares_.push_back(progress_.fractionAnywhere(sp->transform().position()));
    savePointObjects_.emplace_back(*sp);
  }
  for (std::size_t i = 0; i < marks.size(); ++i) {
    engine::GameObject* mark = marks[i].get();
    if (!mark) continue;
    // Surplus marks are hidden, also those left from a previous track; save points beyond the last
    // mark get none.
    const bool used = i < savePointShares_.size();
    mark->setActive(used);
    if (used) place(*mark, savePointShares_[i]);
  }
  // Set last, so any earlier return leaves the view unbound and Update searches again.
  track_ = *track;
  return true;
}

void TrackProgressView::place(engine::GameObject& mark, float share) const {
  if (auto* rt = mark.getComponent<engine::ui::RectTransform>()) {
    // Anchoring at the share, not at an offset in units, keeps the mark right for any bar width.
    // The height is left as built.
    rt->anchorMin.x = rt->anchorMax.x = share;
    rt->anchoredPosition.x = 0.0f;
  }
}

void TrackProgressView::Update() {
  engine::GameObject* track = track_.get();
  if (!track || !track->activeSelf()) {
    // A track switched off means another level may be showing, so the search runs again within the
    // same update.
    track_ = {};
    if (!find()) return;
  }
  game::ZuGameManager* gm = manager.get();
  engine::GameObject* car = gm ? gm->veh.get() : nullptr;
  if (!car || !progress_.valid()) return;
  shown_ = progress_.fractionOf(car->transform().position());
  if (engine::ui::Image* f = fill.get()) f->fillAmount = shown_;
  if (engine::GameObject* j = jeep.get()) place(*j, shown_);
  // A save point the jeep has touched is retagged: its mark lights up.
  for (std::size_t i = 0; i < savePointObjects_.size() && i < marks.size(); ++i) {
    engine::GameObject* sp = savePointObjects_[i].get();
    engine::GameObject* mark = marks[i].get();
    if (!sp || !mark) continue;
    // The tag is read afresh on each update, so a save point that loses it goes back to the
    // waiting colour.
    if (auto* img = mark->getComponent<engine::ui::Image>()) img->color = sp->tag() == "done" ? touchedColor : waitingColor;
  }
}

namespace {
// More than any track holds: a save point every few pieces.
constexpr int kMarks = 16;
}  // namespace

engine::GameObject& buildTrackProgress(engine::Scene& s, engine::GameObject& parent, game::ZuGameManager& gm) {
  namespace pal = ui::palette;
  engine::GameObject& bar = s.createObject("Progress", &parent);
  bar.addComponent<engine::ui::RectTransform>();
  auto& track = bar.addComponent<engine::ui::Image>();
  track.sprite = "roundrect";
  track.color = {0.03f, 0.05f, 0.09f, 0.55f};
  track.raycastTarget = false;
  engine::GameObject& fill = ui::group(s, bar, "Fill");
  auto& f = fill.addComponent<engine::ui::Image>();
  f.sprite = "roundrect";
  f.color = pal::kGold;
  f.type = engine::ui::Image::Type::Filled;
  f.fillAmount = 0.0f;
  f.raycastTarget = false;

  auto& view = bar.addComponent<TrackProgressView>();
  view.manager = &gm;
  view.fill = &f;
  view.waitingColor = {1.0f, 1.0f, 1.0f, 0.95f};
  view.touchedColor = {0.35f, 0.9f, 0.45f, 1.0f};
  for (int i = 0; i < kMarks; ++i) {
    // Only the horizontal anchor changes later; the 0.5 keeps the mark at mid-height.
    engine::GameObject& mark = ui::image(s, bar, "SavePoint", {{0, 0.5f}, {0, 0}, {12, 12}}, view.waitingColor, "circle");
    mark.setActive(false);
    view.marks.emplace_back(mark);
  }
  engine::GameObject& flag = ui::image(s, bar, "Finish", {{1, 0.5f}, {0, 0}, {24, 24}}, pal::kGold, "star");
  flag.getComponent<engine::ui::Image>()->outline.width = 1.5f;
  engine::GameObject& jeep = ui::image(s, bar, "Jeep", {{0, 0.5f}, {0, 0}, {24, 24}}, pal::kText, "circle");
  jeep.getComponent<engine::ui::Image>()->outline.width = 2.0f;
  view.jeep = jeep;
  return bar;
}

}  // namespace content::scenes
