// The grid editor and the text reports: edits rebuild like a fresh import, the export reads back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "grid/gridtext.h"
#include "gridfixtures.h"
#include "lib/commatext.h"
#include "lib/textbuf.h"

namespace {

const std::initializer_list<const char*> threehex = {"X",        "XA",      "XB",      "WQK%100",
                                                     "AWPK%100", "BWRK%85", "CVSJ%75", "DWQK%100"};

// What the player would meet: the lists, and cell by cell the values, givens, candidates and
// touching cells, before and after one digit is placed.
void expectsameplay(Grid& edited, Grid& fresh, const std::string& what) {
  ASSERT_EQ(items(edited.hexlist), items(fresh.hexlist)) << what;
  ASSERT_EQ(items(edited.givens), items(fresh.givens)) << what;
  EXPECT_EQ(edited.hasgivens, fresh.hasgivens) << what;
  std::vector<std::string> names;
  for (Grid* g : {&edited, &fresh}) {
    g->ensurecells();
    g->ftbco();
    g->resetcandidates();
    g->restoregame();
  }
  ASSERT_EQ(items(edited.celllist), items(fresh.celllist)) << what;
  ASSERT_EQ(items(edited.partiallist), items(fresh.partiallist)) << what;
  auto compare = [&](const char* stage) {
    for (int k = 1; k <= fresh.ncells; ++k) {
      const GridCell &a = edited.cells[k], &b = fresh.cells[k];
      EXPECT_EQ(a.value, b.value) << what << stage << k;
      EXPECT_EQ(a.given, b.given) << what << stage << k;
      EXPECT_EQ(a.givenvalue, b.givenvalue) << what << stage << k;
      EXPECT_EQ(a.levelmark, b.levelmark) << what << stage << k;
      EXPECT_EQ(a.candidates, b.candidates) << what << stage << k;
      for (int s = 0; s < 12; ++s)
        EXPECT_EQ(edited.getcellneighbour(k, s), fresh.getcellneighbour(k, s)) << what << stage << k;
    }
  };
  compare(" loaded, cell ");
  int empty = 1;
  while (empty <= fresh.ncells && !fresh.iscellempty(empty)) ++empty;
  ASSERT_LE(empty, fresh.ncells) << what;
  edited.placevalue(empty, 6);
  fresh.placevalue(empty, 6);
  compare(" played, cell ");
}

// Reads exported lines back the way the built-in grids are read: "D,name,K," then tokens,
// a "%" token setting the tag ("%0" clearing it), "#" tokens dropped, elements tagged.
void readexport(const StringList& lines, StringList& definition) {
  for (const std::string& line : items(lines)) {
    std::string head = "D,T,K,";
    if (line.rfind(head, 0) != 0) continue;
    std::string tag;
    forcommaitems(line.c_str() + head.size(), false, [&](const std::string& token) {
      if (!token.empty() && token[0] == '%')
        tag = equalsnocase(token.c_str(), "%0") ? "" : token;
      else if (token.empty() || token[0] != '#')
        definition.addtext((token + tag).c_str());
    });
  }
}

struct EditCase {
  const char* what;
  std::function<void(Grid&)> edit;
  std::initializer_list<const char*> same;  // the definition the edited grid must equal
};

}  // namespace

