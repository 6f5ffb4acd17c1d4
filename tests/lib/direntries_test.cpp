// Tests of the directory entries: searches, entry texts by kind, listings, deleting and copying.
#include "lib/direntries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/fileutil.h"
#include "lib/heapstring.h"
#include "lib/stringlist.h"
#include "tests/lib/tempdirtest.h"
#include "tests/support/listitems.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Runs searches, listings, copies and deletions against a small real tree that SetUp fills before
// each test, so one test's deletions don't reach the next. The names cover mixed case, empty
// files, brackets and a subdirectory. A kind number selects which entries count and how each is
// written, and listed() gathers one such listing in order for comparison.
class ListingTest : public TempDirTest {
protected:
  // The base class goes first, since the lines after it work inside its directory. The name
  // [x].dat is there because brackets have a special meaning in shell patterns.
  void SetUp() override {
    TempDirTest::SetUp();
    put("a.txt", "abc");
    put("b.TXT", "12345");
    put("c.dat", "");
    put("[x].dat", "");
    fs::create_directory(path("sub"));
    put("sub/d.txt", "d");
    d = dir.string();
  }
  Texts listed(int kind, const char* patterns, const char* tmpl = "") {
    StringList out;
    listentriesfor(kind, out, d.c_str(), patterns, tmpl);
    return items(out);
  }
  std::string d;
};

