// The colour scheme: the play scheme after a mode change, and the never-set alternatives.
#include <gtest/gtest.h>

#include "draw/colours.h"
#include "draw/drawcontext.h"
#include "draw/painters.h"

namespace {

// The start-of-run reset, then a mode change, as the game runs them.
void playscheme() {
  colourstate1 = 0;
  initcolours();
  colourstate1 = 1;
  colourstate2 = colourstate3 = 0;
  setstatecolours();
}

TEST(ColourScheme, PlaySchemeAfterTheFirstModeChange) {
  playscheme();
  EXPECT_EQ(linecolour, 0xFF0000u);
  EXPECT_EQ(bordercolour, linecolour);
  EXPECT_EQ(regioncolour, 0xFF9999u);
  EXPECT_EQ(cellcolour, 0x99FFFFu);
  EXPECT_EQ(givencolour, 0x000000u);
  EXPECT_EQ(enteredcolour, 0xFF00FFu);
  EXPECT_EQ(grey20, 0xCCCCCCu);
  EXPECT_EQ(grey30, 0xB2B2B2u);  // 178.5 truncated
  EXPECT_EQ(grey80, 0x333333u);
  EXPECT_EQ(grey60, 0x666666u);
  EXPECT_EQ(palegreen, 0x99FF99u);
  EXPECT_EQ(spareviolet, 0x9C00FFu);
  // Refreshing in the play view lands on the same scheme.
  refreshcolours();
  EXPECT_EQ(linecolour, 0xFF0000u);
  EXPECT_EQ(cellcolour, 0x99FFFFu);
}

TEST(ColourScheme, AlternativeSchemes) {
  struct Row {
    const char* name;
    uint8_t* option;
    COLORREF line, given, region, cell;
  };
  const Row rows[] = {
      {"black and white", &blackwhite, 0x000000, 0x000000, 0xB2B2B2, 0xFFFFFF},
      {"grey", &greyscheme, 0x333333, 0x333333, 0xB2B2B2, 0xFFFFFF},
      {"blue digits keep the lines of setcolours", &bluedigits, 0x333333, 0xFF0000, 0xFF9999, 0xFFFFFF},
  };
  for (const Row& r : rows) {
    playscheme();
    colourstate1 = 0;
    colourstate2 = 1;
    *r.option = 1;
    setcolours();
    EXPECT_EQ(linecolour, r.line) << r.name;
    EXPECT_EQ(bordercolour, r.line) << r.name;
    EXPECT_EQ(givencolour, r.given) << r.name;
    EXPECT_EQ(enteredcolour, r.given) << r.name;
    EXPECT_EQ(regioncolour, r.region) << r.name;
    EXPECT_EQ(cellcolour, r.cell) << r.name;
    *r.option = 0;
  }
  // Monochrome printing.
  printingflag = 1;
  monoprint = 1;
  setstatecolours();
  EXPECT_EQ(linecolour, 0x000000u);
  EXPECT_EQ(givencolour, 0xFF0000u);
  EXPECT_EQ(regioncolour, 0xFF9999u);
  monoprint = 0;
  // Printing with the region tint, then with black lines.
  colourstate2 = 0;
  setcolours();
  EXPECT_EQ(linecolour, 0x333333u);
  EXPECT_EQ(regioncolour, 0xFF9999u);
  blacklines = 1;
  setcolours();
  EXPECT_EQ(linecolour, 0x000000u);
  blacklines = 0;
  printingflag = 0;
  // The state that keeps colours leaves them.
  playscheme();
  colourstate3 = 1;
  blackwhite = 1;
  setcolours();
  EXPECT_EQ(linecolour, 0x000000u);
  EXPECT_EQ(regioncolour, 0xFFFFFFu);
  blackwhite = 0;
  playscheme();
}

TEST(ColourScheme, PrintingColoursKeepTheArgumentUnlessPrintingInBlack) {
  playscheme();
  EXPECT_EQ(printlinecolour(0x123456), 0x123456u);
  EXPECT_EQ(printbackcolour(0x123456), 0x123456u);
  printingflag = 1;
  EXPECT_EQ(printlinecolour(0x123456), 0x123456u);  // uselinecolour is set in the initial data
  uselinecolour = 0;
  EXPECT_EQ(printlinecolour(0x123456), 0x000000u);
  EXPECT_EQ(printbackcolour(0x123456), 0xFFFFFFu);
  paintingflag = 1;
  EXPECT_EQ(printlinecolour(0x123456), linecolour);
  colourprint = 1;
  EXPECT_EQ(printbackcolour(0x123456), 0x123456u);
  colourprint = 0;
  paintingflag = 0;
  uselinecolour = 1;
  printingflag = 0;
}

}  // namespace
