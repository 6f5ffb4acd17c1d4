// ShortDeque: a growable deque of 16-bit integers in an owned array.
#include "lib/shortdeque.h"

#include <cstring>

// Keeps the elements packed from place 0 of an owned array, front first, so work at the front
// shifts the rest while work at the back does not. The pushes enlarge a full array through resize,
// and the pops shrink it by the same step when enough places are free.
ShortDeque::ShortDeque() : items(nullptr), used(0), capacity(0), step(10) {}

ShortDeque::~ShortDeque() { clear(); }

ShortDeque::ShortDeque(const ShortDeque& other) : items(nullptr), used(0), capacity(0), step(10) { assign(other); }

ShortDeque& ShortDeque::operator=(const ShortDeque& other) {
  assign(other);
  return *this;
}

void ShortDeque::clear() {
  if (capacity > 0) {
    delete[] items;
    items = nullptr;
    // After storage is freed the step is 1, not the initial 10, until setgrowstep or assign
    // changes it.
    step = 1;
  }
  used = 0;
  capacity = 0;
}

// A step below 1 would let a push onto a full deque write past the array.
void ShortDeque::setgrowstep(int16_t n) { step = n < 1 ? 1 : n; }

void ShortDeque::assign(const ShortDeque& other) {
  if (&other == this) return;
  int16_t* copy = nullptr;
  if (other.capacity > 0) {
    // Allocated before the old array is deleted, so a failed allocation leaves this deque as it
    // was.
    copy = new int16_t[other.capacity]();
    if (other.used > 0) std::memcpy(copy, other.items, sizeof(int16_t) * other.used);
  }
  delete[] items;
  items = copy;
  used = other.used;
  capacity = other.capacity;
  step = other.step;
}

// Moves the elements into a new array of newcapacity places, starting at place shift.
void ShortDeque::resize(int32_t newcapacity, int32_t shift) {
  int16_t* fresh = newcapacity > 0 ? new int16_t[newcapacity]() : nullptr;
  // Needs newcapacity to be at least used + shift; with shift 1, place 0 stays free for pushfront.
  if (used > 0 && fresh) std::memcpy(fresh + shift, items, sizeof(int16_t) * used);
  delete[] items;
  items = fresh;
  capacity = newcapacity;
}

void ShortDeque::pushfront(int16_t v) {
  if (used >= capacity) {
    resize(capacity + step, 1);
  } else {
    std::memmove(items + 1, items, sizeof(int16_t) * used);
  }
  items[0] = v;
  used++;
}

void ShortDeque::pushback(int16_t v) {
  if (used >= capacity) resize(capacity + step, 0);
  items[used++] = v;
}

int16_t ShortDeque::popfront() {
  if (used <= 0) return 0;
  int16_t v = items[0];
  used--;
  // With capacity 20 and step 10, the pop that leaves 9 elements shrinks the array to 10. With
  // capacity 10 it never shrinks, as used cannot be below 0.
  if (used < capacity - step) {
    int16_t* fresh = new int16_t[capacity - step]();
    std::memcpy(fresh, items + 1, sizeof(int16_t) * used);
    delete[] items;
    items = fresh;
    capacity -= step;
  } else {
    std::memmove(items, items + 1, sizeof(int16_t) * used);
  }
  return v;
}

int16_t ShortDeque::popback() {
  if (used <= 0) return 0;
  int16_t v = items[--used];
  if (used < capacity - step) resize(capacity - step, 0);
  return v;
}

int16_t ShortDeque::back() const { return used > 0 ? items[used - 1] : 0; }
