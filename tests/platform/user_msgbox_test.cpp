// Message boxes: what they show, how they are answered, and the loop that keeps other windows working.
#include "tests/platform/user_testsupport.h"

namespace {

// Sets the locale variables for one test and puts them back afterwards.
class Locale {
public:
  // The old values are copied into strings before anything is set, since a later setenv may
  // invalidate what getenv returned. A null argument removes the variable, which is not the same
  // as setting it to an empty text.
  Locale(const char* all, const char* messages, const char* lang) {
    for (int i = 0; i < 3; ++i) {
      const char* old = getenv(names[i]);
      saved[i] = old ? old : "";
      had[i] = old != nullptr;
    }
    set(0, all);
    set(1, messages);
    set(2, lang);
  }
  // Objects nest: one made inside a test is destroyed first and puts back the fixture's setting,
  // and the fixture's own object then restores the environment of the process.
  ~Locale() {
    for (int i = 0; i < 3; ++i) set(i, had[i] ? saved[i].c_str() : nullptr);
  }

private:
  void set(int i, const char* value) {
    if (value) {
      setenv(names[i], value, 1);
    } else {
      unsetenv(names[i]);
    }
  }
  // The order must match the indexes the constructor passes to set: all, messages, lang.
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  // Tells a variable that was unset from one that was empty, as both leave an empty string in
  // saved.
  bool had[3] = {};
};

}  // namespace

// Boxes speak English unless a test sets another language.
class MessageBoxTest : public HeadlessTest {
  // LC_ALL outranks the other two, so "C" here decides whatever the machine running the tests has
  // set. As a member it is in place before SetUp and stays until after TearDown.
  Locale english{"C", nullptr, nullptr};
};

