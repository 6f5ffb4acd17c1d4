// BitSet: a set of 1 to 1000 small integers held as bits in a caller's bytes or in 32 bits of its own.
#pragma once

#include <cstdint>

// Element e is bit (n - 1) mod 8 of byte (n - 1) div 8, with n = e + 1 - first.
// A caller's buffer holds ceil(size / 8) bytes; elements outside first..last are
// ignored (tests give 0), and the own 32 bits hold only the first 32 elements.
class BitSet {
public:
  uint16_t size;
  uint16_t first;
  uint16_t last;
  int16_t byteindex;
  int16_t mask;
  int16_t invmask;
  uint32_t inlinebits;

  explicit BitSet(int16_t n);
  ~BitSet();

  void setfirst(int16_t v);
  void locate(int16_t element);
  int testbit(int16_t element, const uint8_t* bytes);
  void addbit(int16_t element, uint8_t* bytes);
  void removebit(int16_t element, uint8_t* bytes);
  int16_t countbits(const uint8_t* bytes);
  void clearbytes(uint8_t* bytes) const;
  void setbytes(uint8_t* bytes) const;
  char* listbits(const uint8_t* bytes);  // new heap text, "2-5-6"

  void addinline(int16_t element);
  void removeinline(int16_t element);
  int testinline(int16_t element);
  int16_t countinline();
  void clearinline();
  void fillinline();
  char* listinline();
  uint32_t trimunusedinline();

private:
  int contains(int element) const;
  int bytecount() const { return (size + 7) / 8; }
};
