// Digit-set tables and the small functions that read them.
#include "grid/digitsets.h"

#include <cstring>
#include <string>

#include "lib/heapstring.h"

// Handles sets of the digits 1..6 as six-bit masks, mostly through tables that turn a mask into
// its size, its digits or its place among the pairs and triples. initdigittables has to run before
// initsettables, which counts and tests digits through the tables of the first; the static
// initializer below keeps that order. The pair and triple functions go from an item number through
// setlist to a mask, and from there to a row of setdigits.
int16_t digitbits[8];
int16_t digitclearmasks[8];
uint8_t bitcounts[64];
int16_t binomials[7][7];
// Mask 13 holds the digits 1, 3 and 4, so its row is 3, 1, 3, 4, 2, 5, 6.
int16_t setdigits[64][7];
// Items follow the mask value, not the first digit: pairs start 3, 5, 6, 9, so item 3 is {2,3} and
// item 4 is {1,4}.
int16_t setlist[37];

int16_t digitbit(int digit) { return digit >= 0 && digit <= 7 ? digitbits[digit] : 0; }

int16_t digitclearmask(int digit) { return digit >= 0 && digit <= 7 ? digitclearmasks[digit] : 0; }

bool hasdigitbit(int digit, int mask) { return (mask & digitbit(digit)) != 0; }

int16_t countbits(int mask) { return mask >= 0 && mask <= 63 ? bitcounts[mask] : 0; }

int16_t complement63(int mask) { return int16_t(63 - mask); }

int16_t andshort(int a, int b) { return int16_t(a & b); }

int16_t orshort(int a, int b) { return int16_t(a | b); }

int factorial(int n) {
  // 0 is no real factorial, so callers can use it as the out-of-range mark and avoid dividing by
  // it.
  if (n < 0 || n > 6) return 0;
  int f = 1;
  for (int i = 2; i <= n; ++i) f *= i;
  return f;
}

int binomial(int k, int n) {
  // k = 0 gives 0 here, not the mathematical 1. Otherwise binomial(2, 4) is 24 / (2 * 2) = 6.
  if (k < 1 || k > n) return 0;
  int fk = factorial(k), fnk = factorial(n - k), fn = factorial(n);
  if (fk == 0 || fnk == 0) return 0;
  return fn / (fk * fnk);
}

void initbinomialtable() {
  std::memset(binomials, 0, sizeof binomials);
  for (int n = 1; n <= 6; ++n)
    for (int k = 1; k <= n; ++k) binomials[k][n] = int16_t(binomial(k, n));
}

void initdigittables() {
  for (int d = 1; d <= 7; ++d) {
    digitbits[d] = int16_t(1 << (d - 1));
    digitclearmasks[d] = complement63(digitbits[d]);
  }
  // Digit 7 has bit 64, for which complement63 gave -1; with 0 instead, masking with this entry
  // leaves no digit.
  digitclearmasks[7] = 0;
  digitclearmasks[0] = 0;
  digitbits[0] = 0;
  for (int v = 0; v < 64; ++v) {
    int c = 0;
    for (int b = 0; b < 6; ++b) c += (v >> b) & 1;
    bitcounts[v] = uint8_t(c);
  }
  initbinomialtable();
}

void initsettables() {
  setlist[0] = 0;
  setlist[16] = 0;
  int pair = 1, triple = 1;
  for (int v = 0; v < 64; ++v) {
    int c = countbits(v);
    setdigits[v][0] = int16_t(c);
    if (c == 2) setlist[pair++] = int16_t(v);
    if (c == 3) setlist[16 + triple++] = int16_t(v);
    // The c members fill slots 1 to c and the others c + 1 to 6, so the two runs never meet.
    int in = 1, out = c + 1;
    for (int d = 1; d <= 6; ++d) {
      if (hasdigitbit(d, v))
        setdigits[v][in++] = int16_t(d);
      else
        setdigits[v][out++] = int16_t(d);
    }
  }
}

// Built at load time as well, so every table is valid before the start-up chain runs.
[[maybe_unused]] static const bool tablesbuilt = (initdigittables(), initsettables(), true);

int16_t testdigitbit(int digit, int mask) {
  if (digit < 1 || digit > 6) return 0;
  return int16_t((mask >> (digit - 1)) & 1);
}