TEST_F(MessageBoxTest, ResponderSeesTextCaptionAndFlagsAndItsAnswerIsReturned) {
  struct Case {
    UINT flags;
    int answer;
  };
  const Case cases[] = {{MB_OK | MB_ICONINFORMATION, IDOK},
                        {MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL},
                        {MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL, IDYES},
                        {MB_YESNO | MB_ICONHAND | MB_DEFBUTTON2, IDNO}};
  for (const Case& c : cases) {
    MessageBoxRecord seen;
    headless::setresponder([&](const MessageBoxRecord& box) {
      // The record is copied because the checks run after the box is gone; the handle in the copy
      // then shows that the window was destroyed.
      seen = box;
      return c.answer;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Line one\nLine two", "Caption", c.flags), c.answer);
    EXPECT_EQ(seen.text, "Line one\nLine two");
    EXPECT_EQ(seen.caption, "Caption");
    EXPECT_EQ(seen.flags, c.flags);
    EXPECT_FALSE(IsWindow(seen.box));
  }
  // Each call leaves one record, in the order of opening, with the answer it got; index 1 is the
  // OK/Cancel case.
  ASSERT_EQ(headless::boxes().size(), 4u);
  EXPECT_EQ(headless::boxes()[1].answer, IDCANCEL);
}

TEST_F(MessageBoxTest, ALongLineBreaksAtBlanksAndTheBoxStaysOnTheScreen) {
  std::string longline;
  // Sixty times eight characters make 480 without a line break, so the box has to find its own
  // breaks at the blanks.
  for (int i = 0; i < 60; ++i) longline += "hexagon ";
  RECT shortbox{}, longbox{};
  // One responder measures both boxes; this pointer chooses where the next rectangle goes and is
  // moved between the two calls.
  RECT* into = &shortbox;
  headless::setresponder([&](const MessageBoxRecord& r) {
    GetWindowRect(r.box, into);
    return IDOK;
  });
  MessageBoxA(nullptr, "hexagon", "c", MB_OK);
  into = &longbox;
  MessageBoxA(nullptr, longline.c_str(), "c", MB_OK);
  EXPECT_GE(longbox.left, 0);
  EXPECT_LE(longbox.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GE(longbox.bottom - longbox.top, shortbox.bottom - shortbox.top + 3 * 10);  // several lines more
  EXPECT_EQ(headless::boxes().back().text, longline);
}

TEST_F(MessageBoxTest, AnAnswerTheBoxDoesNotOfferIsIgnored) {
  int calls = 0;
  // IDOK is no button of a Yes/No box, so the first answer is dropped, the box stays open and the
  // responder is asked a second time. The count of 2 proves that it was asked again and not
  // answered by default.
  headless::setresponder([&](const MessageBoxRecord&) { return ++calls == 1 ? IDOK : IDNO; });
  EXPECT_EQ(MessageBoxA(nullptr, "?", "c", MB_YESNO), IDNO);
  EXPECT_EQ(calls, 2);
}

TEST_F(MessageBoxTest, TimersAndOtherWindowsKeepWorkingWhileABoxWaits) {
  HWND h = mainwindow(50, 50, 300, 200);
  HWND b = child(h, "button", "Other", 9, 10, 10, 60, 24);
  headless::pump();
  SetTimer(h, 1, 200, nullptr);
  int step = 0;
  int timersduring = 0, commandsduring = 0;
  // Returning 0 means no answer yet: the box's own loop then handles what the responder has queued
  // before asking again. So step 0 creates the work and the next call looks at what came of it.
  headless::setresponder([&](const MessageBoxRecord&) {
    switch (step++) {
      case 0: {
        // The timer has a period of 200, so it falls due at 200 and 400, but both merge into a
        // single tick.
        headless::advance(450);
        POINT p = at(b, 5, 5);
        headless::click(p.x, p.y);
        return 0;
      }
      default:
        // Counted while the box is still open; counting after MessageBoxA returned would not show
        // that the work was done during the wait.
        timersduring = recorder().count(h, WM_TIMER);
        commandsduring = recorder().count(h, WM_COMMAND);
        return IDNO;
    }
  });
  EXPECT_EQ(MessageBoxA(nullptr, "Quit?", "Game", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(timersduring, 1);  // coalesced: one tick for 450 ms
  EXPECT_EQ(commandsduring, 1);
  // The button reports to its parent, the recorded window, with its id 9 in the low word and the
  // notification in the high word.
  EXPECT_EQ(recorder().last(h, WM_COMMAND)->wparam, MAKEWPARAM(9, BN_CLICKED));
}

TEST_F(MessageBoxTest, ABoxClosingUnderThePointerTellsTheWindowItUncovers) {
  HWND h = mainwindow(0, 0, 1000, 700);
  // Pointer over the box, then away from it: only the first close uncovers the window under it.
  for (const bool overbox : {true, false}) {
    bool moved = false;
    headless::setresponder([&](const MessageBoxRecord& box) {
      // The first call only moves the pointer and leaves the box open, so that the move is handled
      // by the box. The second call closes it.
      if (moved) return IDOK;
      moved = true;
      RECT r{};
      GetWindowRect(box.box, &r);
      if (overbox) {
        headless::mousemove((r.left + r.right) / 2, (r.top + r.bottom) / 2);
      } else {
        headless::mousemove(r.left - 20, r.top - 20);
      }
      return 0;
    });
    MessageBoxA(nullptr, "Saved.", "Game", MB_OK);
    // Taken after the box has closed, so moves that reached the window while the box was open do
    // not count; only the one caused by the uncovering does.
    const int before = recorder().count(h, WM_MOUSEMOVE);
    headless::pump();
    EXPECT_EQ(recorder().count(h, WM_MOUSEMOVE) - before, overbox ? 1 : 0) << overbox;
  }
}

TEST_F(MessageBoxTest, KeysAnswerTheBox) {
  struct Case {
    UINT flags;
    int key;
    int answer;
  };
  // Enter takes the default button, so MB_DEFBUTTON2 turns Yes into No, while a letter picks its
  // button whatever the default. Escape gives IDCANCEL where there is a Cancel button and IDOK on
  // a box with OK alone.
  const Case cases[] = {{MB_YESNO, VK_RETURN, IDYES},
                        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
                        {MB_OKCANCEL, VK_ESCAPE, IDCANCEL},
                        {MB_OK, VK_ESCAPE, IDOK},
                        {MB_YESNO | MB_DEFBUTTON2, 'Y', IDYES},
                        {MB_YESNO, 'N', IDNO},
                        {MB_YESNO | MB_DEFBUTTON2, VK_SPACE, IDNO}};  // the focused button
  for (const Case& c : cases) {
    bool typed = false;
    headless::setresponder([&](const MessageBoxRecord&) {
      if (typed) return IDABORT;  // not offered: keeps waiting until the key is taken
      typed = true;
      headless::typekey(c.key);
      return 0;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", c.flags), c.answer) << c.key;
  }
}

TEST_F(MessageBoxTest, EscapeDoesNotAnswerAYesNoBox) {
  int calls = 0;
  headless::setresponder([&](const MessageBoxRecord&) {
    if (++calls == 1) headless::typekey(VK_ESCAPE);
    // The first two calls leave the box waiting, which gives the Escape typed in the first a
    // chance to be handled. IDYES can only come from the third call, so getting it back shows that
    // Escape did not close the box.
    return calls < 3 ? 0 : IDYES;
  });
  EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_YESNO), IDYES);
}

TEST_F(MessageBoxTest, TheBoxIsCentredOnTopAndItsButtonsClick) {
  // The screen and the main window have the same size, so a click that missed the box would hit
  // the window below and be logged there.
  headless::setscreen(800, 600);
  HWND h = mainwindow(0, 0, 800, 600);
  RECT box{}, no{};
  headless::setresponder([&](const MessageBoxRecord& r) {
    // A filled rectangle doubles as the mark that the click has been made; later calls just leave
    // the box waiting for its effect.
    if (box.right) return 0;
    GetWindowRect(r.box, &box);
    GetWindowRect(GetDlgItem(r.box, IDNO), &no);
    EXPECT_EQ(headless::toplevels().back(), r.box);
    headless::click((no.left + no.right) / 2, (no.top + no.bottom) / 2);
    return 0;
  });
  EXPECT_EQ(MessageBoxA(nullptr, "A longer question for the box", "Title", MB_YESNO), IDNO);
  // The centre of an 800 by 600 screen is (400, 300). One pixel of slack allows for halving odd
  // sizes.
  EXPECT_LE(std::abs((box.left + box.right) / 2 - 400), 1);
  EXPECT_LE(std::abs((box.top + box.bottom) / 2 - 300), 1);
  EXPECT_EQ(recorder().count(h, WM_LBUTTONDOWN), 0);
}

// With nobody to answer, the box would wait for good, so it takes its default button: the second
// with MB_DEFBUTTON2, otherwise the first. Each of the two boxes counts as one idle stop.
TEST_F(MessageBoxTest, WithoutResponderOrIdleHandlerTheDefaultAnswers) {
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OKCANCEL), IDOK);
  EXPECT_EQ(headless::idlestops(), 2);
}

TEST_F(MessageBoxTest, IdleHandlerDrivesABoxLikeAUser) {
  MessageBoxRecord shown;
  // The idle handler is asked when nothing waits: true means it supplied input and the loop should
  // look again, false that it has nothing to offer. The test opens no other window, so the last
  // top-level one is the box.
  headless::setidle([&] {
    auto boxes = headless::toplevels();
    if (boxes.empty()) return false;
    HWND box = boxes.back();
    RECT r;
    GetWindowRect(GetDlgItem(box, IDCANCEL), &r);
    headless::click(r.left + 3, r.top + 3);
    return true;
  });
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_OKCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, ShowingAnotherWindowAgainLeavesTheKeyboardWithTheBox) {
  HWND h = mainwindow();
  SetTimer(h, 1, 100, nullptr);
  // Both calls could bring the window to the front and take the focus with it. They run from a
  // tick handled inside the box's loop, while the box must keep the keyboard.
  recorder().on[WM_TIMER] = [](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
    ShowWindow(hwnd, SW_SHOW);  // what the game's paint does while a box may be open
    SetWindowPos(hwnd, HWND_TOP, 100, 100, 300, 200, SWP_SHOWWINDOW);
    return 0;
  };
  int step = 0;
  headless::setresponder([&](const MessageBoxRecord&) {
    switch (step++) {
      // Step 0 lets the timer fire and step 1 types Enter. If Enter went to the main window
      // instead, the box would still be open at the third call and return IDNO, not the expected
      // IDYES.
      case 0: headless::advance(100); return 0;
      case 1: headless::typekey(VK_RETURN); return 0;
      default: return IDNO;
    }
  });
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO), IDYES);
  EXPECT_EQ(recorder().count(h, WM_TIMER), 1);
  EXPECT_EQ(GetFocus(), h);  // back where it was before the box
}

// Boxes opened where the game opens them, with the window dying under the box.
TEST_F(MessageBoxTest, BoxesInsidePaintAndTimerNestAndSurviveTheirWindow) {
  struct Case {
    UINT opener;   // the message whose handler opens the box
    bool destroy;  // the window is destroyed while its box is open
  };
  for (const Case c : {Case{WM_PAINT, false}, Case{WM_PAINT, true}, Case{WM_TIMER, false}, Case{WM_TIMER, true}}) {
    HWND h = mainwindow();
    SetTimer(h, 1, 100, nullptr);
    int depth = 0, deepest = 0, boxes = 0, timers = 0;
    recorder().on[WM_TIMER] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
      ++timers;
      // Each tick also asks for a repaint, so a box that is waiting gets paints as well as ticks
      // delivered to the window.
      InvalidateRect(hwnd, nullptr, FALSE);
      // Ticks go on while the box is open; without the depth check each of them would open a
      // further box inside the first.
      if (c.opener == WM_TIMER && depth == 0) {
        ++depth;
        ++boxes;
        MessageBoxA(nullptr, "tick", "c", MB_OK);
        --depth;
      }
      return 0;
    };
    recorder().on[WM_PAINT] = [&](HWND hwnd, WPARAM, LPARAM) -> LRESULT {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      deepest = std::max(deepest, ++depth);
      // Only the outermost paint opens a box. The paint that arrives inside that box runs at depth
      // 2, which is the nesting checked at the end.
      if (c.opener == WM_PAINT && depth == 1) {
        ++boxes;
        MessageBoxA(nullptr, "paint", "c", MB_OK);
      }
      --depth;
      EndPaint(hwnd, &ps);
      return 0;
    };
    int step = 0;
    headless::setresponder([&](const MessageBoxRecord&) {
      // The box stays open through the first two calls. The tick and repaint thus come before the
      // window is destroyed, and the destruction takes effect while the handler that opened the
      // box is still on the stack. The third call closes the box.
      switch (step++) {
        case 0: headless::advance(100); return 0;  // a tick and a repaint inside the box
        case 1:
          if (c.destroy) DestroyWindow(h);
          return 0;
        default: return IDOK;
      }
    });
    // The window starts both invalid and with a tick due, so one pump reaches either opener.
    InvalidateRect(h, nullptr, FALSE);
    headless::advance(100);
    headless::pump();
    EXPECT_EQ(boxes, 1) << c.opener;
    // One tick comes from the advance before the pump and another from the advance inside the box.
    EXPECT_GE(timers, 2) << c.opener;  // the timer went on inside the box
    if (c.opener == WM_PAINT) {
      EXPECT_EQ(deepest, 2);  // the repaint came inside the first paint's box
    }
    EXPECT_EQ(IsWindow(h), c.destroy ? FALSE : TRUE);
    EXPECT_EQ(headless::pump(), 0) << "nothing left to do";
    // The next case needs a fresh start: reset drops the class too, or registering it again would
    // fail as a duplicate. The responder and the recorder's handlers are replaced because they
    // refer to locals of this turn of the loop.
    headless::reset();
    headless::setresponder(nullptr);
    recorder() = Recorder();
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordproc;
    wc.lpszClassName = "Recorded";
    ASSERT_TRUE(RegisterClassA(&wc));
  }
}

