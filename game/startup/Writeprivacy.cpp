#include "game/startup/Writeprivacy.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
// Bytes of the UTF-8 character that starts at `at`: a letter of the text is
// appended whole, never as half a character the font cannot draw.
std::size_t characterLength(const std::string& s, std::size_t at) {
  std::size_t n = 1;
  while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0u) == 0x80u) ++n;
  return n;
}
}  // namespace

void Writeprivacy::Start() {
  txt = gameObject().getComponent<engine::ui::Text>();
  engine::ui::Text* t = txt.get();
  if (!t) return;
  story = t->text;
  t->text.clear();
  startRoutine(PlayText());
}

engine::Routine Writeprivacy::PlayText() {
  for (std::size_t at = 0; at < story.size();) {
    const std::size_t n = characterLength(story, at);
    if (engine::ui::Text* t = txt.get()) t->text.append(story, at, n);
    at += n;
    co_await engine::RealSeconds{kCharacterSeconds};
  }
}

}  // namespace game
