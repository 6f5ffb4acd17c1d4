// Grid: the puzzle model of one board, its name lists, tables, givens, rules, levels and state string.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "grid/gridcell.h"
#include "lattice/directionstar.h"
#include "lattice/latticevector.h"
#include "lib/heapstring.h"
#include "lib/keyvaluelist.h"
#include "lib/shortarray.h"
#include "lib/shortdeque.h"
#include "lib/stringlist.h"
#include "platform/wintypes.h"

// Saved-state entries "v,cell,value" and "p,cell,marks" waiting for the next restoregame.
extern StringList replaylist;
// Makes restoregame do nothing, for a caller that loads a grid to read it, not to play it
// (a tool, a test); the game itself never sets it.
extern uint8_t restoresuppress;
// While set, a placed digit leaves the paired cells alone; the game sets it at start-up.
extern uint8_t pairedoff;
// While set, contex keeps the full rule whatever hexonlyoption says, for a caller that must
// see every hexagon (a tool, a test); the game itself never sets it.
extern uint8_t hexonlyoverride;
// Work view of the grid model.
extern ShortArray scratchview;

// Every derived item has one flag and is built on demand by its ensure operation.
// Cells and hexagons are 1-based; index 0 means none. Cell k is item k of celllist;
// hexagon k is item k of hexlist up to nhex, then item k - nhex of partiallist.
// Indexes coming from outside (saved states, undo entries, picks) are checked:
// an index outside the table reads as 0 and writes nothing.
class Grid : public LatticeVector {
public:
  HeapString name;
  HexRecord* hextable = nullptr;
  GridCell* cells = nullptr;
  OverlapRow* overlaps = nullptr;
  PairRow* pairs1 = nullptr;
  PairRow* pairs2 = nullptr;
  PairRow* activepairs = nullptr;
  QuadRow* quads = nullptr;
  NeighbourRow* neighbours1 = nullptr;
  NeighbourRow* neighbours2 = nullptr;
  NeighbourRow* neighbours = nullptr;  // the table in force
  int16_t* workarray = nullptr;
  ShortDeque workdeque;
  ShortArray workview;
  CellStar cellstar;
  DirectionStar smallstar;
  int16_t nhex = 0;
  int16_t npartial = 0;
  int16_t nhextotal = 0;
  int16_t ncells = 0;
  int16_t nvertices = 0;
  int16_t noverlaps = 0;
  int16_t noverlapcc = 0;
  int16_t noverlapcp = 0;
  int16_t npairs1 = 0;
  int16_t npairs2 = 0;
  int16_t nquads = 0;
  int16_t cellsize = 40;
  int16_t angle = 0;
  int16_t chosenthreshold = 100;
  int16_t effectivethreshold = 100;
  int16_t appliedthreshold = 0;  // 0: the givens are not in the cells at any threshold
  uint8_t levelset = 0;
  uint16_t levelshift = 0;
  int16_t maxrow = 0;
  int16_t maxcolumn = 0;
  HeapString sparetext;
  int16_t chosenlevel = 6;
  int16_t effectivelevel = 6;
  int16_t shownlevel = 0;
  int32_t markslotsup[6][2] = {};
  int32_t markslotsdown[6][2] = {};
  uint8_t nocandidates = 0;
  uint8_t touchingrule = 1;
  uint8_t hexonlyoption = 0;
  uint8_t hexonly = 0;
  StringList deflist;
  // celllist changes only through the grid's own operations, which keep its index.
  StringList hexlist, partiallist, celllist, vertexlist, touchinglist, matelist, innerlines, outerlines, enclosedcells,
      exteriorcells;
  KeyValueList givens;
  StringList links;
  uint8_t hashexcells = 0, haspositions = 0, hasbordercells = 0, haslines = 0, hasneighbourhoods = 0, haslinks = 0,
          hasgivens = 0, hasbaselists = 0, hasvertices = 0, hascells = 0, hashextable = 0, haspairs = 0,
          haspairedslots = 0, hasbco = 0, hasoverlaps = 0, hasquads = 0, hasworkarray = 0, givensincells = 0;
  int16_t nhexallocated = 0;

