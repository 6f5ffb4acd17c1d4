// Direction symmetries, the eight neighbourhood tables and the operations on one hexagon.
#include "lattice/symmetry.h"

#include <string>

#include "lattice/latticecell.h"
#include "lattice/pathcounts.h"
#include "lattice/topotables.h"
#include "lib/listwalk.h"
#include "lib/textbuf.h"

// Each map has its own flag below and is filled by the first call of its rotate or mirror
// function. Until then it changes nothing, so code that wants the symmetry has to go through the
// function and not apply the map directly.
CharMap rotate60map;
CharMap rotate120map;
CharMap rotate180map;
CharMap mirrorleftrightmap;
CharMap mirrorupdownmap;

HeapString hexcelltable;
HeapString outerpairtable;
HeapString oppositepatterntable;
HeapString outeredgetable;
HeapString cornercelltable;
HeapString touchingcelltable;
HeapString spoketable;
HeapString perimeteredgetable;

namespace {

// The source letters for all five maps; an image must have the same length and order, since
// characters are paired by position. Both halves map to upper-case images, so a translated path
// comes out in upper case.
const char* const kletters = "ABCDEF-abcdef";

uint8_t rotate60filled = 0;
uint8_t rotate120filled = 0;
uint8_t rotate180filled = 0;
uint8_t mirrorleftrightfilled = 0;
uint8_t mirrorupdownfilled = 0;

// Relative corners of an upward and a downward cell; the leading '%' goes at start-up.
char upcorneroffsets[] = "%,A,B";
// The corner offsets are writable arrays because buildtopotables strips the '%' in place. What
// remains is ",A,F", whose empty first item stands for the corner point itself.
char downcorneroffsets[] = "%,A,F";

uint8_t tablesbuilt = 0;
TopoItems items;

// One turn gives "BCDEFA-BCDEFA", and each further turn moves the letters on by one more step.
std::string rotatedimage(int turns) {
  std::string image = kletters;
  for (int i = 0; i < turns; i++) rotateletters(image.data());
  return image;
}

// Fills the map on first use: with a rotation of the letters by turns steps, or with the
// stored image of a mirror.
void translate(CharMap& map, uint8_t& filled, int turns, const char* mirror, char* text) {
  // A null text still fills the map. When a mirror image is given, turns is ignored.
  if (!filled) {
    std::string image = mirror ? std::string(mirror) : rotatedimage(turns);
    map.mapchars(kletters, image.c_str());
    filled = 1;
  }
  if (text) map.apply(text);
}

// Works on a copy and stores it back up to its first zero character. That is why it also serves
// removepercent, which shortens the text without changing the size of the string.
void translate(void (*f)(char*), HeapString& text) {
  std::string s = text.getcstr() ? text.getcstr() : "";
  f(s.data());
  text.set(s.c_str());
}

std::string longcell(const std::string& text) { return cellnametext('L', text.c_str()); }

std::string longedge(const std::string& text) { return edgenametext('L', text.c_str()); }

std::string rotated60(const std::string& text) {
  std::string s = text;
  rotatedirections60(s.data());
  return s;
}

// Appends the seed and its five images under the rotations, each canonicalised.
void rotations(std::string& table, std::string seed, std::string (*canon)(const std::string&)) {
  // The seed goes in exactly as passed and only the five later images go through canon, so the
  // seed must already be canonical. From ":AB" the first turn gives ":BC", the same triangle as
  // C:AF.
  for (int i = 0; i < 6; i++) {
    table += seed + ",";
    seed = canon(rotated60(seed));
  }
}

// The cell list's view of a centre: its path without a mark.
std::string centrepath(const char* centre) { return orempty(centre); }

void hexcellnames(const char* centre, std::vector<std::string>& out) {
  out.clear();
  for (const std::string& item : topoitems().hexcells) {
    std::string text = centrepath(centre) + item;
    size_t x = text.find_first_of("Xx");
    // The table items hold no mark, so an X found in the joined text comes from the centre.
    // Without it a marked centre gives the same six cells as the plain one.
    if (x != std::string::npos) text.erase(x, 1);
    out.push_back(longcell(text));
  }
}

}  // namespace

