// The history of the player's moves: entries "v<digit>,<cell>" and "/v<digit>,<cell>" with a cursor.
#pragma once

#include <climits>
#include <cstdint>

#include "lib/heapstring.h"
#include "lib/stringlist.h"

class Grid;

// The history keeps at most maxentries entries, dropping the oldest, so that the 16-bit
// cursor (and any cursor saved beside it, such as the one exportentries returns) can
// reach every entry.
class UndoList : public StringList {
public:
  static constexpr int maxentries = INT16_MAX;
  int16_t cursor = 0;  // entries done; those after it can be redone

  UndoList();
  ~UndoList();

  void clear();
  void push(const char* text);
  void clampcursor();
  void droplasttwo();
  bool canundo() const;
  bool canredo() const;
  void undo(HeapString& out);
  void redo(HeapString& out);
  int exportentries(StringList& out);
  void importentries(int cursorvalue, StringList& list);

private:
  int entrycount() const;
};

extern UndoList undolist;

// The grid that undo and redo act on: board 0 of the game, set by the application.
extern Grid* playgrid;

// Kind 1 a placement, 2 (and 0) a removal, 3 and 4 the two pencil-mark kinds.
void recordmove(int kind, int digit, int cell);
// Kind 5 redoes, 6 undoes one entry of undolist on playgrid.
void undoredomove(int kind);
void undoredomove(Grid& grid, int kind);
