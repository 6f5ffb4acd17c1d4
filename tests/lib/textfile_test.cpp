// Tests of the line reader and of whole-file saves, including saves that fail part way.
#include "lib/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/stringlist.h"
#include "lib/textbuf.h"
#include "tests/lib/tempdirtest.h"

namespace fs = std::filesystem;

namespace {

class TextFileTest : public TempDirTest {
protected:
  void TearDown() override {
    // The byte writer is shared by all saves in the process. A test that stops early on a failed
    // assertion would otherwise leave the failing writer in place for the tests after it.
    settextbytewriter(nullptr);
    TempDirTest::TearDown();
  }

  // Counting the entries of the test directory shows whether a save left a temporary file behind.
  size_t entrycount() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }

  // Every line the reader gives, up to and including the one that raises the flag.
  std::vector<std::string> readall(const std::string& bytes, const char* marker = "") {
    put("in.txt", bytes);
    // Binary mode hands the reader the exact CR and LF bytes.
    std::FILE* f = std::fopen(path("in.txt").c_str(), "rb");
    std::vector<std::string> lines;
    uint8_t eof = 0;
    // The limit of 100 lines ends the loop even if the reader never raises its flag.
    while (!eof && lines.size() < 100) {
      char* line = readtextlinemarked(f, eof, marker);
      // The text is copied into the vector before the line is freed, since the caller owns each
      // line returned.
      lines.push_back(eof ? std::string("<eof:") + line + ">" : line);
      freetext(line);
    }
    std::fclose(f);
    return lines;
  }
};

using Lines = std::vector<std::string>;

