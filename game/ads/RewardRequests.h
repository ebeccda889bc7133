#pragma once
// What a rewarded video is owed for. Whoever asks for a video (a gift
// controller, the revival, the skip) enters one entry per request flag with
// the advertising object when its scene starts and leaves when it ends; the
// advertising object knows the entries, never the requesters.
//
// A video watched in full grants every entry whose flag is set, in the order
// of RewardPlace, and clears the flag. When the secondary network has no video
// for a direct show, every entry with a cancel runs it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

// The order one watched video pays what is pending. Several requests can be
// pending at once (a flag stays set until it is paid or its scene starts
// again), so the order is what the player sees: gifts first, while a revival
// panel is still up, then the revival, and the skip, which leaves the scene,
// last of all. A new requester takes its place here.
enum class RewardPlace : std::uint8_t {
  MenuGiftCoins,  // the menu's gift controller, primary or secondary network
  MenuGiftDiamonds,
  MenuGiftLives,
  MenuChooserGiftCoins,  // the menu's gift controller that goes through the chooser
  MenuChooserGiftDiamonds,
  MenuChooserGiftLives,
  GameplayGiftCoins,  // the gameplay scenes' gift controller
  GameplayGiftDiamonds,
  GameplayGiftLives,
  StandingGiftCoins,  // the gift requester whose flags outlive its scene
  StandingGiftDiamonds,
  StandingGiftLives,
  Revival,
  Skip,
};

struct RewardEntry {
  RewardPlace place;
  // The requester's flag: set while a video is owed. It must outlive the entry.
  bool* pending = nullptr;
  // Pays the request; the dispatch clears the flag afterwards.
  std::function<void()> grant;
  // Drops the request when no video can be shown; empty leaves the flag set.
  std::function<void()> cancel;
};

class RewardRequests;

// The entries one requester has entered. They leave when it is destroyed or
// when leaveAll is called (the requester's OnDestroy), whichever comes first,
// and they are safe to drop after the advertising object is gone. A copy
// holds none: a copied component enters its own when it starts.
class RewardTickets {
 public:
  RewardTickets() = default;
  RewardTickets(const RewardTickets&) {}
  RewardTickets& operator=(const RewardTickets&) = delete;
  ~RewardTickets() { leaveAll(); }

  void enter(RewardRequests& requests, RewardEntry entry);
  void leaveAll();
  bool empty() const { return ids_.empty(); }

 private:
  std::weak_ptr<RewardRequests> requests_;
  std::vector<std::uint64_t> ids_;
};

class RewardRequests : public std::enable_shared_from_this<RewardRequests> {
 public:
  // Grants every entry whose flag is set, in place order (entries of one
  // place in the order they entered), and clears each flag after its grant.
  // A grant may make entries leave (its scene goes): they are passed over.
  void grantPending();
  // Runs every cancel, in place order.
  void cancelPending();
  std::size_t size() const { return entries_.size(); }

 private:
  friend class RewardTickets;
  struct Held {
    std::uint64_t id;
    RewardEntry entry;
  };
  std::uint64_t enter(RewardEntry entry);
  void leave(std::uint64_t id);
  const Held* find(std::uint64_t id) const;
  std::vector<std::uint64_t> idsInOrder() const;

  std::vector<Held> entries_;  // kept sorted by place, then by arrival
  std::uint64_t nextId_ = 1;
};

}  // namespace game
