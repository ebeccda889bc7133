#include "platform/ProcessClock.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include <unistd.h>

namespace platform {

namespace {

// The process's start on the boot clock, from /proc/self/stat's 22nd field
// (in clock ticks: 10 ms here, fine enough for a start-up of tenths).
std::optional<double> startedAfterBoot() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return std::nullopt;
  char buf[1024];
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = '\0';
  // The command name may hold spaces and brackets: the fields after it start past the last ')'.
  const char* p = std::strrchr(buf, ')');
  if (!p) return std::nullopt;
  unsigned long long ticks = 0;
  // Fields 3 to 21 are skipped; field 22 is the start time.
  if (std::sscanf(p + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu", &ticks) != 1)
    return std::nullopt;
  const long perSecond = sysconf(_SC_CLK_TCK);
  if (perSecond <= 0) return std::nullopt;
  return static_cast<double>(ticks) / static_cast<double>(perSecond);
}

std::optional<double> bootClock() {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// When the program's own code first ran (its static set-up, after the loader).
const std::optional<double> setUpAfterBoot = bootClock();
const auto setUpSteady = std::chrono::steady_clock::now();

// The system counts from the process's creation, which is where a script
// that ends by exec-ing the game began (scripts/play.sh builds it first).
// The loader takes tens of milliseconds; a longer gap is somebody else's
// time, and the count starts at the program's own set-up instead.
constexpr double kLongestLoad = 0.5;

}  // namespace

double secondsSinceLaunch() {
  static const std::optional<double> created = startedAfterBoot();
  const std::optional<double> now = bootClock();
  if (!now || !setUpAfterBoot)
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - setUpSteady).count();
  const double start = created && *setUpAfterBoot - *created <= kLongestLoad ? *created : *setUpAfterBoot;
  return *now - start;
}

}  // namespace platform
