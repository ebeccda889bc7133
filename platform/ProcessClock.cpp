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

const auto firstAsked = std::chrono::steady_clock::now();

}  // namespace

double secondsSinceLaunch() {
  static const std::optional<double> start = startedAfterBoot();
  timespec now{};
  if (start && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - *start;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - firstAsked).count();
}

}  // namespace platform
