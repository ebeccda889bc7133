#pragma once
// The game a QA script runs against: the real scenes and services, in the
// headless game at its fixed delta or in the window game at real frames.
#include <optional>
#include <string>

#include "app/GameServices.h"
#include "app/script/Script.h"

namespace content::autopilot {
class Autopilot;
}

namespace app {

class GameScriptHost : public script::Host {
 public:
  // Made when the script begins: toasts, addresses and shares from before are not its.
  // fixedDelta: the headless game's frame time; none for the window game.
  GameScriptHost(engine::Engine& engine, GameServices& services, content::autopilot::Autopilot& autopilot,
                 std::optional<double> fixedDelta);

  engine::Engine& engine() override { return engine_; }
  engine::IntStore& record() override { return services_.record(); }
  std::optional<double> fixedDelta() override { return fixedDelta_; }
  bool setAutopilot(bool on, std::string& why) override;
  bool teleport(engine::GameObject& target, std::string& why) override;
  bool toastShown(std::string_view text) override;
  bool urlOpened(std::string_view url) override;
  bool textShared(std::string_view text) override;
  bool quitRequested() override { return services_.quit().requested(); }
  bool scriptAds(const std::string& network, const std::vector<std::string>& outcomes, std::string& why) override;
  bool requestScreenshot(const std::string& file, std::string& why) override;
  bool screenshotSaved(std::string& why) override;

  // The window game, once a frame is drawn and before it is shown: the file
  // a screenshot was asked for (and then whether it was written).
  const std::optional<std::string>& screenshotWanted() const { return wanted_; }
  void screenshotTaken(bool saved);

 private:
  engine::Engine& engine_;
  GameServices& services_;
  content::autopilot::Autopilot& autopilot_;
  std::optional<double> fixedDelta_;
  std::size_t toastMark_, openedMark_, sharedMark_;
  std::optional<std::string> wanted_;
  std::optional<bool> saved_;
  std::string savedFile_;
};

}  // namespace app