void splitcommatext(const char* text, std::vector<std::string>& out) {
  out.clear();
  if (!text) return;
  std::string item;
  for (const char* p = text;; p++) {
    if (*p == ',' || *p == '\0') {
      size_t b = item.find_first_not_of(' ');
      size_t e = item.find_last_not_of(' ');
      std::string trimmed = b == std::string::npos ? std::string() : item.substr(b, e - b + 1);
      // A comma always closes an item, even an empty one, but nothing is added after a final
      // comma. So "a, b," gives a and b, while ",A,B" gives an empty item, A and B.
      if (*p == ',' || !item.empty()) out.push_back(trimmed);
      item.clear();
      if (*p == '\0') break;
    } else {
      item.push_back(*p);
    }
  }
}

// Builds the tables on first use and returns the one shared set of items, so the reference stays
// valid for the whole run.
const TopoItems& topoitems() {
  buildtopotables();
  return items;
}

void rotateletters(char* text) {
  if (!text) return;
  for (char* p = text; *p; p++) {
    int d = directionindex(static_cast<unsigned char>(*p));
    if (d >= 0) *p = static_cast<char>('A' + (d + 1) % 6);
  }
}

// The cast selects the overload that takes a char pointer; without it the compiler could not tell
// which rotateletters to pass on.
void rotateletters(HeapString& text) { translate(static_cast<void (*)(char*)>(rotateletters), text); }

void rotatedirections60(char* text) { translate(rotate60map, rotate60filled, 1, nullptr, text); }
void rotatedirections120(char* text) { translate(rotate120map, rotate120filled, 2, nullptr, text); }
void rotatedirections180(char* text) { translate(rotate180map, rotate180filled, 3, nullptr, text); }
// Read by position against the source letters: A becomes D, B becomes C and E becomes F, each also
// the other way round.
void mirrorleftright(char* text) { translate(mirrorleftrightmap, mirrorleftrightfilled, 0, "DCBAFE-DCBAFE", text); }
// A and D stay as they are, while B changes places with F and C with E.
void mirrorupdown(char* text) { translate(mirrorupdownmap, mirrorupdownfilled, 0, "AFEDCB-AFEDCB", text); }

void rotatedirections60(HeapString& text) { translate(static_cast<void (*)(char*)>(rotatedirections60), text); }
void rotatedirections120(HeapString& text) { translate(static_cast<void (*)(char*)>(rotatedirections120), text); }
void rotatedirections180(HeapString& text) { translate(static_cast<void (*)(char*)>(rotatedirections180), text); }
void mirrorleftright(HeapString& text) { translate(static_cast<void (*)(char*)>(mirrorleftright), text); }
void mirrorupdown(HeapString& text) { translate(static_cast<void (*)(char*)>(mirrorupdown), text); }

// The path AAB gives 3 for the letters AB and 4 for AA, because a repeated letter adds its count
// again. Opposite directions do not cancel each other here. Null letters give 0.
int sumdirectioncounts(const char* path, const char* letters) {
  uint16_t counts[6];
  parsepathcounts(path, counts);
  int sum = 0;
  if (!letters) return 0;
  for (const char* p = letters; *p; p++) {
    int d = directionindex(static_cast<unsigned char>(*p));
    if (d >= 0) sum += counts[d];
  }
  return sum;
}

void listhexcells(HeapString& out, const char* centre) {
  std::vector<std::string> cells;
  hexcellnames(centre, cells);
  std::string text;
  for (const std::string& c : cells) text += c + ",";
  out.set(text.c_str());
}

int16_t counthexcellsin(const char* centre, StringList& cells) {
  std::vector<std::string> names;
  hexcellnames(centre, names);
  int16_t n = 0;
  for (const std::string& c : names)
    if (cells.findtext(c.c_str())) n++;
  return n;
}

void listtrianglecorners(HeapString& out, const char* cell) {
  // The offsets still begin with '%' until the tables are built, so this must come before they are
  // split.
  buildtopotables();
  std::string name = orempty(cell);
  std::string p = name.size() >= 3 ? name.substr(0, name.size() - 3) : std::string();
  bool up = name.size() >= 3 && uppercopy(name.c_str() + name.size() - 3) == ":AB";
  std::vector<std::string> offsets;
  splitcommatext(up ? upcorneroffsets : downcorneroffsets, offsets);
  std::string text;
  for (const std::string& o : offsets) text += longcell(p + o) + ",";
  out.set(text.c_str());
}

