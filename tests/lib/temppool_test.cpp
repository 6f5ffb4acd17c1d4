// Tests of the temporary string pool.
#include "lib/temppool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// The walk starts at head, which holds the newest text, so wi(1), wi(2), wi(3) read back as "3",
// "2", "1".
Items pool() {
  Items out;
  for (StringNode* node = temppool.head; node; node = node->next) out.push_back(node->text);
  return out;
}

class TempPool : public ::testing::Test {
protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Marks need their own clearing because emptying the pool keeps them; a mark left by one test
  // would change what the next test's pops remove.
  static void reset() {
    cleartemppool();
    tempmarks.clear();
  }
};

TEST_F(TempPool, TrimKeepsTheOldestTexts) {
  wi(1);
  wi(2);
  wi(3);
  trimtemppool(5);
  EXPECT_EQ(pool(), (Items{"3", "2", "1"}));
  trimtemppool(1);
  EXPECT_EQ(pool(), (Items{"1"}));
  wi(4);
  // A negative limit acts as zero and empties the pool.
  trimtemppool(-3);
  EXPECT_EQ(pool(), Items{});
}

TEST_F(TempPool, MarksNest) {
  wi(5);
  pushtempmark();
  wi(6);
  pushtempmark();
  wi(7);
  // The marks were taken at one and two texts, so the first pop drops "7" and the second drops
  // "6".
  poptempmark();
  EXPECT_EQ(pool(), (Items{"6", "5"}));
  poptempmark();
  EXPECT_EQ(pool(), (Items{"5"}));
  poptempmark();  // no mark left: empties the pool
  EXPECT_EQ(pool(), Items{});
}

TEST_F(TempPool, ClearingLeavesTheMarks) {
  pushtempmark();
  wi(1);
  cleartemppool();
  EXPECT_STREQ(tempmarks.text, "0,");
}

TEST_F(TempPool, ProducedTexts) {
  struct Case {
    const char* got;
    const char* want;
  };
  // The calls run in order while the array is built, so the early pointers must stay valid until
  // the loop reads them. Each of the 19 calls adds one text, and item 1 is the newest, from
  // wconcat(0).
  const Case cases[] = {
      {wi(-12), "-12"},
      {wicomma(3), "3,"},
      {wchar('x'), "x"},
      {wi2(7), "07"},
      {wi2(-7), "-7"},
      {wi2(2023), "23"},
      {wi4(123456), "3456"},
      {wi4(5), "0005"},
      {wpadright(5, "ab"), "ab   "},
      {wpadleft(5, "ab"), "   ab"},
      {wpadright(1, "ab"), "ab"},
      {wpadleft(-1, "ab"), "ab"},
      {wcopy("c\xE9"), "c\xE9"},
      {wjoin2("a", nullptr), "a"},
      {wjoin3("a", "b", "c"), "abc"},
      {wchoose(1, "yes", "no"), "yes"},
      {wchoose(0, "yes", "no"), "no"},
      {wconcat(3, "x", "y", "z"), "xyz"},
      {wconcat(0), ""},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.got, c.want);
  EXPECT_EQ(temppool.countitems(), 19);
  EXPECT_STREQ(temppool.getitem(1), "");
}

TEST_F(TempPool, BufferHasTheRoomAsked) {
  char* buf = wbuffer(6);
  EXPECT_STREQ(buf, "");
  // Six characters and their terminator take seven bytes, so the size asked for excludes the
  // terminator.
  std::strcpy(buf, "123456");
  EXPECT_STREQ(temppool.getitem(1), "123456");
}

}  // namespace