namespace {

std::string caption(HWND box, int id) {
  // Zeroed first, so if nothing is copied the result is an empty string.
  char text[32] = {};
  GetWindowTextA(GetDlgItem(box, id), text, sizeof text);
  return text;
}

}  // namespace

// The boxes are opened in one process under changing variables, so the language has to be read
// anew and not once at the start. LC_ALL is looked at first, then LC_MESSAGES, then LANG.
TEST_F(MessageBoxTest, ButtonCaptionsFollowTheLanguageOfTheSession) {
  struct Case {
    const char *all, *messages, *lang;
    const char *yes, *no, *cancel;
  } cases[] = {
      {"fr_FR.UTF-8", nullptr, nullptr, "Oui", "Non", "Annuler"},
      {"", "fr_CA.UTF-8", "en_US.UTF-8", "Oui", "Non", "Annuler"},  // an empty variable does not count
      {nullptr, nullptr, "fr_BE", "Oui", "Non", "Annuler"},
      {"C", nullptr, "fr_FR.UTF-8", "Yes", "No", "Cancel"},  // LC_ALL decides first
      {nullptr, nullptr, "en_GB.UTF-8", "Yes", "No", "Cancel"},
      {nullptr, nullptr, nullptr, "Yes", "No", "Cancel"},
  };
  for (const Case& c : cases) {
    // Lies on top of the fixture's "C" for one turn of the loop and gives it back at the end of
    // the turn.
    Locale locale(c.all, c.messages, c.lang);
    std::string yes, no, cancel, ok;
    headless::setresponder([&](const MessageBoxRecord& r) {
      // The same responder serves both boxes and tells them apart by their flags, since only one
      // of them has the Yes, No and Cancel buttons.
      if (r.flags == MB_YESNOCANCEL) {
        yes = caption(r.box, IDYES);
        no = caption(r.box, IDNO);
        cancel = caption(r.box, IDCANCEL);
      } else {
        ok = caption(r.box, IDOK);
      }
      return r.flags == MB_YESNOCANCEL ? IDNO : IDOK;
    });
    MessageBoxA(nullptr, "Texte", "Titre", MB_YESNOCANCEL);
    MessageBoxA(nullptr, "Texte", "Titre", MB_OK);
    EXPECT_EQ(yes, c.yes) << c.lang;
    EXPECT_EQ(no, c.no) << c.lang;
    EXPECT_EQ(cancel, c.cancel) << c.lang;
    EXPECT_EQ(ok, "OK") << c.lang;
    EXPECT_EQ(headless::boxes().back().text, "Texte") << "the program's own texts are unchanged";
  }
}

