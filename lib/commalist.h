// CommaList: a list kept in one owned text in which every item is followed by ','.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"

class CommaList {
public:
  char* text;  // never null while the object lives, unless freetext was called

  CommaList();
  ~CommaList();
  CommaList(const CommaList&) = delete;
  CommaList& operator=(const CommaList&) = delete;

  void freetext();
  void normalize();
  void clear();
  void settext(const char* src);
  void appendtext(const char* src);
  void pushfront(const char* item);
  void pushback(const char* item);
  void pushbackunique(const char* item);
  char* popfront();  // new heap text, caller frees
  void popfrontinto(HeapString& out);
  // Copies the popped item into buf, cut to fit room bytes (NUL included).
  void popfrontto(char* buf, int room);
  char* newitem(int16_t n) const;
  void moveallfrom(CommaList& other);
  int16_t compareitems(int16_t i, int16_t j) const;
  void swapitems(int16_t i, int16_t j);
  int16_t countitems() const;
  int isempty() const;
  int hasitems() const;
  int getlength() const;
  char* duplicate() const;
  char* getcstr() const { return text; }
  int contains(const char* item);
  void remove(const char* item);
  void tracelines() const;
};

// Exchanges items i and j of a comma text in place.
void swapcommaitems(char* text, int16_t i, int16_t j);
