// Opening addresses, sharing and the memory probe: what reaches the system
// and what is refused, without starting a browser.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/Clipboard.h"
#include "platform/DeviceMemory.h"
#include "platform/UrlOpener.h"

namespace {

// An address and whether it may be handed to the system.
struct UrlCase {
  const char* url;
  bool openable;
};

class UrlValidation : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlValidation, OnlyPlainWebAddressesOpen) {
  EXPECT_EQ(platform::isOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

// The scheme is matched whatever its case. Refused are other schemes, a missing scheme or host,
// spaces (a leading one too), control characters and bytes outside ASCII.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlValidation,
    ::testing::Values(UrlCase{"https://example.com/x?y=1", true}, UrlCase{"http://example.com", true},
                      UrlCase{"HTTPS://Example.com/Path#top", true},
                      UrlCase{"https://play.google.com/store/apps/details?id=com.skyjeep.game", true},
                      UrlCase{"", false}, UrlCase{"javascript:alert(1)", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"ftp://example.com/file", false}, UrlCase{"http://a b", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false}, UrlCase{"example.com", false},
                      UrlCase{"https://example.com/\n--help", false}, UrlCase{"https://example.com/\x7f", false},
                      UrlCase{"https://ex\xc3\xa4mple.com", false}, UrlCase{" https://example.com", false},
                      UrlCase{"httpx://example.com", false}),
    [](const auto& info) {
      std::string n = info.param.openable ? "opens_" : "refused_";
      for (const char c : std::string(info.param.url))
        n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n + "_" + std::to_string(info.index);
    });

TEST(UrlOpener, HandsAnAcceptedAddressToXdgOpenAsOneArgument) {
  engine::DebugLog log;
  std::vector<std::vector<std::string>> launched;
  // Stands in for the real launcher and keeps each argument list it is given.
  platform::DesktopUrlOpener opener(log, [&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  EXPECT_TRUE(opener.open("https://example.com/x?y=1&z=$(reboot)"));
  ASSERT_EQ(launched.size(), 1u);
  // The shell characters arrive unchanged inside a single argument: nothing is split at '&' or
  // expanded at '$('.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/x?y=1&z=$(reboot)"}));
}

TEST(UrlOpener, RefusesWithALogLineAndLaunchesNothing) {
  engine::DebugLog log;
  int launches = 0;
  // This launcher reports success whenever it is called, so a false from open can only come from
  // the check of the address.
  platform::DesktopUrlOpener opener(log, [&](const std::vector<std::string>&) { return ++launches > 0; });
  EXPECT_FALSE(opener.open("javascript:alert(1)"));
  EXPECT_EQ(launches, 0);
  EXPECT_TRUE(log.contains("refused to open \"javascript:alert(1)\""));
}

TEST(UrlOpener, ReportsALauncherThatCouldNotStart) {
  engine::DebugLog log;
  platform::DesktopUrlOpener opener(log, [](const std::vector<std::string>&) { return false; });
  // The address is acceptable, so the false here is the launcher's.
  EXPECT_FALSE(opener.open("https://example.com"));
  EXPECT_TRUE(log.contains("could not start xdg-open"));
}

TEST(Share, PutsTheTitleAndTheAddressTogether) {
  EXPECT_EQ(platform::shareText("Skyjeep", "https://example.com/a"), "Skyjeep https://example.com/a");
  // With no title there is no leading space either.
  EXPECT_EQ(platform::shareText("", "https://example.com/a"), "https://example.com/a");
}

TEST(DeviceMemory, AgreesWithTheKernelsCount) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long kb = 0;
  while (meminfo >> key) {
    if (key == "MemTotal:") {
      meminfo >> kb;
      break;
    }
    // Skips the rest of the line, so the next read starts at a label and not at a number or its
    // unit.
    meminfo.ignore(1 << 12, '\n');
  }
  // kb stays 0 when the file or its MemTotal line is absent, and the test stops here.
  ASSERT_GT(kb, 0);
  // The kernel counts in kB, so 16384000 kB is 16000 MB, and the 2% allowed is then 320 MB either
  // way.
  EXPECT_NEAR(static_cast<double>(platform::totalMemoryMB()), static_cast<double>(kb) / 1024.0, static_cast<double>(kb) / 1024.0 * 0.02);
}

}  // namespace
