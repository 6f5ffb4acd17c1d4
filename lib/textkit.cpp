// The further text-buffer operations: edits, copies, counts, comparisons, prefix items and numbers.
#include "lib/textkit.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "lib/commatext.h"
#include "lib/listwalk.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

// Edits, copies, searches, compares and parses NUL-terminated texts in buffers the caller owns.
// Searches and counts run through findfrom, which works with 0-based offsets, and the public
// functions turn those back into 1-based positions or counts. Number parsing goes through readint.
// Where an operation would consume a text that must stay intact, it works on a private copy and
// calls the editing form on that. The only state kept between calls is defaultsortmode, read by
// comparebydefaultmode and, through it, by comparefirstitems.
int16_t defaultsortmode = 0;

namespace {

// The 0-based index of what in text at or after from, -1 when absent.
int findfrom(const char* text, const char* what, int from, bool nocase) {
  // Callers continue at the end of the last match, which may be the terminator itself; anything
  // further would form a pointer outside the text.
  if (from > textlen(text)) return -1;
  const int p = nocase ? findnocase(orempty(text) + from, what) : findcase(orempty(text) + from, what);
  // The search result is 1-based within the tail: "abc" in "abcabc" from 1 is found at 3 of
  // "bcabc", giving 1 + 3 - 1 = 3.
  return p > 0 ? from + p - 1 : -1;
}

int countfrom(const char* text, const char* what, bool nocase) {
  const int l = textlen(what);
  int count = 0;
  for (int i = findfrom(text, what, 0, nocase); i >= 0; i = findfrom(text, what, i + l, nocase)) ++count;
  return count;
}

// The walk steps over whole matches, so overlapping ones are not seen: "aa" in "aaa" gives 1, not
// 2. Starting last at -1 makes the final + 1 yield 0 when nothing matched.
int findlast(const char* text, const char* what, bool nocase) {
  const int l = textlen(what);
  int last = -1;
  for (int i = findfrom(text, what, 0, nocase); i >= 0; i = findfrom(text, what, i + l, nocase)) last = i;
  return last + 1;
}

// Goes by n and not by the terminator: a NUL inside the range becomes '.', so src must have n
// readable bytes. A null src or n <= 0 gives an empty string.
std::string printable(const char* src, int n) {
  std::string out;
  for (int i = 0; src && i < n; ++i) out += printablechar(src[i]);
  return out;
}

// Reads leading digits after the blanks and sign, stopping at the first other char; no digits
// gives 0. With bothsigns "+-5" is -5; without it the "-" stays in front of the digits and the
// result is 0.
int readint(std::string text, bool bothsigns) {
  std::vector<char> work(text.begin(), text.end());
  work.push_back(0);
  char* t = work.data();
  trimleft(t);
  trimright(t);
  bool negative = false;
  if (stripprefix(t, "+")) {
    if (bothsigns) negative = stripprefix(t, "-") != 0;
  } else {
    negative = stripprefix(t, "-") != 0;
  }
  long long value = 0;
  for (const char* p = t; isdigitchar(*p); ++p) {
    value = value * 10 + (*p - '0');
    // Holding the value at INT_MAX + 1 keeps the next multiplication inside long long however many
    // digits follow, yet still lets a negative number reach INT_MIN exactly.
    if (value > INT_MAX) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// ---------------------------------------------------------------- in-place edits

int overwriteat(char* dst, int16_t pos, int16_t n, const char* src) {
  const int taken = n <= 0 ? 0 : (n < textlen(src) ? n : textlen(src));
  const int end = textlen(dst);
  for (int i = 0; i < taken; ++i) {
    const int at = pos - 1 + i;
    if (at < 0) continue;
    if (at >= end) break;
    dst[at] = src[i];
  }
  return taken;
}

int overwritetext(char* dst, int16_t pos, const char* src) {
  return overwriteat(dst, pos, static_cast<int16_t>(textlen(src)), src);
}

void movefirstchar(HeapString& out, char* text) {
  // An empty text leaves out as it was.
  if (!text || !*text) return;
  const char first[2] = {text[0], 0};
  out.append(first);
  deletefirst(text, 1);
}

void trimrightchar(char* text, char ch) {
  if (!text) return;
  int n = textlen(text);
  while (n > 0 && text[n - 1] == ch) --n;
  text[n] = 0;
}

void trimleftchar(char* text, char ch) {
  // A zero ch would match the terminator and carry the scan below past the end of the text.
  if (!text || ch == 0) return;
  int k = 0;
  while (text[k] == ch) ++k;
  deletefirst(text, static_cast<int16_t>(k));
}

void trimrightcharof(char* text, const char* chars) {
  if (chars && *chars) trimrightchar(text, chars[0]);
}

void trimleftcharof(char* text, const char* chars) {
  if (chars && *chars) trimleftchar(text, chars[0]);
}

void removespaces(char* text) { removechar(text, ' '); }

// Swaps inwards from both ends of the range: "abcd" with n = 3 becomes "cbad". A zero or negative
// n changes nothing.
void reversechars(char* text, int16_t n) {
  const int k = n < textlen(text) ? n : textlen(text);
  for (int i = 0, j = k - 1; i < j; ++i, --j) std::swap(text[i], text[j]);
}

// Removes later copies of each char from the tail behind it, so the text shrinks while i advances:
// "banana" becomes "bann" at the first 'a', then "ban" at the 'n', and 3 is returned.
int removerepeatedchars(char* text) {
  if (!text) return 0;
  const int before = textlen(text);
  for (int i = 0; text[i]; ++i) {
    const char ch = text[i];
    removechar(text + i + 1, ch);
  }
  return before - textlen(text);
}

void straightenquotes(char* text) { replacechar(text, '\x92', '\''); }

void replacecedilla(char* text) { replacechar(text, '\xE7', 'c'); }

void replacecharpair(char* text, const char* pair) {
  if (textlen(pair) == 2) replacechar(text, pair[0], pair[1]);
}

void replacecharinlist(StringList& list, char a, char b) {
  for (StringNode* n = list.head; n; n = n->next) replacechar(n->text, a, b);
}

void lowercase(char* text) {
  for (char* p = text; p && *p; ++p) *p = lowchar(*p);
}

// The unsigned cast keeps codes above 127 as they are; as a signed char they would be negative and
// turn into '.'.
char printablechar(char c) { return static_cast<unsigned char>(c) < 32 ? '.' : c; }

void pluralize(char* text, int n) { xsecureplace(text, 999, "(s)", n >= 2 ? "s" : ""); }

// Chars lost before position 1 come off the count: start -1, count 4 in a text of 5 becomes start
// 1, count 2. A start past the end keeps its value and gets count 0, so callers must check it
// before using it as an offset.
void cliprange(int length, int16_t* start, int16_t* count) {
  if (!start || !count) return;
  int s = *start, c = *count;
  if (s < 1) {
    c -= 1 - s;
    s = 1;
  }
  if (s + c - 1 > length) c = length - s + 1;
  if (c < 0) c = 0;
  *start = static_cast<int16_t>(s);
  *count = static_cast<int16_t>(c);
}

// ---------------------------------------------------------------- swaps and copies

void swaptexts(char* a, char* b) {
  // The longer length plus its NUL is swapped in both directions, so bytes behind the shorter
  // text's terminator are read and exchanged as well.
  const int n = (textlen(a) > textlen(b) ? textlen(a) : textlen(b)) + 1;
  swapbytes(a, b, n);
}

int swaptexts(char* a, size_t rooma, char* b, size_t roomb) {
  const size_t n = static_cast<size_t>(textlen(a) > textlen(b) ? textlen(a) : textlen(b)) + 1;
  if (!a || !b || n > rooma || n > roomb) return 0;
  swapbytes(a, b, static_cast<int>(n));
  return 1;
}

void swapbytes(char* a, char* b, int n) {
  for (int i = 0; a && b && i < n; ++i) std::swap(a[i], b[i]);
}

char* copytext(char* dst, const char* src) {
  // memmove allows src to lie inside dst, and the + 1 carries the terminator along; a null src
  // leaves dst empty.
  std::memmove(dst, orempty(src), static_cast<size_t>(textlen(src)) + 1);
  return dst;
}

int copytext(char* dst, size_t room, const char* src) { return storecut(dst, room, orempty(src)); }

// Does not stop at a NUL in src, so n bytes must be readable there. With a null src the first n
// bytes of dst keep their content and only the terminator is written.
char* copynbytes(char* dst, const char* src, int16_t n) {
  const size_t k = n < 0 ? 0 : static_cast<size_t>(n);
  if (src) std::memmove(dst, src, k);
  dst[k] = 0;
  return dst;
}

int copynbytes(char* dst, size_t room, const char* src, int16_t n) {
  const size_t k = n < 0 ? 0 : static_cast<size_t>(n);
  // The + 1 is the terminator's place: n = 4 needs room for 5.
  if (!dst || k + 1 > room) return 0;
  copynbytes(dst, src, n);
  return 1;
}

// Unlike copynbytes this stops at the end of src, so dst needs only the shorter of n and that
// length, plus one.
char* copyatmost(char* dst, int16_t n, const char* src) {
  const int k = n <= 0 ? 0 : (n < textlen(src) ? n : textlen(src));
  std::memmove(dst, orempty(src), static_cast<size_t>(k));
  dst[k] = 0;
  return dst;
}

int copyatmost(char* dst, size_t room, int16_t n, const char* src) {
  const int k = n <= 0 ? 0 : (n < textlen(src) ? n : textlen(src));
  return storecut(dst, room, std::string(orempty(src), static_cast<size_t>(k)));
}

char* fillchars(char* buf, int16_t n, char ch) {
  const size_t k = n < 0 ? 0 : static_cast<size_t>(n);
  std::memset(buf, ch, k);
  buf[k] = 0;
  return buf;
}

int fillchars(char* buf, size_t room, int16_t n, char ch) {
  const size_t k = n < 0 ? 0 : static_cast<size_t>(n);
  if (!buf || k + 1 > room) return 0;
  fillchars(buf, n, ch);
  return 1;
}

char* concatsix(char* dst, const char* a, const char* b, const char* c, const char* d, const char* e, const char* f) {
  // The whole result is built before dst is touched, so dst may itself be one of the six sources.
  const std::string s = std::string(orempty(a)) + orempty(b) + orempty(c) + orempty(d) + orempty(e) + orempty(f);
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return dst;
}

int concatsix(char* dst, size_t room, const char* a, const char* b, const char* c, const char* d, const char* e,
              const char* f) {
  return storecut(dst, room, std::string(orempty(a)) + orempty(b) + orempty(c) + orempty(d) + orempty(e) + orempty(f));
}

// dst needs n + 1 bytes; it may be src itself, as the converted text is complete before the copy.
char* printablecopy(const char* src, int16_t n, char* dst) {
  const std::string s = printable(src, n);
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return dst;
}

int printablecopy(const char* src, int16_t n, char* dst, size_t room) {
  return storecut(dst, room, printable(src, n < 0 ? 0 : n));
}

// ---------------------------------------------------------------- search, count, comparison

int hasnonspace(const char* text) {
  // Only byte 32 counts as a space, so a lone tab gives 1.
  for (const char* p = orempty(text); *p; ++p)
    if (*p != ' ') return 1;
  return 0;
}

int countchar(char ch, const char* text) {
  int n = 0;
  for (const char* p = orempty(text); *p; ++p) n += *p == ch;
  return n;
}

int countcase(const char* text, const char* what) { return countfrom(text, what, false); }
int countnocase(const char* text, const char* what) { return countfrom(text, what, true); }
int findlastcase(const char* text, const char* what) { return findlast(text, what, false); }
int findlastnocase(const char* text, const char* what) { return findlast(text, what, true); }

// The result points into text rather than to a copy, and is valid only as long as text is: "Key=5"
// with "KEY=" gives the "5".
const char* skippastnocase(const char* text, const char* what) {
  text = orempty(text);
  const int i = findfrom(text, what, 0, true);
  return i < 0 ? text + textlen(text) : text + i + textlen(what);
}

// A pure test that changes nothing. An empty text gives 1; with null or empty chars, a non-empty
// text gives 0.
int removecharsof(const char* text, const char* chars) {
  for (const char* p = orempty(text); *p; ++p)
    if (std::strchr(orempty(chars), *p) == nullptr) return 0;
  return 1;
}

int equalseithernocase(const char* text, const char* a, const char* b) {
  return equalsnocase(orempty(text), orempty(a)) || equalsnocase(orempty(text), orempty(b));
}

int equalsitemnocase(const char* a, const char* b) {
  a = orempty(a);
  b = orempty(b);
  for (int i = 0;; ++i) {
    // A comma is read as the end of the text, so "Red,1" equals "RED", while "Red" against
    // "Redder" fails at the fourth char.
    const char ca = a[i] == ',' ? 0 : a[i];
    const char cb = b[i] == ',' ? 0 : b[i];
    if (upchar(ca) != upchar(cb)) return 0;
    if (ca == 0) return 1;
  }
}

int differsnocase(const char* a, const char* b) { return equalsnocase(orempty(a), orempty(b)) ? 0 : 1; }

int startswitheither(const char* text, const char* a, const char* b) {
  if (startswithnocase(text, orempty(a))) return 1;
  if (startswithnocase(text, orempty(b))) return 2;
  return 0;
}

// Follows the library's comparison results: 1 when a is greater, 2 when b is, so 3 against 5 gives
// 2.
int compareints(int a, int b) { return a == b ? 0 : a > b ? 1 : 2; }

int comparebydefaultmode(const char* a, const char* b) {
  return comparebymode(defaultsortmode, orempty(a), orempty(b));
}

int comparefirstitems(const char* a, const char* b) {
  std::string x = orempty(a), y = orempty(b);
  // Without a comma find returns npos and substr keeps the whole text.
  x = x.substr(0, x.find(','));
  y = y.substr(0, y.find(','));
  return comparebydefaultmode(x.c_str(), y.c_str());
}

// "a7" against "a10" compares "07" with "10" and gives 2. Since padding hides leading zeros,
// "a007" and "a7" compare equal although the texts differ.
int comparenaturalpadded(const char* a, const char* b) {
  a = orempty(a);
  b = orempty(b);
  // Each text goes on after its own run: a run of the other length must not carry the
  // scan past either text's end.
  for (;;) {
    if (isdigitchar(*a) && isdigitchar(*b)) {
      const char* ea = a;
      while (isdigitchar(*ea)) ++ea;
      const char* eb = b;
      while (isdigitchar(*eb)) ++eb;
      std::string ra(a, ea), rb(b, eb);
      if (ra.size() < rb.size()) ra.insert(0, rb.size() - ra.size(), '0');
      if (rb.size() < ra.size()) rb.insert(0, ra.size() - rb.size(), '0');
      // At equal length the order of digit strings is their numeric order, so runs too long for an
      // integer type compare correctly.
      const int r = ra.compare(rb);
      if (r != 0) return r > 0 ? 1 : 2;
      a = ea;
      b = eb;
      continue;
    }
    const unsigned ca = static_cast<unsigned char>(upchar(*a));
    const unsigned cb = static_cast<unsigned char>(upchar(*b));
    if (ca > cb) return 1;
    if (ca < cb) return 2;
    // Both chars are equal here, so a zero means both texts ended together.
    if (ca == 0) return 0;
    ++a;
    ++b;
  }
}

// ---------------------------------------------------------------- prefix items and keys

int popprefixitem(HeapString& out, char* text, const char* list) {
  out.set("");
  // popitem eats the list from the front, so it is given a copy that includes the terminator.
  std::vector<char> work(orempty(list), orempty(list) + textlen(list) + 1);
  int number = 0;
  while (work[0]) {
    // Sized to the whole remaining list, so even a list without commas fits as one item.
    std::vector<char> item(std::strlen(work.data()) + 1);
    popitem(item.data(), work.data());
    // Counted before the emptiness test, so an empty item is never tried but still uses up a
    // number.
    ++number;
    if (item[0] && text && stripprefix(text, item.data())) {
      out.set(item.data());
      return number;
    }
  }
  return 0;
}

int matchprefixitem(char* text, const char* list) {
  HeapString item;
  return popprefixitem(item, text, list);
}

int findprefixitem(const char* text, const char* list) {
  // The match strips its prefix from the text it is given; the copy takes that edit.
  std::vector<char> copy(orempty(text), orempty(text) + textlen(text) + 1);
  return matchprefixitem(copy.data(), list);
}

int findprefixitemto(HeapString& out, const char* text, const char* list) {
  std::vector<char> copy(orempty(text), orempty(text) + textlen(text) + 1);
  return popprefixitem(out, copy.data(), list);
}

// The "=" is part of the prefix, so name "size" turns "size=5" into "5" but leaves "sizes=5"
// alone.
int stripkey(char* text, const char* name) { return stripprefix(text, (std::string(orempty(name)) + "=").c_str()); }

int haskey(const char* text, const char* name) {
  return startswithnocase(text, (std::string(orempty(name)) + "=").c_str());
}

// ---------------------------------------------------------------- numbers in texts

int parseint(const char* text) { return readint(orempty(text), false); }

int parseintcopy(const char* text) { return readint(orempty(text), true); }

// Only the chosen range is parsed: "ab123cd" with pos 3 and n 2 gives 12. Positions before 1 use
// up part of n.
int substringint(const char* text, int16_t pos, int16_t n) {
  const int length = textlen(text);
  // cliprange would leave such a start beyond the text, and the pointer built from it below would
  // be out of range.
  if (pos > length) return 0;
  int16_t start = pos, count = n;
  cliprange(length, &start, &count);
  return parseint(std::string(orempty(text) + start - 1, static_cast<size_t>(count)).c_str());
}
