#include <cmath>
#include <charconv>
#include <optional>
#include <ostream>

#include "app/script/Script.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app::script {

namespace {

std::optional<engine::Key> keyNamed(std::string_view n) {
  using engine::Key;
  if (n == "back") return Key::Escape;
  if (n == "escape") return Key::Escape;
  if (n == "down") return Key::Down;
  if (n == "up") return Key::Up;
  if (n == "left") return Key::Left;
  if (n == "right") return Key::Right;
  if (n == "space") return Key::Space;
  if (n == "enter") return Key::Enter;
  if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
    return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
    int f = 0;
    const auto [p, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), f);
    if (ec == std::errc() && p == n.data() + n.size() && f >= 1 && f <= 12)
      return static_cast<Key>(static_cast<int>(Key::F1) + f - 1);
  }
  return std::nullopt;
}

template <class T>
std::optional<T> number(std::string_view s) {
  T v{};
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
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
      const auto s = number<double>(w[0]);
      if (!s || *s < 0) return fail("a number of seconds", w[0]);
      host_.runner().seconds(*s);
    } else if (c.verb == "frames") {
      const auto n = number<int>(w[0]);
      if (!n || *n < 0) return fail("a number of frames", w[0]);
      host_.runner().frames(*n);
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
      if (!k) return fail("a key name (back, down, up, left, right, space, enter, a-z, f1-f12)", w[0]);
      e.input().queueKey(*k, true);
      host_.runner().frames(1);
      e.input().queueKey(*k, false);
    } else if (c.verb == "autopilot") {
      if (w[0] != "on" && w[0] != "off") return fail("on or off", w[0]);
      std::string why;
      if (!host_.setAutopilot(w[0] == "on", why)) return fail("a jeep for the autopilot", why);
    } else if (c.verb == "teleport") {
      engine::GameObject* g = resolve(e, w[0]);
      if (!g) return fail("an object at " + w[0], "none");
      std::string why;
      if (!host_.teleport(*g, why)) return fail("a jeep to teleport", why);
    } else if (c.verb == "record set") {
      const auto v = number<std::int32_t>(w[1]);
      if (!v) return fail("a whole number", w[1]);
      host_.record().setInt(w[0], *v);
    } else if (c.verb == "expect record") {
      const auto v = number<std::int32_t>(w[1]);
      if (!v) return fail("a whole number", w[1]);
      const std::int32_t found = host_.record().getInt(w[0]);
      if (found != *v) return fail("record " + w[0] + " = " + w[1], std::to_string(found));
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
      const auto n = number<int>(w[0]);
      if (!n) return fail("a scene index", w[0]);
      const int found = e.scenes().activeSceneIndex();
      if (found != *n) return fail("scene " + w[0], "scene " + std::to_string(found));
    } else if (c.verb == "expect timescale") {
      const auto v = number<double>(w[0]);
      if (!v) return fail("a time scale", w[0]);
      const double found = e.clock().timeScale();
      if (std::abs(found - *v) > 1e-6 * std::max(1.0, std::abs(*v)))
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
  bool fail(const std::string& expected, const std::string& found) {
    out_ << "script line " << line_ << ": expected " << expected << ", found " << found << "\n";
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
