#include <cmath>
#include <limits>
#include <optional>
#include <ostream>

#include "app/script/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app::script {

namespace {

// The frames that cover this many seconds at the runner's delta, rounded so
// 1 s at 1/60 is exactly 60 frames; none when that many do not fit an int
// (a runner with a tiny delta).
std::optional<int> framesCovering(double seconds, double delta) {
  const double n = std::round(seconds / delta);
  if (!(n >= 0 && n <= static_cast<double>(std::numeric_limits<int>::max()))) return std::nullopt;
  return static_cast<int>(n);
}

class Runner {
 public:
  Runner(Host& host, std::ostream& out)
      : host_(host), out_(out), logMark_(host.engine().log().written()) {}

  // False when the script must stop (a failed expectation or a command that cannot run).
  bool step(const Command& c) {
    line_ = c.line;
    engine::Engine& e = host_.engine();
    const auto& w = c.words;
    if (c.verb == "wait") {
      const auto n = framesCovering(c.number, host_.runner().delta());
      if (!n) return fail("a wait of fewer frames", w[0] + " s at this frame time");
      host_.runner().frames(*n);
    } else if (c.verb == "frames") {
      host_.runner().frames(static_cast<int>(c.number));
    } else if (c.verb == "click") {
      engine::GameObject* g = resolve(e, w[0]);
      if (!g) return fail("an object at " + w[0], "none");
      glm::vec2 at{-1.0f, -1.0f};  // off screen: a hidden object gets no click
      if (auto* rt = g->getComponent<engine::ui::RectTransform>(); rt && g->activeInHierarchy())
        at = rt->screenRect().center();
      e.input().queuePointer({engine::PointerEvent::Type::Down, 0, at, true});
      e.input().queuePointer({engine::PointerEvent::Type::Up, 0, at, true});
      host_.runner().frames(1);
    } else if (c.verb == "key") {
      const auto k = keyNamed(w[0]);
      if (!k) return fail("a key name", w[0]);
      e.input().queueKey(*k, true);
      host_.runner().frames(1);
      e.input().queueKey(*k, false);
    } else if (c.verb == "autopilot") {
      std::string why;
      if (!host_.setAutopilot(w[0] == "on", why)) return fail("a jeep for the autopilot", why);
    } else if (c.verb == "teleport") {
      engine::GameObject* g = resolve(e, w[0]);
      if (!g) return fail("an object at " + w[0], "none");
      std::string why;
      if (!host_.teleport(*g, why)) return fail("a jeep to teleport", why);
    } else if (c.verb == "record set") {
      host_.record().setInt(w[0], static_cast<std::int32_t>(c.number));
    } else if (c.verb == "expect record") {
      const std::int32_t found = host_.record().getInt(w[0]);
      if (found != static_cast<std::int32_t>(c.number)) return fail("record " + w[0] + " = " + w[1], std::to_string(found));
    } else if (c.verb == "expect visible" || c.verb == "expect hidden") {
      engine::GameObject* g = resolve(e, w[0]);
      const bool wantVisible = c.verb == "expect visible";
      if (!g) return fail(w[0] + (wantVisible ? " visible" : " hidden"), "no such object");
      if (g->activeInHierarchy() != wantVisible)
        return fail(w[0] + (wantVisible ? " visible" : " hidden"), wantVisible ? "hidden" : "visible");
    } else if (c.verb == "expect text") {
      engine::GameObject* g = resolve(e, w[0]);
      if (!g) return fail("text \"" + c.rest + "\" at " + w[0], "no such object");
      const auto* t = g->getComponent<engine::ui::Text>();
      if (!t) return fail("text \"" + c.rest + "\" at " + w[0], "an object without text");
      if (t->text != c.rest) return fail("text \"" + c.rest + "\" at " + w[0], "\"" + t->text + "\"");
    } else if (c.verb == "expect scene") {
      const int found = e.scenes().activeSceneIndex();
      if (found != static_cast<int>(c.number)) return fail("scene " + w[0], "scene " + std::to_string(found));
    } else if (c.verb == "expect timescale") {
      const double want = c.number;
      const double found = e.clock().timeScale();
      if (!(std::abs(found - want) <= 1e-6 * std::max(1.0, want)))
        return fail("time scale " + w[0], std::to_string(found));
    } else if (c.verb == "expect toast") {
      if (!host_.toastShown(c.rest)) return fail("a toast \"" + c.rest + "\"", "none with that text");
    } else if (c.verb == "expect log") {
      if (!e.log().containsSince(logMark_, c.rest))
        return fail("a log line containing \"" + c.rest + "\"", "none since the script began");
    } else if (c.verb == "ads") {
      std::string why;
      const std::vector<std::string> outcomes(w.begin() + 1, w.end());
      if (!host_.scriptAds(w[0], outcomes, why)) return fail("ads primary|secondary watched|closed|failed|nofill...", why);
    } else if (c.verb == "dump") {
      dump(e, host_.record(), out_);
    }
    return true;
  }

 private:
  // What was expected holds the script's own words and what was found the
  // game's: both escaped and cut, so the message stays one line.
  bool fail(const std::string& expected, const std::string& found) {
    out_ << "script line " << line_ << ": expected " << engine::logSafe(expected, 400) << ", found "
         << engine::logSafe(found, 400) << "\n";
    return false;
  }

  Host& host_;
  std::ostream& out_;
  std::size_t logMark_;
  int line_ = 0;
};

}  // namespace

int run(const std::vector<Command>& commands, Host& host, std::ostream& out) {
  Runner r(host, out);
  for (const Command& c : commands)
    if (!r.step(c)) return 1;
  return 0;
}

}  // namespace app::script
