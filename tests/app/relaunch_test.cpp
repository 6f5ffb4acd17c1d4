// The relaunch under the versioned name: which files are copied, started and deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/winmain.h"
#include "lib/startup.h"
#include "platform/testing.h"
#include "tests/lib/tempdirtest.h"

namespace {

// The "program": a script that notes the command line the platform handed it (what
// GetCommandLineA would answer in a real program), so that a started copy leaves a trace.
const std::string program = "#!/bin/sh\necho \"$ZEMU_PLATFORM_COMMANDLINE\" > started.txt\n";

class Relaunch : public TempDirTest {
protected:
  void SetUp() override {
    TempDirTest::SetUp();
    platformtest::resetkernel();
    platformtest::usefakeclock(1000);
    previous = std::filesystem::current_path();
    std::filesystem::create_directory(dir / "bin");
    put("bin/zemu-old.exe", program);
    chmod(path("bin/zemu-old.exe").c_str(), 0755);
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(previous);
    platformtest::resetkernel();
    TempDirTest::TearDown();
  }
  // Starts the library as the program at that path with that command line would.
  void startas(const std::string& programpath, const std::string& line) {
    platformtest::setmodulepath(programpath);
    platformtest::setcommandline(line);
    startlibrary("ZEMU test");
  }
  std::filesystem::path previous;
};

TEST_F(Relaunch, UnderTheVersionedNameInAnyCaseNothingIsCopiedOrStarted) {
  put("bin/zemu-demo159.EXE", program);
  startas(path("bin/zemu-demo159.EXE"), "");
  EXPECT_EQ(ensureexename("ZEMU-demo159", true), 1);
  EXPECT_TRUE(platformtest::copies().empty());
  EXPECT_TRUE(platformtest::processes().empty());
}

TEST_F(Relaunch, AnotherNameCopiesTheRealProgramStartsTheCopyAndEnds) {
  // A stranger's file of the program's own name lies in the current directory: the copy must
  // come from the real program file all the same.
  put("zemu-old.exe", "not the program");
  startas(path("bin/zemu-old.exe"), "");
  EXPECT_EXIT(ensureexename("ZEMU-demo159", true), testing::ExitedWithCode(0), "");
  EXPECT_EQ(get("ZEMU-demo159.exe"), program);
  for (int i = 0; i < 200 && !exists("started.txt"); ++i) usleep(10000);
  EXPECT_EQ(get("started.txt"), "killexe=zemu-old.exe\n") << "the copy was started with the old name";
}

TEST_F(Relaunch, AStrangersFileUnderTheVersionedNameIsNeverStarted) {
  put("ZEMU-demo159.exe", "#!/bin/sh\necho stranger > started.txt\n");
  chmod(path("ZEMU-demo159.exe").c_str(), 0755);
  // The program file cannot be read, so the copy fails and the stranger's file stays.
  startas(path("bin/gone.exe"), "");
  EXPECT_EQ(ensureexename("ZEMU-demo159", true), 0);
  EXPECT_EQ(get("ZEMU-demo159.exe"), "#!/bin/sh\necho stranger > started.txt\n");
  EXPECT_TRUE(platformtest::processes().empty());
}

TEST_F(Relaunch, AFailedStartGoesOnUnderTheOwnName) {
  chmod(path("bin/zemu-old.exe").c_str(), 0644);  // the copy keeps the bits: it cannot run
  startas(path("bin/zemu-old.exe"), "");
  EXPECT_EQ(ensureexename("ZEMU-demo159", true), 0);
  ASSERT_EQ(platformtest::processes().size(), 1u);
  EXPECT_EQ(platformtest::processes()[0].commandline, "killexe=zemu-old.exe");
}

TEST_F(Relaunch, WithoutCopyAllowedTheProgramGoesOnUnderItsName) {
  startas(path("bin/zemu-old.exe"), "");
  EXPECT_EQ(ensureexename("ZEMU-demo159", false), 0);
  EXPECT_FALSE(exists("ZEMU-demo159.exe"));
  EXPECT_TRUE(platformtest::processes().empty());
}

TEST_F(Relaunch, KillexeDeletesOnlyAnOldCopyOfTheProgramInTheCurrentDirectory) {
  put("ZEMU-demo159.exe", program);
  put("old.exe", program);
  put("stranger.exe", "someone's file");
  std::filesystem::create_directory(dir / "sub");
  put("sub/deep.exe", program);
  std::filesystem::create_symlink(path("ZEMU-demo159.exe"), path("link.exe"));
  struct Case {
    const char* sentence;
    const char* line;
    const char* file;
    bool deleted;
  } cases[] = {
      {"a copy of the program in the current directory", "killexe=old.exe", "old.exe", true},
      {"prefix in another case and blanks around it", "  KILLEXE=  old.exe", "old.exe", true},
      {"a file that is not the program", "killexe=stranger.exe", "stranger.exe", false},
      {"a name with a folder part", "killexe=sub/deep.exe", "sub/deep.exe", false},
      {"a path from the root", nullptr, "sub/deep.exe", false},
      {"a link to the program", "killexe=link.exe", "link.exe", false},
      {"the running program itself", "killexe=ZEMU-demo159.exe", "ZEMU-demo159.exe", false},
  };
  for (const Case& c : cases) {
    put("old.exe", program);
    const std::string line = c.line ? c.line : "killexe=" + path("sub/deep.exe");
    startas(path("ZEMU-demo159.exe"), line);
    const uint32_t before = GetTickCount();
    EXPECT_EQ(ensureexename("ZEMU-demo159", true), 1) << c.sentence;
    EXPECT_EQ(!std::filesystem::exists(path(c.file)), c.deleted) << c.sentence;
    if (c.deleted) {
      EXPECT_EQ(GetTickCount() - before, 300u) << c.sentence << ": deleted after 300 ms";
    }
  }
}

TEST_F(Relaunch, KillexeWithNothingAfterItDeletesNothing) {
  put("ZEMU-demo159.exe", program);
  startas(path("ZEMU-demo159.exe"), "killexe=");
  const uint32_t before = GetTickCount();
  EXPECT_EQ(ensureexename("ZEMU-demo159", true), 1);
  EXPECT_EQ(GetTickCount(), before);
  EXPECT_TRUE(exists("ZEMU-demo159.exe"));
}

TEST_F(Relaunch, DeleteAfterWaitsOnlyForAFileThatExists) {
  EXPECT_EQ(deletefileafter("missing.txt", 300, false), 1);
  put("gone.txt", "x");
  const uint32_t before = GetTickCount();
  EXPECT_EQ(deletefileafter("gone.txt", 300, true), 1);
  EXPECT_EQ(GetTickCount() - before, 300u);
  EXPECT_FALSE(exists("gone.txt"));
}

}  // namespace
