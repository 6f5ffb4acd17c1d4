// Canonical cell and edge names, and the reading and writing of grid-definition entries.
#include "lattice/latticecell.h"

#include <algorithm>
#include <string>

#include "lattice/pathcounts.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

namespace {

// Removes a leading "X" (either case) with the blanks before and after it; true when found.
bool stripmark(std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') i++;
  if (i >= s.size() || upchar(s[i]) != 'X') return false;
  i++;
  while (i < s.size() && s[i] == ' ') i++;
  s.erase(0, i);
  return true;
}

bool startswithmark(const char* text) {
  while (*text == ' ') text++;
  return upchar(*text) == 'X';
}

void triangletext(std::string& s) {
  size_t colon = s.find(':');
  if (colon == std::string::npos) return;
  std::sort(s.begin() + static_cast<long>(colon) + 1, s.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
  // A triangle named from another corner is renamed from its own corner P:AB or P:AF;
  // the letter put before ':' moves the point there.
  static const char* const from[4] = {":BC", ":CD", ":DE", ":EF"};
  static const char* const to[4] = {"C:AF", "D:AB", "D:AF", "E:AB"};
  for (int i = 0; i < 4; i++) {
    if (endswithnocase(s.c_str(), from[i])) {
      s.replace(s.size() - 3, 3, to[i]);
      return;
    }
  }
}

void edgetext(std::string& s) {
  if (s.find(':') == std::string::npos) return;
  static const char* const from[3] = {":D", ":E", ":F"};
  static const char* const to[3] = {"D:A", "E:B", "F:C"};
  for (int i = 0; i < 3; i++) {
    if (endswithnocase(s.c_str(), from[i])) {
      s.replace(s.size() - 2, 2, to[i]);
      return;
    }
  }
}

// Appends the normalised path of s (it stops at ':'), then the suffix from ':' on.
void appendrenamed(const std::string& s, char format, std::string& out) {
  uint16_t counts[6];
  parsepathcounts(s.c_str(), counts);
  normalisecounts(counts);
  std::string name;
  if (format == 'C')
    writecompactname(counts, name);
  else
    writelongname(counts, name);
  out += name;
  size_t colon = s.find(':');
  if (colon != std::string::npos) out.append(s, colon, std::string::npos);
}

// The level after '%': read like a signed comma-list number, up to the first non-digit.
// Each '-' negates what follows; counted in a loop, so a long run of them cannot exhaust the stack.
int16_t readlevel(const char* p) {
  bool negative = false;
  while (*p == ' ') p++;
  while (*p == '-') {
    negative = !negative;
    p++;
    while (*p == ' ') p++;
  }
  unsigned value = 0;
  while (*p >= '0' && *p <= '9') value = value * 10u + static_cast<unsigned>(*p++ - '0');
  const int16_t level = static_cast<int16_t>(static_cast<uint16_t>(value));
  return negative ? static_cast<int16_t>(-level) : level;
}

}  // namespace

void canonicaltriangletext(HeapString& out, const char* name) {
  std::string s = orempty(name);
  triangletext(s);
  out.set(s.c_str());
}

std::string cellnametext(char format, const char* name) {
  std::string s = orempty(name);
  bool marked = stripmark(s);
  triangletext(s);
  std::string out;
  if (marked) out.push_back('X');
  appendrenamed(s, format, out);
  return out;
}

std::string edgenametext(char format, const char* name) {
  std::string s = orempty(name);
  edgetext(s);
  std::string out;
  appendrenamed(s, format, out);
  return out;
}

void canonicalcellname(char format, HeapString& out, const char* name) { out.set(cellnametext(format, name).c_str()); }

void getlongcellname(HeapString& out, const char* name) { canonicalcellname('L', out, name); }

void canonicaledgetext(HeapString& out, const char* name) {
  std::string s = orempty(name);
  edgetext(s);
  out.set(s.c_str());
}

void canonicaledgename(char format, HeapString& out, const char* name) { out.set(edgenametext(format, name).c_str()); }

void getlongedgename(HeapString& out, const char* name) { canonicaledgename('L', out, name); }

int ishexchar(int ch) {
  return ((ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f') || (ch >= '0' && ch <= '9')) ? 1 : 0;
}

void addmarkprefix(HeapString& name) {
  if (!startswithmark(name.getcstr())) name.settwo("X", name.getcstr());
}

void removemarkprefix(HeapString& name) {
  std::string s = name.getcstr();
  if (stripmark(s)) name.set(s.c_str());
}

void addmarkprefixes(StringList& names) {
  HeapString item;
  int n = names.countitems();
  for (int i = 1; i <= n; i++) {
    item.set(names.getitem(i));
    addmarkprefix(item);
    names.setitem(i, item.getcstr());
  }
}

void removemarkprefixes(StringList& names) {
  HeapString item;
  int n = names.countitems();
  for (int i = 1; i <= n; i++) {
    item.set(names.getitem(i));
    removemarkprefix(item);
    names.setitem(i, item.getcstr());
  }
}

void makelongcellname(HeapString& name) { getlongcellname(name, name.getcstr()); }

LatticeCell::LatticeCell() { clear(); }

LatticeCell::~LatticeCell() { release(); }

void LatticeCell::clear() {
  celltext.set("");
  marked = 0;
  oriented = 0;
  alternateletter = 0;
  upward = 0;
  digit = 0;
  level = 0;
  state = 0;
}

void LatticeCell::release() {
  clear();
  celltext.freetext();
}

void LatticeCell::parse(const char* entry) {
  clear();
  std::string s = orempty(entry);
  for (char& c : s) c = upchar(c);
  marked = stripmark(s) ? 1 : 0;

  size_t run = 0;
  while (run < s.size() && ishexchar(static_cast<unsigned char>(s[run]))) run++;
  std::string path = s.substr(0, run);
  celltext.set(path.c_str());
  LatticeVector::parse(path.c_str());

  // Everything below reads through a NUL-terminated pointer and never steps past the end:
  // a letter missing at the end of the entry reads as the terminating NUL.
  const char* p = s.c_str() + run;
  while (*p == ' ') p++;
  bool letters = false;
  if (*p == 'W' || *p == 'V') {
    oriented = 1;
    upward = *p == 'W' ? 1 : 0;
    letters = true;
    p++;
  } else if (p[0] == ':' && p[1] == 'A' && (p[2] == 'B' || p[2] == 'F')) {
    oriented = 1;
    upward = p[2] == 'B' ? 1 : 0;
    p += 3;
  } else {
    return;
  }
  while (*p == ' ') p++;
  if (!letters) return;

  char d = *p;
  if (*p) p++;
  if (d >= 'J' && d <= 'O') {
    digit = static_cast<int16_t>(d - 'J' + 1);
    alternateletter = 1;
  } else if (d >= 'P' && d <= 'U') {
    digit = static_cast<int16_t>(d - 'P' + 1);
  }
  // Like any other character, a missing state letter (the NUL) counts from "J".
  state = static_cast<uint16_t>(static_cast<unsigned char>(*p) - 'J');
  if (*p) p++;
  while (*p == ' ') p++;
  if (*p == '%') level = readlevel(p + 1);
}

void LatticeCell::setlongtext() {
  HeapString name;
  getlongtext(name);
  celltext.set(name.getcstr());
}

void LatticeCell::setcompacttext() {
  HeapString name;
  getcompacttext(name);
  celltext.set(name.getcstr());
}

void LatticeCell::getmarkedpoint(HeapString& out) {
  out.set("");
  if (!marked) return;
  setlongtext();
  out.set(celltext.getcstr());
}

void LatticeCell::getcellname(HeapString& out) {
  out.set("");
  if (!oriented) return;
  setlongtext();
  out.settwo(celltext.getcstr(), upward ? ":AB" : ":AF");
}

void LatticeCell::format(HeapString& out) {
  HeapString name;
  getcompacttext(name);
  std::string s = marked ? "X" : "";
  s += name.getcstr();
  if (oriented) {
    if (digit >= 1 && digit <= 6) {
      s += upward ? 'W' : 'V';
      s += static_cast<char>('O' + digit);
      s += static_cast<char>('J' + state);
      if (level >= 50) {
        s += '%';
        s += std::to_string(level);
      }
    } else {
      // No digit letter stands for "no digit": the cell is written in its plain form.
      s += upward ? ":AB" : ":AF";
    }
  }
  out.set(s.c_str());
}

void LatticeCell::formatinto(StringList& list, int n) {
  HeapString entry;
  format(entry);
  list.setitem(n, entry.getcstr());
}

int LatticeCell::ispoint() const { return (marked && !oriented) ? 1 : 0; }

int16_t LatticeCell::getcentrex() const {
  int corner = upward ? getvertexx(1) : getvertexx(5);
  return static_cast<int16_t>(getx() + (getvertexx(0) + corner) / 3);
}

int16_t LatticeCell::getcentrey() const {
  int corner = upward ? getvertexy(1) : getvertexy(5);
  return static_cast<int16_t>(gety() + (getvertexy(0) + corner) / 3);
}
