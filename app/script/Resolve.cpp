/*
 * Turns a script's PATH into a game object and prints the object tree and record keys as text.
 * resolve() picks a lookup by prefix; the component and name lookups walk each live scene's roots
 * depth first and stop at the first match. dump() walks the same roots but visits inactive objects
 * too. Nothing is cached, so each call sees the scenes as they stand.
 */
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/script/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Scrollbar.h"

namespace app::script {

namespace {

// A component's class name as written in the code, without its namespace.
std::string className(const engine::Component& c) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, so the deleter must be std::free, not delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status),
                                              std::free);
  // If demangling fails, the raw type name is used, so the result is never a null pointer.
  std::string full = status == 0 && name ? name.get() : typeid(c).name();
  // For "engine::ui::Button" the last "::" is at 10, so substr(12) leaves "Button".
  const std::size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

engine::GameObject* firstWithComponent(engine::GameObject& g, std::string_view cls) {
  // An inactive object ends the search of its whole branch, as its children are not looked at.
  if (!g.activeInHierarchy()) return nullptr;
  for (const auto& c : g.components())
    if (className(*c) == cls) return &g;
  for (std::size_t i = 0; i < g.childCount(); ++i)
    if (engine::GameObject* r = firstWithComponent(*g.child(i), cls)) return r;
  return nullptr;
}

engine::GameObject* firstNamed(engine::GameObject& g, std::string_view name) {
  if (!g.activeInHierarchy()) return nullptr;
  // The object is tested before its children, so a parent wins over a descendant of the same name.
  if (g.name() == name) return &g;
  for (std::size_t i = 0; i < g.childCount(); ++i)
    if (engine::GameObject* r = firstNamed(*g.child(i), name)) return r;
  return nullptr;
}

void dumpTree(const engine::GameObject& g, std::ostream& out) {
  // This is the object's own flag: a child that is on under an inactive parent gets no mark.
  out << g.path() << (g.activeSelf() ? "" : " [inactive]");
  if (const auto* t = g.getComponent<engine::ui::Text>()) out << " text=\"" << t->text << "\"";
  // What expect fill, expect scrollbar and expect interactable read.
  if (const auto* i = g.getComponent<engine::ui::Image>(); i && i->type == engine::ui::Image::Type::Filled)
    out << " fill=" << i->fillAmount;
  if (const auto* b = g.getComponent<engine::ui::Scrollbar>()) out << " scrollbar=" << b->value();
  if (const auto* b = g.getComponent<engine::ui::Button>(); b && !b->interactable) out << " [not interactable]";
  if (g.tag() == "Player" && g.activeInHierarchy()) {
    const glm::vec3 p = g.transform().position();
    out << " at " << p.x << " " << p.y << " " << p.z;
  }
  out << "\n";
  for (std::size_t i = 0; i < g.childCount(); ++i) dumpTree(*g.child(i), out);
}

}  // namespace

// A prefix counts only at position 0, and each substr skips its length. The name: and component:
// forms return active objects only, so a hidden one gives null.
engine::GameObject* resolve(engine::Engine& engine, std::string_view path) {
  if (path.rfind("tag:", 0) == 0) return engine.findWithTag(path.substr(4));
  if (path.rfind("component:", 0) == 0) {
    const std::string_view cls = path.substr(10);
    for (engine::Scene* s : engine.scenes().liveScenes())
      for (std::size_t i = 0; i < s->rootCount(); ++i)
        if (engine::GameObject* g = firstWithComponent(*s->root(i), cls)) return g;
    return nullptr;
  }
  if (path.rfind("name:", 0) == 0) {
    const std::string_view name = path.substr(5);
    for (engine::Scene* s : engine.scenes().liveScenes())
      for (std::size_t i = 0; i < s->rootCount(); ++i)
        if (engine::GameObject* g = firstNamed(*s->root(i), name)) return g;
    return nullptr;
  }
  // With no prefix, the first live scene that finds the path wins.
  for (engine::Scene* s : engine.scenes().liveScenes())
    if (engine::GameObject* g = s->find(path)) return g;
  return nullptr;
}

void dump(engine::Engine& engine, engine::IntStore& record, std::ostream& out) {
  out << "scene " << engine.scenes().activeSceneIndex() << " \"" << engine.scenes().activeSceneName() << "\"\n";
  // The header names the active scene alone, but the roots of every live scene follow it.
  for (engine::Scene* s : engine.scenes().liveScenes())
    for (std::size_t i = 0; i < s->rootCount(); ++i) dumpTree(*s->root(i), out);
  out << "record\n";
  // The keys come from the save file: one key cannot pass for several lines.
  for (const auto& [key, value] : record.all()) out << engine::logSafe(key) << " " << value << "\n";
}

}  // namespace app::script
