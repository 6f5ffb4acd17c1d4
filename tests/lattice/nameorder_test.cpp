// The bulk sorts of the set computations order and thin names exactly as the lists do.
#include "lattice/nameorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/listitems.h"

namespace {

std::vector<std::string> sample() {
  // Case variants, prefixes, ':' before letters, '_' after them, accented bytes last.
  std::vector<std::string> names;
  const char* base[] = {"AB:AF", "ab:af", "A:AB", "AA:AB", ":AB", "", "a_b", "aZ", "\xE9t\xE9", "AB:af", "B", "b"};
  for (int round = 0; round < 3; round++)
    for (const char* b : base) names.push_back(b);
  names.push_back("Ab:Af");
  return names;
}

TEST(NameOrder, MatchesTheListsOwnSort) {
  std::vector<std::string> names = sample();
  StringList bylist;
  for (const std::string& n : names) bylist.addtext(n.c_str());
  bylist.sortunique();
  StringList bulk;
  bulk.addtext("old");
  setsortedunique(bulk, names);
  EXPECT_EQ(items(bulk), items(bylist));

  StringList sorted;
  for (const std::string& n : names) sorted.addtext(n.c_str());
  sorted.sort();
  std::vector<std::string> v = names;
  sortnames(v);
  EXPECT_EQ(v, items(sorted));
}

TEST(NameOrder, PrefixesIgnoreCaseAndLeadingBlanks) {
  EXPECT_TRUE(startswithname("  ab:A", "AB:"));
  EXPECT_TRUE(startswithname("x", ""));
  EXPECT_FALSE(startswithname("AB", "AB:"));
  EXPECT_FALSE(startswithname("AAB:A", "AB:"));
}

}  // namespace
