// The handle registry: kinds kept apart, values never reused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/handles.h"

// Checks the registry that turns an object's address and kind into a number and back. Lookup and
// removal must name the right kind: a wrong one yields null and leaves the handle alive, while a
// successful removal returns the object and ends the handle for good. The tests share one registry
// in the process, so they remove the handles they add and compare counts with an earlier reading.
TEST(HandleRegistry, FindsOnlyLiveHandlesOfTheirKind) {
  int object = 0;
  uintptr_t h = handleadd(HandleKind::pen, &object);
  EXPECT_NE(h, 0u);
  EXPECT_EQ(handlefind(h, HandleKind::pen), &object);
  EXPECT_EQ(handlekind(h), HandleKind::pen);
  EXPECT_EQ(handlefind(h, HandleKind::brush), nullptr);
  EXPECT_EQ(handleremove(h, HandleKind::brush), nullptr) << "a wrong kind removes nothing";
  EXPECT_EQ(handlefind(h, HandleKind::pen), &object);
  EXPECT_EQ(handleremove(h, HandleKind::pen), &object);
  EXPECT_EQ(handlefind(h, HandleKind::pen), nullptr);
  EXPECT_EQ(handleremove(h, HandleKind::pen), nullptr);
  EXPECT_EQ(handlekind(h), HandleKind::none);
  // Zero reports the kind none, yet looking it up under that kind must still give null.
  EXPECT_EQ(handlefind(0, HandleKind::none), nullptr);
  EXPECT_EQ(handlekind(0), HandleKind::none);
}

TEST(HandleRegistry, ValuesAreNeverReusedAndStayClearOfSmallNumbers) {
  int object = 0;
  std::set<uintptr_t> seen;
  for (int i = 0; i < 1000; ++i) {
    uintptr_t h = handleadd(HandleKind::other, &object);
    // Values up to 0xFFFF stay free for small numbers passed in place of handles, such as a system
    // colour index plus one given as a brush.
    EXPECT_GE(h, 0x10000u);
    EXPECT_TRUE(seen.insert(h).second);
    // Removing the handle at once invites reuse: a registry that handed freed values out again
    // would fail the insert above.
    handleremove(h, HandleKind::other);
  }
}

TEST(HandleRegistry, CountsLiveHandlesPerKind) {
  int object = 0;
  size_t before = handlecount(HandleKind::menu);
  uintptr_t a = handleadd(HandleKind::menu, &object);
  uintptr_t b = handleadd(HandleKind::menu, &object);
  EXPECT_EQ(handlecount(HandleKind::menu), before + 2);
  handleremove(a, HandleKind::menu);
  handleremove(b, HandleKind::menu);
  EXPECT_EQ(handlecount(HandleKind::menu), before);
}

// Many handles made and let go in a shuffled order while the table grows, with runs of values
// made and dropped in between, so that later handles come round to the places of earlier ones:
// every survivor is still found, every removed one gone.
TEST(HandleRegistry, KeepsFindingSurvivorsThroughChurnAndGrowth) {
  std::mt19937 random(7);
  // Sized once for 8 rounds of 1000, so the addresses handed to the registry never move.
  std::vector<int> objects(8000);
  std::vector<std::pair<uintptr_t, int*>> live, gone;
  int passing = 0;
  for (int round = 0; round < 8; ++round) {
    const int between = std::uniform_int_distribution<int>(0, 20000)(random);
    for (int i = 0; i < between; ++i) handleremove(handleadd(HandleKind::other, &passing), HandleKind::other);
    for (int i = 0; i < 1000; ++i) {
      int* object = &objects[size_t(round * 1000 + i)];
      live.emplace_back(handleadd(HandleKind::other, object), object);
    }
    std::shuffle(live.begin(), live.end(), random);
    // After the shuffle the back half is a random choice. Round 0 drops 500 of 1000, round 1 drops
    // 750 of 1500, so old and new handles go together.
    for (size_t n = live.size() / 2; n > 0; --n) {
      EXPECT_EQ(handleremove(live.back().first, HandleKind::other), live.back().second);
      gone.push_back(live.back());
      live.pop_back();
    }
    for (const auto& [h, object] : live) ASSERT_EQ(handlefind(h, HandleKind::other), object) << "round " << round;
    for (const auto& [h, object] : gone) ASSERT_EQ(handlekind(h), HandleKind::none) << "round " << round;
  }
  for (const auto& [h, object] : live) EXPECT_EQ(handleremove(h, HandleKind::other), object);
}
