// The rules pages: each page's picture, its lines of text in their kinds and places, and its number.
#include "app/rulespages.h"

#include "app/buttonbar.h"
#include "app/rulespagesstored.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "draw/drawcontext.h"
#include "draw/highlight.h"
#include "draw/loadedbitmap.h"
#include "draw/painters.h"
#include "draw/screens.h"
#include "lib/descramble.h"
#include "lib/numtext.h"

// Draws a rules page from tables: a background, a picture, lines of text placed in millimetres,
// and the page number. drawhelppage borrows the back buffer's context, gives it a page geometry,
// calls drawhelptexts and then puts the saved values back. drawhelptexts walks the page's Line
// table and hands each entry to drawline, which chooses face, size and text by kind. Texts used on
// several pages are named in drawline; the others come from per-language tables, read by a running
// index. The order of the lines and the order of those texts must therefore match.
int16_t lastrulespage = 9;

namespace {

// The kind decides the style and where the text comes from. heading, body, emphasis and cover take
// the next entry of the page's own texts; the other kinds have a fixed text, or draw a sign, and
// leave that index alone.
enum class Kind : uint8_t { title, sign, caption, footer, section, heading, body, emphasis, closing, cover };

struct Line {
  Kind kind;
  int16_t x, y;  // mm from the page's middle, y up
};

using K = Kind;

// ---- Lines of each page, in drawing order.

const Line page1[] = {
    {K::cover, -30, 65}, {K::cover, 20, 52}, {K::footer, -80, -70}, {K::title, 33, 24}, {K::sign, 68, 28}};
// Four shared lines come first, so the first heading, fifth in this table, takes own text 0. The
// fourteen headings, bodies and emphases here use up the fourteen texts of the page.
const Line page2[] = {{K::title, 0, 60},     {K::sign, 35, 64},     {K::caption, -55, -63}, {K::footer, -80, -70},
                      {K::heading, -10, 25}, {K::body, 0, 20},      {K::body, 0, 15},       {K::body, 0, 10},
                      {K::body, 0, 5},       {K::emphasis, 0, -5},  {K::emphasis, 0, -10},  {K::heading, -10, -20},
                      {K::body, 0, -25},     {K::body, 0, -30},     {K::body, 0, -35},      {K::body, 0, -40},
                      {K::emphasis, 0, -50}, {K::emphasis, 0, -55}, {K::closing, 50, -65}};
const Line page3[] = {{K::title, 0, 60},     {K::sign, 35, 64},     {K::caption, -55, -63}, {K::footer, -80, -70},
                      {K::heading, -10, 20}, {K::body, 0, 15},      {K::body, 0, 10},       {K::body, 0, 5},
                      {K::emphasis, 0, -5},  {K::emphasis, 0, -10}, {K::heading, -10, -20}, {K::body, 0, -25},
                      {K::body, 0, -30},     {K::body, 0, -35},     {K::emphasis, 0, -45},  {K::emphasis, 0, -50},
                      {K::closing, 50, -60}};
// The caption and the footer stand last here and first on page 2. That makes no difference to the
// own texts, since neither kind advances their index.
const Line page4[] = {{K::title, 0, 60},      {K::sign, 35, 64},     {K::heading, -10, 20},  {K::body, 0, 15},
                      {K::body, 0, 10},       {K::emphasis, 0, 0},   {K::emphasis, 0, -5},   {K::emphasis, 0, -10},
                      {K::heading, -10, -20}, {K::body, 0, -25},     {K::body, 0, -30},      {K::emphasis, 0, -40},
                      {K::emphasis, 0, -45},  {K::closing, 50, -55}, {K::caption, -55, -63}, {K::footer, -80, -70}};
// This page has no closing line, and its caption shows the title text instead of a caption of its
// own.
const Line page5[] = {{K::title, 0, 60}, {K::sign, 35, 64}, {K::heading, -10, 30},  {K::body, 0, 25},
                      {K::body, 0, 20},  {K::body, 0, 15},  {K::heading, -10, -15}, {K::body, 0, -20},
                      {K::body, 0, -25}, {K::body, 0, -30}, {K::caption, -55, -63}, {K::footer, -80, -70}};
// Pages 6 and 7 differ only by the footer's place.
#define ZEMU_CAT_PAGE(footerx)                                                                                     \
  {K::title, -40, 60}, {K::sign, -5, 64}, {K::caption, -45, -63}, {K::footer, footerx, -70}, {K::section, 45, 55}, \
      {K::heading, 0, 25}, {K::body, 10, 20}, {K::body, 10, 15}, {K::body, 10, 10}, {K::body, 10, 5},              \
      {K::emphasis, 10, -5}, {K::emphasis, 10, -10}, {K::heading, 0, -20}, {K::body, 10, -25}, {K::body, 10, -30}, \
      {K::body, 10, -35}, {K::body, 10, -40}, {K::emphasis, 10, -50}, {K::emphasis, 10, -55}, {                    \
    K::closing, 50, -65                                                                                            \
  }
// The footer starts 10 mm further right than on page 7.
const Line page6[] = {ZEMU_CAT_PAGE(-70)};
const Line page7[] = {ZEMU_CAT_PAGE(-80)};
#undef ZEMU_CAT_PAGE
const Line page8[] = {{K::title, -40, 60},  {K::sign, -5, 64},   {K::caption, -45, -63}, {K::footer, -80, -70},
                      {K::section, 45, 55}, {K::heading, 5, 25}, {K::body, 15, 20},      {K::body, 15, 15},
                      {K::body, 15, 10},    {K::body, 15, 5},    {K::body, 15, 0},       {K::emphasis, 15, -10},
                      {K::heading, 5, -20}, {K::body, 15, -25},  {K::body, 15, -30},     {K::body, 15, -35},
                      {K::body, 15, -40},   {K::body, 15, -45},  {K::emphasis, 15, -55}, {K::closing, 50, -65}};
const Line page9[] = {{K::title, -40, 60},    {K::sign, -5, 64},      {K::caption, -45, -63}, {K::footer, -80, -70},
                      {K::section, 45, 55},   {K::heading, 5, 25},    {K::body, 15, 20},      {K::body, 15, 15},
                      {K::body, 15, 10},      {K::emphasis, 15, 5},   {K::emphasis, 15, 0},   {K::emphasis, 15, -5},
                      {K::heading, 5, -20},   {K::body, 15, -25},     {K::body, 15, -30},     {K::body, 15, -35},
                      {K::emphasis, 15, -40}, {K::emphasis, 15, -45}, {K::emphasis, 15, -50}};

// A view of one page's table. It owns nothing and stays valid because the tables are static.
struct PageLayout {
  const Line* lines;
  int count;
};
// The count is deduced from the array, so adding a line to a page needs no number changed, but a
// line with a text of its own needs an entry in both language tables.
template <int n>
constexpr PageLayout layout(const Line (&lines)[n]) {
  return {lines, n};
}
// Indexed by page - 1; the order must follow the page numbers, as in the two text tables.
const PageLayout layouts[9] = {layout(page1), layout(page2), layout(page3), layout(page4), layout(page5),
                               layout(page6), layout(page7), layout(page8), layout(page9)};

// ---- The texts of their own (headings, bodies, emphasis, covers) of each page, in drawing order.

const char* const englishown[9][14] = {
    {e1_1, e1_2},
    {e2_1, e2_2, e2_3, e2_4, e2_5, e2_6, e2_7, e2_8, e2_9, e2_10, e2_11, e2_12, e2_13, e2_14},
    {e3_1, e3_2, e3_3, e3_4, e3_5, e3_6, e3_7, e3_8, e3_9, e3_10, e3_11, e3_12},
    {e4_1, e4_2, e4_3, e4_4, e4_5, e4_6, e4_7, e4_8, e4_9, e4_10, e4_11},
    {e5_1, e5_2, e5_3, e5_4, e5_5, e5_6, e5_7, e5_8},
    {e6_1, e6_2, e6_3, e6_4, e6_5, e6_6, e6_7, e6_8, e6_9, e6_10, e6_11, e6_12, e6_13, e6_14},
    {e7_1, e7_2, e7_3, e7_4, e7_5, e7_6, e7_7, e7_8, e7_9, e7_10, e7_11, e7_12, e7_13, e7_14},
    {e8_1, e8_2, e8_3, e8_4, e8_5, e8_6, e8_7, e8_8, e8_9, e8_10, e8_11, e8_12, e8_13, e8_14},
    {e9_1, e9_2, e9_3, e9_4, e9_5, e9_6, e9_7, e9_8, e9_9, e9_10, e9_11, e9_12, e9_13, e9_14},
};
// Each row must have as many texts, in the same order, as the English one, because one Line table
// serves both languages. Places past a row's last text are null, and drawline skips them.
const char* const frenchown[9][14] = {
    {f1_1, f1_2},
    {f2_1, f2_2, f2_3, f2_4, f2_5, f2_6, f2_7, f2_8, f2_9, f2_10, f2_11, f2_12, f2_13, f2_14},
    {f3_1, f3_2, f3_3, f3_4, f3_5, f3_6, f3_7, f3_8, f3_9, f3_10, f3_11, f3_12},
    {f4_1, f4_2, f4_3, f4_4, f4_5, f4_6, f4_7, f4_8, f4_9, f4_10, f4_11},
    {f5_1, f5_2, f5_3, f5_4, f5_5, f5_6, f5_7, f5_8},
    {f6_1, f6_2, f6_3, f6_4, f6_5, f6_6, f6_7, f6_8, f6_9, f6_10, f6_11, f6_12, f6_13, f6_14},
    {f7_1, f7_2, f7_3, f7_4, f7_5, f7_6, f7_7, f7_8, f7_9, f7_10, f7_11, f7_12, f7_13, f7_14},
    {f8_1, f8_2, f8_3, f8_4, f8_5, f8_6, f8_7, f8_8, f8_9, f8_10, f8_11, f8_12, f8_13, f8_14},
    {f9_1, f9_2, f9_3, f9_4, f9_5, f9_6, f9_7, f9_8, f9_9, f9_10, f9_11, f9_12, f9_13, f9_14},
};

const char* inlanguage(const char* inenglish, const char* infrench) { return english ? inenglish : infrench; }

// The face is a shared setting that stays until the next change, so it has to be set before the
// text it is meant for.
void useface(const char* stored) { facename.set(descramble(stored)); }

// One line: its face (none for page 1's covers and footer, which keep the face of the last
// text written), its text and its style.
void drawline(int16_t page, const Line& line, int& own) {
  const bool first = page == 1;
  switch (line.kind) {
    case K::title:
      useface(titleface);
      drawtextmmfont(line.x, line.y, 0, 24.0f, 1, 650, 1, descramble(title));
      return;
    case K::sign: currentcontext->drawregisteredsign(line.x, line.y, 4.0f); return;
    case K::caption: {
      // Page 5 repeats the title, pages up to 4 take the first caption and pages 6 to 9 the
      // second.
      const char* stored = page == 5   ? title
                           : page <= 4 ? inlanguage(ecaptiona, fcaptiona)
                                       : inlanguage(ecaptionb, fcaptionb);
      useface(titleface);
      drawtextmmfont(line.x, line.y, 0, 5.0f, 1, 0, 1, descramble(stored));
      return;
    }
    case K::footer:
      // On page 1 the footer comes before the title, the first line there to set a face, so it is
      // drawn in whatever face was current before the page.
      if (!first) useface(titleface);
      drawtextmmfont(line.x, line.y, 0, 3.5f, 1, 0, 0, descramble(inlanguage(efooter, ffooter)));
      return;
    case K::section:
      useface(titleface);
      drawtextmmfont(line.x, line.y, 0, 8.0f, 1, 0, 1, descramble(inlanguage(esection, fsection)));
      return;
    case K::closing:
      useface(textface);
      drawtextmmfont(line.x, line.y, 0, 5.0f, 0, 0, 0, descramble(inlanguage(eclosing, fclosing)));
      return;
    default: break;
  }
  // The index moves on even when the entry is null, which keeps the later lines matched to their
  // texts.
  const char* stored = (english ? englishown : frenchown)[page - 1][own++];
  if (!stored) return;
  if (line.kind == K::cover) {
    drawtextmmfont(line.x, line.y, 0, 14.0f, 1, 0, 1, descramble(stored));
    return;
  }
  useface(textface);
  // Only body lines are upright; headings differ from emphasis by their weight of 600.
  const int16_t italic = line.kind == K::body ? 0 : 1, weight = line.kind == K::heading ? 600 : 0;
  drawtextmmfont(line.x, line.y, 0, 5.0f, italic, weight, 0, descramble(stored));
}

}  // namespace

