// Console keys on a pseudo-terminal and on no terminal, commands without a shell, formatters.
#include "lib/console.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tempdirtest.h"

namespace {

// Standard input replaced for one test, put back afterwards.
class StandardInput {
public:
  // The old input must be duplicated first, since dup2 closes what descriptor 0 referred to.
  explicit StandardInput(int fd) : saved(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
  ~StandardInput() {
    dup2(saved, STDIN_FILENO);
    close(saved);
  }

private:
  int saved;
};

// An environment variable set (or unset, for null) for one scope.
class EnvValue {
public:
  // The old value is copied because setenv may invalidate the pointer from getenv. The had flag
  // keeps an unset variable apart from an empty one, so the destructor can restore either state.
  EnvValue(const char* name, const char* value) : name(name) {
    const char* old = std::getenv(name);
    had = old != nullptr;
    if (had) previous = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvValue() {
    if (had)
      setenv(name.c_str(), previous.c_str(), 1);
    else
      unsetenv(name.c_str());
  }

private:
  std::string name, previous;
  bool had = false;
};

class Commands : public TempDirTest {
protected:
  // A program that writes its argument count and each argument in brackets to "args".
  std::string recorder(const std::string& name) {
    // The brackets make blanks at the ends of an argument visible, and the count tells one
    // argument with blanks from several. Each run overwrites "args", so the file describes the
    // latest call.
    std::string script =
        "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a; do printf '[%s]\\n' \"$a\"; done; } > '" + path("args") + "'\n";
    // The name may contain a folder, which has to exist before the script is written.
    std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
    std::ofstream(path(name)) << script;
    chmod(path(name).c_str(), 0755);
    return path(name);
  }
};

}  // namespace

TEST(ConsoleKeys, TerminalKeysBecomeTheConsoleCodes) {
  // The test writes to the master side as the keyboard, and the slave side becomes standard input.
  // O_NOCTTY keeps the terminal from becoming the controlling one of the test process.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // Access must be granted and the pair unlocked before the slave can be opened.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  {
    // The block ends before the slave is closed, so standard input is back in place by then.
    StandardInput input(slave);
    EXPECT_EQ(keywaiting(), 0);  // puts the terminal in raw mode
    // Extended keys come back as one number made of a prefix and a scan code: the down arrow is
    // 4080, F1 is 1059. A lone escape stays 27, and an unknown sequence such as the last one is
    // passed on key by key.
    const struct {
      const char* bytes;
      int16_t upper;
      std::vector<int> codes;
    } cases[] = {
        {"a", 1, {'A'}},
        {"a", 0, {'a'}},
        {"\r", 0, {13}},
        {"\x1b[A", 0, {4072}},
        {"\x1bOB", 0, {4080}},
        {"\x1b[D\x1b[C", 0, {4075, 4077}},
        {"\x1b[3~", 0, {4083}},
        {"\x1b[5~", 0, {4073}},
        {"\x1bOP", 0, {1059}},
        {"\x1b[21~", 0, {1068}},
        {"\x1b[24~", 0, {4134}},
        {"\x1b", 0, {27}},
        {"\x1b[Z", 1, {27, '[', 'Z'}},
    };
    for (const auto& c : cases) {
      // The whole sequence goes in with one write, so that its bytes arrive together and are not
      // taken for a lone escape.
      ASSERT_EQ(write(master, c.bytes, strlen(c.bytes)), ssize_t(strlen(c.bytes)));
      for (int code : c.codes) EXPECT_EQ(waitkeycode(c.upper), code) << c.bytes;
      // A byte left over here would shift the codes of the next case.
      EXPECT_EQ(keywaiting(), 0) << c.bytes;
    }
    // Read as chars, an extended key gives its two codes; typed keys are not echoed.
    ASSERT_EQ(write(master, "\x1b[Bz", 4), 4);
    // This is the down arrow again, 4080 as a key code, now delivered as 224 and then 80 by two
    // reads.
    EXPECT_EQ(waitchar(0), 224);
    EXPECT_EQ(readchar(0), 80);
    char c = 0;
    // waitkey leaves the key in place, so the next read still gets the z.
    waitkey();
    EXPECT_EQ(readcharupper(&c), 1);
    EXPECT_EQ(c, 'Z');
    EXPECT_EQ(readchar(0), 0);
    char echoed[16];
    // Without this the read would block when nothing was echoed, which is the expected result.
    fcntl(master, F_SETFL, O_NONBLOCK);
    EXPECT_LE(read(master, echoed, sizeof echoed), 0);
  }
  close(slave);
  close(master);
}

TEST(ConsoleKeys, NoTerminalNoKeyAndNoWait) {
  int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  StandardInput input(null);
  EXPECT_EQ(keywaiting(), 0);
  EXPECT_EQ(waitkey(), 0);
  EXPECT_EQ(waitchar(1), 0);
  EXPECT_EQ(waitkeycode(1), 0);
  char c = 'x';
  EXPECT_EQ(readcharupper(&c), 0);
  // The caller's variable is left alone when no key was read.
  EXPECT_EQ(c, 'x');
  close(null);
}

TEST_F(Commands, AnArgumentReachesTheProgramUnchanged) {
  // The argument holds blanks, both kinds of quotes, a semicolon and a command substitution. Had a
  // shell read it, one of the two files checked below would appear.
  const std::string odd = "my file 'one\" ;touch " + path("pwned") + " $(touch " + path("pwned2") + ")";
  EXPECT_EQ(runprogram(recorder("dir with blanks/rec").c_str(), odd.c_str()), 0);
  EXPECT_EQ(get("args"), "1\n[" + odd + "]\n");
  EXPECT_FALSE(exists("pwned"));
  EXPECT_FALSE(exists("pwned2"));
  // An empty argument is not passed on, so the program counts 0 arguments.
  EXPECT_EQ(runprogram(path("dir with blanks/rec").c_str(), ""), 0);
  EXPECT_EQ(get("args"), "0\n");
  // A program that cannot be started gives -1, which is distinct from the exit codes 0 and 3 seen
  // in these tests.
  EXPECT_EQ(runprogram(path("missing").c_str(), "x"), -1);
  EXPECT_EQ(runprogram("", "x"), -1);
}

TEST_F(Commands, ACommandTextRunsThroughTheShell) {
  // The redirection and the exit need a shell, and the shell's exit code comes back as the result.
  EXPECT_EQ(runcommand(("printf ok > '" + path("out") + "'; exit 3").c_str()), 3);
  EXPECT_EQ(get("out"), "ok");
  EXPECT_EQ(runcommand(""), -1);
}

TEST_F(Commands, NotepadIsTheDesktopEditorOrTheUsersOne) {
  const std::string file = path("notes; with 'quotes'.txt");
  {
    // With neither display variable set the editor comes from the environment, VISUAL before
    // EDITOR.
    EnvValue nodisplay("DISPLAY", nullptr), nowayland("WAYLAND_DISPLAY", nullptr);
    EnvValue visual("VISUAL", recorder("visual").c_str()), editor("EDITOR", "none");
    EXPECT_EQ(opennotepad(file.c_str()), 0);
    EXPECT_EQ(get("args"), "1\n[" + file + "]\n");
  }
  {
    EnvValue nodisplay("DISPLAY", nullptr), nowayland("WAYLAND_DISPLAY", nullptr);
    // An empty VISUAL counts as missing. The EDITOR text is split at blanks, so --wait is its own
    // argument, while the file name stays in one piece.
    EnvValue visual("VISUAL", ""), editor("EDITOR", (recorder("editor") + " --wait").c_str());
    EXPECT_EQ(opennotepad(file.c_str()), 0);
    EXPECT_EQ(get("args"), "2\n[--wait]\n[" + file + "]\n");
  }
  {
    // With a desktop, xdg-open chooses; a stand-in is found first on the path.
    recorder("bin/xdg-open");
    // The folder goes in front and the old path stays behind it, so other programs are still
    // found.
    std::string pathvalue = path("bin") + ":" + std::getenv("PATH");
    EnvValue display("DISPLAY", ":99"), search("PATH", pathvalue.c_str());
    EnvValue visual("VISUAL", "none");
    EXPECT_EQ(opennotepad(file.c_str()), 0);
    EXPECT_EQ(get("args"), "1\n[" + file + "]\n");
  }
}

TEST(DebugFormatters, FeedTheTracesAndPrintOnlyTheLine) {
  const char* label = "when";
  // The label is returned as the same pointer, which is what this comparison of two char pointers
  // checks.
  EXPECT_EQ(tracedate(label, 2023, 5, 6), label);
  EXPECT_EQ(traceintvalue(label, -12), label);
  traceitems(label, "a, b,,c");
  tracefilled(-4, '*');
  tracefilled(5, '*');
  // Capturing starts after the trace calls, so only the output of printline is compared. A null
  // text prints as an empty line.
  testing::internal::CaptureStdout();
  EXPECT_EQ(printline(7, "line"), 7);
  printline(0, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "line\n\n");
}
