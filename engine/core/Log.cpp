#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

void DebugLog::write(std::string_view line) {
  if (lines_.size() == kCapacity) lines_.pop_front();
  lines_.emplace_back(line);
  ++written_;
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool DebugLog::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

bool DebugLog::containsSince(std::size_t mark, std::string_view text) const {
  const std::size_t fresh = written_ - mark < lines_.size() ? written_ - mark : lines_.size();
  for (std::size_t i = lines_.size() - fresh; i < lines_.size(); ++i)
    if (lines_[i].find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
