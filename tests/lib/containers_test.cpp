// Tests of ShortArray, ShortDeque and BitSet.
#include "lib/containers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "lib/textbuf.h"

namespace {

using Values = std::vector<int16_t>;

// listbits and listinline hand over heap texts; this copies the result and frees it.
std::string take(char* heaptext) {
  std::string s = heaptext;
  freetext(heaptext);
  return s;
}

// Runs op on a view over a copy of before and returns the buffer afterwards.
template <class Op>
Values after(Values before, Op op) {
  // The view works directly on the vector's memory, so the edits show up in before. It is passed
  // by value, which leaves the caller's vector as it was.
  ShortArray view;
  view.attach(static_cast<int16_t>(before.size()), before.data());
  op(view);
  return before;
}

TEST(ShortArray, EditsOfTheBuffer) {
  struct Case {
    const char* name;
    Values before;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*op)(ShortArray&);
    Values result;
  };
  // A zero marks a free slot. adduniquevalue puts 5 into the first zero and does nothing when
  // there is none. removevalue takes the first match, closes the gap and adds a zero at the end:
  // {1, 9, 4, 9} becomes {1, 4, 9, 0}. removeallvalue also squeezes out the zeros that were
  // already there, and pushfront loses the last element.
  const Case cases[] = {
      {"adduniquevalue present", {3, 0, 7, 0}, [](ShortArray& a) { a.adduniquevalue(7); }, {3, 0, 7, 0}},
      {"adduniquevalue new", {3, 0, 7, 0}, [](ShortArray& a) { a.adduniquevalue(5); }, {3, 5, 7, 0}},
      {"adduniquevalue full", {3, 4}, [](ShortArray& a) { a.adduniquevalue(5); }, {3, 4}},
      {"removevalue", {1, 9, 4, 9}, [](ShortArray& a) { EXPECT_EQ(a.removevalue(9), 1); }, {1, 4, 9, 0}},
      {"removevalue absent", {1, 9, 4, 9}, [](ShortArray& a) { EXPECT_EQ(a.removevalue(8), 0); }, {1, 9, 4, 9}},
      {"compact", {0, 3, 0, 2}, [](ShortArray& a) { a.compact(); }, {3, 2, 0, 0}},
      {"sort", {3, 1, 2}, [](ShortArray& a) { a.sort(); }, {1, 2, 3}},
      {"sort negatives", {5, -1, 0, 5, -7}, [](ShortArray& a) { a.sort(); }, {-7, -1, 0, 5, 5}},
      {"reverse", {1, 2, 3, 4}, [](ShortArray& a) { a.reverse(); }, {4, 3, 2, 1}},
      {"removeallvalue", {0, 2, 5, 2, 0, 6}, [](ShortArray& a) { a.removeallvalue(2); }, {5, 6, 0, 0, 0, 0}},
      {"movetofront", {1, 2, 3}, [](ShortArray& a) { EXPECT_EQ(a.movetofront(3), 1); }, {3, 1, 2}},
      {"movetofront absent", {1, 2, 3}, [](ShortArray& a) { EXPECT_EQ(a.movetofront(4), 0); }, {1, 2, 3}},
      {"pushfront", {1, 2, 3}, [](ShortArray& a) { a.pushfront(9); }, {9, 1, 2}},
      {"removefirst", {1, 2, 3}, [](ShortArray& a) { EXPECT_EQ(a.removefirst(), 1); }, {2, 3, 0}},
      {"fillsequence", {0, 0, 0}, [](ShortArray& a) { a.fillsequence(-1); }, {-1, 0, 1}},
      {"addtofreeslot", {4, 0, 0}, [](ShortArray& a) { a.addtofreeslot(4); }, {4, 4, 0}},
      {"zeroall", {4, 5}, [](ShortArray& a) { a.zeroall(); }, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(after(c.before, c.op), c.result) << c.name;
}

TEST(ShortArray, IndexRangeAndSearches) {
  int16_t buf[4] = {7, 8, 7, 0};
  ShortArray view;
  // The four elements carry the indexes 10 to 13. Reading outside them gives 0 and writing outside
  // them is ignored.
  view.attachrange(10, 13, buf);
  EXPECT_EQ(view.count, 4);
  EXPECT_EQ(view.getat(10), 7);
  EXPECT_EQ(view.getat(13), 0);
  EXPECT_EQ(view.getat(9), 0);
  EXPECT_EQ(view.getat(14), 0);
  view.setat(14, 5);
  view.setat(9, 5);
  view.setat(13, 5);
  EXPECT_EQ(buf[3], 5);
  // indexof answers in the view's own index range, position counts from 1, and both give 0 for a
  // value that is absent.
  EXPECT_EQ(view.indexof(8), 11);
  EXPECT_EQ(view.position(8), 2);
  EXPECT_EQ(view.position(9), 0);
  EXPECT_EQ(view.indexof(9), 0);
  EXPECT_EQ(view.countvalue(7), 2);
  EXPECT_EQ(view.containsvalue(5), 1);
  // The buffer is 7, 8, 7, 5 by now. Index 11 holds the 8, so the rest moves up and a zero fills
  // the end; index 20 is out of range and changes nothing.
  view.removeat(11);
  view.removeat(20);
  EXPECT_EQ((Values{buf, buf + 4}), (Values{7, 7, 5, 0}));
  EXPECT_EQ(view.countnonzero(), 3);
  HeapString out;
  view.totext(out);
  EXPECT_STREQ(out.text, "7,7,5,0,");

  int16_t src[4] = {1, -2, 3, 4};
  view.copyfrombuffer(src);
  view.fillvalue(6);
  // Attaching clears just the two elements of the new view, so the sixes behind them survive.
  view.attachzeroed(2, buf);
  EXPECT_EQ((Values{buf, buf + 4}), (Values{0, 0, 6, 6}));

  // A view that was never attached has no buffer, and these calls must cope with that.
  ShortArray none;
  none.sort();
  none.shuffle();
  none.permute();
  EXPECT_EQ(none.removefirst(), 0);
  EXPECT_EQ(none.getat(0), 0);
}

TEST(ShortArray, ShuffleAndPermuteKeepTheValues) {
  // A fixed seed makes the draws the same on each run.
  std::srand(7);
  for (int n = 1; n <= 9; n++) {
    Values original(n);
    // The values are all different, and with three or more elements they include negatives and a
    // zero, so a lost or doubled one shows.
    for (int i = 0; i < n; i++) original[i] = static_cast<int16_t>(10 * i - 20);
    for (bool permute : {false, true}) {
      // This lambda captures permute, which is why the helper takes the operation as a template
      // parameter.
      Values mixed = after(original, [&](ShortArray& a) { permute ? a.permute() : a.shuffle(); });
      EXPECT_TRUE(std::is_permutation(mixed.begin(), mixed.end(), original.begin())) << n;
    }
  }
  // Two elements: every draw is 0, so a shuffle leaves the order.
  EXPECT_EQ(after({1, 2}, [](ShortArray& a) { a.shuffle(); }), (Values{1, 2}));
}

TEST(ShortDeque, GrowsAndShrinksByTheStep) {
  ShortDeque d;
  EXPECT_EQ(d.step, 10);
  EXPECT_EQ(d.capacity, 0);
  for (int16_t v = 1; v <= 11; v++) d.pushback(v);
  // The eleventh value no longer fits into 10 and adds a second step. With 9 values left, that
  // step is given back.
  EXPECT_EQ(d.capacity, 20);
  EXPECT_EQ(d.popfront(), 1);
  EXPECT_EQ(d.popback(), 11);
  EXPECT_EQ(d.used, 9);
  EXPECT_EQ(d.capacity, 10);
  for (int16_t v = 2; v <= 10; v++) EXPECT_EQ(d.popfront(), v);
  EXPECT_EQ(d.used, 0);
  // Emptying by popping keeps one step of memory; clear is what releases it, and it also sets the
  // step to 1 instead of the initial 10.
  EXPECT_EQ(d.capacity, 10);
  d.clear();
  EXPECT_EQ(d.items, nullptr);
  EXPECT_EQ(d.capacity, 0);
  EXPECT_EQ(d.step, 1);
  d.clear();
  EXPECT_EQ(d.step, 1);
}

TEST(ShortDeque, BothEnds) {
  ShortDeque d;
  d.setgrowstep(2);
  d.pushback(2);
  d.pushfront(1);
  d.pushfront(0);
  d.pushback(3);
  EXPECT_EQ(d.capacity, 4);
  EXPECT_EQ(d.back(), 3);
  ShortDeque copy;
  copy.pushback(99);
  // The 99 is replaced, and the step is taken over with the values. Both copies own their
  // elements, as popping everything from d below does not touch them.
  copy.assign(d);
  ShortDeque copy2 = d;
  for (int16_t v = 0; v <= 3; v++) EXPECT_EQ(d.popfront(), v);
  // An empty deque answers 0, the same as a stored 0, so the used count has to tell the two apart.
  EXPECT_EQ(d.back(), 0);
  EXPECT_EQ(d.popfront(), 0);  // empty: nothing to take
  EXPECT_EQ(d.popback(), 0);
  EXPECT_EQ(d.used, 0);
  EXPECT_EQ(copy.used, 4);
  EXPECT_EQ(copy.step, 2);
  for (int16_t v = 3; v >= 0; v--) EXPECT_EQ(copy.popback(), v);
  EXPECT_EQ(copy2.popfront(), 0);
  EXPECT_EQ(copy2.back(), 3);
  // The step is held at 1 or more, so the next push can still make room.
  d.setgrowstep(0);
  EXPECT_EQ(d.step, 1);
  d.pushfront(5);
  EXPECT_EQ(d.back(), 5);
}

TEST(BitSet, LayoutOfElements) {
  struct Case {
    int16_t size, first, element, byteindex, mask;
  };
  // The bit number is the element minus the first one. Element 9 with first 1 is bit 8, which is
  // byte 1 with mask 1, while element 8 is bit 7, which is byte 0 with mask 128.
  const Case cases[] = {
      {6, 1, 1, 0, 1}, {6, 1, 6, 0, 32}, {10, 1, 9, 1, 1}, {10, 1, 8, 0, 128}, {10, 0, 0, 0, 1}, {10, 0, 8, 1, 1},
  };
  for (const Case& c : cases) {
    BitSet set(c.size);
    set.setfirst(c.first);
    set.locate(c.element);
    EXPECT_EQ(set.byteindex, c.byteindex) << c.size << "/" << c.first << "/" << c.element;
    EXPECT_EQ(set.mask, c.mask) << c.size << "/" << c.first << "/" << c.element;
    EXPECT_EQ(set.invmask, 255 - c.mask);
  }
  // Sizes are held between 1 and 1000. The last element follows from the first, so moving the
  // first to 0 makes it 999.
  BitSet tiny(0), huge(5000);
  EXPECT_EQ(tiny.size, 1);
  EXPECT_EQ(huge.size, 1000);
  EXPECT_EQ(huge.last, 1000);
  huge.setfirst(0);
  EXPECT_EQ(huge.last, 999);
}

TEST(BitSet, BitsInACallersBytes) {
  BitSet set(10);
  uint8_t bytes[3] = {0, 0, 0xAA};  // the third byte lies beyond the set
  set.addbit(2, bytes);
  set.addbit(5, bytes);
  set.addbit(6, bytes);
  set.addbit(10, bytes);
  set.addbit(11, bytes);  // outside the set: ignored
  set.addbit(0, bytes);
  // Elements count from 1 here, so 2, 5 and 6 are bits 1, 4 and 5; element 10 is bit 1 of the next
  // byte.
  EXPECT_EQ(bytes[0], 2 | 16 | 32);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], 0xAA);
  EXPECT_EQ(set.testbit(5, bytes), 1);
  EXPECT_EQ(set.testbit(4, bytes), 0);
  EXPECT_EQ(set.testbit(11, bytes), 0);
  EXPECT_EQ(set.countbits(bytes), 4);
  EXPECT_EQ(take(set.listbits(bytes)), "2-5-6-10");
  set.removebit(10, bytes);
  EXPECT_EQ(take(set.listbits(bytes)), "2-5-6");
  set.clearbytes(bytes);
  EXPECT_EQ(take(set.listbits(bytes)), "");
  set.setbytes(bytes);
  // Whole bytes are filled, including six bits of byte 1 that belong to no element. countbits
  // leaves them out and gives 10.
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(bytes[2], 0xAA);
  EXPECT_EQ(set.countbits(bytes), 10);
}

