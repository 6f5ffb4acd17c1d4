// Reading a grid definition into the grid, the restart of a grid, and writing a grid back out.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "grid/digitsets.h"
#include "grid/grid.h"
#include "lattice/latticecell.h"
#include "lib/listwalk.h"
#include "lib/textbuf.h"

namespace {

// The givens of a definition, gathered so that a large grid is not sorted in one insertion
// per given. The result is what one setvalue per given leaves: one entry per key (the
// last value wins), in the list's order. Names with '=' or leading spaces would be found
// by other keys' searches: those go through setvalue itself.
class GivenGatherer {
public:
  // Gathering is allowed only for an empty list in sort mode 0, because gathered entries are later
  // added without looking for an existing key.
  explicit GivenGatherer(KeyValueList& list) : list_(list), fast_(list.isempty() && list.sortmode == 0) {}

  void add(const char* name, const std::string& value) {
    // What was gathered must be in the list before setvalue searches it. From here on each given
    // takes the slow way, so the order of arrival still decides which value wins.
    if (fast_ && (!*name || *name == ' ' || std::strchr(name, '='))) flush(false);
    if (!fast_) {
      list_.setvalue(name, value.c_str());
      return;
    }
    std::string entry = std::string(name) + "=" + value;
    // The upper-case name is the key, so names that differ only in case share one entry: a:AB=3,1
    // followed by A:AB=5,1 leaves only the second.
    auto [it, fresh] = index_.emplace(uppercopy(name), entries_.size());
    if (fresh)
      entries_.push_back(std::move(entry));
    else
      entries_[it->second] = std::move(entry);
  }

