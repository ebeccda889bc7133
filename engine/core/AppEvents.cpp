#include "engine/core/AppEvents.h"

#include <algorithm>

namespace engine {

std::string_view appEventName(AppEvent e) {
  switch (e) {
    case AppEvent::FocusLost: return "focus lost";
    case AppEvent::FocusGained: return "focus gained";
    case AppEvent::EnteredBackground: return "background";
    case AppEvent::EnteredForeground: return "foreground";
    case AppEvent::GamepadRemoved: return "gamepad disconnected";
  }
  return "unknown";
}

int AppEvents::listen(Listener listener) {
  const int id = nextId_++;
  entries_.push_back({id, std::move(listener)});
  return id;
}

void AppEvents::stopListening(int id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return;
  // During a post the entry only goes quiet: the loop telling the others keeps its places.
  if (posting_ > 0)
    it->listener = nullptr;
  else
    entries_.erase(it);
}

void AppEvents::post(AppEvent event) {
  ++posting_;
  // Those who start listening while it is told hear the next event, not this one.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
    if (entries_[i].listener) {
      Listener call = entries_[i].listener;  // the entry may be stopped while it runs
      call(event);
    }
  if (--posting_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.listener; });
}

std::size_t AppEvents::listeners() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return static_cast<bool>(e.listener); }));
}

}  // namespace engine
