// The splash popup of class "RIVURE": the title with the edition number and the web address,
// shown at start-up and while a grid loads, hidden by the main window's next full paint.
//
// It never takes the focus or input. Before create, positioning only stores values.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"
#include "platform/user.h"

// The size the start-up gives the popup; the text is laid out for it.
inline constexpr int16_t splashwidth = 400, splashheight = 150;

class SplashWindow {
public:
  int16_t x = 0, y = 0;
  HINSTANCE instance = nullptr;
  HWND owner = nullptr;
  HWND window = nullptr;
  HeapString classname;
  COLORREF colour = 0;
  int16_t width = 0, height = 0;
  uint8_t created = 0;
  uint8_t visible = 0;
  uint8_t hasowner = 0;

  SplashWindow();
  ~SplashWindow();
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  // Position (0, 0), 100 x 100, colour 0xFF9999, no window state, class "RIVURE".
  void reset();
  void freemembers();
  void setsizecolour(int16_t w, int16_t h, COLORREF c);
  void setowner(HWND ownerwindow);
  // Moves the popup to the stored place, showing or hiding it as visible says.
  void applyposition();
  void moveto(int16_t px, int16_t py);
  void centreonscreen();
  // Over the middle of the owner, 20 pixels up, never left of or above the screen's corner.
  void centreonowner();
  // Registers the class; a failure ends the program (exit code 0).
  void registerclass(HINSTANCE moduleinstance);
  // The popup, created hidden and centred on the screen.
  void create(HINSTANCE moduleinstance);
  void show(bool on);
  void showonowner(bool on);

  // ---- Not called by the game.
  void setownerandcentre(HWND ownerwindow);
  void showcentred(bool on);
  void close();
};

extern SplashWindow splash;

LRESULT CALLBACK splashwndproc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
// "ZEMU " with the edition number, then the web address, centred in the configured size.
void drawsplashtext(HDC dc);
