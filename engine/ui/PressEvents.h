#pragma once
// The start and the end of a press on an element, for controls that act while
// they are held (the garage's drag area turns the view while held). The press
// ends when the pointer comes up, wherever it is then, or when a scroller
// around the element takes the press over as a drag. Presses reach it through
// the same routing as clicks, so a panel drawn over it blocks them. Hidden
// while held, the element gets no end: nothing on a hidden object is told of
// the pointer.
#include <functional>
#include <vector>

#include "engine/ui/Pointer.h"

namespace engine::ui {

class PressEvents : public Behaviour<PressEvents>, public PointerHandler {
 public:
  // Adds a listener run when a press starts on the element / ends, in the order added.
  void onDown(std::function<void()> fn) { down_.push_back(std::move(fn)); }
  void onUp(std::function<void()> fn) { up_.push_back(std::move(fn)); }

  void onPointerDown(const PointerEvent&) override { run(down_); }
  void onPointerUp(const PointerEvent&) override { run(up_); }

 private:
  static void run(const std::vector<std::function<void()>>& listeners) {
    const auto copy = listeners;  // a listener may add listeners
    for (const auto& fn : copy) fn();
  }
  std::vector<std::function<void()>> down_, up_;
};

}  // namespace engine::ui
