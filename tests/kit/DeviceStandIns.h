#pragma once
// Stand-ins for the device services a scene's controllers call, keeping what
// they were given so a test can check it: toasts, addresses opened, shares.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"

namespace kit {

struct RecordedToasts : platform::Toaster {
  std::vector<std::string> shown;
  void show(std::string_view text) override { shown.emplace_back(text); }
};

// The browser and the share sheet; a share is kept as "title|address".
struct RecordedDevice : platform::UrlOpener, platform::Sharer {
  std::vector<std::string> opened, shared;
  bool open(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  bool share(std::string_view title, std::string_view address) override {
    shared.push_back(std::string(title) + "|" + std::string(address));
    return true;
  }
};

}  // namespace kit
