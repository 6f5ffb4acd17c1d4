// ShortDeque: a growable deque of 16-bit integers in an owned array.
#pragma once

#include <cstdint>

// The array grows by `step` places when full and shrinks by `step` once more than
// `step` places are free.
class ShortDeque {
public:
  int16_t* items;    // null when there is no storage
  int32_t used;      // elements, front first
  int32_t capacity;  // places in the array
  int32_t step;      // growth and shrink step, at least 1

  ShortDeque();
  ~ShortDeque();
  ShortDeque(const ShortDeque& other);             // same as assign
  ShortDeque& operator=(const ShortDeque& other);  // same as assign

  void clear();
  void setgrowstep(int16_t n);
  void assign(const ShortDeque& other);
  void pushfront(int16_t v);
  void pushback(int16_t v);
  int16_t popfront();  // 0 when empty
  int16_t popback();   // 0 when empty
  int16_t back() const;

private:
  void resize(int32_t newcapacity, int32_t shift);
};