TEST_F(TextFileTest, ReadsEveryKindOfLineEnd) {
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // CR LF and LF CR each count as one line end, so "a\r\r\nb" holds a lone CR and then a pair,
  // with an empty line between. Trailing spaces are dropped, but a tab stops the trimming. A zero
  // byte ends the line's text while the rest is still skipped up to the line end. The explicit
  // lengths 13 and 6 are needed because a string built from a plain literal would stop at that
  // zero. The end of the file always comes as a separate, flagged text.
  const Case cases[] = {
      {"a\r\nb\n\rc\rd", {"a", "b", "c", "d", "<eof:>"}},
      {"a\r\r\nb", {"a", "", "b", "<eof:>"}},
      {"a\n\nb\n", {"a", "", "b", "<eof:>"}},
      {"", {"<eof:>"}},
      {"a\r", {"a", "<eof:>"}},
      {"\r\n", {"", "<eof:>"}},
      {"   \r\nx  \t\r\ny \t  \n", {"", "x  \t", "y \t", "<eof:>"}},
      {std::string("ab\0cd  \r\nnext", 13), {"ab", "next", "<eof:>"}},
      {std::string("\0tail\n", 6), {"", "<eof:>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(readall(c.bytes), c.lines) << c.bytes;
  EXPECT_EQ(readall("z", "<end>"), (Lines{"z", "<eof:<end>>"}));
}

TEST_F(TextFileTest, LongLinesAreReadWhole) {
  const std::string longline(100000, 'q');
  // The last line has no line end and is still returned whole, with the end flagged only by the
  // next call.
  EXPECT_EQ(readall(longline + "\r\n" + std::string(500, 'w')), (Lines{longline, std::string(500, 'w'), "<eof:>"}));
  uint8_t eof = 0;
  char* line = readtextline(nullptr, eof);  // no file reads as its end
  EXPECT_STREQ(line, "");
  EXPECT_EQ(eof, 1);
  // The empty text given for a null file is owned by the caller as well.
  freetext(line);
}

TEST_F(TextFileTest, SaveWritesCrLfAfterEveryLineAndKeepsTheList) {
  StringList list;
  list.addtext("a");
  list.addtext("");
  list.addtext("caf\xE9 \t");
  ASSERT_EQ(savetextlines(path("s.txt").c_str(), list), 1);
  EXPECT_EQ(get("s.txt"), "a\r\n\r\ncaf\xE9 \t\r\n");
  EXPECT_EQ(list.countitems(), 3);
  StringList empty;
  ASSERT_EQ(savetextlines(path("s.txt").c_str(), empty), 1);
  EXPECT_EQ(get("s.txt"), "");
  EXPECT_EQ(entrycount(), 1u);  // no temporary file left beside it
}

TEST_F(TextFileTest, SaveReplacesTheOldFileAndKeepsItsPermissions) {
  put("s.txt", "old content\r\n");
  // 0640 is unlikely to be what a new file gets by default, so finding it afterwards shows that
  // the old mode was carried over.
  ASSERT_EQ(chmod(path("s.txt").c_str(), 0640), 0);
  StringList list;
  list.addtext("new");
  ASSERT_EQ(savetextlines(path("s.txt").c_str(), list), 1);
  EXPECT_EQ(get("s.txt"), "new\r\n");
  struct stat st;
  ASSERT_EQ(stat(path("s.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(entrycount(), 1u);
}

TEST_F(TextFileTest, SaveThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
  ASSERT_EQ(mkdir(path("real").c_str(), 0755), 0);
  put("real/s.txt", "old\r\n");
  ASSERT_EQ(symlink("real/s.txt", path("link.txt").c_str()), 0);  // relative to the link's folder
  // The chain goes chain.txt, link.txt, real/s.txt, so the save must follow more than one link and
  // resolve the second from the link's own folder.
  ASSERT_EQ(symlink(path("link.txt").c_str(), path("chain.txt").c_str()), 0);
  StringList list;
  list.addtext("new");
  ASSERT_EQ(savetextlines(path("chain.txt").c_str(), list), 1);
  EXPECT_EQ(get("real/s.txt"), "new\r\n");
  struct stat st;
  // lstat looks at the link itself, where stat would follow it and could not tell whether the link
  // had been replaced by a plain file.
  ASSERT_EQ(lstat(path("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(lstat(path("chain.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  // A link whose target does not exist yet creates the target.
  ASSERT_EQ(symlink("real/fresh.txt", path("dangling.txt").c_str()), 0);
  ASSERT_EQ(savetextlines(path("dangling.txt").c_str(), list), 1);
  EXPECT_EQ(get("real/fresh.txt"), "new\r\n");
  // A loop of links is refused.
  ASSERT_EQ(symlink("loop2", path("loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", path("loop2").c_str()), 0);
  EXPECT_EQ(savetextlines(path("loop1").c_str(), list), 0);
}

int byteswritten = 0;
int failafter = 0;
// Lets failafter bytes through and refuses every later one, as a full disk would. Both counters
// must be set before each save because the count runs on between calls.
int failingwriter(int c, std::FILE* f) {
  if (byteswritten++ >= failafter) return EOF;
  return std::fputc(c, f);
}

TEST_F(TextFileTest, FailedSaveLeavesTheOldFileWhole) {
  const std::string old = "first line\r\nsecond line\r\n";
  StringList list;
  list.addtext("replacement one");
  list.addtext("replacement two");
  const int total = 15 + 2 + 15 + 2;
  // The failures fall on the first byte, after one byte, inside the first line, right after its CR
  // LF (15 + 2 = 17) and on the very last LF.
  for (int n : {0, 1, 10, 17, total - 1}) {
    put("s.txt", old);
    byteswritten = 0;
    failafter = n;
    settextbytewriter(failingwriter);
    EXPECT_EQ(savetextlines(path("s.txt").c_str(), list), 0) << n;
    settextbytewriter(nullptr);
    EXPECT_EQ(get("s.txt"), old) << n;
    EXPECT_EQ(entrycount(), 1u) << n;
  }
  // With room for every byte the same save goes through.
  byteswritten = 0;
  // Exactly 34 bytes are allowed, so the save must not push even one extra byte through the
  // writer.
  failafter = total;
  settextbytewriter(failingwriter);
  EXPECT_EQ(savetextlines(path("s.txt").c_str(), list), 1);
  settextbytewriter(nullptr);
  EXPECT_EQ(get("s.txt"), "replacement one\r\nreplacement two\r\n");
}

TEST_F(TextFileTest, SaveWhereNoFileCanBeMadeFailsAndLeavesNothing) {
  StringList list;
  list.addtext("x");
  // The save does not create missing folders.
  EXPECT_EQ(savetextlines(path("missing/s.txt").c_str(), list), 0);
  EXPECT_FALSE(fs::exists(path("missing")));
  fs::create_directory(path("adir"));
  EXPECT_EQ(savetextlines(path("adir").c_str(), list), 0);
  EXPECT_TRUE(fs::is_directory(path("adir")));
  EXPECT_EQ(entrycount(), 1u);
  EXPECT_EQ(savetextlines("", list), 0);
  EXPECT_EQ(savetextlines(nullptr, list), 0);
}

// The result of a save made by a user who is not root (the files' owner is), or -1.
int saveasotheruser(const std::string& path) {
  // The change of user takes place in a child process, since setuid called by root cannot be
  // undone and would spoil the remaining tests.
  const pid_t child = fork();
  if (child == 0) {
    // Root passes over permission bits, so the refusal could not be seen without giving up that
    // identity. Exit code 99 matches neither expected result and so shows a failed switch.
    if (geteuid() == 0 && setuid(65534) != 0) _exit(99);
    StringList list;
    list.addtext("new");
    // _exit carries the result as the exit status and skips the exit handlers and buffered output
    // inherited from the parent.
    _exit(savetextlines(path.c_str(), list));
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(TextFileTest, SaveLeavesAFileThatMayNotBeWritten) {
  // In an open directory another user could replace the file without having write permission on
  // it, so the refusal has to come from a check of the file's own mode.
  ASSERT_EQ(chmod(dir.c_str(), 0777), 0);  // the directory itself is open to everyone
  struct Case {
    const char* name;
    mode_t mode;
    int result;
    const char* content;
  };
  const Case cases[] = {{"ro.txt", 0444, 0, "old\r\n"}, {"rw.txt", 0666, 1, "new\r\n"}};
  for (const Case& c : cases) {
    put(c.name, "old\r\n");
    ASSERT_EQ(chmod(path(c.name).c_str(), c.mode), 0);
    EXPECT_EQ(saveasotheruser(path(c.name)), c.result) << c.name;
    EXPECT_EQ(get(c.name), c.content) << c.name;
  }
  EXPECT_EQ(entrycount(), 2u);
}

TEST_F(TextFileTest, SaveUnderTheLongestNameTheSystemAllows) {
  // With 255 characters the name is at the usual limit, so a temporary name made by adding to it
  // would be too long to create.
  const std::string name(255, 'n');
  StringList list;
  list.addtext("x");
  ASSERT_EQ(savetextlines(path(name).c_str(), list), 1);
  EXPECT_EQ(get(name), "x\r\n");
  EXPECT_EQ(entrycount(), 1u);
}

TEST_F(TextFileTest, DrainingSaveEmptiesTheList) {
  StringList list;
  list.addtext("one");
  list.addtext("two");
  ASSERT_EQ(savetextlinesdrain(path("d.txt").c_str(), list), 1);
  EXPECT_EQ(get("d.txt"), "one\r\ntwo\r\n");
  EXPECT_EQ(list.countitems(), 0);
  list.addtext("three");
  // The list is emptied even when the save fails, so a caller that may need to retry has to use
  // savetextlines.
  EXPECT_EQ(savetextlinesdrain(path("nodir/d.txt").c_str(), list), 0);
  EXPECT_EQ(list.countitems(), 0);
}

TEST_F(TextFileTest, WrittenLinesReadBack) {
  std::FILE* f = std::fopen(path("w.txt").c_str(), "wb");
  EXPECT_EQ(writetextline(f, "x y"), 1);
  // A null text is written as an empty line, while a null file gives 0.
  EXPECT_EQ(writetextline(f, nullptr), 1);
  std::fclose(f);
  EXPECT_EQ(get("w.txt"), "x y\r\n\r\n");
  EXPECT_EQ(writetextline(nullptr, "x"), 0);
}

}  // namespace
