// Tests of StringList and sortcommatext.
#include "lib/stringlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/textbuf.h"
#include "tests/support/listitems.h"

namespace {

using Items = std::vector<std::string>;

void fill(StringList& list, const Items& texts) {
  for (const std::string& t : texts) list.addtext(t.c_str());
}

// Binary mode keeps the line ends as stored, so tests can check for "\r\n" on every platform.
std::string filebytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(StringList, AddsortedPutsTheNewItemBeforeEqualOnes) {
  StringList list;
  // Traced: "b"; then "A", "b"; then "a" goes before its equal "A"; then "B" goes before "b".
  for (const char* t : {"b", "A", "a", "B"}) list.addsorted(t);
  EXPECT_EQ(items(list), (Items{"a", "A", "B", "b"}));
}

TEST(StringList, SortReversesEqualItemsAndSortuniqueKeepsTheLastOfEach) {
  StringList list;
  fill(list, {"x1", "X1", "a"});
  list.sort();
  // Sorting acts like adding the items one by one with addsorted, so of two equal items the later
  // one comes first. sortunique keeps that first one, here "X1".
  EXPECT_EQ(items(list), (Items{"a", "X1", "x1"}));
  EXPECT_EQ(list.issorted(), 1);
  StringList unique;
  fill(unique, {"x1", "X1", "a"});
  unique.sortunique();
  EXPECT_EQ(items(unique), (Items{"a", "X1"}));
}

TEST(StringList, ModeZeroFoldsAsciiAndComparesUnsigned) {
  struct Case {
    const char* a;
    const char* b;
    int result;
  };
  // The results mean 0 for equal, 1 for first text greater, 2 for first text smaller. "a_b" is
  // above "aZ" because letters fold to upper case: '_' is 0x5F and 'Z' is 0x5A. Bytes above 0x7F
  // are not folded, so \xC9 and \xE9 differ.
  const Case cases[] = {
      {"abc", "ABC", 0}, {"a_b", "aZ", 1},   {"\xE9", "z", 1},   {"\xC9", "\xE9", 2},
      {"ab", "abc", 2},  {"a9=1", "a=1", 2}, {"a=1", "ab=1", 2}, {"", "", 0},
  };
  StringList list;
  for (const Case& c : cases) EXPECT_EQ(list.comparebymode(c.a, c.b), c.result) << c.a << " " << c.b;
  StringList sorted;
  for (const char* t : {"\xE9t\xE9", "zoo", "Zed", "ab", "a", "a_b", "aZ"}) sorted.addsorted(t);
  EXPECT_EQ(items(sorted), (Items{"a", "ab", "aZ", "a_b", "Zed", "zoo", "\xE9t\xE9"}));
}

TEST(StringList, OtherModes) {
  StringList natural;
  natural.setsortmode(1);
  // Runs of digits compare as numbers in this mode, so 9 is below 10 and leading zeros do not
  // count.
  EXPECT_EQ(natural.comparebymode("item9", "item10"), 2);
  EXPECT_EQ(natural.comparebymode("a007", "a7"), 0);
  fill(natural, {"item10", "item9", "item1"});
  natural.sort();
  EXPECT_EQ(items(natural), (Items{"item1", "item9", "item10"}));

  StringList unordered;
  // With this mode nothing is ordered: each addsorted lands at the front, as it does before an
  // equal item. sort then reverses the list, just as it reverses equal items.
  unordered.setsortmode(7);
  for (const char* t : {"b", "c", "a"}) unordered.addsorted(t);
  EXPECT_EQ(items(unordered), (Items{"a", "c", "b"}));
  unordered.sort();
  EXPECT_EQ(items(unordered), (Items{"b", "c", "a"}));
}

TEST(StringList, PositionsOutsideTheListDoNothing) {
  StringList list;
  fill(list, {"a", "b", "c"});
  // Positions count from 1, so 0 is as far outside the list as 4 is. Reading there gives a null
  // pointer.
  EXPECT_EQ(list.getitem(0), nullptr);
  EXPECT_EQ(list.getitem(4), nullptr);
  EXPECT_STREQ(list.getitem(3), "c");
  list.deleteitem(0);
  list.deleteitem(4);
  list.setitem(4, "x");
  // One valid position is not enough: both must exist or nothing is swapped.
  list.swapitems(1, 9);
  EXPECT_EQ(items(list), (Items{"a", "b", "c"}));
  list.deleteitem(2);
  EXPECT_EQ(items(list), (Items{"a", "c"}));
  list.deleteitem(1);
  list.deletelast();
  EXPECT_EQ(list.isempty(), 1);
  EXPECT_EQ(list.hasitems(), 0);
  list.deletelast();
}

TEST(StringList, SetitemMayTakeTheItemsOwnText) {
  StringList list;
  fill(list, {"abc", "d"});
  // The new text points into the very item being replaced, so it has to be copied before the old
  // text is freed.
  list.setitem(1, list.getitem(1) + 1);
  list.setitem(2, list.getitem(1));
  EXPECT_EQ(items(list), (Items{"bc", "bc"}));
}

TEST(StringList, PopAndJoin) {
  StringList list;
  // An empty list still hands back a text, an empty one, and the caller frees it with freetext
  // like any popped item.
  char* t = list.popfront();
  EXPECT_STREQ(t, "");
  freetext(t);
  EXPECT_EQ(list.isempty(), 1);

  HeapString out;
  out.set("old");
  // The old contents must go even when there is nothing to join.
  list.joindrain(out);
  EXPECT_STREQ(out.text, "");

  fill(list, {"a", "b"});
  list.join(out);
  // Each item is followed by a comma, the last included. join leaves the list as it is, while
  // joindrain gives the same text and empties it.
  EXPECT_STREQ(out.text, "a,b,");
  EXPECT_EQ(list.countitems(), 2);
  list.joindrain(out);
  EXPECT_STREQ(out.text, "a,b,");
  EXPECT_EQ(list.countitems(), 0);

  fill(list, {"first", "second"});
  list.popfrontinto(out);
  EXPECT_STREQ(out.text, "first");
  char buf[4];
  // Three characters and the terminator fit. The item leaves the list whole, so the cut "ond" is
  // lost and the next call finds an empty list.
  list.popfrontto(buf, sizeof buf);
  EXPECT_STREQ(buf, "sec");
  list.popfrontto(buf, sizeof buf);
  EXPECT_STREQ(buf, "");
}

TEST(StringList, FindingIgnoresCase) {
  StringList list;
  fill(list, {"abc", "  KEY=1", "key=2"});
  // A refused duplicate is reported as a null pointer here and as 0 by addsortedunique. Either way
  // the list stays at three items.
  EXPECT_EQ(list.addunique("ABC"), nullptr);
  EXPECT_EQ(list.addsortedunique("Abc"), 0);
  EXPECT_EQ(list.countitems(), 3);
  EXPECT_EQ(list.findtext("ABC"), 1);
  EXPECT_EQ(list.findtext("ab"), 0);
  // Blanks at the start of an item are skipped before comparing, so "  KEY=1" matches. findtext,
  // by contrast, needs the whole text: "ab" does not find "abc".
  EXPECT_EQ(list.findprefix("key="), 2);
  EXPECT_EQ(list.findprefix("KEY=2"), 3);
  EXPECT_EQ(list.findprefix("x"), 0);
  EXPECT_NE(list.addunique("abcd"), nullptr);

  // The adopting calls take over the heap text even when it is a duplicate and is not added. The
  // caller must neither free nor use it afterwards; the count stays at 4.
  char* dup = newcopy("ABC");
  list.adoptunique(dup);
  list.adoptsortedunique(newcopy("KEY=2"));
  EXPECT_EQ(list.countitems(), 4);
}

TEST(StringList, InsertingAtPositions) {
  StringList list;
  // Positions past the end append, so 3 works on an empty list. After the four inserts the order
  // is front, second, only, back; "fourth" then goes in before "back".
  list.insertat(3, "only");
  list.insertat(1, "front");
  list.insertat(9, "back");
  list.insertat(2, "second");
  list.adoptat(4, newcopy("fourth"));
  list.addfront("zero");
  list.addjoinedthree("a", "b", "c");
  // A null part counts as an empty text.
  list.addjoined("d", nullptr);
  list.addempty();
  EXPECT_EQ(items(list), (Items{"zero", "front", "second", "only", "fourth", "back", "abc", "d", ""}));
}

TEST(StringList, MovingAndCopying) {
  StringList a, b;
  fill(a, {"1", "2"});
  fill(b, {"3", "4"});
  a.moveallfrom(b);
  EXPECT_EQ(items(a), (Items{"1", "2", "3", "4"}));
  EXPECT_EQ(b.countitems(), 0);
  // Copying a list onto itself must stop at the original last item: 4 items become 8 rather than
  // growing without end.
  a.copyallfrom(a);
  EXPECT_EQ(a.countitems(), 8);
  a.moveitemto(b, 2);
  a.moveitemto(b, 99);
  EXPECT_EQ(items(b), (Items{"2"}));
  EXPECT_EQ(items(a), (Items{"1", "3", "4", "1", "2", "3", "4"}));
  // Moving a list into itself changes nothing; the 7 items neither vanish nor form a loop.
  a.moveallfrom(a);
  EXPECT_EQ(a.countitems(), 7);

  StringNode* chain = b.head;
  // The head is cleared first so that no two lists own the same nodes, which both would free.
  b.head = nullptr;
  // swapheads also writes the old head back into `chain`, so `old` and `chain` agree afterwards.
  // That chain holds the 7 items and has to be given to a list again to be freed.
  StringNode* old = a.swapheads(chain);
  EXPECT_EQ(items(a), (Items{"2"}));
  EXPECT_EQ(old, chain);
  b.head = chain;
  EXPECT_EQ(b.countitems(), 7);
}

TEST(StringList, ReorderingAndEmptyItems) {
  StringList list;
  fill(list, {"a", "b", "c", "d", "e"});
  list.reverserange(0, 3);
  EXPECT_EQ(items(list), (Items{"c", "b", "a", "d", "e"}));
  list.reverse();
  EXPECT_EQ(items(list), (Items{"e", "d", "a", "b", "c"}));
  list.swapitems(1, 5);
  EXPECT_EQ(items(list), (Items{"c", "d", "a", "b", "e"}));
  EXPECT_EQ(list.issorted(), 0);

  StringList gaps;
  fill(gaps, {"", "", "x", "", "", "", "y", ""});
  gaps.collapseemptyitems();
  EXPECT_EQ(items(gaps), (Items{"", "x", "", "y", ""}));
  // Three empty items were left after collapsing (start, middle, end), so the 2 returned is the
  // number of items that remain, not the number removed.
  EXPECT_EQ(gaps.removeemptyitems(), 2);
  EXPECT_EQ(items(gaps), (Items{"x", "y"}));
}

TEST(StringList, EditingItemsInPlace) {
  StringList list;
  fill(list, {"  ab  ", "abAB", "x"});
  list.trimleftitem(1);
  list.trimrightitem(1);
  // The search ignores case, so "AB" matches the leading "ab" of "abAB" and gives "-AB".
  list.replacefirstinitem(2, "AB", "-");
  list.padrightitem(3, 3);
  list.trimleftitem(7);
  EXPECT_EQ(items(list), (Items{"ab", "-AB", "x  "}));
  // The replacement contains the sought text, so the search must go on after it; rescanning it
  // would never finish.
  list.replaceallinitem(2, "ab", "ab!");
  EXPECT_EQ(items(list)[1], "-ab!");
  EXPECT_EQ(list.maxitemlength(), 4);
  // The argument is added once per item, as for a separator: lengths 2, 4 and 3 plus three times
  // 1.
  EXPECT_EQ(list.totallength(1), 2 + 4 + 3 + 3);
  StringList none;
  EXPECT_EQ(none.maxitemlength(), 0);
}

TEST(StringList, CallbacksWorkOnCopiesStoredBack) {
  StringList list;
  fill(list, {"keep", "xdrop", "up"});
  std::vector<std::string> seen;
  // Items are visited from last to first. The callback works on a copy: a nonzero result deletes
  // the item, otherwise the changed copy is stored back.
  int deleted = list.filteritems([&](HeapString& s) -> int16_t {
    seen.push_back(s.text);
    if (s.text[0] == 'x') return 1;
    s.setupper(s.text);
    return 0;
  });
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(seen, (Items{"up", "xdrop", "keep"}));
  EXPECT_EQ(items(list), (Items{"KEEP", "UP"}));

  seen.clear();
  // The texts are recorded before "1" is appended, so the suffix shows up only in the backward
  // pass, which proves it was stored.
  list.foreachforward([&](HeapString& s) {
    seen.push_back(s.text);
    s.append("1");
  });
  list.foreachbackward([&](HeapString& s) { seen.push_back(s.text); });
  EXPECT_EQ(seen, (Items{"KEEP", "UP", "UP1", "KEEP1"}));

  list.foreachpair([](HeapString& a, HeapString& b) { a.append(b.text); });
  EXPECT_EQ(items(list), (Items{"KEEP1UP1", "UP1"}));
}

TEST(StringList, FilterpairsDeletesByTheCallbacksResult) {
  // 2 drops the second of the pair, 1 the first, 3 both.
  StringList list;
  fill(list, {"a", "a", "b", "b", "b", "c"});
  // After the second of a pair is dropped, the first is compared with its new neighbour, so all
  // three "b" shrink to one. Three items go but the result is 1, so it does not count deletions.
  int deleted =
      list.filterpairs([](HeapString& a, HeapString& b) -> int16_t { return a.equalsnocase(b.text) ? 2 : 0; });
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(items(list), (Items{"a", "b", "c"}));

  StringList both;
  fill(both, {"x", "y", "y", "z"});
  both.filterpairs([](HeapString& a, HeapString& b) -> int16_t { return a.equalsnocase(b.text) ? 3 : 0; });
  EXPECT_EQ(items(both), (Items{"x", "z"}));

  StringList none;
  fill(none, {"p", "q"});
  // The pair is kept, yet the change to its second text is still stored back.
  EXPECT_EQ(none.filterpairs([](HeapString&, HeapString& b) -> int16_t {
    b.set("r");
    return 0;
  }),
            0);
  EXPECT_EQ(items(none), (Items{"p", "r"}));
}

TEST(StringList, CommaTexts) {
  StringList list;
  list.addtext("old");
  // The old items are replaced and blanks around each text are trimmed. An empty text between
  // commas is kept, but a trailing comma adds no item.
  list.setfromcommatext(" a ,,b,");
  EXPECT_EQ(items(list), (Items{"a", "", "b"}));
  // The source belongs to an item that the call itself deletes, so it must be copied before the
  // list is cleared.
  list.setfromcommatext(list.getitem(3));
  EXPECT_EQ(items(list), (Items{"b"}));
  list.setfromcommatext("");
  EXPECT_EQ(list.countitems(), 0);

  HeapString text;
  text.set("b,a,C,\xE9,A");
  sortcommatext(text);
  // "A" came after "a" in the input and equal items reverse, so it leads. Sorting also adds a
  // closing comma, while a single text such as "z" stays without one.
  EXPECT_STREQ(text.text, "A,a,b,C,\xE9,");
  text.set("z");
  sortcommatext(text);
  EXPECT_STREQ(text.text, "z");
}

TEST(StringList, SelectbyMatchesAgainstAnotherList) {
  StringList other;
  fill(other, {"B", "d"});
  struct Case {
    int16_t flags;
    int16_t count;
    Items out;
    Items left;
  };
  // Flag 1 picks the items found in the other list, without it those not found. Flag 2 also
  // removes the picked items from the source. Flag 4 keeps their order; without it each goes to
  // the front of the output, which reverses them.
  const Case cases[] = {
      {1, 2, {"d", "b"}, {"a", "b", "c", "d"}},
      {0, 2, {"c", "a"}, {"a", "b", "c", "d"}},
      {3, 2, {"d", "b"}, {"a", "c"}},
      {5, 2, {"b", "d"}, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    StringList list, out;
    fill(list, {"a", "b", "c", "d"});
    EXPECT_EQ(list.selectby(c.flags, other, &out), c.count) << c.flags;
    EXPECT_EQ(items(out), c.out) << c.flags;
    EXPECT_EQ(items(list), c.left) << c.flags;
  }
  StringList list;
  fill(list, {"a", "b"});
  // The output list may be null. Only "a" has no match, so it is removed and counted.
  EXPECT_EQ(list.selectby(2, other, nullptr), 1);
  EXPECT_EQ(items(list), (Items{"b"}));
}

TEST(StringList, TextFilesRoundTrip) {
  const std::string path = "stringlist_roundtrip.txt";
  StringList list;
  fill(list, {"a", "", "b  "});
  EXPECT_EQ(list.savetextfile(path.c_str()), 1);
  EXPECT_EQ(filebytes(path), "a\r\n\r\nb  \r\n");
  EXPECT_EQ(list.countitems(), 3);

  StringList loaded;
  loaded.addtext("kept");
  loaded.loadtextfile(path.c_str());
  // Loading adds to what is there, trims trailing blanks and skips empty lines. loadtextfileall
  // keeps the empty lines but trims as well.
  EXPECT_EQ(items(loaded), (Items{"kept", "a", "b"}));
  StringList all;
  all.loadtextfileall(path.c_str());
  EXPECT_EQ(items(all), (Items{"a", "", "b"}));

  EXPECT_EQ(list.savetextfiledrain(path.c_str()), 1);
  EXPECT_EQ(list.countitems(), 0);
  EXPECT_EQ(filebytes(path), "a\r\n\r\nb  \r\n");
  std::remove(path.c_str());

  StringList missing;
  missing.loadtextfile("no/such/file.txt");
  missing.loadtextfileall("no/such/file.txt");
  EXPECT_EQ(missing.countitems(), 0);
  missing.addtext("x");
  EXPECT_EQ(missing.savetextfile("no/such/dir/out.txt"), 0);
  // The failed save must not have left a file behind.
  EXPECT_EQ(std::fopen("no/such/dir/out.txt", "rb"), nullptr);
}

TEST(StringList, LinesToAnOpenFile) {
  std::FILE* f = std::tmpfile();
  StringList list;
  fill(list, {"1", "2", "3"});
  // writelines leaves the list alone, popfrontline then writes and removes "1", and drainlines the
  // remaining two. An empty list still writes a bare line end, which is the last "\r\n" expected.
  list.writelines(f);
  list.popfrontline(f);
  list.drainlines(f);
  StringList empty;
  empty.popfrontline(f);
  std::rewind(f);
  char buf[64] = {};
  size_t n = std::fread(buf, 1, sizeof buf, f);
  EXPECT_EQ(std::string(buf, n), "1\r\n2\r\n3\r\n1\r\n2\r\n3\r\n\r\n");
  EXPECT_EQ(list.countitems(), 0);
  std::fclose(f);
}

}  // namespace

namespace {

// The list remembers its last node: every edit must leave appends at the true end.
TEST(StringList, AppendsLandAtTheEndAfterEveryKindOfEdit) {
  // Fixed seeds make a failure repeatable; the trace and the step number tell where the list and
  // the model part ways.
  for (unsigned seed = 1; seed <= 40; seed++) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    StringList list;
    Items model;
    for (int step = 0; step < 300; step++) {
      // Only seven different texts, so duplicates are common and sortunique has nodes to delete,
      // the last one included.
      const std::string t = std::to_string(std::rand() % 7);
      const int n = static_cast<int>(model.size());
      switch (std::rand() % 11) {
        case 0:
        case 1:
        case 2:
          list.addtext(t.c_str());
          model.push_back(t);
          break;
        case 3:
          list.addfront(t.c_str());
          model.insert(model.begin(), t);
          break;
        case 4:
          freetext(list.popfront());
          if (n) model.erase(model.begin());
          break;
        case 5: {
          const int k = n ? std::rand() % n + 1 : 1;
          list.deleteitem(k);
          if (n) model.erase(model.begin() + (k - 1));
          break;
        }
        case 6:
          list.deletelast();
          if (n) model.pop_back();
          break;
        case 7: {
          // k runs from 0 to n + 1, one past the valid range at each end. The model clamps it: 0
          // and 1 both insert at the front, n + 1 at the end.
          const int k = std::rand() % (n + 2);
          list.insertat(k, t.c_str());
          model.insert(model.begin() + std::clamp(k - 1, 0, n), t);
          break;
        }
        case 8:
          list.sortunique();
          // The model is copied from the list here, so this step does not check the sort itself
          // but whether later appends still land at the end.
          model = items(list);
          break;
        case 9:
          list.addempty();
          list.addempty();
          model.push_back("");
          model.push_back("");
          list.collapseemptyitems();
          model = items(list);
          break;
        case 10: {  // a chain taken away and given back from outside
          // While the chain is away the list fills and clears itself, so its remembered last node
          // no longer belongs to the chain put back. The model stays unchanged, and the next
          // append must find the real end.
          StringNode* chain = list.head;
          list.head = nullptr;
          list.addtext("x");
          list.clear();
          list.head = chain;
          break;
        }
      }
      ASSERT_EQ(items(list), model) << "step " << step;
    }
    list.addtext("end");
    EXPECT_STREQ(list.getitem(list.countitems()), "end");
  }
}

// sort once inserted item by item; the merge sort must give that very order.
TEST(StringList, SortGivesTheOrderOfAddingEachItemSorted) {
  // The pool mixes texts that are equal in some modes only, such as "b9" and "b09", with case
  // pairs, an empty text and bytes above 0x7F, so the order among equal items is tested too.
  const char* pool[] = {"a", "A", "b", "B10", "b9", "b09", "", " a", "\xE9", "\xC9", "10", "9", "x1y2", "X01Y2"};
  for (int16_t mode : {int16_t(0), int16_t(1), int16_t(2)}) {
    for (unsigned seed = 1; seed <= 30; seed++) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " seed " + std::to_string(seed));
      std::srand(seed);
      StringList one, all;
      one.setsortmode(mode);
      all.setsortmode(mode);
      const int count = std::rand() % 60;
      for (int i = 0; i < count; i++) {
        const char* t = pool[std::rand() % (sizeof pool / sizeof pool[0])];
        // Both lists must get the same texts in the same sequence, since the order of equal items
        // depends on when they were added.
        one.addsorted(t);
        all.addtext(t);
      }
      all.sort();
      ASSERT_EQ(items(all), items(one));
    }
  }
}

}  // namespace
