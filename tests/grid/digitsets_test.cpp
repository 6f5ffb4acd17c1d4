// Digit-set tables and the functions over six-bit masks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "grid/digitsets.h"
#include "lib/heapstring.h"

// Checks the digit-set tables and mask functions, where digit d from 1 to 6 owns bit d-1, so 21 is
// {1, 3, 5}. Expected values are written out by hand, and arguments outside a table's range must
// give 0. The tables are global and have to be filled before these tests run. SetTables wipes and
// rebuilds two of them, so whatever runs afterwards reads the rebuilt copies.
TEST(DigitSets, BitsMasksAndCounts) {
  EXPECT_EQ(digitbit(0), 0);
  EXPECT_EQ(digitbit(1), 1);
  EXPECT_EQ(digitbit(6), 32);
  // Digit 7 has a bit of its own here, although digitclearmask(7) is 0: the two functions accept
  // different ranges.
  EXPECT_EQ(digitbit(7), 64);
  EXPECT_EQ(digitclearmask(1), 62);
  EXPECT_EQ(digitclearmask(6), 31);
  EXPECT_EQ(digitclearmask(0), 0);
  EXPECT_EQ(digitclearmask(7), 0);
  EXPECT_EQ(countbits(0), 0);
  EXPECT_EQ(countbits(63), 6);
  EXPECT_EQ(countbits(21), 3);
  EXPECT_TRUE(hasdigitbit(3, 4));
  EXPECT_FALSE(hasdigitbit(0, 63));
  EXPECT_EQ(complement63(21), 42);
  // Digits and masks from outside the tables read as nothing.
  EXPECT_EQ(digitbit(-1), 0);
  EXPECT_EQ(digitbit(8), 0);
  EXPECT_EQ(digitclearmask(100), 0);
  EXPECT_EQ(countbits(64), 0);
  EXPECT_EQ(countbits(-1), 0);
}

TEST(DigitSets, SetTables) {
  // A row holds the member count, the members in ascending order, then the absent digits in
  // ascending order.
  const int16_t row0[7] = {0, 1, 2, 3, 4, 5, 6};
  const int16_t row63[7] = {6, 1, 2, 3, 4, 5, 6};
  const int16_t row21[7] = {3, 1, 3, 5, 2, 4, 6};
  EXPECT_EQ(0, std::memcmp(setdigits[0], row0, sizeof row0));
  EXPECT_EQ(0, std::memcmp(setdigits[63], row63, sizeof row63));
  EXPECT_EQ(0, std::memcmp(setdigits[21], row21, sizeof row21));
  // Entries 1 to 15 are the pairs and 17 to 36 the triples, in lexicographic order: 3 is {1, 2},
  // 48 is {5, 6}, 11 is {1, 2, 4}.
  EXPECT_EQ(setlist[0], 0);
  EXPECT_EQ(setlist[1], 3);
  EXPECT_EQ(setlist[2], 5);
  EXPECT_EQ(setlist[15], 48);
  EXPECT_EQ(setlist[16], 0);
  EXPECT_EQ(setlist[17], 7);
  EXPECT_EQ(setlist[18], 11);
  EXPECT_EQ(setlist[36], 56);

  int16_t digits[64][7], list[37];
  std::memcpy(digits, setdigits, sizeof digits);
  std::memcpy(list, setlist, sizeof list);
  // Without the wipe, a rebuild that did nothing would still pass.
  std::memset(setdigits, 0, sizeof setdigits);
  std::memset(setlist, 0, sizeof setlist);
  initsettablesagain();
  EXPECT_EQ(0, std::memcmp(digits, setdigits, sizeof digits));
  EXPECT_EQ(0, std::memcmp(list, setlist, sizeof list));
}