void zeroshorts(int n, int16_t* buffer) {
  for (int i = 0; i < n; ++i) buffer[i] = 0;
}

void zerobytes(int n, void* buffer) {
  // A negative n would turn into a huge size_t, hence the test.
  if (n > 0) std::memset(buffer, 0, size_t(n));
}

int factorialratio(int k, int n) {
  if (k < 1 || k > n) return 0;
  int fk = factorial(k);
  return fk ? factorial(n) / fk : 0;
}

int16_t maskdigit(int mask) {
  // Only a set of exactly one digit matches: 8 gives 4, while 12 and 0 give 0.
  for (int d = 1; d <= 6; ++d)
    if (mask == (1 << (d - 1))) return int16_t(d);
  return 0;
}

int listmembers(int16_t out[7], int mask) {
  // Six digits at most go into seven slots, so a zero always ends the list.
  for (int i = 0; i < 7; ++i) out[i] = 0;
  int n = 0;
  for (int d = 1; d <= 6; ++d)
    if (mask & (1 << (d - 1))) out[n++] = int16_t(d);
  return n;
}

int splitmembers(int16_t members[6], int16_t others[6], int mask) {
  int in = 0, out = 0;
  for (int d = 1; d <= 6; ++d) {
    // Before step d only d - 1 digits have been placed, so clearing slot d - 1 here cannot erase
    // one.
    members[d - 1] = 0;
    others[d - 1] = 0;
    if (mask & (1 << (d - 1)))
      members[in++] = int16_t(d);
    else
      others[out++] = int16_t(d);
  }
  return in;
}

// Mask 13 gives "(1;3;4)", and an empty set "()".
void formatdigitset(HeapString& out, int mask) {
  std::string t = "(";
  bool first = true;
  for (int d = 1; d <= 6; ++d) {
    if (!(mask & (1 << (d - 1)))) continue;
    if (!first) t += ';';
    t += char('0' + d);
    first = false;
  }
  t += ')';
  out.set(t.c_str());
}

int countpairsof(int n) { return n >= 2 && n <= 6 ? binomial(2, n) : 0; }

int counttriplesof(int n) { return n >= 3 && n <= 6 ? binomial(3, n) : 0; }

// Writes the digits of one set of setlist; a kind or item out of range gives six zeros.
static int writesetdigits(char kind, int16_t out[6], int set, int size) {
  for (int i = 0; i < 6; ++i) out[i] = 0;
  const int16_t* row = setdigits[set];
  // For the pair {1,3}, 'C' writes 1, 3 and returns 2, 'R' writes 2, 4, 5, 6 and returns 4, and
  // 'T' writes 1, 3, 2, 4, 5, 6 and returns 2, the point where the members end.
  switch (kind) {
    case 'C':
      for (int i = 0; i < size; ++i) out[i] = row[1 + i];
      return size;
    case 'R':
      for (int i = 0; i < 6 - size; ++i) out[i] = row[1 + size + i];
      return 6 - size;
    case 'T':
      for (int i = 0; i < 6; ++i) out[i] = row[1 + i];
      return size;
    default: return 0;
  }
}

int getpairdigits(char kind, int16_t out[6], int item) {
  // Kind 0 matches no case, so out is zeroed and 0 returned without setlist being read out of
  // range.
  if (item < 1 || item > 15) return writesetdigits(0, out, 0, 0);
  return writesetdigits(kind, out, setlist[item], 2);
}

int gettripledigits(char kind, int16_t out[6], int item) {
  if (item < 1 || item > 20) return writesetdigits(0, out, 0, 0);
  return writesetdigits(kind, out, setlist[16 + item], 3);
}

void initsettablesagain() {
  setlist[0] = 0;
  setlist[16] = 0;
  int pair = 1, triple = 1;
  for (int v = 0; v < 64; ++v) {
    int c = 0;
    // testdigitbit works on the mask alone and returns 0 or 1, so this version does not need
    // initdigittables first.
    for (int d = 1; d <= 6; ++d) c += testdigitbit(d, v);
    setdigits[v][0] = int16_t(c);
    if (c == 2) setlist[pair++] = int16_t(v);
    if (c == 3) setlist[16 + triple++] = int16_t(v);
    int in = 1, out = c + 1;
    for (int d = 1; d <= 6; ++d) setdigits[v][testdigitbit(d, v) ? in++ : out++] = int16_t(d);
  }
}
