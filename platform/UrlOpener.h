#pragma once
// Opening web addresses on the desktop: only plain http:// and https://
// addresses, handed to xdg-open directly (no shell ever sees them).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "platform/Services.h"

namespace platform {

// Whether the address may be opened: http:// or https:// (any letter case),
// a host, and no spaces, control characters or non-ASCII bytes.
bool isOpenableUrl(std::string_view url);

class DesktopUrlOpener : public UrlOpener {
 public:
  // Starts a program with its arguments (argv[0] is the program, looked up
  // in PATH); false when it could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  explicit DesktopUrlOpener(engine::DebugLog& log, Launcher launcher = {});
  ~DesktopUrlOpener() override;

  bool open(std::string_view url) override;

 private:
  bool spawn(const std::vector<std::string>& argv);
  void reap();

  engine::DebugLog& log_;
  Launcher launcher_;
  std::vector<int> children_;
};

}  // namespace platform
