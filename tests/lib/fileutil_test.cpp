// Tests of the file utilities: opening, lines, existence, rename, copy, wipe, filters and joins.
#include "lib/fileutil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/heapstring.h"
#include "lib/stringlist.h"
#include "tests/lib/tempdirtest.h"
#include "tests/support/listitems.h"

namespace fs = std::filesystem;

namespace {

// Tests run inside dir and reach it through path, put, get and exists, which come from
// TempDirTest. A test lays down exact bytes with put, calls the utility on the full path, and
// compares the bytes that get reads back, so line ends and blanks count in each comparison.
class FileUtilTest : public TempDirTest {
protected:
  // What a function writes on an open stream.
  template <typename Write>
  std::string written(Write write) const {
    // Binary mode keeps CR and LF as the function wrote them, and "w" empties what an earlier call
    // left in out.bin.
    std::FILE* f = std::fopen(path("out.bin").c_str(), "wb");
    write(f);
    // The stream must be closed before the file is read back, because bytes still in its buffer
    // would be missing from the result.
    std::fclose(f);
    return get("out.bin");
  }
};

using Texts = std::vector<std::string>;

TEST_F(FileUtilTest, OpeningClearsTheFlagAndRefusesDirectories) {
  put("f.txt", "abc");
  // The flag starts at 1 so that the check proves openread itself stores 0; below, the same holds
  // when the opening fails.
  uint8_t eof = 1;
  std::FILE* f = openread(path("f.txt").c_str(), eof);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(eof, 0);
  closefile(f);
  eof = 1;
  EXPECT_EQ(openread(path("missing").c_str(), eof), nullptr);
  EXPECT_EQ(eof, 0);
  // On Linux fopen can open a directory for reading, so a null result here needs a check beyond
  // the fopen call.
  EXPECT_EQ(openread(dir.string().c_str(), eof), nullptr);
  EXPECT_EQ(openwrite(dir.string().c_str()), nullptr);
  EXPECT_EQ(openappendfile(dir.string().c_str()), nullptr);

  std::FILE* g = nullptr;
  eof = 1;
  // Update mode keeps the contents and starts at offset 0: writing X over "abc" gives "Xbc".
  EXPECT_EQ(openupdate(g, path("f.txt").c_str(), eof), 1);
  EXPECT_EQ(eof, 0);
  std::fputc('X', g);
  closefile(g);
  EXPECT_EQ(get("f.txt"), "Xbc");
  // g still holds the pointer closed above, so a failed opening has to overwrite it with null.
  // Update mode must not create the missing file either.
  EXPECT_EQ(openupdate(g, path("missing").c_str(), eof), 0);
  EXPECT_EQ(g, nullptr);
  EXPECT_FALSE(exists("missing"));
  EXPECT_EQ(openappend(g, path("f.txt").c_str()), 1);
  std::fputc('d', g);
  closefile(g);
  EXPECT_EQ(get("f.txt"), "Xbcd");
  // Opening for writing is enough to empty the file; nothing is written before the close.
  EXPECT_EQ(openwriteinto(g, path("f.txt").c_str()), 1);
  closefile(g);
  EXPECT_EQ(get("f.txt"), "");
  EXPECT_EQ(openreadinto(g, path("f.txt").c_str(), eof), 1);
  closefile(g);
  // Closing a null stream has to be harmless, so callers may close without testing the result of
  // an opening.
  closefile(nullptr);
}

TEST_F(FileUtilTest, LineWriters) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  // The writers run while this table is built, one after another on the same out.bin; each row
  // keeps its own copy of the bytes. In "a, b ,B,,c" the blanks around b stay, while B and the
  // empty item each give an empty line. The comma at the end of "x,y," adds no line, and a repeat
  // count of -1 writes nothing.
  const Case cases[] = {
      {written([](std::FILE* f) { putline(f, ""); }), "\r\n"},
      {written([](std::FILE* f) {
         writeline(f, "ab");
         writecrlf(f);
       }),
       "ab\r\n\r\n"},
      {written([](std::FILE* f) { writelinepair(f, "a", "b"); }), "ab\r\n"},
      {written([](std::FILE* f) { writelinetriple(f, "a", nullptr, "c"); }), "ac\r\n"},
      {written([](std::FILE* f) { writelinequad(f, "a", "b", "c", "d"); }), "abcd\r\n"},
      {written([](std::FILE* f) { writeitemlines(f, "a, b ,B,,c"); }), "a\r\n b \r\n\r\n\r\nc\r\n"},
      {written([](std::FILE* f) { writeitemlinesrepeat(f, 2, "x,y,"); }), "x\r\ny\r\nx\r\ny\r\n"},
      {written([](std::FILE* f) { writeitemlinesrepeat(f, -1, "x"); }), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.bytes, c.expected);

  // The third argument chooses between starting the file anew (0) and adding to it (1). Blanks
  // around the items are dropped here, so " a , b" gives "k=a" and "k=b".
  writeprefixedlines("k=", " a , b", 0, path("p.txt").c_str());
  writeprefixedlines("z=", "c", 1, path("p.txt").c_str());
  EXPECT_EQ(get("p.txt"), "k=a\r\nk=b\r\nz=c\r\n");
  // With 0 the three lines written so far are replaced by this single one.
  writeprefixedlines("k=", "d", 0, path("p.txt").c_str());
  EXPECT_EQ(get("p.txt"), "k=d\r\n");
  appendlinetofile(path("p.txt").c_str(), "e");
  appendlinepair(path("p.txt").c_str(), "f", "g");
  EXPECT_EQ(get("p.txt"), "k=d\r\ne\r\nfg\r\n");
}

TEST_F(FileUtilTest, SizesExistenceAndDeletion) {
  put("f.txt", "0123456789");
  uint8_t eof = 0;
  std::FILE* f = openread(path("f.txt").c_str(), eof);
  // The position is moved off the start so that the ftell check below can show that measuring the
  // size puts it back.
  std::fseek(f, 4, SEEK_SET);
  EXPECT_EQ(filesize(f), 10);
  EXPECT_EQ(std::ftell(f), 4);
  closefile(f);
  EXPECT_EQ(filesizeof(path("f.txt").c_str()), 10);
  // A missing file has size 0, so this result alone does not tell it from an empty file.
  EXPECT_EQ(filesizeof(path("missing").c_str()), 0);

  EXPECT_EQ(fileexists(path("f.txt").c_str()), 1);
  EXPECT_EQ(fileexists(path("missing").c_str()), 0);
  // Asking for a file must not create it as a side effect.
  EXPECT_FALSE(exists("missing"));
  EXPECT_EQ(fileexists(dir.string().c_str()), 0);  // a directory is no file
  EXPECT_EQ(fileexists(nullptr), 0);

  fs::create_directory(path("sub"));
  // The directory is empty, so a plain std::remove would delete it on a POSIX system; deletefile
  // has to refuse it.
  EXPECT_EQ(deletefile(path("sub").c_str()), 0);
  EXPECT_TRUE(exists("sub"));
  EXPECT_EQ(deletefile(path("f.txt").c_str()), 1);
  EXPECT_FALSE(exists("f.txt"));
  EXPECT_EQ(deletefile(path("f.txt").c_str()), 0);
}

TEST_F(FileUtilTest, RenameNeverReplacesAFile) {
  put("a.txt", "A");
  put("b.txt", "B");
  // POSIX rename silently replaces an existing target, so renamefile has to refuse by itself. Both
  // files must keep their contents after the refusal.
  EXPECT_EQ(renamefile(path("a.txt").c_str(), path("b.txt").c_str()), 0);
  EXPECT_EQ(get("a.txt"), "A");
  EXPECT_EQ(get("b.txt"), "B");
  EXPECT_EQ(renamefile(path("a.txt").c_str(), path("c.txt").c_str()), 1);
  EXPECT_FALSE(exists("a.txt"));
  EXPECT_EQ(get("c.txt"), "A");
  EXPECT_EQ(renamefile(path("missing").c_str(), path("d.txt").c_str()), 0);
}

TEST_F(FileUtilTest, CopyReplacesTheTargetAndKeepsPermissionBits) {
  put("prog", "#!/bin/sh\n");
  // The execute bits are set by hand because the test needs a mode that differs from that of an
  // ordinary new file.
  ASSERT_EQ(chmod(path("prog").c_str(), 0755), 0);
  // The old target has 22 bytes and the source 10, so a copy that did not shorten the target would
  // leave old text behind.
  put("copy", "old and longer content");
  EXPECT_NE(copyfile(path("prog").c_str(), path("copy").c_str()), 0);
  EXPECT_EQ(get("copy"), "#!/bin/sh\n");
  struct stat st;
  ASSERT_EQ(stat(path("copy").c_str(), &st), 0);
  // The mask removes the file type from st_mode and leaves the nine permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0755u);
  // A missing source must be noticed before the target is created.
  EXPECT_EQ(copyfile(path("missing").c_str(), path("other").c_str()), 0);
  EXPECT_FALSE(exists("other"));
}

TEST_F(FileUtilTest, WipeOverwritesRenamesAndDeletes) {
  put("name.txt", "secret data that must go");
  // The file is renamed before it is deleted: each character of the name becomes z and the dot
  // stays, so "name.txt" turns into "zzzz.zzz". Neither name may be left afterwards.
  EXPECT_EQ(wipefile(path("name.txt").c_str()), 1);
  EXPECT_FALSE(exists("name.txt"));
  EXPECT_FALSE(exists("zzzz.zzz"));

  // With the new name taken the rename fails: the file stays, overwritten, under its name.
  put("name.txt", "secret data that must go");  // 24 bytes, then "z" CR LF: 27
  put("zzzz.zzz", "bystander");
  EXPECT_EQ(wipefile(path("name.txt").c_str()), 0);
  std::string covered;
  // The cover consists of whole six-byte lines, one more than the integer division gives: 27 / 6 +
  // 1 = 5 lines, or 30 bytes, which reach past the 27 in the file.
  for (int i = 0; i < 27 / 6 + 1; ++i) covered += "===>\r\n";
  EXPECT_EQ(get("name.txt"), covered);
  EXPECT_EQ(get("zzzz.zzz"), "bystander");

  put("empty", "");
  put("zzzzz", "bystander");
  // The five letters of "empty" become "zzzzz", which is taken, so the result is 0. The three
  // bytes added to an empty file give 3 / 6 + 1 = 1 covering line.
  EXPECT_EQ(wipefile(path("empty").c_str()), 0);
  EXPECT_EQ(get("empty"), "===>\r\n");

  put("zzz.z", "x");  // already a name of 'z's: deleted where it stands
  EXPECT_EQ(wipefile(path("zzz.z").c_str()), 1);
  EXPECT_FALSE(exists("zzz.z"));
  EXPECT_EQ(wipefile(path("missing/f").c_str()), 0);
  EXPECT_EQ(wipefile(dir.string().c_str()), 0);

  // Without a separator the first character stays.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  put("ab.c", "x");
  // "az.z" is the name that "ab.c" would get. With a file already there the rename fails, which
  // shows which name was tried.
  put("az.z", "bystander");
  EXPECT_EQ(wipefile("ab.c"), 0);
  EXPECT_EQ(get("az.z"), "bystander");
  fs::current_path(before);

  put("o.txt", "old");
  // The result 1 does not tell whether the file was there before: the second call, on the file
  // just removed, gives 1 as well.
  EXPECT_EQ(overwritefile(path("o.txt").c_str()), 1);
  EXPECT_FALSE(exists("o.txt"));
  EXPECT_EQ(overwritefile(path("o.txt").c_str()), 1);  // "ab" makes it again, then it goes
  EXPECT_FALSE(exists("o.txt"));
}

TEST_F(FileUtilTest, LineCounts) {
  struct {
    std::string bytes;
    // blank is a yes or no answer, the other two are counts. A last line without a line end still
    // counts, so "a\r\n\r\nb" has 3 lines, 2 of them not empty. Lines of spaces count as empty,
    // but a tab is text.
    int blank, lines, nonempty;
  } cases[] = {
      {"", 1, 0, 0},
      {"   \r\n  \r\n", 1, 2, 0},
      {"a\r\n\r\nb", 0, 3, 2},
      {"\t\r\n", 0, 1, 1},
  };
  for (const auto& c : cases) {
    put("c.txt", c.bytes);
    EXPECT_EQ(isblankfile(path("c.txt").c_str()), c.blank) << c.bytes;
    EXPECT_EQ(countlines(path("c.txt").c_str()), c.lines) << c.bytes;
    EXPECT_EQ(countnonemptylines(path("c.txt").c_str()), c.nonempty) << c.bytes;
  }
  // A missing file gives the same answers as an empty one.
  EXPECT_EQ(isblankfile(path("missing").c_str()), 1);
  EXPECT_EQ(countlines(path("missing").c_str()), 0);

  // The first line ends with LF alone after two blanks, the second with CR alone. Copying drops
  // the trailing blanks and writes both line ends as CR LF.
  put("c.txt", "a  \nb\r");
  // The inner check looks at the return value while the stream is open, the outer one at the bytes
  // after it is closed.
  EXPECT_EQ(written([&](std::FILE* f) { EXPECT_EQ(copylinesto(path("c.txt").c_str(), f), 1); }), "a\r\nb\r\n");
  EXPECT_EQ(written([&](std::FILE* f) { EXPECT_EQ(copylinesto(path("missing").c_str(), f), 0); }), "");
}

TEST_F(FileUtilTest, FinalLineEndAndAppendingFiles) {
  struct {
    std::string bytes, after;
  } cases[] = {{"ab", "ab\r\n"}, {"abc\r\n", "abc\r\n"}, {"\r\n", "\r\n\r\n"}, {"ab\n", "ab\n\r\n"}};
  for (const auto& c : cases) {
    put("e.txt", c.bytes);
    // Only the full CR LF pair counts as a line end here, so "ab\n" still gets one added.
    ensurefinalcrlf(path("e.txt").c_str());
    EXPECT_EQ(get("e.txt"), c.after) << c.bytes;
  }
  ensurefinalcrlf(path("missing").c_str());
  EXPECT_FALSE(exists("missing"));

  put("from.txt", "a\r\n\r\nb  \n");
  // The target lacks a final line end, so one is added after x before the first appended line;
  // without it the result would start with "xa".
  put("to.txt", "x");
  EXPECT_EQ(appendfileto(path("from.txt").c_str(), path("to.txt").c_str(), 0), 1);
  EXPECT_EQ(get("to.txt"), "x\r\na\r\n\r\nb\r\n\r\n");  // the end's empty text too
  put("to.txt", "x\r\n");
  // With 1 as the last argument empty lines are left out, and the target, which already ends in CR
  // LF, gets no second one.
  EXPECT_EQ(appendfileto(path("from.txt").c_str(), path("to.txt").c_str(), 1), 1);
  EXPECT_EQ(get("to.txt"), "x\r\na\r\nb\r\n");
  EXPECT_EQ(appendfileto(path("missing").c_str(), path("to.txt").c_str(), 1), 0);
}

TEST_F(FileUtilTest, FilteringLines) {
  struct {
    std::string bytes;
    // dups drops a line seen before, ignoring case and keeping the first spelling; the repeat need
    // not be adjacent, as the fifth row shows, where the empty lines go too. prefixes drops a line
    // that the following one begins with: "ab" goes before "abc".
    int dups, prefixes;
    std::string result;
  } cases[] = {
      {"a\r\nA\r\nb\r\n", 1, 0, "a\r\nb\r\n"},         {"a\r\nA\r\nb\r\n", 0, 0, "a\r\nA\r\nb\r\n"},
      {"ab\r\nabc\r\nx\r\n", 0, 1, "abc\r\nx\r\n"},    {"ab\r\nabc\r\nx\r\n", 0, 0, "ab\r\nabc\r\nx\r\n"},
      {"a\r\n\r\n\r\na\r\nb\r\n", 1, 0, "a\r\nb\r\n"}, {"", 1, 1, ""},
  };
  for (const auto& c : cases) {
    put("in.txt", c.bytes);
    // out.txt is left over from the row before, so each call has to replace it; the last row
    // expects it to end up empty.
    EXPECT_EQ(filterlines(path("in.txt").c_str(), path("out.txt").c_str(), c.dups, c.prefixes), 1);
    EXPECT_EQ(get("out.txt"), c.result) << c.bytes << " " << c.dups << c.prefixes;
  }
  EXPECT_EQ(filterlines(path("missing").c_str(), path("out2.txt").c_str(), 0, 0), 0);
}

TEST_F(FileUtilTest, ComparingAndMovingFiles) {
  struct {
    std::string a, b;
    int same;
  } cases[] = {
      {"Line\r\nTwo\r\n", "line\ntwo", 1},
      {"a\r\nb\r\n", "a\r\n", 0},
      {"a\r\n", "a\r\nb\r\n", 0},
      {"", "", 1},
  };
  for (const auto& c : cases) {
    put("a.txt", c.a);
    put("b.txt", c.b);
    EXPECT_EQ(samefilelines(path("a.txt").c_str(), path("b.txt").c_str()), c.same) << c.a << "|" << c.b;
  }
  EXPECT_EQ(samefilelines(path("a.txt").c_str(), path("missing").c_str()), 0);

  put("m.txt", "moved\r\n");
  EXPECT_EQ(movefilewipe(path("m.txt").c_str(), path("n.txt").c_str()), 1);
  EXPECT_FALSE(exists("m.txt"));
  EXPECT_EQ(get("n.txt"), "moved\r\n");
  // This uses n.txt, the result of the move before it, so the order of the two calls matters.
  EXPECT_EQ(movefileoverwrite(path("n.txt").c_str(), path("o.txt").c_str()), 1);
  EXPECT_FALSE(exists("n.txt"));
  EXPECT_EQ(get("o.txt"), "moved\r\n");
  EXPECT_EQ(movefilewipe(path("missing").c_str(), path("p.txt").c_str()), 0);

  put("src.txt", "S");
  put("c1.txt", "1");
  put("c2.txt", "2");
  // The # in the pattern stands for the number. Copies move up from the highest number down, c2 to
  // c3 and c1 to c2, before the source goes to c1; the other order would overwrite a copy before
  // it had moved.
  rotatenumberedcopies(path("src.txt").c_str(), 3, path("c#.txt").c_str());
  EXPECT_EQ(get("c1.txt"), "S");
  EXPECT_EQ(get("c2.txt"), "1");
  EXPECT_EQ(get("c3.txt"), "2");
  // Without a # there is no place for the number, so no file may be made under the bare name.
  rotatenumberedcopies(path("src.txt").c_str(), 3, path("nohash.txt").c_str());
  EXPECT_FALSE(exists("nohash.txt"));
}

TEST_F(FileUtilTest, JoiningPathsAndTheCurrentDirectory) {
  struct {
    const char* dir;
    const char* name;
    const char* path;
  } cases[] = {
      {" c:\\dir\\ ", " x.txt", "c:/dir/x.txt"},
      {"", "x", "x"},
      {"a", "", "a"},
      {"a/", "/b", "a/b"},
      {"/r", "s.t", "/r/s.t"},
      {nullptr, nullptr, ""},
  };
  HeapString out;
  for (const auto& c : cases) EXPECT_STREQ(joinpath(out, c.dir, c.name), c.path) << c.dir;
  // Five bytes hold four characters and the closing null, so "abc/def" is cut to "abc/".
  char small[5];
  joinpathto(small, sizeof small, "abc", "def");
  EXPECT_STREQ(small, "abc/");

  // A directory longer than the usual 100 characters comes back whole.
  fs::path deep = dir;
  // Eight names of 20 characters, each with a slash, add 168 characters to the path of dir.
  for (int i = 0; i < 8; ++i) deep /= std::string(20, static_cast<char>('a' + i));
  fs::create_directories(deep);
  const fs::path before = fs::current_path();
  fs::current_path(deep);
  getcurrentdirectory(out);
  // The directory is put back before the comparison, so a mismatch does not affect what follows.
  fs::current_path(before);
  EXPECT_EQ(std::string(out.getcstr()), deep.string());

  EXPECT_EQ(createdirectory(path("newdir").c_str()), 1);
  EXPECT_TRUE(fs::is_directory(path("newdir")));
  // An existing directory gives 0, and missing parent directories are not created.
  EXPECT_EQ(createdirectory(path("newdir").c_str()), 0);
  EXPECT_EQ(createdirectory(path("no/such/dir").c_str()), 0);
}

}  // namespace