TEST_F(ListingTest, SearchesEntries) {
  EntrySearch search;
  FindEntry entry;
  // A 1 in first starts a new search; findentry sets it to 0 and later calls continue from the
  // state in search. The call that finds nothing more also closes the search.
  uint8_t first = 1;
  Texts names;
  const std::string pattern = d + "/*.TXT";
  while (findentry(first, pattern.c_str(), search, entry) == 0) names.push_back(entry.name);
  EXPECT_EQ(first, 0);
  EXPECT_FALSE(search.isopen());
  EXPECT_EQ(names, (Texts{"a.txt", "b.TXT"}));

  // Wildcards ignore case, but a name without any must match exactly, so A.TXT is absent while
  // *.TXT finds a.txt. Brackets stand for themselves.
  struct {
    std::string pattern;
    int exists;
  } cases[] = {
      {d + "/a.txt", 1}, {d + "/A.TXT", 0},   {d + "/?.dat", 1}, {d + "/*.none", 0}, {d, 1},
      {d + "/sub", 1},   {d + "/[x].dat", 1}, {d + "/[x]*", 1},  {d + "/", 1},       {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(pathexists(c.pattern.c_str()), c.exists) << c.pattern;
  EXPECT_EQ(pathexistsin(d.c_str(), "sub/d.txt"), 1);
  EXPECT_EQ(pathexistsin(d.c_str(), "sub/e.txt"), 0);

  // Setting first back to 1 lets the same search object be used again.
  first = 1;
  ASSERT_EQ(findentry(first, (d + "/sub").c_str(), search, entry), 0);
  EXPECT_EQ(entry.attrib & 16, 16u);
  first = 1;
  ASSERT_EQ(findentry(first, (d + "/b.TXT").c_str(), search, entry), 0);
  EXPECT_EQ(entry.attrib & 16, 0u);
  EXPECT_EQ(entry.size, 5);
}

TEST_F(ListingTest, ListsEntriesByKind) {
  // Names come sorted, and '[' precedes the small letters. With several patterns, as in the next
  // check, the order of the patterns comes first and sorting applies within each.
  EXPECT_EQ(listed(2, "*.*"), (Texts{"[x].dat", "a.txt", "b.TXT", "c.dat"}));
  EXPECT_EQ(listed(2, "*.txt, *.dat"), (Texts{"a.txt", "b.TXT", "[x].dat", "c.dat"}));
  EXPECT_EQ(listed(3, "a*"), (Texts{d + "/a.txt"}));
  EXPECT_EQ(listed(4, "a*"), (Texts{d + ",a.txt"}));
  EXPECT_EQ(listed(9, "*"), (Texts{"sub"}));
  EXPECT_EQ(listed(10, "*"), (Texts{d + "/sub"}));
  EXPECT_EQ(listed(2, "sub/*"), (Texts{"d.txt"}));
  EXPECT_EQ(listed(3, "sub/*"), (Texts{d + "/sub/d.txt"}));
  // N gives the name, B a space, T the size and (FI) the full path; blanks in the template itself
  // are dropped.
  EXPECT_EQ(listed(6, "b*", "N B T (FI)"), (Texts{"b.TXT 5" + d + "/b.TXT"}));
  EXPECT_EQ(listed(99, "a.txt"), (Texts{"incorrect"}));

  const Texts five = listed(5, "a.txt");
  ASSERT_EQ(five.size(), 1u);
  // Fields are separated by ';' here. Only the two ends of the text are compared, and the 3 in
  // ";3;" is the size of a.txt.
  EXPECT_EQ(five[0].find(','), std::string::npos);
  EXPECT_EQ(five[0].rfind("a.txt;0;", 0), 0u);
  EXPECT_EQ(five[0].substr(five[0].size() - d.size() - 3), ";3;" + d);
  const Texts seven = listed(7, "a.txt");
  ASSERT_EQ(seven.size(), 1u);
  EXPECT_EQ(seven[0].substr(seven[0].size() - d.size() - 3), ";" + d + ";3");

  HeapString out;
  listentriestextplain(out, 2, d.c_str(), "*.txt");
  // Every item is followed by a comma, the last one too.
  EXPECT_STREQ(out.getcstr(), "a.txt,b.TXT,");
  listentriestext(out, 6, d.c_str(), "c.dat", "N/T");
  EXPECT_STREQ(out.getcstr(), "c.dat/0,");
  firstentry(out, 2, (d + "/*.dat").c_str());
  EXPECT_STREQ(out.getcstr(), "[x].dat");
  firstentry(out, 5, (d + "/a.txt").c_str());
  EXPECT_EQ(std::string(out.getcstr()).rfind("a.txt,0,", 0), 0u);
  // No match empties out, which still held the previous result.
  firstentry(out, 2, (d + "/none*").c_str());
  EXPECT_STREQ(out.getcstr(), "");

  FindEntry entry;
  // A hand-made entry tests the formatting without touching the disk. Bit 16 marks a directory:
  // kind 2 then gives nothing and kind 9 the name, while a plain file gives nothing for kind 10.
  entry.name = "n";
  entry.attrib = 16;
  EXPECT_STREQ(formatentryplain(out, 2, entry, "/d"), "");
  EXPECT_STREQ(formatentryplain(out, 4, entry, "/d"), "n,/d");
  EXPECT_STREQ(formatentryplain(out, 9, entry, "/d"), "n");
  entry.attrib = 0;
  EXPECT_STREQ(formatentryplain(out, 3, entry, "/d"), "/d/n");
  EXPECT_STREQ(formatentryplain(out, 10, entry, "/d"), "");
}

TEST_F(ListingTest, DeletesAndCopiesListedFiles) {
  fs::create_directory(path("to"));
  const std::string to = d + "/to";
  copyfilesbetween(d.c_str(), to.c_str(), "*.txt");
  EXPECT_EQ(get("to/a.txt"), "abc");
  EXPECT_EQ(get("to/b.TXT"), "12345");
  EXPECT_FALSE(exists("to/c.dat"));
  // These are exact names, not patterns; a name that doesn't exist is passed over without an
  // error.
  copylisted(d.c_str(), to.c_str(), "c.dat, missing");
  EXPECT_TRUE(exists("to/c.dat"));
  deletefilesin(to.c_str(), "*.txt");
  EXPECT_FALSE(exists("to/a.txt"));
  EXPECT_FALSE(exists("to/b.TXT"));
  EXPECT_TRUE(exists("to/c.dat"));
  // Blanks around a name and the empty item after the comma do no harm.
  deletelisted(to.c_str(), " c.dat ,");
  EXPECT_FALSE(exists("to/c.dat"));
  deletefilesin(d.c_str(), "*");  // directories are left alone
  EXPECT_TRUE(exists("sub/d.txt"));
  EXPECT_FALSE(exists("a.txt"));
}

}  // namespace