TEST_F(MessageBoxTest, FrenchButtonsAnswerToTheirLetters) {
  Locale locale("fr_FR.UTF-8", nullptr, nullptr);
  struct Case {
    UINT flags;
    // The letters are the initials of the French captions: O for Oui, N for Non, A for Annuler.
    int key, answer;
  } cases[] = {{MB_YESNO, 'O', IDYES}, {MB_YESNO | MB_DEFBUTTON2, 'N', IDNO}, {MB_OKCANCEL, 'A', IDCANCEL}};
  for (const Case& c : cases) {
    bool typed = false;
    headless::setresponder([&](const MessageBoxRecord&) {
      // The key is typed once and the responder gives no answer of its own, so the result has to
      // come from the letter.
      if (!typed) headless::typekey(c.key);
      typed = true;
      return 0;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.flags), c.answer) << char(c.key);
  }
}

TEST_F(MessageBoxTest, TheDefaultButtonHasTheFocusAndTabMovesItBetweenTheButtons) {
  struct Case {
    UINT flags;
    std::vector<int> keys;   // typed one per wait, a negative key with shift
    std::vector<int> focus;  // the button with the focus before each key
    // In the first case the focus is on Yes, Tab moves it to No, and Enter answers IDNO. Three
    // Tabs on three buttons come back to Yes, and one Shift+Tab from Yes wraps backwards to
    // Cancel.
    int answer;              // after a final Enter
  } cases[] = {
      {MB_YESNO, {VK_TAB}, {IDYES, IDNO}, IDNO},
      {MB_YESNO | MB_DEFBUTTON2, {VK_TAB}, {IDNO, IDYES}, IDYES},
      {MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_TAB}, {IDYES, IDNO, IDCANCEL, IDYES}, IDYES},
      {MB_YESNOCANCEL, {-VK_TAB}, {IDYES, IDCANCEL}, IDCANCEL},
      {MB_OK, {VK_TAB}, {IDOK, IDOK}, IDOK},
  };
  for (const Case& c : cases) {
    std::vector<int> focus;
    size_t step = 0;
    // Stays true only if every look checked at every wait is right; one wrong button at one step
    // makes it false for the whole case.
    bool deflooks = true;
    headless::setresponder([&](const MessageBoxRecord& r) {
      HWND f = GetFocus();
      focus.push_back(GetDlgCtrlID(f));
      // The focused button is the one drawn as the default.
      deflooks = deflooks && (GetWindowLongPtrA(f, GWL_STYLE) & BS_DEFPUSHBUTTON);
      // A box has only some of these buttons; GetDlgItem gives null for the others and they are
      // passed over.
      for (int id : {IDOK, IDYES, IDNO, IDCANCEL})
        if (HWND b = GetDlgItem(r.box, id); b && b != f)
          deflooks = deflooks && !(GetWindowLongPtrA(b, GWL_STYLE) & BS_DEFPUSHBUTTON);
      // ... and the one with the dotted focus rectangle, inside its dark default edge.
      headless::pump();
      RECT box, fr;
      GetWindowRect(r.box, &box);
      for (int id : {IDOK, IDYES, IDNO, IDCANCEL}) {
        HWND b = GetDlgItem(r.box, id);
        if (!b) continue;
        GetWindowRect(b, &fr);
        // Screen positions become window positions by subtracting the corner of the box. Four
        // pixels into a button lies a dot of the focus rectangle, in the text colour if the button
        // has the focus and in the face colour if not.
        COLORREF dot = headless::pixel(r.box, fr.left - box.left + 4, fr.top - box.top + 4);
        deflooks = deflooks && (dot == (b == f ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_BTNFACE)));
      }
      if (step < c.keys.size()) {
        int key = c.keys[step++];
        // Shift is held around the key alone, so that it does not affect the Enter that follows in
        // a later call.
        if (key < 0) headless::key(VK_SHIFT, true);
        headless::typekey(std::abs(key));
        if (key < 0) headless::key(VK_SHIFT, false);
      } else {
        headless::typekey(VK_RETURN);
      }
      return 0;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.flags), c.answer) << c.flags;
    EXPECT_EQ(focus, c.focus) << c.flags;
    EXPECT_TRUE(deflooks) << c.flags;
  }
}