TEST(GridEditor, EditsRebuildLikeAFreshImport) {
  const EditCase cases[] = {
      {"removing a hexagon keeps the givens of the cells left",
       [](Grid& g) { g.removehex("B"); },
       {"X", "XA", "WQK%100", "AWPK%100", "CVSJ%75", "DWQK%100"}},
      {"a hexagon moved from B to C",
       [](Grid& g) { g.movehex(3, "D"); },
       {"X", "XA", "XC", "WQK%100", "AWPK%100", "CVSJ%75", "DWQK%100"}},
      {"a hexagon moved onto another is kept once",
       [](Grid& g) { g.movehex(3, "E"); },
       {"X", "XA", "WQK%100", "AWPK%100", "CVSJ%75", "DWQK%100"}},
      {"removing the hexagons at the corners of A:AB",
       [](Grid& g) { g.removecellhexes(g.findcellname("A:AB")); },
       {"X", "XB", "WQK%100", "BWRK%85", "CVSJ%75", "DWQK%100"}},
      {"adding a hexagon by a lower-case name",
       [](Grid& g) { g.edithex(2, "c"); },
       {"X", "XA", "XB", "XC", "WQK%100", "AWPK%100", "BWRK%85", "CVSJ%75", "DWQK%100"}},
      {"removing a hexagon named in lower case",
       [](Grid& g) { g.edithex(8, "b"); },
       {"X", "XA", "WQK%100", "AWPK%100", "CVSJ%75", "DWQK%100"}},
      {"translated by A",
       [](Grid& g) { g.transformgrid(21, "A"); },
       {"XA", "XAA", "XAB", "AWQK%100", "AAWPK%100", "ABWRK%85", "BVSJ%75", "WQK%100"}},
      {"translated by the opposite of A",
       [](Grid& g) { g.translategrid("A"); },
       {"XD", "X", "XC", "DWQK%100", "WPK%100", "CWRK%85", "CDVSJ%75", "DDWQK%100"}},
      {"turned by 180 degrees",
       [](Grid& g) { g.transform(22); },
       {"X", "XD", "XE", "DVQK%100", "DDVPK%100", "DEVRK%85", "EWSJ%75", "VQK%100"}},
      {"six turns by 60 degrees",
       [](Grid& g) {
         for (int i = 0; i < 6; ++i) g.transform(24);
       },
       threehex},
      {"mirrored twice each way",
       [](Grid& g) {
         g.transform(25);
         g.transform(26);
         g.transform(25);
         g.transform(26);
       },
       threehex},
  };
  for (const EditCase& c : cases) {
    Grid edited, fresh;
    buildgrid(edited, threehex);
    edited.restoregame();
    c.edit(edited);
    loaddefinition(fresh, c.same);
    expectsameplay(edited, fresh, c.what);
  }
}

TEST(GridEditor, EditsThatChangeNothing) {
  Grid g;
  buildgrid(g, threehex);
  g.edithex(8, "");    // no name
  g.edithex(8, "ad");  // A + D names the first hexagon, which stays
  g.edithex(8, "x");   // no such hexagon: "X" is no point name of the list
  g.edithex(2, "a");   // already there
  g.movehex(9, "A");   // no such item
  EXPECT_EQ(items(g.hexlist), (std::vector<std::string>{"", "A", "B"}));
  EXPECT_EQ(g.findhexbyname("b"), 3);
  EXPECT_EQ(g.findhexbyname("bbe"), 3);  // B + B + E is B
  EXPECT_EQ(g.findhexbyname(""), 0);
  EXPECT_EQ(g.findhexbyname("C"), 0);

  // addhex alone adds the name and releases nothing.
  g.addhex("C");
  EXPECT_EQ(items(g.hexlist), (std::vector<std::string>{"", "A", "B", "C"}));
  EXPECT_EQ(g.hascells, 1);
  EXPECT_EQ(g.hasgivens, 1);
}

TEST(GridEditor, LevelMarksAndFilledCells) {
  Grid g;
  buildgrid(g, threehex);
  g.restoregame();
  int a = g.findcellname("A:AF");
  g.placevalue(a, 5);
  g.markfilledasgivens(90);
  EXPECT_EQ(g.cells[a].givenvalue, 5);
  EXPECT_EQ(g.cells[a].levelmark, 90);
  int given = g.findcellname("B:AB");
  EXPECT_EQ(g.cells[given].givenvalue, 3);
  EXPECT_EQ(g.cells[given].levelmark, 85);  // had a given value: kept
  g.clearlevelmarks();
  for (int k = 1; k <= g.ncells; ++k) EXPECT_EQ(g.cells[k].levelmark + g.cells[k].givenvalue, 0) << k;
}

