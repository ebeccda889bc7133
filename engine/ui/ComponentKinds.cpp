#include "engine/ui/ComponentKinds.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SelectionFocus.h"

namespace engine::ui {

namespace {

std::uint32_t classify(const Component& c) {
  const Component* p = &c;
  std::uint32_t k = 0;
  if (dynamic_cast<const RectTransform*>(p)) k |= kKindRectTransform;
  if (dynamic_cast<const Canvas*>(p)) k |= kKindCanvas;
  if (dynamic_cast<const Graphic*>(p)) k |= kKindGraphic;
  if (dynamic_cast<const RectMask*>(p)) k |= kKindRectMask;
  if (dynamic_cast<const Button*>(p)) k |= kKindButton;
  if (dynamic_cast<const Toggle*>(p)) k |= kKindToggle;
  if (dynamic_cast<const ScrollView*>(p)) k |= kKindScrollView;
  if (dynamic_cast<const PointerHandler*>(p)) k |= kKindPointerHandler;
  if (dynamic_cast<const DefaultFocus*>(p)) k |= kKindDefaultFocus;
  if (dynamic_cast<const NoKeyFocus*>(p)) k |= kKindNoKeyFocus;
  return k;
}

}  // namespace

std::uint32_t kindsOf(const Component& c) {
  // Per thread, so engines on different threads (tests) never share them
  // unsynchronised; keyed by the type's own type_info object, which is one
  // object per type in this program (a second one would only add a row). A
  // small table by the pointer's bits answers nearly every ask; the map
  // behind it holds every type met.
  struct Slot {
    const std::type_info* type = nullptr;
    std::uint32_t kinds = 0;
  };
  thread_local std::array<Slot, 64> recent{};
  thread_local std::unordered_map<const std::type_info*, std::uint32_t> known;
  const std::type_info* type = &typeid(c);
  Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
  if (slot.type == type) return slot.kinds;
  auto it = known.find(type);
  if (it == known.end()) it = known.emplace(type, classify(c)).first;
  slot = {type, it->second};
  return it->second;
}

std::uint32_t kindsOf(const GameObject& g) {
  std::uint32_t k = 0;
  for (const auto& c : g.components()) k |= kindsOf(*c);
  return k;
}

}  // namespace engine::ui