// The write position never passes the read position, so the text can be packed in place.
void removepercent(char* text) {
  if (!text) return;
  char* w = text;
  for (const char* r = text; *r; r++)
    if (*r != '%') *w++ = *r;
  *w = '\0';
}

void removepercent(HeapString& text) { translate(static_cast<void (*)(char*)>(removepercent), text); }

// Runs its body once. The order inside matters: touchingcelltable is put together from two tables
// built before it, and the item lists are split from the finished texts at the end.
void buildtopotables() {
  if (tablesbuilt) return;
  tablesbuilt = 1;
  removepercent(upcorneroffsets);
  removepercent(downcorneroffsets);

  std::string t;
  rotations(t, ":AB", longcell);
  hexcelltable.set(t.c_str());

  t.clear();
  std::string a = "C:AB", b = "E:AF";
  // Three turns are enough, since a fourth would give the first pair again with its two cells
  // exchanged.
  for (int i = 0; i < 3; i++) {
    t += a + "," + b + ",";
    a = longcell(rotated60(a));
    b = longcell(rotated60(b));
  }
  outerpairtable.set(t.c_str());

  t.clear();
  std::string pattern = "C:AB,E:AF,B,C,E,F,";
  for (int i = 0; i < 3; i++) {
    std::vector<std::string> parts;
    splitcommatext(pattern.c_str(), parts);
    // Only the first two items of a group are cells and get canonical names; the other four are
    // single direction letters and stay as they are. Three groups of six make 18 items, which
    // listoppositepairs reads in steps of six.
    for (size_t k = 0; k < parts.size(); k++) t += (k < 2 ? longcell(parts[k]) : parts[k]) + ",";
    rotatedirections60(pattern.data());
  }
  oppositepatterntable.set(t.c_str());

  t.clear();
  rotations(t, "B:AF", longcell);
  outeredgetable.set(t.c_str());

  t.clear();
  // These two cells touch the hexagon only at its corner A. Turning them through all six corners
  // gives the twelve corner cells.
  a = "A:AB";
  b = "A:AF";
  for (int i = 0; i < 6; i++) {
    t += a + "," + b + ",";
    a = longcell(rotated60(a));
    b = longcell(rotated60(b));
  }
  cornercelltable.set(t.c_str());

  // The first text ends with a comma, so the two join into one valid list of 6 + 12 = 18 cells.
  touchingcelltable.settwo(outeredgetable.getcstr(), cornercelltable.getcstr());

  t.clear();
  rotations(t, ":A", longedge);
  spoketable.set(t.c_str());

  t.clear();
  rotations(t, "C:A", longedge);
  perimeteredgetable.set(t.c_str());

  splitcommatext(hexcelltable.getcstr(), items.hexcells);
  splitcommatext(outerpairtable.getcstr(), items.outerpairs);
  splitcommatext(oppositepatterntable.getcstr(), items.oppositepattern);
  splitcommatext(outeredgetable.getcstr(), items.outeredges);
  splitcommatext(cornercelltable.getcstr(), items.cornercells);
  splitcommatext(touchingcelltable.getcstr(), items.touchingcells);
  splitcommatext(spoketable.getcstr(), items.spokes);
  splitcommatext(perimeteredgetable.getcstr(), items.perimeteredges);
}

void prependtext(HeapString& out, const char* name, const char* path) { out.settwo(path, name); }

void listneighbourpoints(HeapString& out, const char* point) {
  std::string text;
  std::string p = orempty(point);
  for (char d = 'A'; d <= 'F'; d++) text += longcell(p + d) + ",";
  out.set(text.c_str());
}

// The results follow the order A to F and carry canonical names, not the order of points. Since
// out is emptied before points is searched, the two must be different lists.
void listneighbourpointsin(StringList& out, StringList& points, const char* point) {
  out.clear();
  std::string p = orempty(point);
  for (char d = 'A'; d <= 'F'; d++) {
    std::string n = longcell(p + d);
    if (points.findtext(n.c_str())) out.addtext(n.c_str());
  }
}