  Grid();
  ~Grid();
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // Object and derived items.
  // Back to the empty grid, the one place that says what it holds: kind 'C' (construction,
  // no table yet) drops the flags, 'N' releases every table first, any other kind neither.
  void resetgrid(char kind);
  void setname(const char* text);
  void setgridangle(int16_t degrees);
  void setcellsize(int16_t pixels);
  void rebuildstars();
  CellStar& getstar() { return cellstar; }
  void cleartables();
  void cleargrid();
  void restoregame();
  void applylevel();
  void applysavedmoves();
  void tracegrid(const char*) {}
  void tracegrid(const char*, const char*) {}
  void tracegrid(const char*, const char*, const char*) {}
  void rebuildall();
  void resetscope(int scope);
  void rebuildbaselists();
  void releasesecondary();
  void releasetables();
  void clearallrecords();
  void clearallcells();
  void rebuildtables();
  int contex();

  // Name lists.
  void ensurebaselists();
  void updatehexcounts();
  void ensurevertices();
  void ensureneighbourhoods();
  void ensuregridlines();
  void ensurebordercells();
  void clearcelllist();
  void clearpartials();
  void clearvertices();
  void clearneighbourhoods();
  void cleargridlines();
  void clearbordercells();

  // Lattice coordinates, rows and columns, run-length coding.
  static int namecoord(char axis, const char* name);
  void computerowscols();
  void getcellbounds(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;
  void rankcolumnsinrows();
  static void expandletterruns(HeapString& text, char letter, char replacement);
  static void expandruns(HeapString& text);
  static void expandcelltext(HeapString& text, int mode);
  static int nextposition(const StringList& list) { return list.countitems() + 1; }

  // Cell, hexagon and neighbour tables.
  void ensurecells();
  void buildcells();
  void releasecells();
  void clearcell(int cell);
  void clearcellfull(int cell);
  void clearallcandidates();
  void ensurehextable();
  void buildhextable();
  void releasehextable();
  void clearhexcells();
  void ftbco();
  void creatbco();
  void selectbco();
  void releasebco();
  void ensurehexcells();
  void fillhexcells();
  void fillbcorows(NeighbourRow* table, StringList& lines);

  // Secondary tables: what play needs of them is their release.
  void clearlinks();
  void releasepairs();
  void clearpairedslots();
  void releasequads();
  void releaseoverlaps();
  void releaseworkarray();
  void ensureworkarray();
  void buildworkarray();
  // Not called by the game.
  void ensurelinks();
  void ensurepairs();
  void buildpairs();
  void ensurepairedslots();
  void fillpairedslots();
  void ensurequads();
  void buildquads(StringList& groups);
  void ensureoverlaps();
  void buildoverlaps();
  void dumppairedslots();

  // Givens and pixel positions.
  void cleargivens();
  void cleargivendata();
  void resetgivendata();
  void loadgivens();
  void ensuregivens();
  void clearpositions();
  void computepositions();
  void ensurepositions();
  void storegivens();

  // Definition import and export.
  void setfromgrivecdef(StringList& definition);
  void chargelistablo(StringList&) {}
  void clearentries();
  void getgrivecdef();
  static void foldhexmarkers(StringList& definition);
  static char getdigitletter(int digit, int givenflag);
  static void compresscellname(HeapString& text);
  static void expandcellname(HeapString& text);
  int parsecellitem(HeapString& item, int what);
  static void splitdefinitionitem(HeapString& element);
  void loaddefinitionstates(int mode);
  void startdefaultgrid(int kind);
  void getvaluestext(HeapString& out) const;
  void fixfilledcells();
  int hexhasvalue(int hex, int digit) const;
  void gethexvalues(int hex, int16_t out[6]) const;
  static int countmaskdigits(int mask);
  int16_t getstepx() const;
  int16_t getstepy() const;
  int16_t minhexx() const;
  int16_t maxhexy() const;
  int16_t mincellx() const;
  int16_t maxcelly() const;

  // Values, candidates and the placing rule.
  void resetcandidates();
  bool placevalue(int cell, int digit);
  bool eliminatetouching(int cell, int digit);
  bool eliminatepaired(int cell, int digit);
  bool removecandidate(int cell, int digit);
  bool iscandidate(int cell, int digit) const;
  void setcellvalue(int cell, int value);
  bool isgridfull() const;
  void togglemark(int cell, int digit);
  void clearmarks(int cell);
  void clearallmarks();
  bool hasmarks() const;
  int getcellvalue(int cell) const;
  bool iscellempty(int cell) const;
  bool iscellfilled(int cell) const;
  int iscellgiven(int cell) const;
  void cleargiven(int cell);
  int getcandidates(int cell) const;
  void setcandidates(int cell, int mask);
  int16_t& getcandidatesaddr(int cell);
  int getcellx(int cell) const;
  int getcelly(int cell) const;
  int gethexcentrex(int hex) const;
  int gethexcentrey(int hex) const;
  int getcellneighbour(int cell, int slot) const;
  int getpairedcell(int cell, int slot) const;
  int findcellname(const char* cellname) const;
  bool isabcell(int cell) const;
  void invalidatepositions() { clearpositions(); }
  int countemptycells() const;
  int countgivencells() const;
  bool setcandidatesifchanged(int cell, int mask);
  int countcellcandidates(int cell) const;
  int findhexname(const char* hexname) const;
  int getrowslot(int row, int slot) const;
  void fillhexrandom();

  // Difficulty levels and givens filtering.
  static int levelthreshold(int level);
  static int thresholdlevel(int threshold);
  void computelevelshift();
  bool haslevelseven();
  int setthreshold(int threshold);
  void setlevel(int level);
  bool updatelevel();
  void applygivens();
  static void makelevelnames(HeapString& number, HeapString& french, HeapString& english, int level);
  int getlevelname(HeapString& out, int code, int textflag);
  int setthresholdandapply(int threshold);

  // The state string of the player's progress.
  void writegridstate(int format, HeapString& out) const;
  void readgridstate(const char* text);

  // Picking and geometry by names (board pixels, y up).
  int findcellat(int x, int y) const;
  int findmarkat(int cell, int x, int y) const;
  int findfullhexat(int x, int y);
  int findhexat(int x, int y);
  int findvertexat(int x, int y);
  void getmarkpos(int cell, int slot, int& x, int& y) const;
  void layoutmarksintriangle();
  void layoutmarksinrows();
  void makecelllabel(HeapString& out, int flag, int cell, const char* separator) const;
  void getnodepos(const char* pointname, int& x, int& y);
  void getcellcentre(const char* cellname, int& x, int& y);
  void gettriangle(POINT out[4], const char* cellname);
  void getcelltriangle(int cell, POINT out[4]);
  void getsmallhexpoints(int x, int y, POINT out[7]) const;
  int celltonodedistance(const char* cellname, const char* pointname);
  bool isnearorigin(int x, int y);
  void findnearestnode(HeapString& out, int x, int y);

  // Solver aids (not called by the game): work numbers and cell choosers.
  void countemptyneighbours();
  void computedistances();
  int pickbusiestcell();
  int pickfewestcandidates();
  char* candidatestext(int cell) const;  // new heap text, "2-5-6"

  // Grid editor (not called by the game). An edit that changes the figure releases the
  // derived tables and keeps the givens of the cells still in the grid.
  int findhexbyname(const char* pointname);
  void addhex(const char* pointname);
  void removehex(const char* pointname);
  void movehex(int index, const char* path);
  void removecellhexes(int cell);
  void edithex(int operation, const char* pointname);
  void transformgrid(int operation, const char* path);
  void transform(int operation) { transformgrid(operation, ""); }
  void translategrid(const char* path);
  void clearlevelmarks();
  void markfilledasgivens(int level);

  // Text reports (not called by the game).
  void exportdefinition(const char* gridname, StringList& out);
  void packdefinitionlines(StringList& list);
  void drawtextpicture(StringList& out);
  void randomtextpicture(StringList& out);
  void reportgivens();
  void dumpdefinition();
  void dumphextable();
  void dumpvalues(const char* label);
  void dumpvalues(const char* a, const char* b);
  void dumpvalues(const char* a, const char* b, const char* c);

  // Item k of celllist, or null.
  const char* getcellname(int cell) const;

  // True when the index names a cell of the built cell array.
  bool validcell(int cell) const { return cells && cell >= 1 && cell <= ncells; }
  bool validhex(int hex) const { return hextable && hex >= 1 && hex <= nhexallocated; }

private:
  // cleartables, keeping the givens of the cells that the hexagons still hold.
  void releasefigure();
  // Position of a name in celllist, kept while the list is unchanged.
  mutable std::unordered_map<std::string, int16_t> cellindex;
  mutable const StringNode* cellindexhead = nullptr;
  mutable int cellindexcount = -1;
  mutable std::vector<const char*> cellnames;  // the texts of celllist's items, by index
  void dropcellindex() const;
  bool refreshcellindex() const;
};

// Run-length coding of paths: AAABB becomes A3B2.
void compressletterruns(HeapString& text, char letter, char character, char single);
void compressallruns(HeapString& text);
void compresscellpath(HeapString& text);

// Small helpers of the model.
void copyshorts(int16_t* dst, int n, const int16_t* src);
void appendatcolumn(HeapString& out, int column, const char* text);
