// Tests of the descrambler of stored literals and of its inverse.
#include "lib/descramble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Every byte that may appear in a stored text, alphabet or not, cycled to the wanted length.
std::string sampletext(size_t length) {
  std::string t;
  for (size_t i = 0; i < length; ++i) t += static_cast<char>(1 + (i * 37) % 255);
  return t;
}

TEST(Descramble, EveryLengthComesBackThroughScramble) {
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 151; ++n) lengths.push_back(n);
  for (size_t n : {152u, 153u, 200u, 1000u, 5000u}) lengths.push_back(n);
  for (size_t n : lengths) {
    const std::string plain = sampletext(n);
    const std::string stored = scramble(plain.c_str());
    ASSERT_EQ(stored.size(), n);
    ASSERT_EQ(std::string(descramble(stored.c_str())), plain) << "length " << n;
  }
}

TEST(Descramble, StoredFormHidesTheText) {
  const std::string stored = scramble("1918-2,1604-9,1735-19");
  EXPECT_NE(stored, "1918-2,1604-9,1735-19");
  EXPECT_EQ(std::string(descramble(stored.c_str())), "1918-2,1604-9,1735-19");
  EXPECT_EQ(std::string(descramble(scramble("Pr\xE8s d'ici").c_str())), "Pr\xE8s d'ici");
}

TEST(Descramble, AlphabetsHoldTheSameDistinctCharactersInAnotherOrder) {
  std::string plain, scrambled;
  buildalphabets(plain, scrambled);
  ASSERT_EQ(plain.size(), scrambled.size());
  EXPECT_NE(plain, scrambled);
  EXPECT_EQ(plain.find('\0'), std::string::npos);
  const std::set<char> a(plain.begin(), plain.end()), b(scrambled.begin(), scrambled.end());
  EXPECT_EQ(a.size(), plain.size());
  EXPECT_EQ(a, b);
  // Printable ASCII and the accented letters are all covered.
  for (int c = 32; c <= 126; ++c) EXPECT_TRUE(a.count(static_cast<char>(c))) << c;
  EXPECT_TRUE(a.count('\xE8'));
}

TEST(Descramble, SubstitutionMapsScrambledAlphabetOntoPlainAndLeavesOthers) {
  std::string plain, scrambled;
  buildalphabets(plain, scrambled);
  std::string t = scrambled;
  substitutechars(t.data());
  EXPECT_EQ(t, plain);
  std::string outside = "\t\r\n\x01\x7F\x80\xA0\xBF";
  const std::string before = outside;
  substitutechars(outside.data());
  EXPECT_EQ(outside, before);
}

TEST(Descramble, ReversalAndInterleave) {
  struct Case {
    const char* text;
    const char* reversed;
    const char* interleaved;  // of the text as given
  };
  const Case cases[] = {
      {"", "", ""},
      {"a", "a", "a"},
      {"ab", "ab", "ba"},  // two chars: no reversal, the interleave swaps them
      {"abc", "acb", "bac"},
      {"01234", "10432", "20314"},
      {"012345", "210543", "304152"},
  };
  for (const Case& c : cases) {
    std::string r = c.text;
    reversehalves(r.data());
    EXPECT_EQ(r, c.reversed) << c.text;
    std::string i = c.text;
    interleavepositions(i.data());
    EXPECT_EQ(i, c.interleaved) << c.text;
  }
  // Substituted c0..c4: the reversal gives c1 c0 c4 c3 c2, the interleave then c4 c1 c3 c0 c2.
  std::string t = "01234";
  reversehalves(t.data());
  interleavepositions(t.data());
  EXPECT_EQ(t, "41302");
}

TEST(Descramble, ShortTextsGoThroughTheSubstitutionOnly) {
  std::string plain, scrambled;
  buildalphabets(plain, scrambled);
  const std::string one(1, scrambled[10]);
  EXPECT_EQ(std::string(descramble(one.c_str())), std::string(1, plain[10]));
  const std::string two = {scrambled[3], scrambled[4]};
  EXPECT_EQ(std::string(descramble(two.c_str())), std::string({plain[4], plain[3]}));
  EXPECT_STREQ(descramble(""), "");
  EXPECT_STREQ(descramble(nullptr), "");
}

TEST(Descramble, OlderVariantsKeepLengthAndNeverMakeNul) {
  std::set<std::string> shifted, blocks;
  for (size_t n : {0u, 1u, 6u, 7u, 8u, 14u, 20u, 151u}) {
    for (int seed = 0; seed < 40; ++seed) {
      std::string t = sampletext(n + seed);
      t.resize(n);
      for (char& c : t) c = static_cast<char>(1 + (static_cast<unsigned char>(c) + seed * 11) % 255);
      for (auto variant : {descrambleshifted, descrambleblocks, descrambleblocksmapped}) {
        std::string v = t;
        variant(v.data());
        ASSERT_EQ(std::strlen(v.c_str()), n);
      }
      std::string s = t, b = t;
      descrambleshifted(s.data());
      descrambleblocks(b.data());
      shifted.insert(s);
      blocks.insert(b);
      // A tail shorter than a block stays where it is.
      EXPECT_EQ(b.substr(n - n % 7), t.substr(n - n % 7));
    }
  }
  // Different texts stay different.
  EXPECT_EQ(shifted.size(), 8u * 40u - 39u);
  EXPECT_EQ(blocks.size(), shifted.size());
  std::string m = "a|cdefg|";
  descrambleblocksmapped(m.data());
  EXPECT_EQ(std::count(m.begin(), m.end(), '\n'), 2);
  EXPECT_EQ(m.back(), '\n');
}

}  // namespace
