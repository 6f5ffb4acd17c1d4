// The handle registry: kinds kept apart, values never reused.
#include <gtest/gtest.h>

#include <set>

#include "platform/handles.h"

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
  EXPECT_EQ(handlefind(0, HandleKind::none), nullptr);
  EXPECT_EQ(handlekind(0), HandleKind::none);
}

TEST(HandleRegistry, ValuesAreNeverReusedAndStayClearOfSmallNumbers) {
  int object = 0;
  std::set<uintptr_t> seen;
  for (int i = 0; i < 1000; ++i) {
    uintptr_t h = handleadd(HandleKind::other, &object);
    EXPECT_GE(h, 0x10000u);
    EXPECT_TRUE(seen.insert(h).second);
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