TEST(GridReports, PackedExportReadsBackIntoTheSameGrid) {
  for (bool edited : {false, true}) {
    Grid g;
    loaddefinition(g, threehex);  // defined only: the export builds what it reads
    if (edited) g.removehex("A");
    StringList out, definition;
    g.exportdefinition("T", out);
    ASSERT_GE(out.countitems(), 2);
    EXPECT_STREQ(out.getitem(1), "D,T,-");
    readexport(out, definition);
    Grid back, fresh;
    back.setfromgrivecdef(definition);
    if (edited)
      loaddefinition(fresh, {"X", "XB", "WQK%100", "BWRK%85", "CVSJ%75", "DWQK%100"});
    else
      loaddefinition(fresh, threehex);
    expectsameplay(back, fresh, edited ? "edited, exported" : "exported");
  }
}

TEST(GridReports, PackingKeepsLinesShortAndSorted) {
  StringList list;
  std::vector<std::string> expected;
  for (int i = 0; i < 30; ++i) list.addtext(("AB" + std::to_string(i) + "WPK%100").c_str());
  list.addtext("CVSJ%60");  // a level with no tag of its own stays as it is
  for (int i = 0; i < 12; ++i) list.addtext(("XD" + std::to_string(i)).c_str());
  Grid g;
  g.packdefinitionlines(list);
  EXPECT_TRUE(list.issorted());
  int tagged = 0, plain = 0, items = 0;
  for (const std::string& line : ::items(list)) {
    EXPECT_LE(line.size(), 80u + 12u) << line;  // a line closes once past 80
    if (line == "CVSJ%60") continue;
    ASSERT_EQ(line.back(), ',') << line;
    forcommaitems(line.c_str(), false, [&](const std::string& token) {
      if (token == "%100")
        ++tagged;
      else if (token == "%0")
        ++plain;
      else
        ++items;
    });
  }
  EXPECT_EQ(items, 42);
  EXPECT_GE(tagged, 1);
  EXPECT_EQ(plain, 1);

  StringList commas;
  for (int i = 0; i < 25; ++i) commas.addtext("ABCD");
  packcommalines(commas);
  ASSERT_EQ(commas.countitems(), 2);
  EXPECT_EQ(std::string(commas.getitem(1)).size(), 65u);  // closes once past 60 characters
  EXPECT_EQ(std::string(commas.getitem(2)).size(), 60u);
}

TEST(GridReports, TextPictures) {
  Grid g;
  buildgrid(g, threehex);
  g.restoregame();
  g.placevalue(g.findcellname("A:AF"), 5);
  StringList picture;
  g.drawtextpicture(picture);
  // Shown givens J..O, the entered 5 as T, empty cells A, no cell X.
  EXPECT_EQ(items(picture), (std::vector<std::string>{"XAAAX", "KAKAJ", "AAAAT"}));
  g.randomtextpicture(picture);
  ASSERT_EQ(picture.countitems(), 3);
  std::string all;
  for (const std::string& line : items(picture)) all += line;
  EXPECT_EQ(all.size(), 13u);  // the two X gone
  EXPECT_NE(all.find('1'), std::string::npos);
  EXPECT_NE(all.find('T'), std::string::npos);
  EXPECT_EQ(all.find('X'), std::string::npos);

  EXPECT_EQ(alternatecode(2), 8);
  EXPECT_EQ(alternatecode(2), 2);
  EXPECT_EQ(alternatecode(7), 7);
  EXPECT_EQ(alternatecode(3), 9);
  EXPECT_EQ(alternatecode(1), 1);
  // The dumps build their texts and show nothing.
  g.ensurehexcells();
  g.dumphextable();
  g.dumpvalues("a", "b", "c");
  g.reportgivens();
  g.dumppairedslots();
}