TEST_F(MessageBoxTest, TheCloseBoxAnswersCancelOrOKAndIsDisabledOnAYesNoBox) {
  struct Case {
    UINT flags;
    int closeanswer;  // 0: the close box answers nothing
  } cases[] = {{MB_OKCANCEL, IDCANCEL}, {MB_OK, IDOK}, {MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, 0}};
  // The three boxes with a working close box overwrite the same list, so the last of them is
  // compared with the Yes/No box.
  std::vector<uint32_t> enabledlook, disabledlook;
  for (const Case& c : cases) {
    int step = 0;
    headless::setresponder([&](const MessageBoxRecord& r) {
      // Where closing is allowed, the click in step 0 ends the box, leaving step at 1. A Yes/No
      // box outlasts the click, the close request and Alt+F4, and the fourth call answers IDYES,
      // leaving step at 4.
      switch (step++) {
        case 0: {
          // The cross of the close box, as drawn.
          RECT box;
          GetWindowRect(r.box, &box);
          POINT p = headless::framepoint(r.box, HTCLOSE);
          std::vector<uint32_t> look;
          // Seven by seven pixels around the middle of the close box, read before the click so
          // that a pressed look cannot get in.
          for (int y = -3; y <= 3; ++y)
            for (int x = -3; x <= 3; ++x) look.push_back(headless::pixel(r.box, p.x - box.left + x, p.y - box.top + y));
          (c.closeanswer ? enabledlook : disabledlook) = look;
          headless::click(p.x, p.y);
          return 0;
        }
        case 1:
          headless::close(r.box);  // the window manager's close button
          return 0;
        case 2:
          headless::key(VK_MENU, true);
          headless::typekey(VK_F4);
          headless::key(VK_MENU, false);
          return 0;
        default: return IDYES;
      }
    });
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.flags), c.closeanswer ? c.closeanswer : IDYES) << c.flags;
    EXPECT_EQ(step, c.closeanswer ? 1 : 4) << "neither the close box, nor the desktop, nor Alt+F4 closes a Yes/No box";
  }
  // The same colour count on both pictures: a working cross has black pixels, a disabled one none,
  // only grey.
  auto black = [](const std::vector<uint32_t>& look) { return std::count(look.begin(), look.end(), RGB(0, 0, 0)); };
  EXPECT_GT(black(enabledlook), 0);
  EXPECT_EQ(black(disabledlook), 0) << "the disabled cross is grey";
  EXPECT_GT(std::count(disabledlook.begin(), disabledlook.end(), GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(MessageBoxTest, TheSystemMenuOfAYesNoBoxOffersCloseDisabled) {
  int step = 0;
  RECT menu{};
  headless::setresponder([&](const MessageBoxRecord& r) {
    switch (step++) {
      case 0: {
        POINT icon = headless::framepoint(r.box, HTSYSMENU);
        headless::click(icon.x, icon.y);
        return 0;
      }
      default: return IDNO;
    }
  });
  // Each entry is one user action, run when nothing else waits. The first two must leave the menu
  // open and Escape closes it.
  std::vector<std::function<void()>> script = {[&] {
                                                 // The open menu is the last top-level window, above
                                                 // the box.
                                                 GetWindowRect(headless::toplevels().back(), &menu);
                                                 headless::click(menu.left + 20,
                                                                 menu.top + 10);  // Close: disabled, so nothing happens
                                               },
                                               [&] { headless::typekey('C'); },  // nor by its letter
                                               [&] { headless::typekey(VK_ESCAPE); }};
  size_t next = 0;
  headless::setidle([&] {
    if (next >= script.size()) return false;
    script[next++]();
    return true;
  });
  EXPECT_EQ(MessageBoxA(nullptr, "t", "c", MB_YESNO), IDNO);
  // If the click or the letter had closed the menu, the box would have been asked again and
  // answered IDNO with part of the script still unused.
  EXPECT_EQ(next, script.size());
  EXPECT_GT(menu.bottom, menu.top) << "the menu opened";
}
