// Kernel calls: clock, beeps, command line splitting, processes, file copies, directories.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/kernel/kernelinternal.h"
#include "platform/testing.h"

namespace {

// Exercises the Windows kernel calls against the real system and, where that would be slow or have
// effects, against a fake clock and recorded processes. The fixture calls resetkernel before and
// after each test, because the tests change state held for the whole process and some compare
// complete records, such as the list of beeps or the number of copies. The command line splitter
// and the child test stand outside the fixture. Files go into the test directory and are removed
// by the tests that make them.
class Kernel : public testing::Test {
protected:
  void SetUp() override { platformtest::resetkernel(); }
  void TearDown() override { platformtest::resetkernel(); }
  std::string dir = testing::TempDir();
};

// Reads bytes unchanged, zeros and line ends included. A file that cannot be opened gives an empty
// string, not an error.
std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before the next call looks at it.
void writefile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST_F(Kernel, FakeClockMovesOnlyWhenToldOrSlept) {
  // Starts 256 ticks before the wrap. The sleep of 250 leads to 0xFFFFFFFA, and the 6 ticks added
  // later bring the count to exactly 0.
  platformtest::usefakeclock(0xFFFFFF00u);
  EXPECT_EQ(GetTickCount(), 0xFFFFFF00u);
  Sleep(250);
  EXPECT_EQ(GetTickCount(), 0xFFFFFF00u + 250u) << "ticks wrap at 32 bits";
  platformtest::advanceclock(6);
  EXPECT_EQ(GetTickCount(), 250u - 256u + 6u);
  platformtest::userealclock();
  DWORD a = GetTickCount();
  Sleep(20);
  DWORD b = GetTickCount();
  // Unsigned subtraction gives the right distance even if the real clock wraps between the
  // readings. One tick of slack allows for rounding.
  EXPECT_GE(b - a, 19u);
  EXPECT_LT(b - a, 2000u);
}

TEST_F(Kernel, BeepsAreRecordedAndTakeTheirTime) {
  platformtest::usefakeclock(1000);
  EXPECT_TRUE(Beep(800, 5));
  EXPECT_TRUE(Beep(1200, 5));
  EXPECT_FALSE(Beep(20, 5)) << "below the audible range";
  const std::vector<platformtest::BeepRecord> expected = {{800, 5}, {1200, 5}, {20, 5}};
  EXPECT_EQ(platformtest::beeps(), expected);
  // The two accepted beeps take 5 ms each, 1000 + 5 + 5. The refused one is recorded but takes no
  // time.
  EXPECT_EQ(GetTickCount(), 1010u);
}

TEST_F(Kernel, RealBeepReturnsWithOrWithoutASoundDevice) {
  DWORD start = GetTickCount();
  EXPECT_TRUE(Beep(880, 30));
  EXPECT_GE(GetTickCount() - start, 25u);
}

TEST(CommandLine, SplitsAsWindowsDoes) {
  struct Case {
    const char* line;
    std::vector<std::string> args;
  };
  // Backslashes are special just before a quote. In a\\b both stay; a\"b gives a plain quote; in
  // "a\\" the pair becomes one backslash and the quote closes. A doubled quote inside quotes gives
  // one quote, and shell signs such as $ and ; pass through as they are.
  const std::vector<Case> cases = {
      {"", {}},
      {"   ", {}},
      {"killexe=ZEMU-old.exe", {"killexe=ZEMU-old.exe"}},
      {"a  b\tc", {"a", "b", "c"}},
      {"\"C:/Program Files/z.exe\" x", {"C:/Program Files/z.exe", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"a\\\\b", {"a\\\\b"}},
      {"a\\\"b", {"a\"b"}},
      {"\"a\\\\\" b", {"a\\", "b"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"$HOME `ls` ;|&", {"$HOME", "`ls`", ";|&"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitcommandline(c.line), c.args) << c.line;
  for (const Case& c : cases)
    for (const std::string& a : c.args) EXPECT_EQ(splitcommandline(quoteargument(a)), std::vector<std::string>{a}) << a;
}

TEST_F(Kernel, CommandLineAndModulePathCanBeSetByTests) {
  platformtest::setcommandline("killexe=old.exe");
  EXPECT_STREQ(GetCommandLineA(), "killexe=old.exe");
  platformtest::setmodulepath("/opt/zemu/ZEMU-demo159.exe");
  char buffer[150];
  // The result counts the 26 characters without the terminator. A buffer that is too small gives
  // its own size instead, here 8, with 7 characters and the terminator written.
  EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 26u);
  EXPECT_STREQ(buffer, "/opt/zemu/ZEMU-demo159.exe");
  char small[8];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 8u);
  EXPECT_STREQ(small, "/opt/ze") << "cut and still terminated";
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
}

TEST_F(Kernel, ModulePathIsTheRealExecutable) {
  char buffer[4096];
  DWORD n = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  ASSERT_GT(n, 0u);
  char real[4096];
  ssize_t m = readlink("/proc/self/exe", real, sizeof real - 1);
  ASSERT_GT(m, 0);
  // readlink writes no terminator, which is why it was given one byte less than the buffer holds.
  real[m] = '\0';
  EXPECT_STREQ(buffer, real);
}

TEST_F(Kernel, RecordedProcessesAreNotStarted) {
  platformtest::recordprocessesonly(true);
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  char line[] = "killexe=/tmp/old.exe";
  // The path does not exist, so success here shows that the call was recorded and nothing was
  // started.
  EXPECT_TRUE(
      CreateProcessA("/nonexistent/ZEMU-demo159.exe", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
  ASSERT_EQ(platformtest::processes().size(), 1u);
  EXPECT_EQ(platformtest::processes()[0].path, "/nonexistent/ZEMU-demo159.exe");
  EXPECT_EQ(platformtest::processes()[0].commandline, "killexe=/tmp/old.exe");
  // No process will ever end, so the handle must count as finished at once or this wait would
  // hang.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(pi.hProcess));
  EXPECT_TRUE(CloseHandle(pi.hThread));
  EXPECT_FALSE(CloseHandle(pi.hProcess)) << "closed once only";
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_FAILED);
  EXPECT_FALSE(CloseHandle(nullptr));
}

TEST_F(Kernel, ProcessesRunWithoutAShellAndReportTheirExit) {
  struct Case {
    const char* program;
    std::string line;
    DWORD exitcode;
  };
  // The exit code shows how the line was split. Quoted, test compares two equal texts and gives 0;
  // unquoted it gets one argument too many and gives 2. In the third case a shell would expand the
  // first $HOME but not the second, so 0 means that no shell took part.
  const std::vector<Case> cases = {
      {"/usr/bin/test", "test \"a b\" = \"a b\"", 0},
      {"/usr/bin/test", "test a b = \"a b\"", 2},
      {"/usr/bin/test", "test \"$HOME\" = \"$\"HOME", 0},
      {"/bin/sh", "sh -c \"exit 3\"", 3},
  };
  for (const Case& c : cases) {
    PROCESS_INFORMATION pi{};
    // CreateProcessA takes a writable command line, so it gets a copy of the constant case.
    std::string line = c.line;
    ASSERT_TRUE(CreateProcessA(c.program, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, c.exitcode) << c.line;
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  PROCESS_INFORMATION pi{};
  char line[] = "x";
  // A program that cannot be started must fail in this call itself, not later through an exit
  // code.
  EXPECT_FALSE(
      CreateProcessA("/nonexistent/program", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(Kernel, WaitingWithATimeLimitTimesOut) {
  PROCESS_INFORMATION pi{};
  char line[] = "sleep 0.3";
  ASSERT_TRUE(CreateProcessA("/bin/sleep", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  // The child sleeps 300 ms, so a wait of 10 ms ends first, and the exit code must then read
  // STILL_ACTIVE. The endless wait afterwards shows that a timeout leaves the handle usable.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10), WAIT_TIMEOUT);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
}

// Run as a child by the next test: writes its command line where the parent said.
TEST(KernelChild, WritesItsCommandLine) {
  // In an ordinary run the variable is not set and the test skips itself. No fixture is used, so
  // no resetkernel call comes before the command line is read.
  const char* out = getenv("ZEMU_TEST_COMMANDLINE_OUT");
  if (!out) GTEST_SKIP() << "only run as a child";
  writefile(out, GetCommandLineA());
  EXPECT_EQ(getenv("ZEMU_PLATFORM_COMMANDLINE"), nullptr) << "taken out of the environment";
}

TEST_F(Kernel, ChildSeesExactlyTheCommandLineItWasGiven) {
  std::string out = dir + "kernel-child-commandline.txt";
  // A file left by an earlier run could otherwise pass for the child's answer.
  remove(out.c_str());
  // Set before the child starts, because the child gets its environment from this process.
  setenv("ZEMU_TEST_COMMANDLINE_OUT", out.c_str(), 1);
  char self[4096];
  GetModuleFileNameA(nullptr, self, sizeof self);
  // The double space and the quotes would be lost if the line were put together again from split
  // arguments. The filter makes the child run just the test that writes the file.
  std::string line = "killexe=  \"my old.exe\" --gtest_filter=KernelChild.WritesItsCommandLine";
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(CreateProcessA(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 99;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  unsetenv("ZEMU_TEST_COMMANDLINE_OUT");
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(readfile(out), line);
  remove(out.c_str());
}

TEST_F(Kernel, CopyKeepsContentAndPermissionBits) {
  std::string from = dir + "kernel-copy-from", to = dir + "kernel-copy-to";
  // The length is given because the text holds a zero byte: 7 + 1 + 5 + 2 makes 15, where a plain
  // literal would end after "program".
  writefile(from, std::string("program\0bytes\r\n", 15));
  chmod(from.c_str(), 0751);
  // The old target is longer than the source, so a copy that did not cut it would leave a tail
  // behind.
  writefile(to, "an older, longer file that is replaced");
  EXPECT_TRUE(CopyFileA(from.c_str(), to.c_str(), FALSE));
  EXPECT_EQ(readfile(to), readfile(from));
  struct stat st {};
  ASSERT_EQ(stat(to.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0751u);

  EXPECT_FALSE(CopyFileA(from.c_str(), to.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
  EXPECT_FALSE(CopyFileA(from.c_str(), from.c_str(), FALSE)) << "a file copied onto itself";
  EXPECT_EQ(readfile(from).size(), 15u) << "is left whole";
  EXPECT_FALSE(CopyFileA((dir + "kernel-missing").c_str(), to.c_str(), FALSE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  // Refused and failed copies are recorded as well, so the four calls above give four entries in
  // their order.
  ASSERT_EQ(platformtest::copies().size(), 4u);
  EXPECT_EQ(platformtest::copies()[0].from, from);
  EXPECT_EQ(platformtest::copies()[0].to, to);
  EXPECT_FALSE(platformtest::copies()[0].failifexists);
  EXPECT_TRUE(platformtest::copies()[1].failifexists);
  EXPECT_TRUE(DeleteFileA(to.c_str()));
  EXPECT_FALSE(DeleteFileA(to.c_str()));
  remove(from.c_str());
}

TEST_F(Kernel, DirectoriesAndVolumes) {
  std::string sub = dir + "kernel-newdir";
  // Clears a directory left by an interrupted run, which would make the first creation fail.
  rmdir(sub.c_str());
  EXPECT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA(sub.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA((dir + "kernel-no/such").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
  rmdir(sub.c_str());

  char cwd[4096];
  DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::string(cwd).size(), n);
  char tiny[2] = {'x', 'x'};
  // On success the result leaves out the terminator, but the size asked for includes it, hence n +
  // 1.
  EXPECT_EQ(GetCurrentDirectoryA(sizeof tiny, tiny), n + 1) << "asks for the room it needs";
  EXPECT_EQ(tiny[0], '\0') << "and leaves an empty text, not stale bytes";

  char name[64], fs[64];
  DWORD serial = 0, maxlen = 0, flags = 0;
  EXPECT_TRUE(GetVolumeInformationA("C:/", name, sizeof name, &serial, &maxlen, &flags, fs, sizeof fs));
  EXPECT_GT(maxlen, 0u);
  // The drive letter may be small and the slash either way, and a caller may pass null for each
  // result it does not want.
  EXPECT_TRUE(GetVolumeInformationA("c:\\", nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(GetVolumeInformationA("Q:/", nullptr, 0, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(lstrlenA(nullptr), 0);
  // The length counts bytes, so the two beyond ASCII count once each. The t ends the first escape,
  // as it is no hex digit.
  EXPECT_EQ(lstrlenA("\xE8t\xE9"), 3);
}

}  // namespace
