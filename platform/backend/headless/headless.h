// The headless backend: windows in memory, driven by tests (input, clock, box answers, pictures).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/user.h"

class Driver;
Driver* newheadlessdriver();

// What a message box showed and how it was answered.
struct MessageBoxRecord {
  std::string text, caption;
  UINT flags = 0;
  int answer = 0;
  HWND box = nullptr;
};

namespace headless {

// Installs the headless backend when no backend runs yet, then reset().
void use();
// Destroys every window, the program's classes, timers and queued messages; screen 1024 x 768 at
// 96 dpi, frame 6 / 32, a window manager, no idle handler, no responder, no records; the kernel's records of beeps,
// processes and copies cleared (platform/testing.h) and its fake clock at 1000 ms.
void reset();

void setscreen(int width, int height, int dpix = 96, int dpiy = 96);
// The frame of captioned windows: dx on the left, right and bottom, dy on top.
void setframe(int dx, int dy);
void advance(uint32_t ms);
// Whether a window manager runs (it does after reset()): without one, nobody but the program
// can restore a minimised window, so the layer shows a strip for it at the bottom of the screen.
void setwindowmanager(bool present);

// Input at screen points; it becomes messages when they are taken (pump or a message loop).
enum Button { left = 0, right = 1, middle = 2 };
void mousemove(int x, int y);
void mousedown(int x, int y, Button button = left);
void mouseup(int x, int y, Button button = left);
void click(int x, int y, Button button = left);
void key(int vk, bool down);
void typekey(int vk);
// Press at from, a few moves, release at to.
void drag(int fromx, int fromy, int tox, int toy, int steps = 4);
// Requests of the window manager (task bar, close button of the desktop).
void minimise(HWND hwnd);
void restore(HWND hwnd);
void close(HWND hwnd);
// A move of a top-level window by someone else (a window manager's key or snap, another client).
void movedbyothers(HWND hwnd, int x, int y);

// Screen points: the centre of a frame part (HTCAPTION, HTSYSMENU, HTMINBUTTON, HTCLOSE) and a client point.
POINT framepoint(HWND hwnd, int part);
POINT clientpoint(HWND hwnd, int x, int y);

// Dispatches every message that is ready now, paints and timers included; returns how many.
int pump(int limit = 100000);
// Called whenever the program would wait for input (message loops, boxes without a responder);
// it may queue input or move the clock and returns true, or false to stop: GetMessageA then
// returns 0 and a box takes its default answer.
void setidle(std::function<bool()> handler);
// Called while a box waits; returns the id of the button to press, or 0 to let it wait (it may
// queue input or move the clock meanwhile).
void setresponder(std::function<int(const MessageBoxRecord&)> responder);
const std::vector<MessageBoxRecord>& boxes();
int idlestops();

// The shown top-level windows, bottom to top.
std::vector<HWND> toplevels();
HCURSOR cursor();
int presents();

// Pictures of a top-level window, frame included, in window coordinates: 0x00RRGGBB, and
// 0xFF000000 outside the window's shape.
std::vector<uint32_t> pixels(HWND hwnd, int* width, int* height);
COLORREF pixel(HWND hwnd, int x, int y);
bool savepng(HWND hwnd, const std::string& path);
// The shape's rectangles in window coordinates; empty when the window has none.
std::vector<RECT> shape(HWND hwnd);
bool hasshape(HWND hwnd);
// What the desktop was told of a top-level window: its kind ("normal", "dialog", "splash",
// "tooltip", "menu"; empty for no top-level) and its icon (size x size, 0xAARRGGBB; empty for none).
std::string desktoptype(HWND hwnd);
std::vector<uint32_t> desktopicon(HWND hwnd, int* size);

}  // namespace headless
