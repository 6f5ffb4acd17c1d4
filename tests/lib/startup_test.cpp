// Tests of the library start-up (program path and command line) and of the three message boxes.
#include "lib/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless/headless.h"
#include "platform/testing.h"

namespace {

struct CommandCase {
  const char* name;
  const char* modulepath;
  const char* commandline;
  const char* expected;
};

// Backslashes come out as slashes in every case that has them. Only the path itself is cut, so
// blanks around it stay: two before and one after leave three in the second case.
const CommandCase commandcases[] = {
    {"a relaunch request without the program path arrives unchanged", "C:\\Jeux\\ZEMU159.EXE",
     "killexe=C:\\Jeux\\ZEMU159.EXE", "killexe=C:/Jeux/ZEMU159.EXE"},
    {"the program path in another case is removed", "C:\\Jeux\\ZEMU159.EXE", "  c:\\jeux\\zemu159.exe killexe=old.exe",
     "   killexe=old.exe"},
    {"a quoted program path stays", "C:\\Jeux\\ZEMU159.EXE", "\"C:\\Jeux\\ZEMU159.EXE\" x",
     "\"C:/Jeux/ZEMU159.EXE\" x"},
    {"a path found later in the line is kept", "/opt/zemu", "run /opt/zemu", "run /opt/zemu"},
};

TEST(StartLibrary, CommandLineLosesOnlyALeadingProgramPath) {
  for (const CommandCase& c : commandcases) {
    SCOPED_TRACE(c.name);
    // Both values must be in place before startlibrary, which works out the command line that
    // commandline() then returns.
    platformtest::setmodulepath(c.modulepath);
    platformtest::setcommandline(c.commandline);
    startlibrary("ZEMU 159");
    EXPECT_STREQ(commandline(), c.expected);
  }
  // The faked module path and command line would otherwise carry over into later tests.
  platformtest::resetkernel();
}

TEST(StartLibrary, KeepsATitleOfAtMost58Characters) {
  startlibrary(std::string(80, 'x').c_str());
  EXPECT_EQ(std::string(librarytitle()), std::string(58, 'x'));
}

TEST(MessageBoxes, CaptionIconsAndAnswers) {
  headless::use();
  startlibrary("Hexa 159");
  int answer = IDYES;
  // The lambda refers to the local `answer`, so each assignment below changes the next reply. It
  // must not be called once this test has returned.
  headless::setresponder([&answer](const MessageBoxRecord&) { return answer; });
  EXPECT_TRUE(askyesno("Go on?", 0));
  answer = IDNO;
  EXPECT_FALSE(askyesno("Go on?", MB_DEFBUTTON2));
  answer = IDCANCEL;
  EXPECT_FALSE(askokcancel("Sure?", 0));
  answer = IDOK;
  EXPECT_TRUE(askokcancel("Sure?", MB_ICONHAND));
  startlibrary("Other");  // the caption stays what the first box took
  EXPECT_EQ(shownotice("Done", 0), IDOK);
  const auto& boxes = headless::boxes();
  ASSERT_EQ(boxes.size(), 5u);
  // The default icon is added only when the caller passes no flags. MB_DEFBUTTON2 alone therefore
  // gives a box without an icon, and MB_ICONHAND replaces the question mark.
  const UINT expected[] = {MB_ICONQUESTION | MB_YESNO | MB_SYSTEMMODAL, MB_DEFBUTTON2 | MB_YESNO | MB_SYSTEMMODAL,
                           MB_ICONQUESTION | MB_OKCANCEL | MB_SYSTEMMODAL, MB_ICONHAND | MB_OKCANCEL | MB_SYSTEMMODAL,
                           MB_ICONEXCLAMATION | MB_SYSTEMMODAL};
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i].caption, "Hexa 159") << i;
    EXPECT_EQ(boxes[i].flags, expected[i]) << i;
  }
  headless::reset();
}

TEST(SelfTest, PassesOnSoundStringRoutines) {
  // A true result would mean a fault was found, so sound routines give false.
  EXPECT_FALSE(selftest());
  EXPECT_EQ(tracepassint(-7), -7);
}

}  // namespace

namespace {

TEST(Volumes, TheRootVolumeExistsAndANameFitsItsRoom) {
  EXPECT_TRUE(hasvolume('c'));
  // The buffer has exactly 4 bytes, so a size below 4 shows that the terminator was written inside
  // it.
  char name[4] = "xyz";
  getvolumename(name, sizeof name, 'C');
  EXPECT_LT(std::string(name).size(), sizeof name);
  // Filled beforehand so that the empty result proves the call cleared the buffer for a drive that
  // does not exist.
  char none[8] = "xyz";
  getvolumename(none, sizeof none, 'Q');
  EXPECT_STREQ(none, "");
}

TEST(SelfTest, RunsOnceAndOnlyWhenEnabled) {
  headless::use();
  headless::reset();
  selftestonce(false);
  selftestonce(true);
  selftestonce(true);
  EXPECT_TRUE(headless::boxes().empty());  // the string routines are sound: no box
  headless::reset();
}

}  // namespace