TEST(DigitSets, FactorialsAndBinomials) {
  const int facts[] = {1, 1, 2, 6, 24, 120, 720};
  for (int n = 0; n <= 6; ++n) EXPECT_EQ(factorial(n), facts[n]) << n;
  EXPECT_EQ(factorial(7), 0);
  EXPECT_EQ(factorial(-1), 0);
  // The size of the choice comes first: 2 out of 6 gives 15. A choice of 0 returns 0, not the
  // mathematical 1.
  EXPECT_EQ(binomial(2, 6), 15);
  EXPECT_EQ(binomial(6, 6), 1);
  EXPECT_EQ(binomial(0, 6), 0);
  EXPECT_EQ(binomial(3, 2), 0);
  EXPECT_EQ(binomials[2][6], 15);
  EXPECT_EQ(binomials[3][5], 10);
  EXPECT_EQ(binomials[0][3], 0);
  EXPECT_EQ(factorialratio(2, 5), 60);
  EXPECT_EQ(factorialratio(0, 5), 0);
  const int pairs[] = {0, 0, 1, 3, 6, 10, 15, 0};
  const int triples[] = {0, 0, 0, 1, 4, 10, 20, 0};
  for (int n = 0; n <= 7; ++n) {
    EXPECT_EQ(countpairsof(n), pairs[n]) << n;
    EXPECT_EQ(counttriplesof(n), triples[n]) << n;
  }
}

TEST(DigitSets, MembersAndText) {
  const struct {
    int mask;
    int digit;
  } one[] = {{1, 1}, {2, 2}, {32, 6}, {0, 0}, {3, 0}, {64, 0}};
  for (auto c : one) EXPECT_EQ(maskdigit(c.mask), c.digit) << c.mask;
  EXPECT_EQ(testdigitbit(3, 4), 1);
  EXPECT_EQ(testdigitbit(7, 127), 0);

  // The array starts uninitialised, so the zeros checked after the members must come from the
  // call.
  int16_t out[7];
  EXPECT_EQ(listmembers(out, 21), 3);
  EXPECT_EQ(std::vector<int16_t>(out, out + 7), (std::vector<int16_t>{1, 3, 5, 0, 0, 0, 0}));
  int16_t in[6], rest[6];
  EXPECT_EQ(splitmembers(in, rest, 42), 3);
  EXPECT_EQ(std::vector<int16_t>(in, in + 6), (std::vector<int16_t>{2, 4, 6, 0, 0, 0}));
  EXPECT_EQ(std::vector<int16_t>(rest, rest + 6), (std::vector<int16_t>{1, 3, 5, 0, 0, 0}));

  HeapString t;
  formatdigitset(t, 21);
  EXPECT_STREQ(t.getcstr(), "(1;3;5)");
  formatdigitset(t, 0);
  EXPECT_STREQ(t.getcstr(), "()");
  formatdigitset(t, 63);
  EXPECT_STREQ(t.getcstr(), "(1;2;3;4;5;6)");
}

TEST(DigitSets, PairAndTripleDigits) {
  int16_t out[6];
  struct Case {
    char kind;
    int item;
    bool triple;
    int result;
    std::vector<int16_t> digits;
  };
  // C lists the set, R the digits outside it, T both with the set first; T still returns only the
  // set's size.
  const Case cases[] = {
      {'C', 1, false, 2, {1, 2, 0, 0, 0, 0}},  {'R', 1, false, 4, {3, 4, 5, 6, 0, 0}},
      {'T', 15, false, 2, {5, 6, 1, 2, 3, 4}}, {'X', 1, false, 0, {0, 0, 0, 0, 0, 0}},
      {'C', 16, false, 0, {0, 0, 0, 0, 0, 0}}, {'C', 1, true, 3, {1, 2, 3, 0, 0, 0}},
      {'R', 20, true, 3, {1, 2, 3, 0, 0, 0}},  {'T', 2, true, 3, {1, 2, 4, 3, 5, 6}},
      {'C', 21, true, 0, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The 9s expose any slot left unwritten, also when the item or kind is rejected.
    std::fill(out, out + 6, int16_t(9));
    int r = c.triple ? gettripledigits(c.kind, out, c.item) : getpairdigits(c.kind, out, c.item);
    EXPECT_EQ(r, c.result) << c.kind << c.item;
    EXPECT_EQ(std::vector<int16_t>(out, out + 6), c.digits) << c.kind << c.item;
  }
}
