/*
 * Joins title and address with one space and hands the text to SDL, whose return value of 0 means
 * success.
 */
#include "platform/Clipboard.h"

#include <SDL2/SDL_clipboard.h>

namespace platform {

std::string shareText(std::string_view title, std::string_view address) {
  if (title.empty()) return std::string(address);
  std::string s(title);
  s += ' ';
  s += address;
  return s;
}

bool shareToClipboard(std::string_view title, std::string_view address) {
  return SDL_SetClipboardText(shareText(title, address).c_str()) == 0;
}

}  // namespace platform