TEST(BitSet, OwnBits) {
  BitSet set(6);
  set.addinline(1);
  set.addinline(6);
  set.addinline(7);
  // Element 1 is bit 0 and element 6 is bit 5, so 1 + 32 = 33; element 7 lies outside the set and
  // is ignored.
  EXPECT_EQ(set.inlinebits, 33u);
  EXPECT_EQ(set.testinline(6), 1);
  EXPECT_EQ(set.countinline(), 2);
  EXPECT_EQ(take(set.listinline()), "1-6");
  set.removeinline(1);
  EXPECT_EQ(take(set.listinline()), "6");
  set.fillinline();
  EXPECT_EQ(set.countinline(), 6);
  // Trimming keeps the lowest 6 bits, one for each element, which is 63.
  EXPECT_EQ(set.trimunusedinline(), 63u);
  set.clearinline();
  EXPECT_EQ(set.inlinebits, 0u);

  BitSet wide(40);
  // Element 32 takes the top bit of the 32 that the object holds itself, although the set's size
  // is 40.
  wide.addinline(32);
  wide.addinline(33);  // beyond the own 32 bits: ignored
  EXPECT_EQ(wide.inlinebits, 0x80000000u);
  EXPECT_EQ(wide.testinline(33), 0);
  wide.fillinline();
  // No bit is spare when the size exceeds 32, so all of them stay set.
  EXPECT_EQ(wide.trimunusedinline(), 0xFFFFFFFFu);
}

}  // namespace
