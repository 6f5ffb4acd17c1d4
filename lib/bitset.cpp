// BitSet: a set of 1 to 1000 small integers held as bits in a caller's bytes or in 32 bits of its own.
#include "lib/bitset.h"

#include <cstring>
#include <string>

#include "lib/heapstring.h"

// Maps small integers to bits, lowest element in the lowest bit, and uses the same code for a
// caller's buffer and for the object's own inlinebits. The single-element methods check contains
// first, then let locate leave the byte index and masks in members, so even a test can write to
// the object. The inline methods add a limit of 32 elements and pass inlinebits on as bytes.
// Construction clamps the size to 1..1000, and setfirst then derives last from it.
BitSet::BitSet(int16_t n)
    : size(static_cast<uint16_t>(n < 1      ? 1
                                 : n > 1000 ? 1000
                                            : n)),
      first(1),
      last(0),
      byteindex(0),
      mask(0),
      invmask(0),
      inlinebits(0) {
  setfirst(1);
}

BitSet::~BitSet() {
  size = 0;
  inlinebits = 0;
}

void BitSet::setfirst(int16_t v) {
  // A positive v starts the set at 1, anything else at 0: size 10 covers 1..10 or 0..9. Stored
  // bits do not move, so a bit that stood for 1 stands for 0 after a change from 1 to 0.
  first = v > 0 ? 1 : 0;
  last = static_cast<uint16_t>(first + size - 1);
}

void BitSet::locate(int16_t element) {
  // n is the position counted from 1. With first 1, element 10 falls in byte 1, bit 1, giving mask
  // 2 and invmask 253.
  int n = element + 1 - first;
  if (n < 1) {  // below the set: no bit
    // These values make an access harmless: mask 0 tests as 0 and adds nothing, and invmask 255
    // removes nothing.
    byteindex = 0;
    mask = 0;
    invmask = 255;
    return;
  }
  byteindex = static_cast<int16_t>((n - 1) / 8);
  mask = static_cast<int16_t>(1 << ((n - 1) % 8));
  invmask = static_cast<int16_t>(255 - mask);
}

// Elements outside first..last have no bit in a buffer sized for the set.
int BitSet::contains(int element) const { return element >= first && element <= last; }

int BitSet::testbit(int16_t element, const uint8_t* bytes) {
  // locate has no upper limit, so without this check an element past last could index beyond the
  // caller's buffer.
  if (!contains(element)) return 0;
  locate(element);
  return (bytes[byteindex] & mask) ? 1 : 0;
}

void BitSet::addbit(int16_t element, uint8_t* bytes) {
  if (!contains(element)) return;
  locate(element);
  bytes[byteindex] = static_cast<uint8_t>(bytes[byteindex] | mask);
}

void BitSet::removebit(int16_t element, uint8_t* bytes) {
  if (!contains(element)) return;
  locate(element);
  bytes[byteindex] = static_cast<uint8_t>(bytes[byteindex] & invmask);
}

int16_t BitSet::countbits(const uint8_t* bytes) {
  int n = 0;
  for (int e = first; e <= last; e++) n += testbit(static_cast<int16_t>(e), bytes);
  return static_cast<int16_t>(n);
}

void BitSet::clearbytes(uint8_t* bytes) const { std::memset(bytes, 0, bytecount()); }

// Also sets the spare bits of the last byte. countbits does not see them: a set of 10 fills 16
// bits yet counts 10.
void BitSet::setbytes(uint8_t* bytes) const { std::memset(bytes, 255, bytecount()); }

char* BitSet::listbits(const uint8_t* bytes) {
  std::string out;
  for (int e = first; e <= last; e++) {
    if (!testbit(static_cast<int16_t>(e), bytes)) continue;
    if (!out.empty()) out += '-';
    out += std::to_string(e);
  }
  // An empty set still yields a heap text, an empty one, which the caller has to free.
  return newcopy(out.c_str());
}

// The own 32 bits hold the elements first..first+31, laid out as 4 bytes in memory order.
namespace {
const int inlinecapacity = 32;
}

void BitSet::addinline(int16_t element) {
  // The size may reach 1000 but inlinebits has four bytes; without this line element 33 of a
  // larger set would pass contains and be written past them.
  if (element - first >= inlinecapacity) return;
  addbit(element, reinterpret_cast<uint8_t*>(&inlinebits));
}

void BitSet::removeinline(int16_t element) {
  if (element - first >= inlinecapacity) return;
  removebit(element, reinterpret_cast<uint8_t*>(&inlinebits));
}

int BitSet::testinline(int16_t element) {
  if (element - first >= inlinecapacity) return 0;
  return testbit(element, reinterpret_cast<const uint8_t*>(&inlinebits));
}

int16_t BitSet::countinline() {
  int n = 0;
  // Ends at last or at the 32nd element, whichever comes first, so a set of 100 starting at 1
  // counts 1..32.
  for (int e = first; e <= last && e - first < inlinecapacity; e++) n += testinline(static_cast<int16_t>(e));
  return static_cast<int16_t>(n);
}

void BitSet::clearinline() { inlinebits = 0; }

// Sets bits beyond size as well; whoever reads inlinebits as a whole number sees them until
// trimunusedinline clears them.
void BitSet::fillinline() { inlinebits = 0xFFFFFFFFu; }

char* BitSet::listinline() {
  std::string out;
  for (int e = first; e <= last && e - first < inlinecapacity; e++) {
    if (!testinline(static_cast<int16_t>(e))) continue;
    if (!out.empty()) out += '-';
    out += std::to_string(e);
  }
  return newcopy(out.c_str());
}

uint32_t BitSet::trimunusedinline() {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&inlinebits);
  // Goes by position, so first plays no part. With size 10 and all bits set, the bytes become FF
  // 03 00 00; a size of 32 or more changes nothing.
  for (int n = size + 1; n <= inlinecapacity; n++) {
    bytes[(n - 1) / 8] = static_cast<uint8_t>(bytes[(n - 1) / 8] & ~(1 << ((n - 1) % 8)));
  }
  return inlinebits;
}
