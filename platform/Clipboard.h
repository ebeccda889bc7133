#pragma once
// Sharing on the desktop: the title and the address go to the clipboard, and
// the game tells the player it was copied.
#include <string>
#include <string_view>

#include "platform/Services.h"

namespace platform {

// The text a share puts on the clipboard: "title address" (just the address without a title).
std::string shareText(std::string_view title, std::string_view address);

// Copies the share text to the clipboard; true when it is there. Needs the
// SDL video subsystem running (the desktop window does that).
bool shareToClipboard(std::string_view title, std::string_view address);

// The desktop's share service: the clipboard.
class ClipboardSharer : public Sharer {
 public:
  bool share(std::string_view title, std::string_view address) override { return shareToClipboard(title, address); }
};

}  // namespace platform
