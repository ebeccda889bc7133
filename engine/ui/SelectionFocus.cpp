#include "engine/ui/SelectionFocus.h"

#include "engine/ui/Pointer.h"

namespace engine::ui {

void SelectionFocus::install(Engine& engine) {
  engine.addModuleFirst(*this);
  engine.provide<SelectionFocus>(this);
}

void SelectionFocus::routePointers(Engine& engine) {
  for (const PointerEvent& e : engine.input().pointerEvents())
    if (e.type == PointerEvent::Type::Down) select(PointerRouter::handlerObject(PointerRouter::hit(engine, e.position)));
}

}  // namespace engine::ui
