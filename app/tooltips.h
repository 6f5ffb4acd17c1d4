// TooltipManager: the one tip popup ("QYTTIP") over the bar's buttons and the digit palette.
//
// Tools are rectangles in the main window's client coordinates, bounds included; the first
// rectangle added that holds the pointer wins. Texts are kept per control id as
// "  " + text + "  ". The popup is made on the first tip and shows at once (no delay); a
// visible popup is neither moved nor retexted until the tool under the pointer changes.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"
#include "lib/keyvaluelist.h"
#include "platform/winapi.h"

struct ToolRect {
  int16_t id;
  int16_t x0;
  int16_t x1;
  int16_t y0;
  int16_t y1;
};

class TooltipManager {
public:
  HINSTANCE instance = nullptr;
  ToolRect* rects = nullptr;  // 1-based: entry 0 unused; capacity + 1 entries
  KeyValueList tiptexts;      // key: the id in decimal
  int16_t currentid = 0;
  int16_t lastid = 0;
  int16_t count = 0;
  int16_t capacity = 0;
  HeapString currenttext;
  HeapString classname;
  int16_t popupx = 0, popupy = 0, popupwidth = 0, popupheight = 0;
  int16_t staticx = 1, staticy = 1, staticheight = 18, staticwidth = 100;
  int16_t offsetx = 15, offsety = 20;
  int32_t extravalue = 0;
  HWND popup = nullptr;
  HWND statichandle = nullptr;
  int32_t staticid = 1;
  HFONT font = nullptr;  // the stock DEFAULT_GUI_FONT, taken at the first tip
  uint8_t created = 0;
  uint8_t visible = 0;
  uint8_t extraflag = 0;

  TooltipManager();
  ~TooltipManager();
  TooltipManager(const TooltipManager&) = delete;
  TooltipManager& operator=(const TooltipManager&) = delete;

  void reset();
  void freemembers();
  // Registers the popup class; a failure ends the program (exit code 0, no message).
  void registerclass(HINSTANCE module);
  void setoffset(int16_t dx, int16_t dy);
  void settext(int16_t id, const char* text);
  void settextnumber(int16_t id, const char* text, int n);
  // The tip text of the id as stored ("" when it has none).
  void gettiptext(HeapString& out, int16_t id) const;
  void cleartexts();
  void addtoolrect(int16_t id, int16_t x0, int16_t x1, int16_t y0, int16_t y1);
  void hide();
  void showat(int x, int y);
  void showatclient(HWND window, int x, int y);
  // The id of the tool under the client point (0 none); shows or hides the tip to match.
  int16_t onmousemove(HWND window, int x, int y);
  void setextra(int32_t value);
};

extern TooltipManager tooltips;
// Palette digit d shows the tip of id palettetipbase + d (13 once the bar has set its tips).
extern int16_t palettetipbase;

LRESULT CALLBACK tooltyproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Width of the text in pixels on that device context; 0 when it cannot be measured.
int16_t measuretextwidth(HDC dc, const char* text);
