// A recording window procedure and a headless fixture for the window-layer tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/backend/headless/headless.h"
#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/user.h"

// EXPECT_EQ needs this to compare rectangles, and the operator below to print them when they
// differ.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& o, const RECT& r) {
  return o << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

// The parameters are kept as plain values. A pointer carried in lparam may be dead by the time the
// log is read, so follow it in a handler and not from here.
struct Logged {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// Every message that reaches recordproc, in order; per-message overrides answer instead of the default.
struct Recorder {
  std::vector<Logged> log;
  // A message without an entry goes to DefWindowProcA. An entry takes over completely, so one for
  // WM_PAINT has to validate the window itself.
  std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> on;

  // A null window matches all of them. The result keeps the order of arrival and repeats, whatever
  // the order of the wanted messages.
  std::vector<UINT> messages(HWND hwnd, std::initializer_list<UINT> only) const {
    std::vector<UINT> out;
    for (const Logged& l : log) {
      if ((!hwnd || l.hwnd == hwnd) && std::find(only.begin(), only.end(), l.message) != only.end())
        out.push_back(l.message);
    }
    return out;
  }
  int count(HWND hwnd, UINT message) const {
    int n = 0;
    for (const Logged& l : log) n += (!hwnd || l.hwnd == hwnd) && l.message == message;
    return n;
  }
  // Searches from the newest entry and gives null if there is none. The pointer goes into log, so
  // it is valid only until another message is logged or the log is cleared.
  const Logged* last(HWND hwnd, UINT message) const {
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
      if ((!hwnd || it->hwnd == hwnd) && it->message == message) return &*it;
    }
    return nullptr;
  }
};

// One shared object, because the window procedure is a plain function and has no way to reach the
// fixture.
inline Recorder& recorder() {
  static Recorder r;
  return r;
}

inline LRESULT CALLBACK recordproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  Recorder& r = recorder();
  // Logged before it is handled, so messages sent from inside a handler come after the one that
  // caused them, and a handler's own count includes its message.
  r.log.push_back(Logged{hwnd, message, wparam, lparam});
  auto it = r.on.find(message);
  // The function runs in place in the map, so a handler must not replace its own entry while it is
  // running.
  if (it != r.on.end()) return it->second(hwnd, wparam, lparam);
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

class HeadlessTest : public ::testing::Test {
protected:
  void SetUp() override {
    headless::use();
    recorder() = Recorder();
    WNDCLASSA wc{};
    wc.lpfnWndProc = recordproc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
    wc.lpszClassName = "Recorded";
    background = wc.hbrBackground;
    ASSERT_TRUE(RegisterClassA(&wc));
  }
  // The backend is reset before the brush is deleted, because the registered class still refers to
  // it.
  void TearDown() override {
    headless::reset();
    recorder() = Recorder();
    DeleteObject(background);
    platformtest::userealclock();
  }
  // A captioned top-level window, shown and painted, at (x, y) of the screen.
  HWND mainwindow(int x = 100, int y = 100, int width = 300, int height = 200,
                  DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX) {
    // Creation, showing and the first paint are already in the log when this returns; tests that
    // look at exact sequences clear it first.
    HWND h = CreateWindowExA(0, "Recorded", "Main", style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(h, SW_SHOW);
    headless::pump();
    return h;
  }
  HWND child(HWND parent, const char* cls, const char* text, int id, int x, int y, int w, int h, DWORD style = 0) {
    // For a child window the menu argument carries the control id, which has to be widened to
    // pointer size before the cast.
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  // The screen point of a client point of a window.
  static POINT at(HWND hwnd, int x, int y) { return headless::clientpoint(hwnd, x, y); }
  // Pumps as well, so the click has been handled on return.
  static void clickat(HWND hwnd, int x, int y) {
    POINT p = at(hwnd, x, y);
    headless::click(p.x, p.y);
    headless::pump();
  }
  HBRUSH background = nullptr;
};
