// Canonical names of points, cells and edges, and LatticeCell, one grid-definition entry.
#pragma once

#include <cstdint>

#include "lattice/latticevector.h"
#include "lib/heapstring.h"

class StringList;

// out := the name with the letters after ':' sorted and a triangle named from another
// corner (":BC", ":CD", ":DE", ":EF") renamed from its own corner; no ':' copies the name.
void canonicaltriangletext(HeapString& out, const char* name);
// The canonical name of a point or cell: "X" kept, the path normalised and written compact
// for the format 'C' and long otherwise, then the suffix from ':' on.
void canonicalcellname(char format, HeapString& out, const char* name);
void getlongcellname(HeapString& out, const char* name);
// out := the name with an edge suffix ":D", ":E" or ":F" renamed from the other end.
void canonicaledgetext(HeapString& out, const char* name);
void canonicaledgename(char format, HeapString& out, const char* name);
void getlongedgename(HeapString& out, const char* name);
// 1 for "A".."F", "a".."f" and "0".."9".
int ishexchar(int ch);

void addmarkprefix(HeapString& name);
void removemarkprefix(HeapString& name);
void addmarkprefixes(StringList& names);
void removemarkprefixes(StringList& names);
void makelongcellname(HeapString& name);

class LatticeCell : public LatticeVector {
public:
  HeapString celltext;   // the path as written after a parse, the point's name after setlongtext
  int16_t digit = 0;     // 0..6
  int16_t level = 0;     // the number after '%'
  uint16_t state = 0;    // bit 0 a given, bit 1 a value placed
  uint8_t marked = 0;    // the entry began with "X": a hexagon centre
  uint8_t oriented = 0;  // the entry declares a cell
  uint8_t alternateletter = 0;
  uint8_t upward = 0;  // 1 for P:AB, 0 for P:AF

  LatticeCell();
  ~LatticeCell();
  void clear();
  void release();
  void parse(const char* entry);
  void setlongtext();
  void setcompacttext();
  void getmarkedpoint(HeapString& out);
  void getcellname(HeapString& out);
  void format(HeapString& out);
  void formatinto(StringList& list, int n);
  int ispoint() const;
  int16_t getcentrex() const;
  int16_t getcentrey() const;
};