  // Distinct keys without '=' never compare equal, so a plain sort gives the sorted list.
  void flush(bool stayfast = true) {
    // A comparison result of 2 is taken as "a comes before b".
    std::sort(entries_.begin(), entries_.end(), [this](const std::string& a, const std::string& b) {
      return list_.comparebymode(a.c_str(), b.c_str()) == 2;
    });
    for (const std::string& entry : entries_) list_.addtext(entry.c_str());
    entries_.clear();
    index_.clear();
    // After a flush that stays fast, the index no longer knows the keys already handed over, so
    // the final flush must come after the last add.
    fast_ = fast_ && stayfast;
  }

private:
  KeyValueList& list_;
  bool fast_;
  std::vector<std::string> entries_;
  // Position in entries_ of each upper-case name.
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace

// One element may name a hexagon, a cell with or without a digit, or both at once. Digits go to
// the givens dictionary, not to the cells, which are built later on demand.
void Grid::setfromgrivecdef(StringList& definition) {
  cleargrid();
  LatticeCell entry;
  HeapString text;
  // Made after cleargrid, because its constructor looks at whether the list is empty.
  GivenGatherer gathered(givens);
  for (const char* element : stringitems(definition)) {
    entry.parse(element);
    if (entry.marked) {
      entry.getmarkedpoint(text);
      hexlist.addtext(text.getcstr());
    }
    if (entry.oriented) {
      entry.getcellname(text);
      celllist.addtext(text.getcstr());
      if (entry.digit != 0) {
        gathered.add(text.getcstr(), std::to_string(entry.digit) + "," + std::to_string(entry.level));
        hasgivens = 1;
      }
    }
  }
  gathered.flush();
  // Names were appended as they came, with repeats; one sort here settles order and duplicates.
  celllist.sortunique();
  hexlist.sortunique();
  // The items were added straight to the list, so remembered positions no longer hold.
  dropcellindex();
  ensurebaselists();
  tracegrid("(fin setfromgrivecdef)");
}

void Grid::clearentries() {
  for (int k = 1; cells && k <= ncells; ++k)
    if (!cells[k].given) setcellvalue(k, 0);
  clearallcandidates();
}

void Grid::getgrivecdef() {
  StringList work;
  LatticeCell entry;
  HeapString text;
  int k = 0;
  for (const char* cellname : stringitems(celllist)) {
    if (++k > ncells || !cells) break;
    const GridCell& c = cells[k];
    // The digit on the board comes first, then a given that is not shown. A cell with neither is
    // left out; its hexagon still implies it.
    int digit = c.value > 0 ? c.value : c.givenvalue > 0 ? c.givenvalue : 0;
    if (digit == 0) continue;
    std::string name = cellname;
    size_t colon = name.find(':');
    // Only the path before the ':' is parsed; orientation, digit, state and level are then set by
    // hand.
    entry.parse(name.substr(0, colon).c_str());
    entry.oriented = 1;
    entry.upward = containsnocase(cellname, ":AB") ? 1 : 0;
    entry.digit = int16_t(digit);
    // Bit 1 is the given flag, bit 2 a filled cell: a shown given is 3, a digit entered by the
    // player 2, a given not shown 0. loaddefinitionstates reads the same bits.
    entry.state = uint16_t((c.given ? 1 : 0) + (c.value > 0 ? 2 : 0));
    entry.level = c.levelmark;
    entry.format(text);
    work.addtext(text.getcstr());
  }
  k = 0;
  for (const char* centre : stringitems(hexlist)) {
    if (++k > nhex) break;
    // The leading X is what marks an item as a hexagon centre.
    entry.parse(("X" + std::string(centre)).c_str());
    entry.format(text);
    work.addtext(text.getcstr());
  }
  foldhexmarkers(work);
  deflist.clear();
  deflist.moveallfrom(work);
}

void Grid::foldhexmarkers(StringList& definition) {
  LatticeCell entry;
  HeapString centre, point, text;
  // Runs backwards, so deleting item b leaves the items still to be visited at their places.
  for (int b = definition.countitems(); b >= 1; --b) {
    std::string bare = definition.getitem(b);
    entry.parse(bare.c_str());
    if (!entry.marked || entry.oriented) continue;
    entry.getmarkedpoint(centre);
    std::string path = uppercopy(bare.c_str());
    size_t x = path.find('X');
    path = path.substr(x == std::string::npos ? 0 : x + 1);
    path.erase(0, path.find_first_not_of(' ') == std::string::npos ? path.size() : path.find_first_not_of(' '));
    int n = 0;
    for (const char* element : stringitems(definition)) {
      ++n;
      // A quick test before the costly parse. It is not enough alone: path A also begins the items
      // of AB, so the full point is compared below.
      if (uppercopy(element).rfind(path, 0) != 0) continue;
      entry.parse(element);
      if (!entry.oriented) continue;
      entry.setlongtext();
      if (!equalsnocase(entry.celltext.getcstr(), centre.getcstr())) continue;
      entry.marked = 1;
      entry.format(text);
      // Written before the deletion, which would shift n when the cell stands after b. The walk
      // must then stop, as its list has changed.
      definition.setitem(n, text.getcstr());
      definition.deleteitem(b);
      break;
    }
  }
  // The rewritten items have new texts, so their old places may no longer be in order.
  definition.sort();
}

char Grid::getdigitletter(int digit, int givenflag) {
  if (digit < 1 || digit > 6) return 0;
  // Givens use J to O, other digits P to U: digit 3 is L as a given and R otherwise.
  return char((givenflag <= 0 ? 'P' : 'J') + digit - 1);
}

void Grid::compresscellname(HeapString& text) {
  text.replacefirst(":AB", "W");
  text.replacefirst(":AF", "V");
}

void Grid::expandcellname(HeapString& text) {
  text.replacefirst("W", ":AB");
  text.replacefirst("V", ":AF");
}

// Reads one item in the way chosen by what: 1 gives its digit, 2 whether it is a given, 3 its cell
// index, 4 cuts the digit off the item itself. An empty item or a hexagon marker gives 0.
int Grid::parsecellitem(HeapString& item, int what) {
  std::string t;
  for (const char* p = item.getcstr(); *p; ++p)
    if (*p != ' ') t += upchar(*p);
  if (t.empty() || t[0] == 'X') return 0;
  HeapString name;
  name.set(t.c_str());
  expandcellname(name);
  std::string n = name.getcstr();
  // The last character is taken as the digit code without a test, so an item without one would
  // lose a letter of its name.
  char last = n.back();
  n.pop_back();
  switch (what) {
    case 1:
      if (last >= '1' && last <= '6') return last - '0';
      // 7, 8 and 9 stand for the digits 1, 2 and 3.
      if (last >= '7' && last <= '9') return last - '6';
      if (last >= 'J' && last <= 'O') return last - 'J' + 1;
      if (last >= 'P' && last <= 'U') return last - 'P' + 1;
      return 0;
    // P to U are digits that are not givens, so they answer 0 here while case 1 still reads their
    // value.
    case 2: return (last >= '1' && last <= '9') || (last >= 'J' && last <= 'O');
    case 3: {
      HeapString canonical;
      getlongcellname(canonical, n.c_str());
      return findcellname(canonical.getcstr());
    }
    case 4: item.set(n.c_str()); return 1;
    default: return 0;
  }
}

// Rewrites an item as six comma-separated fields: mark, path, orientation, digit, state and rest.
// XAAWK2 becomes "X,AA,W,Q,2,".
void Grid::splitdefinitionitem(HeapString& element) {
  std::string t = uppercopy(element.getcstr());
  size_t p = t.find_first_not_of(' ');
  p = p == std::string::npos ? t.size() : p;
  std::string mark = "-";
  if (p < t.size() && t[p] == 'X') {
    mark = "X";
    p = t.find_first_not_of(' ', p + 1);
    p = p == std::string::npos ? t.size() : p;
  }
  size_t q = p;
  while (q < t.size() && ishexchar(t[q])) ++q;
  HeapString path;
  path.set(t.substr(p, q - p).c_str());
  expandruns(path);
  std::string orient, digit, state;
  // After the long orientation nothing more is split: AA:AB5 gives "-,AA,:AB,,,5", with the digit
  // in the last field. Only the W and V forms fill digit and state.
  if (t.compare(q, 3, ":AB") == 0 || t.compare(q, 3, ":AF") == 0) {
    orient = t.substr(q, 3);
    q += 3;
  } else if (q < t.size() && (t[q] == 'W' || t[q] == 'V')) {
    orient = t.substr(q++, 1);
    if (q < t.size()) {
      char d = t[q++];
      // Given letters are folded onto the others, K to Q, so the field tells the digit but no
      // longer whether it is a given.
      if (d >= 'J' && d <= 'O') d = char(d - 'J' + 'P');
      digit = std::string(1, d);
    }
    if (q < t.size()) state = t.substr(q++, 1);
  }
  std::string out = mark + "," + path.getcstr() + "," + orient + "," + digit + "," + state + "," + t.substr(q);
  element.set(out.c_str());
}

// Two passes over deflist: mode 16 adds its cells to the list, mode 17 fills in their contents.
// The cells must be built between the two, since mode 17 skips names without a built cell.
void Grid::loaddefinitionstates(int mode) {
  LatticeCell entry;
  HeapString cellname;
  if (mode == 16) {
    for (const char* element : stringitems(deflist)) {
      entry.parse(element);
      if (entry.marked || !entry.oriented) continue;
      entry.getcellname(cellname);
      celllist.addsortedunique(cellname.getcstr());
    }
    int16_t count = int16_t(celllist.countitems());
    dropcellindex();
    if (count != ncells) {
      // Tables sized for the old cell count would be read past their end.
      releasebco();
      releasecells();
      clearneighbourhoods();
      clearvertices();
    }
    // Set after the releases, which thus still run with the count the old tables were built for.
    ncells = count;
  } else if (mode == 17) {
    for (const char* element : stringitems(deflist)) {
      entry.parse(element);
      if (entry.marked || !entry.oriented) continue;
      entry.getcellname(cellname);
      int k = findcellname(cellname.getcstr());
      if (!validcell(k)) continue;
      GridCell& c = cells[k];
      // A state of 2 or more means the cell was filled. The range test keeps a bad digit out of
      // the value.
      if (entry.state >= 2 && entry.digit >= 0 && entry.digit <= 6) c.value = entry.digit;
      if (entry.state & 1) c.given = 1;
      c.levelmark = entry.level;
      c.givenvalue = entry.digit;
    }
  }
}

void Grid::startdefaultgrid(int kind) {
  cleargrid();
  // Only the one-hexagon default exists; any other kind is a program error.
  if (kind != 1) std::exit(0);
  StringList definition;
  // A marker without a path is the hexagon at the origin.
  definition.addtext("X");
  setfromgrivecdef(definition);
  ensurebaselists();
  ensurehextable();
  ensurecells();
  ensurehexcells();
}

void Grid::getvaluestext(HeapString& out) const {
  std::string t;
  // Values are 0 to 6, so each cell takes one character, in celllist order: "014" is an empty
  // cell, a 1 and a 4.
  for (int k = 1; cells && k <= ncells; ++k) t += std::to_string(cells[k].value);
  out.set(t.c_str());
}

void Grid::fixfilledcells() {
  // Works both ways: empty cells lose the flag. Afterwards clearentries leaves the digits now on
  // the board.
  for (int k = 1; cells && k <= ncells; ++k) cells[k].given = cells[k].value > 0 ? 1 : 0;
}

int Grid::hexhasvalue(int hex, int digit) const {
  // Digit 0 is refused because it would match every empty cell.
  if (digit <= 0 || !validhex(hex)) return 0;
  for (int i = 0; i < 6; ++i) {
    int c = hextable[hex].cells[i];
    if (validcell(c) && cells[c].value == digit) return 1;
  }
  return 0;
}

void Grid::gethexvalues(int hex, int16_t out[6]) const {
  for (int i = 0; i < 6; ++i) {
    // An unknown hexagon gives six zeros, and a slot without a cell also gives 0, so a 0 does not
    // tell an empty cell from a missing one.
    int c = validhex(hex) ? hextable[hex].cells[i] : 0;
    out[i] = validcell(c) ? cells[c].value : int16_t(0);
  }
}

// Six digits fill the masks 0 to 63; others count as 0. Mask 13 has bits 0, 2 and 3, the digits 1,
// 3 and 4, so the result is 3.
int Grid::countmaskdigits(int mask) { return mask >= 0 && mask <= 63 ? countbits(mask) : 0; }

// Gives 0 while the star has no vectors.
int16_t Grid::getstepx() const { return cellstar.vectors && cellstar.n > 0 ? cellstar.vectors[0].dx : 0; }

int16_t Grid::getstepy() const { return cellstar.vectors && cellstar.n > 1 ? cellstar.vectors[1].dy : 0; }

int16_t Grid::minhexx() const {
  // Starting at 0 counts the origin in: centres at 80 and 160 give 0, not 80. Partial hexagons are
  // left out, and positions must have been computed.
  int m = 0;
  for (int k = 1; k <= nhex && validhex(k); ++k) m = std::min(m, int(hextable[k].x));
  return int16_t(m);
}

int16_t Grid::maxhexy() const {
  // The origin counts here too, so the result is never negative.
  int m = 0;
  for (int k = 1; k <= nhex && validhex(k); ++k) m = std::max(m, int(hextable[k].y));
  return int16_t(m);
}

int16_t Grid::mincellx() const {
  // As with the hexagons, the result is never above 0; without cells it is 0.
  int m = 0;
  for (int k = 1; cells && k <= ncells; ++k) m = std::min(m, int(cells[k].x));
  return int16_t(m);
}

int16_t Grid::maxcelly() const {
  int m = 0;
  for (int k = 1; cells && k <= ncells; ++k) m = std::max(m, int(cells[k].y));
  return int16_t(m);
}
