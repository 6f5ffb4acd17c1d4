// The demo's windows: a shaped captioned window with buttons and a label, a tip-like popup, a question.
#pragma once

#include "platform/winapi.h"

namespace windemo {

constexpr int hello = 101, ask = 102, quit = 103, label = 200;
constexpr int left = 100, top = 100, width = 360, height = 240;
constexpr const char* title = "Window demo";
constexpr const char* question = "Question";

// Each event the demo reports, one line: "painted", "command 101", "answer 6", "tick",
// "tab down" and "tab up" as the polled TAB key changes, "moving 120 130" (where the window is
// when WM_MOVING comes), "minimised" and "restored".
void setlog(void (*log)(const char* line));
// Registers the classes and creates and shows every window; the main window, or null.
HWND create(HINSTANCE instance);
HWND mainwindow();
HWND popup();
// The shape given to the main window (window coordinates); the caller deletes it.
HRGN makeshape();
// The screen point at the middle of a button of the main window.
POINT buttoncentre(int id);

}  // namespace windemo
