// ShortArray: a view over a caller's buffer of 16-bit integers; 0 marks a free element.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"

// Element i (low <= i <= high) is buffer place i - low; most operations address
// buffer places 0..count-1. The view never allocates or frees the buffer.
class ShortArray {
public:
  int16_t* data;
  int16_t count;
  int16_t low;
  int16_t high;
  int16_t spare;

  ShortArray();
  ~ShortArray();

  void attachrange(int16_t lo, int16_t hi, int16_t* buffer);
  void attach(int16_t n, int16_t* buffer);
  void attachzeroed(int16_t n, int16_t* buffer);
  void zeroall();
  void adduniquevalue(int16_t v);

  void setspare(int16_t v);
  void addtofreeslot(int16_t v);
  void copyfrombuffer(const int16_t* buffer);
  void fillsequence(int16_t start);
  void fillvalue(int16_t v);
  void setat(int16_t index, int16_t v);
  int16_t getat(int16_t index) const;
  int containsvalue(int16_t v) const;
  int16_t indexof(int16_t v) const;   // place + low; 0 when none
  int16_t position(int16_t v) const;  // 1-based place; 0 when none
  int16_t countvalue(int16_t v) const;
  int16_t countnonzero() const;
  void sort();
  void reverse();
  void shuffle();
  void permute();
  void pushfront(int16_t v);
  int16_t removefirst();
  void removeat(int16_t index);
  int removevalue(int16_t v);
  void removeallvalue(int16_t v);
  int movetofront(int16_t v);
  void compact();
  void totext(HeapString& out) const;

private:
  int size() const { return data && count > 0 ? count : 0; }
  void removeplace(int place);
};
