// Tests of FileName: parsing, formatting, composing, free names and the path helpers.
#include "lib/filename.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lib/heapstring.h"
#include "tests/lib/tempdirtest.h"

namespace fs = std::filesystem;

namespace {

// Takes paths apart and puts them together again, comparing results as plain copies of the four
// parts a FileName holds. The small helpers parse into a new FileName each time, so table rows
// cannot affect one another, whereas the setter test keeps one object and checks what each call
// leaves alone. Searching for free names needs real files and runs in a temporary directory; the
// path helpers at the end work on text only.
struct Parts {
  std::string drive, directory, name, extension;
  bool operator==(const Parts&) const = default;
};

// GoogleTest prints a failed comparison through this operator; the bars show which parts are
// empty.
std::ostream& operator<<(std::ostream& os, const Parts& p) {
  return os << "[" << p.drive << "|" << p.directory << "|" << p.name << "|" << p.extension << "]";
}

// The order must follow the fields of Parts. Each text is copied into a std::string, so the result
// outlives the FileName, as parsed() needs.
Parts partsof(const FileName& f) { return {f.drive, f.directory.getcstr(), f.name.getcstr(), f.extension.getcstr()}; }

Parts parsed(const char* path) {
  FileName f;
  f.parsepath(path);
  return partsof(f);
}

// The letters choose the parts to write and their order.
std::string formatted(const char* path, const char* letters) {
  FileName f;
  f.parsepath(path);
  HeapString out;
  f.formatpath(out, letters);
  return out.getcstr();
}

// kind selects one of the fixed layouts, 1 to 4.
std::string composed(const char* path, int16_t kind) {
  FileName f;
  f.parsepath(path);
  HeapString out;
  f.composepath(out, kind);
  return out.getcstr();
}

TEST(FileNameTest, ParsesPaths) {
  // A drive becomes a capital with its colon, backslashes turn into '/', and the directory keeps
  // its closing '/'. The extension begins at the first dot of the last component, so a.b.c splits
  // into a and .b.c. Blanks around the name and after the dot are dropped.
  struct {
    const char* path;
    Parts parts;
  } cases[] = {
      {"c:\\games\\demo5.exe", {"C:", "/games/", "demo5", ".exe"}},
      {"demo5.exe", {"", "", "demo5", ".exe"}},
      {"README", {"", "", "README", ""}},
      {" my file .txt", {"", "", "my file", ".txt"}},
      {"a.b.c", {"", "", "a", ".b.c"}},
      {"a,b.c", {"", "", "a,b", ".c"}},
      {"x. ext", {"", "", "x", ".ext"}},
      {"/home/user/save.txt", {"", "/home/user/", "save", ".txt"}},
      {"dir/sub/", {"", "dir/sub/", "", ""}},
      // A ':' that does not start a drive is part of a name.
      {"/tmp/a:b/c:d.txt", {"", "/tmp/a:b/", "c:d", ".txt"}},
      {"notes:old.txt", {"", "", "notes:old", ".txt"}},
      {"d:relative.txt", {"D:", "", "relative", ".txt"}},
      {"", {"", "", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.path), c.parts) << c.path;
}

TEST(FileNameTest, FormatsAnyCombinationOfParts) {
  // U is the drive, R the directory, F the name and X the extension, in either case and with
  // blanks ignored. Parts appear in the order asked, so XF gives .exedemo5. An X with no extension
  // still writes a dot.
  struct {
    const char* path;
    const char* letters;
    const char* text;
  } cases[] = {
      {"c:\\games\\demo5.exe", "URFX", "C:/games/demo5.exe"},
      {"c:\\games\\demo5.exe", "FX", "demo5.exe"},
      {"c:\\games\\demo5.exe", "ur", "C:/games/"},
      {"c:\\games\\demo5.exe", "U R F X", "C:/games/demo5.exe"},
      {"c:\\games\\demo5.exe", "XF", ".exedemo5"},
      {"c:\\games\\demo5.exe", "F", "demo5"},
      {"README", "FX", "README."},
      {"/a/../b.txt", "RFX", "/a/./b.txt"},
      {"/tmp/a:b/c.txt", "URFX", "/tmp/a:b/c.txt"},
      {"c:\\games\\demo5.exe", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(formatted(c.path, c.letters), c.text) << c.path << " " << c.letters;
  FileName f;
  f.parsepath("c:/g/demo5.exe");
  // Eight bytes hold seven characters and the terminator, which cuts the name after "de".
  char small[8];
  f.formatpathto(small, sizeof small, "URFX");
  EXPECT_STREQ(small, "C:/g/de");
}

TEST(FileNameTest, ComposesPaths) {
  // Kind 1 is name and extension, 2 the whole path, 3 the directory without its closing '/', 4 the
  // directory with it. Any directory missing from the path stays missing, and the unknown kind 7
  // gives an empty text.
  struct {
    const char* path;
    int16_t kind;
    const char* text;
  } cases[] = {
      {"c:/games/demo5.exe", 1, "demo5.exe"},
      {"c:/games/demo5.exe", 2, "C:/games/demo5.exe"},
      {"c:/games/demo5.exe", 3, "C:/games"},
      {"c:/games/demo5.exe", 4, "C:/games/"},
      {"/home/u/f.txt", 2, "/home/u/f.txt"},
      {"/home/u/f.txt", 3, "/home/u"},
      {"/home/u/f.txt", 4, "/home/u/"},
      {"rel/dir/f.txt", 2, "rel/dir/f.txt"},  // a relative directory stays relative
      {"rel/dir/f.txt", 3, "rel/dir"},
      {"rel/dir/f.txt", 4, "rel/dir/"},
      {"f.txt", 2, "f.txt"},
      {"f.txt", 3, ""},
      {"f.txt", 4, ""},
      {"/f.txt", 2, "/f.txt"},  // the root keeps its '/'
      {"/f.txt", 3, "/"},
      {"c:/f.txt", 3, "C:/"},
      {"c:/games/demo5.exe", 7, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(composed(c.path, c.kind), c.text) << c.path << " kind " << c.kind;
  FileName f;
  f.parsepath("/home/u/f.txt");
  // Six bytes leave five characters before the terminator.
  char small[6];
  f.composepathto(small, sizeof small, 2);
  EXPECT_STREQ(small, "/home");
}

TEST(FileNameTest, SettersOfSingleParts) {
  FileName f;
  f.parsepath("c:/games/demo5.exe");
  // Only name and extension are replaced; the drive and directory parsed before remain.
  f.setnameext("ZEMU-demo159.exe");
  HeapString out;
  f.formatpath(out, "URFX");
  EXPECT_STREQ(out.getcstr(), "C:/games/ZEMU-demo159.exe");

  // Drive and directory are both replaced, so the "e:" of the first row is gone in the second,
  // while name and extension stay. A closing '/' is added where there is none. Unlike parsepath,
  // this keeps the drive's case and the backslashes as given.
  struct {
    const char* dir;
    Parts parts;
  } dirs[] = {
      {"e:\\saves", {"e:", "\\saves/", "ZEMU-demo159", ".exe"}},
      {"/var/games/", {"", "/var/games/", "ZEMU-demo159", ".exe"}},
      {"rel", {"", "rel/", "ZEMU-demo159", ".exe"}},
      {"", {"", "", "ZEMU-demo159", ".exe"}},  // stays the current directory
      {"/a:b", {"", "/a:b/", "ZEMU-demo159", ".exe"}},
  };
  for (const auto& c : dirs) {
    f.setdirpath(c.dir);
    EXPECT_EQ(partsof(f), c.parts) << c.dir;
  }
  f.parsepath("e:/x/y.z");
  EXPECT_EQ(f.driveletter(), 'E');
  f.parsepath("y.z");
  // 0 means the path has no drive.
  EXPECT_EQ(f.driveletter(), 0);

  // Leading blanks are skipped and a missing dot is added, but an empty text stays empty and gets
  // no dot.
  struct {
    const char* ext;
    const char* result;
  } exts[] = {{"txt", ".txt"}, {".bak", ".bak"}, {"  .old", ".old"}, {"  new", ".new"}, {"", ""}};
  for (const auto& c : exts) {
    f.setextension(c.ext);
    EXPECT_STREQ(f.extension.getcstr(), c.result) << c.ext;
  }

  f.setcurrentdir();
  const std::string cwd = fs::current_path().string() + "/";
  EXPECT_EQ(std::string(f.directory.getcstr()), cwd);
  f.clear();
  EXPECT_EQ(partsof(f), (Parts{"", "", "", ""}));
}

class FileNameDirTest : public TempDirTest {
protected:
  // Only the existence of the file matters to the search, not its content.
  void touch(const std::string& name) { put(name, "x"); }
};

TEST_F(FileNameDirTest, FindsTheFirstFreeNumberedName) {
  touch("save1.txt");
  touch("save2.txt");
  FileName f;
  // The directory parsed here says where to look; the name comes from the call's last argument,
  // with '#' marking the place of the number.
  f.parsepath((dir / "ignored.txt").string().c_str());
  HeapString out;
  EXPECT_EQ(f.findfreename(out, 1, "save#.txt"), 3);
  EXPECT_EQ(std::string(out.getcstr()), (dir / "save3.txt").string());
  EXPECT_EQ(f.findfreenamefrom1(out, "save.txt"), 3);  // the number goes before the extension
  EXPECT_EQ(std::string(out.getcstr()), (dir / "save3.txt").string());
  // A start below 1 is raised, otherwise the unused number -4 would be returned at once. Numbers 1
  // and 2 are taken, so the answer is 3.
  EXPECT_EQ(f.findfreename(out, -4, "save#.txt"), 3);
  // The search only goes upwards: 7 is free and is returned although 3 is free too.
  EXPECT_EQ(f.findfreename(out, 7, "save#.txt"), 7);
  touch("log1");
  EXPECT_EQ(f.findfreenamefrom1(out, "log"), 2);  // no extension: no trailing '.'
  EXPECT_EQ(std::string(out.getcstr()), (dir / "log2").string());
}

TEST_F(FileNameDirTest, CreateFileMakesOrEmptiesAFile) {
  const std::string p = (dir / "c.txt").string();
  // The temporary stream closes at the end of this statement, so the content is on disk before
  // createfile empties it.
  std::ofstream(p) << "content";
  createfile(p.c_str());
  EXPECT_EQ(fs::file_size(p), 0u);
  createfile((dir / "new.txt").string().c_str());
  EXPECT_TRUE(fs::exists(dir / "new.txt"));
  // A missing parent directory is not created, and the call returns without a file.
  createfile((dir / "no/such.txt").string().c_str());
  EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST(PathHelpers, LastComponentAndParent) {
  // Both slash forms separate components. The parent of /a is the root and keeps its '/', while a
  // bare name has an empty parent. Blanks are trimmed in the parent but kept in the last
  // component, and a closing '/' leaves that component empty.
  struct {
    const char* path;
    const char* last;
    const char* parent;
  } cases[] = {
      {"C:/a/b/c.txt", "c.txt", "C:/a/b"},
      {"C:\\a\\b\\c.txt", "c.txt", "C:/a/b"},
      {"c.txt", "c.txt", ""},
      {"/a/b", "b", "/a"},
      {"/a", "a", "/"},
      {" a / b / c", " c", "a/b"},
      {"dir/", "", "dir"},
  };
  HeapString out;
  for (const auto& c : cases) {
    // Both calls write into the same out, so each result is checked before the next one replaces
    // it.
    EXPECT_STREQ(lastcomponent(out, c.path), c.last) << c.path;
    EXPECT_STREQ(parentdir(out, c.path), c.parent) << c.path;
  }
}

TEST(PathHelpers, PathsInDirsAndTails) {
  HeapString out;
  // The file name of the last argument is put behind each directory of the list. Blanks around an
  // item are trimmed, a '/' is added only where missing, and each path ends with a comma.
  pathsindirs(out, " /a , b/,c:\\x", "/src/dir/f.txt");
  EXPECT_STREQ(out.getcstr(), "/a/f.txt,b/f.txt,c:/x/f.txt,");
  pathsindirs(out, "", "/src/f.txt");
  EXPECT_STREQ(out.getcstr(), "");

  HeapString head, tail;
  head.set("/base");
  tail.set("sub/file.txt");
  // The directories in tail move to the end of head: /base and sub/file.txt become /base/sub and
  // file.txt. A tail without '/' leaves both as they were.
  splitpathtail(head, tail);
  EXPECT_STREQ(head.getcstr(), "/base/sub");
  EXPECT_STREQ(tail.getcstr(), "file.txt");
  tail.set("plain.txt");
  splitpathtail(head, tail);
  EXPECT_STREQ(head.getcstr(), "/base/sub");
  EXPECT_STREQ(tail.getcstr(), "plain.txt");
}

TEST(PathHelpers, AttributeBits) {
  // The position in the table is the bit number, so the order matters: isdirectoryattr is at index
  // 4 and tests the value 16.
  int (*const tests[])(uint32_t) = {isreadonlyattr, ishiddenattr,    issystemattr,
                                    isvolumeattr,   isdirectoryattr, isarchiveattr};
  for (int bit = 0; bit < 6; ++bit) {
    for (int t = 0; t < 6; ++t) {
      EXPECT_EQ(tests[t](1u << bit), t == bit ? 1 : 0) << bit << " " << t;
      // With every bit set but one, only the test for that bit may give 0. The others must return
      // exactly 1, not the masked value.
      EXPECT_EQ(tests[t](~(1u << bit)), t == bit ? 0 : 1) << bit << " " << t;
    }
  }
}

}  // namespace
