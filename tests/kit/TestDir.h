#pragma once
// A folder of the running test's own under the system's temporary folder,
// named for the process and the test so parallel runs never share one, and
// emptied: whatever an earlier run left there is gone. Not created.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace kit {

inline std::filesystem::path freshTestDir(std::string_view prefix) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("skyjeep-" + std::string(prefix) + "-" + std::to_string(::getpid()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace kit
