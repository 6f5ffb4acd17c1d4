// The undo list: recording with compaction, undo, redo, export and import.
#include "grid/undolist.h"

#include <string>

#include "grid/grid.h"
#include "lib/commatext.h"
#include "lib/textbuf.h"

// Keeps the player's moves as short texts and steps back and forth through them. The cursor counts
// the entries done: undo reads the entry at the cursor and then moves down, redo moves up and then
// reads. recordmove adds a move and prunes entries that cancel out, while undoredomove fetches an
// entry, parses it and sets or empties the cell. Items count from 1, so cursor 0 means nothing is
// left to undo.
UndoList undolist;
Grid* playgrid = nullptr;

UndoList::UndoList() { clear(); }

UndoList::~UndoList() { clear(); }

int UndoList::entrycount() const { return countitems(); }

void UndoList::clear() {
  StringList::clear();
  cursor = 0;
}

void UndoList::push(const char* text) {
  int n = entrycount();
  // Drops what could still be redone, from the end so that lower numbers stay valid. With five
  // entries and cursor 3, entries 5 and 4 go and the new one becomes 4.
  for (; n > cursor && n > 0; --n) deleteitem(n);
  addtext(text);
  for (++n; n > maxentries; --n) deleteitem(1);
  cursor = int16_t(n);
}

void UndoList::clampcursor() {
  int n = entrycount();
  if (cursor > n) cursor = int16_t(n);
  if (cursor < 0) cursor = 0;
}

void UndoList::droplasttwo() {
  deleteitem(entrycount());
  deleteitem(entrycount());
  clampcursor();
}

bool UndoList::canundo() const { return cursor > 0; }

bool UndoList::canredo() const { return cursor < entrycount(); }

void UndoList::undo(HeapString& out) {
  if (cursor <= 0) {
    out.set("");
    return;
  }
  const char* e = getitem(cursor);
  out.set(orempty(e));
  --cursor;
}

void UndoList::redo(HeapString& out) {
  if (!canredo()) {
    out.set("");
    return;
  }
  ++cursor;
  const char* e = getitem(cursor);
  out.set(orempty(e));
}

int UndoList::exportentries(StringList& out) {
  out.clear();
  out.moveallfrom(*this);
  return cursor;
}

void UndoList::importentries(int cursorvalue, StringList& list) {
  int n = list.countitems();
  StringList::clear();
  copyallfrom(list);
  const int dropped = n > maxentries ? n - maxentries : 0;
  for (int k = 0; k < dropped; ++k) deleteitem(1);
  n -= dropped;
  // The cursor moves down with the dropped entries but stops at 0: with three dropped, 10 becomes
  // 7 and 2 becomes 0.
  cursorvalue -= cursorvalue > dropped ? dropped : cursorvalue;
  cursor = int16_t(cursorvalue < 0 ? 0 : cursorvalue > n ? n : cursorvalue);
}

void recordmove(int kind, int digit, int cell) {
  const char* prefix = (kind == 0 || kind == 2) ? "/v" : kind == 3 ? "/p" : kind == 4 ? "p" : "v";
  std::string entry = prefix + std::to_string(digit) + "," + std::to_string(cell);
  UndoList& u = undolist;
  u.push(entry.c_str());

  // A move cancelled by the next one leaves no trace.
  int n = u.countitems();
  if (n > 1) {
    std::string a = u.getitem(n - 1), b = u.getitem(n);
    // Works in both directions: v3,12 followed by /v3,12, or the reverse, removes both.
    if (equalsnocase(a.c_str(), ("/" + b).c_str()) || equalsnocase(b.c_str(), ("/" + a).c_str())) u.droplasttwo();
  }

  // An old removal goes, together with the earlier placements it undid.
  n = u.countitems();
  // Most moves find no old removal: one walk over the entries tells.
  bool oldremoval = false;
  int scanned = 0;
  for (const StringNode* node = u.head; node && scanned < n - 3; node = node->next, ++scanned)
    oldremoval = oldremoval || node->text[0] == '/';
  if (n > 3 && oldremoval) {
    for (int k = n - 3; k >= 1; --k) {
      const char* ek = u.getitem(k);
      if (!ek || ek[0] != '/') continue;
      // A copy is needed because the entry that ek points into is deleted next.
      std::string e = ek + 1;
      u.deleteitem(k);
      // Going down keeps the numbers of the entries still to be compared unchanged when one is
      // deleted.
      for (int j = k - 1; j >= 1; --j)
        if (equalsnocase(u.getitem(j), e.c_str())) u.deleteitem(j);
    }
  }
  // push left the cursor at the old end, so after deletions this pulls it back to the new last
  // entry.
  u.clampcursor();
}

void undoredomove(Grid& grid, int kind) {
  HeapString entry;
  if (kind == 5 && undolist.canredo())
    undolist.redo(entry);
  else if (kind == 6 && undolist.canundo())
    undolist.undo(entry);
  else
    return;

  std::string t = entry.getcstr();
  size_t p = 0;
  bool slash = p < t.size() && t[p] == '/';
  if (slash) ++p;
  bool isv = p < t.size() && t[p] == 'v';
  if (isv) ++p;
  if (p < t.size() && t[p] == 'p') ++p;
  std::string rest = t.substr(p);
  int digit = popint(rest.data());
  int cell = popint(rest.data());
  // Pencil entries stop here: the cursor has moved, but the cell stays as it was.
  if (!isv || digit < 0 || digit > 6) return;
  // Redoing v or undoing /v places the digit; the other two cases empty the cell. A removal must
  // therefore carry its digit, or undo could not restore it.
  bool place = (kind == 5) != slash;
  grid.setcellvalue(cell, place ? digit : 0);
}

void undoredomove(int kind) {
  if (playgrid) undoredomove(*playgrid, kind);
}
