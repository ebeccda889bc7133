#pragma once
// What an interface object's components are, asked fast. The keys' focus
// asks every object on a panel whether it is a button, a toggle, a canvas,
// a mask, a list, marked to keep the keys off: each question through
// getComponent is a dynamic_cast per component, and a cast that fails walks
// the component's class tree comparing type names, so a search of the level
// list spent most of its time failing casts. Here each dynamic type is
// classified once (by those same casts, so a subclass counts as its base)
// and an object's kinds are one table look-up per component.
//
// A kind found is then fetched with getComponent, so the answer is always
// getComponent's: only objects that have the kind pay for a cast.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace engine::ui {

enum ComponentKind : std::uint32_t {
  kKindRectTransform = 1u << 0,
  kKindCanvas = 1u << 1,
  kKindGraphic = 1u << 2,
  kKindRectMask = 1u << 3,
  kKindButton = 1u << 4,
  kKindToggle = 1u << 5,
  kKindScrollView = 1u << 6,
  kKindPointerHandler = 1u << 7,
  kKindDefaultFocus = 1u << 8,
  kKindNoKeyFocus = 1u << 9,
};

// The kinds of one component (of its dynamic type).
std::uint32_t kindsOf(const Component& c);
// The kinds of every component on the object, together.
std::uint32_t kindsOf(const GameObject& g);

// getComponent<T>, asked only when the object has T's kind.
template <class T>
T* componentOf(const GameObject& g, std::uint32_t kinds, ComponentKind kind) {
  return (kinds & kind) ? g.getComponent<T>() : nullptr;
}

}  // namespace engine::ui
