// The list of what rewarded videos are owed: entries are paid in the order
// of their places whatever order they entered in, leave with their tickets,
// and a grant that makes entries leave (its scene goes) harms nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ads/RewardRequests.h"

namespace {

using game::RewardEntry;
using game::RewardPlace;
using game::RewardRequests;
using game::RewardTickets;

struct Requester {
  bool pending = false;
  RewardTickets tickets;
};

struct Board {
  std::shared_ptr<RewardRequests> requests = std::make_shared<RewardRequests>();
  std::vector<std::string> paid, dropped;

  void enter(Requester& r, RewardPlace place, std::string name, bool cancellable = true) {
    RewardEntry e{place, &r.pending, [this, name] { paid.push_back(name); }, {}};
    if (cancellable) e.cancel = [this, name, &r] {
      dropped.push_back(name);
      r.pending = false;
    };
    r.tickets.enter(*requests, std::move(e));
  }
};

TEST(RewardRequests, PendingEntriesArePaidInPlaceOrderAndCleared) {
  Board b;
  Requester skip, revival, gift, idle, secondGift;
  b.enter(skip, RewardPlace::Skip, "skip");
  b.enter(revival, RewardPlace::Revival, "revival");
  b.enter(gift, RewardPlace::GameplayGiftCoins, "gift");
  b.enter(idle, RewardPlace::MenuGiftCoins, "idle");
  b.enter(secondGift, RewardPlace::GameplayGiftCoins, "second gift");  // same place: after the first
  skip.pending = revival.pending = gift.pending = secondGift.pending = true;
  b.requests->grantPending();
  EXPECT_EQ(b.paid, (std::vector<std::string>{"gift", "second gift", "revival", "skip"}));
  EXPECT_FALSE(skip.pending || revival.pending || gift.pending || secondGift.pending);
  b.requests->grantPending();  // nothing is owed twice
  EXPECT_EQ(b.paid.size(), 4u);
}

TEST(RewardRequests, ANotReadyVideoRunsOnlyTheCancelsThereAre) {
  Board b;
  Requester kept, dropped;
  b.enter(kept, RewardPlace::GameplayGiftLives, "kept", /*cancellable=*/false);
  b.enter(dropped, RewardPlace::MenuGiftLives, "dropped");
  kept.pending = dropped.pending = true;
  b.requests->cancelPending();
  EXPECT_EQ(b.dropped, std::vector<std::string>{"dropped"});
  EXPECT_TRUE(kept.pending);
  EXPECT_FALSE(dropped.pending);
  EXPECT_TRUE(b.paid.empty());
}

TEST(RewardRequests, ARequesterThatLeftIsPassedOver) {
  Board b;
  Requester stays;
  b.enter(stays, RewardPlace::Skip, "stays");
  {
    Requester gone;
    b.enter(gone, RewardPlace::MenuGiftCoins, "gone");
    gone.pending = true;
  }  // its tickets leave with it
  Requester leftEarly;
  b.enter(leftEarly, RewardPlace::Revival, "left early");
  leftEarly.tickets.leaveAll();
  leftEarly.pending = stays.pending = true;
  EXPECT_EQ(b.requests->size(), 1u);
  b.requests->grantPending();
  EXPECT_EQ(b.paid, std::vector<std::string>{"stays"});
  EXPECT_TRUE(leftEarly.pending);
}

TEST(RewardRequests, AGrantThatEndsItsSceneTakesItsEntriesAndLaterOnesWithIt) {
  // The skip's grant loads another scene: requesters destroyed during a
  // grant, its own included, are neither paid nor written to afterwards.
  auto requests = std::make_shared<RewardRequests>();
  std::vector<std::string> paid;
  auto leaving = std::make_unique<Requester>();
  auto later = std::make_unique<Requester>();
  leaving->tickets.enter(*requests, {RewardPlace::Revival, &leaving->pending, [&] {
                                       paid.push_back("leaving");
                                       leaving.reset();
                                       later.reset();
                                     }, {}});
  later->tickets.enter(*requests, {RewardPlace::Skip, &later->pending, [&] { paid.push_back("later"); }, {}});
  leaving->pending = later->pending = true;
  requests->grantPending();
  EXPECT_EQ(paid, std::vector<std::string>{"leaving"});
  EXPECT_EQ(requests->size(), 0u);
}

TEST(RewardRequests, TicketsOutliveTheAdvertisingObjectSafely) {
  Requester r;
  {
    auto requests = std::make_shared<RewardRequests>();
    r.tickets.enter(*requests, {RewardPlace::Skip, &r.pending, [] {}, {}});
    EXPECT_FALSE(r.tickets.empty());
  }
  r.tickets.leaveAll();
  EXPECT_TRUE(r.tickets.empty());
  // A new advertising object (the next game in one process) takes new entries.
  auto next = std::make_shared<RewardRequests>();
  r.tickets.enter(*next, {RewardPlace::Skip, &r.pending, [] {}, {}});
  EXPECT_EQ(next->size(), 1u);
}

}  // namespace
