// Solver aids: a candidate group with its hidden-subset elimination, a cell stack and a cell ring queue.
#pragma once

#include <cstdint>

// Up to six cells considered together (a hexagon, say), members numbered by position 0..5.
// A position set has bit i for the member at position i; a digit set bit d-1 for digit d.
// Positions outside 0..5 are ignored and a count above 6 reads as 6.
class CandidateGroup {
public:
  uint8_t masks[6] = {};
  int16_t cells[6] = {};
  int16_t count = 6;
  int16_t spare = 0;
  uint16_t positionselection = 0;
  uint16_t digitselection = 0;

  CandidateGroup() { reset(); }
  ~CandidateGroup() { reset(); }

  void reset();
  void setcount(int n) { count = int16_t(n); }
  void setcell(int position, int cell);
  void setmask(int position, int mask);
  int getmask(int position) const;
  void setpositionmask(int mask) { positionselection = uint16_t(mask); }
  void setdigitmask(int mask) { digitselection = uint16_t(mask); }
  int positionsof(int digit) const;
  int countpositionsof(int digit) const;  // 0..2
  int countdigits() const;
  int countselecteddigits() const;  // the selected members, whatever the count
  int selectedpositions() const;
  // When the digits of the set (the digit selection, set by the caller) can only sit in as
  // many members, those members lose every other digit; true when a mask changed.
  bool hiddensubset(int digitset);

private:
  int members() const { return count < 0 ? 0 : count > 6 ? 6 : count; }
};

// The owned arrays of a stack or a queue: capacity cell numbers and the membership flags of
// the numbers 0..capacity; owns while they are allocated.
struct CellArrays {
  int16_t* cells = nullptr;
  uint8_t* flags = nullptr;
  int16_t capacity = 0;
  uint8_t owns = 0;

  void release();
  void allocate(int n);
  bool holds(int cell) const { return owns && cell >= 0 && cell <= capacity; }
};

// A stack of cell numbers 0..capacity, each on it at most once. Before init every
// operation does nothing; a push onto a full stack or of a number outside the range too.
class CellStack : public CellArrays {
public:
  int16_t count = 0;

  CellStack() { reset(); }
  ~CellStack() { reset(); }
  CellStack(const CellStack&) = delete;
  CellStack& operator=(const CellStack&) = delete;

  void reset();
  void init(int n);
  void push(int cell);  // a cell already there moves to the top
  void remove(int cell);
  int pop();  // 0 when empty
  void shufflecells();
};

// A ring of waiting cell numbers 0..capacity, from head up to tail; it holds at most
// capacity - 1 of them (a full ring would look empty), so an enqueue beyond is refused.
class CellQueue : public CellArrays {
public:
  int16_t head = 0;
  int16_t tail = 0;

  CellQueue() { reset(); }
  ~CellQueue() { reset(); }
  CellQueue(const CellQueue&) = delete;
  CellQueue& operator=(const CellQueue&) = delete;

  void reset();
  void init(int n);
  void enqueue(int cell);  // nothing for a cell already waiting
  int dequeue();           // 0 when empty
  int size() const;
  int unwrappedtail() const;
  void shufflecells();
};