void drawhelptexts(int16_t page) {
  lastrulespage = 9;
  // The range test protects the index into layouts, and the tests come after lastrulespage is set,
  // so even a refused page sets it.
  if (page < firstrulespage || page > 9 || !currentcontext) return;
  currentcontext->sethollowbrush();
  setpencolor(1, 0x000000);
  // Starts at 0 for each page and is passed by reference, so drawline carries it from one line to
  // the next.
  int own = 0;
  const PageLayout& l = layouts[page - 1];
  for (int k = 0; k < l.count; ++k) drawline(page, l.lines[k], own);
}

void drawhelppage(int16_t page) {
  // Only nine pictures and nine layouts exist.
  if (page < firstrulespage || page > 9) return;
  // This must come first: it changes which context is current, and the geometry saved and altered
  // below has to be that of the back buffer.
  usescreenbuffer();
  if (!currentcontext) return;
  DrawContext& c = *currentcontext;
  // The page's own geometry, given back afterwards: the board keeps the screen's resolution.
  const int16_t dpix = c.dpix, dpiy = c.dpiy, originx = c.originx, originy = c.originy;
  const uint16_t centrex = c.centrex, centrey = c.centrey;
  // Half the page size, 400 and 300, puts the point (0, 0) of the line tables in the middle of the
  // page.
  c.centrex = rulespagewidth / 2;
  c.centrey = rulespageheight / 2;
  c.setpgzoom(1.0f);
  c.setdpi(100, 100);
  c.setoriginmm(0, 0);
  setbrushcolor(0xFFFF00);
  setpencolor(1, 0xFFFF00);
  c.drawrotatedrect(0, 0, 0, rulespagewidth, rulespageheight);
  LoadedBitmap& picture = pagebitmaps[page - 1];
  // Pictures count from 0 and resources from 1, so page 3 uses pagebitmaps[2] and resource 3. Once
  // owned, a picture is kept and later displays skip the loading. Without appinstance, the handle
  // of the running program is used.
  if (!picture.owns) picture.loadbitmapresource(page, appinstance ? appinstance : GetModuleHandleA(nullptr));
  picture.stretchdrawbitmap(c.dc, 0, 0, rulespagewidth, rulespageheight, 0, 0, 0, 0);
  drawhelptexts(page);
  // Without this the number would take the face of the page's last line.
  facename.set("Helvetica");
  setpencolor(1, 0x000000);
  // (95, 70) lies just inside the upper right corner, whose place is about (101.6, 76.2).
  drawtextmmfont(95, 70, 0, 10.0f, 1, 0, 1, inttotext(page));
  c.setdpi(dpix, dpiy);
  // The centre and the origin are written after setdpi, so the saved values have the last word. An
  // early return placed above these lines would leave the board with the page's geometry.
  c.centrex = centrex;
  c.centrey = centrey;
  c.originx = originx;
  c.originy = originy;
}

// For a rulespage outside 1 to 9 nothing is drawn, but the bar is still refreshed and the flag
// still cleared.
void drawcurrenthelppage() {
  updatebar();
  drawhelppage(rulespage);
  paintingflag = 0;
}
