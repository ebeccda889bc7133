// The Player record's key texts and the rules every writer shares.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "engine/store/IntStore.h"
#include "game/record/PlayerRecord.h"
#include "game/record/RecordKeys.h"

using namespace game;

TEST(RecordKeys, PerLevelKeysAreThePrefixFollowedByTheDecimalLevel) {
  struct Case {
    std::string_view prefix;
    int level;
    const char* key;
  };
  const Case cases[] = {
      {keys::kGpBestRate, 7, "gpBestrate7"},         {keys::kGpBestScore, 12, "gpBestScore12"},
      {keys::kGpBestTime, 7, "gpBestime7"},          {keys::kMenuBestRate, 12, "MenuBestrate12"},
      {keys::kMenuBestScore, 50, "MenuBestScore50"}, {keys::kMenuBestTime, 10, "MenuBesttime10"},
  };
  for (const Case& c : cases) EXPECT_EQ(keys::levelKey(c.prefix, c.level), c.key);
  // The level list's record widgets take the suffix from their level entry's name.
  EXPECT_EQ(keys::levelKey(keys::kMenuBestTime, std::string_view("12")), "MenuBesttime12");
  EXPECT_EQ(keys::unlockKey(1), "unlock1");
  EXPECT_EQ(keys::unlockKey(11), "unlock11");
}

// The saved game's format: a renamed key would silently drop every player's progress.
TEST(RecordKeys, FixedKeysKeepTheirSavedSpelling) {
  const std::pair<std::string_view, const char*> cases[] = {
      {keys::kFirstTime, "firsttime"}, {keys::kFirstT, "firstt"},       {keys::kSound, "Sound"},
      {keys::kLevels, "levels"},       {keys::kTotalCoins, "totalcoins"}, {keys::kCoins, "coins"},
      {keys::kDiamond, "diamond"},     {keys::kExtraLives, "extralives"}, {keys::kCarUnlocked, "carunlocked"},
      {keys::kCar, "car"},             {keys::kGiveStars, "givestars"},
  };
  for (auto [key, text] : cases) EXPECT_EQ(key, text);
}

// The save is opened with this filter: a key it refuses is dropped as damage,
// so every key the game writes must pass and nothing else may.
TEST(RecordKeys, TheFilterAcceptsEveryKeyTheGameWritesAndNothingElse) {
  const std::string_view fixed[] = {keys::kFirstTime,  keys::kFirstT,      keys::kSound, keys::kLevels,
                                    keys::kTotalCoins, keys::kCoins,       keys::kDiamond, keys::kExtraLives,
                                    keys::kCarUnlocked, keys::kCar,        keys::kGiveStars};
  for (const auto key : fixed) EXPECT_TRUE(keys::isRecordKey(key)) << key;
  for (int jeep = keys::kFirstBuyableJeep; jeep <= keys::kLastJeep; ++jeep)
    EXPECT_TRUE(keys::isRecordKey(keys::unlockKey(jeep))) << jeep;
  const std::string_view prefixes[] = {keys::kGpBestRate,   keys::kGpBestScore,   keys::kGpBestTime,
                                       keys::kMenuBestRate, keys::kMenuBestScore, keys::kMenuBestTime};
  for (const auto prefix : prefixes)
    for (int level = 1; level <= 50; ++level)
      EXPECT_TRUE(keys::isRecordKey(keys::levelKey(prefix, level))) << prefix << level;

  const char* refused[] = {
      "",             "firsttimes",    "FirstTime",     "levels ",       " levels",      "Levels",
      "unlock",       "unlock0",       "unlock12",      "unlock01",      "unlock1x",     "unlock-1",
      "gpBestrate",   "gpBestrate0",   "gpBestrate51",  "gpBestrate07",  "gpBestrate100", "gpBestrate+1",
      "gpBestrate1;", "gpBestrate 1",  "GpBestrate1",   "gpBestRate1",   "MenuBesttime",  "gpBesttime1",
      "\x98" "estrate13", "gpBestrate13\n", "coins1",      "stage-1-best",
  };
  for (const char* key : refused) EXPECT_FALSE(keys::isRecordKey(key)) << "[" << key << "]";
  // A NUL inside the key is not the key before it.
  EXPECT_FALSE(keys::isRecordKey(std::string_view("levels\0x", 8)));
}

class RecordRules : public ::testing::Test {
 protected:
  engine::DebugLog log;
  std::unique_ptr<engine::IntStore> store = engine::IntStore::openInMemory(log);
};

TEST_F(RecordRules, LevelProgressOnlyMovesForwardAndNeverPast49) {
  struct Case {
    int stored;
    int completed;
    int expected;
  };
  const Case cases[] = {
      {0, 1, 1},    // first completion
      {5, 3, 5},    // replaying an earlier level
      {5, 5, 5},    // the same level again
      {5, 6, 6},    // the next one
      {12, 40, 40}, // a skip far ahead (the level list allows only +1, but the rule itself does not care)
      {49, 50, 49}, // the last level leaves the record alone
      {30, 50, 30},
  };
  for (const Case& c : cases) {
    store->setInt(keys::kLevels, c.stored);
    recordLevelProgress(*store, c.completed);
    EXPECT_EQ(store->getInt(keys::kLevels), c.expected) << c.stored << " then " << c.completed;
  }
}

TEST_F(RecordRules, BalanceChangesReadAddAndWriteBack) {
  EXPECT_EQ(changeBalance(*store, keys::kTotalCoins, 3000), 3000);
  EXPECT_EQ(changeBalance(*store, keys::kTotalCoins, -1200), 1800);
  EXPECT_EQ(store->getInt(keys::kTotalCoins), 1800);
  EXPECT_EQ(store->getInt(keys::kDiamond), 0);
}

TEST_F(RecordRules, BalanceSaturatesInsteadOfWrappingToADebt) {
  store->setInt(keys::kTotalCoins, std::numeric_limits<std::int32_t>::max() - 10);
  EXPECT_EQ(changeBalance(*store, keys::kTotalCoins, 3000), std::numeric_limits<std::int32_t>::max());
}
