#include "game/ads/RewardRequests.h"

#include <algorithm>

namespace game {

void RewardTickets::enter(RewardRequests& requests, RewardEntry entry) {
  std::shared_ptr<RewardRequests> held = requests.shared_from_this();
  // Entries with another advertising object (one from an earlier game) are gone with it.
  if (requests_.lock() != held) {
    leaveAll();
    requests_ = held;
  }
  ids_.push_back(requests.enter(std::move(entry)));
}

void RewardTickets::leaveAll() {
  if (std::shared_ptr<RewardRequests> requests = requests_.lock())
    for (std::uint64_t id : ids_) requests->leave(id);
  ids_.clear();
  requests_.reset();
}

std::uint64_t RewardRequests::enter(RewardEntry entry) {
  const std::uint64_t id = nextId_++;
  const auto after = std::upper_bound(entries_.begin(), entries_.end(), entry.place,
                                      [](RewardPlace p, const Held& h) { return p < h.entry.place; });
  entries_.insert(after, Held{id, std::move(entry)});
  return id;
}

void RewardRequests::leave(std::uint64_t id) {
  std::erase_if(entries_, [id](const Held& h) { return h.id == id; });
}

const RewardRequests::Held* RewardRequests::find(std::uint64_t id) const {
  for (const Held& h : entries_)
    if (h.id == id) return &h;
  return nullptr;
}

std::vector<std::uint64_t> RewardRequests::idsInOrder() const {
  std::vector<std::uint64_t> ids;
  ids.reserve(entries_.size());
  for (const Held& h : entries_) ids.push_back(h.id);
  return ids;
}

void RewardRequests::grantPending() {
  // A grant may load a scene or destroy its requester: each entry is looked
  // up again before it is used, and the grant runs from a copy.
  const std::shared_ptr<RewardRequests> keep = shared_from_this();
  for (std::uint64_t id : idsInOrder()) {
    const Held* h = find(id);
    if (!h || !h->entry.pending || !*h->entry.pending) continue;
    const std::function<void()> grant = h->entry.grant;
    if (grant) grant();
    if (const Held* still = find(id)) *still->entry.pending = false;
  }
}

void RewardRequests::cancelPending() {
  const std::shared_ptr<RewardRequests> keep = shared_from_this();
  for (std::uint64_t id : idsInOrder()) {
    const Held* h = find(id);
    if (!h || !h->entry.cancel) continue;
    const std::function<void()> cancel = h->entry.cancel;
    cancel();
  }
}

}  // namespace game
