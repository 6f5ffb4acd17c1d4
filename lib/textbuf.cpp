// Free functions on NUL-terminated text buffers.
#include "lib/textbuf.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

// Lengths are kept in int: a 16-bit counter would never end on an over-long text.
int len(const char* text) { return text ? static_cast<int>(std::strlen(text)) : 0; }

// Going through unsigned char puts codes above 127 after the ASCII letters, whether or not plain
// char is signed.
unsigned upcode(char c) { return static_cast<unsigned char>(upchar(c)); }

// The whole result is built in separate storage before a caller writes dst, which is what lets the
// parts of a join overlap dst.
std::string joined(std::initializer_list<const char*> parts) {
  std::string r;
  for (const char* p : parts) r += orempty(p);
  return r;
}

// 1-based position of what in text, 0 when absent; in int so long texts cannot wrap it.
int findat(const char* text, const char* what, bool nocase) {
  const int n = len(text);
  const int l = len(what);
  // An empty what is never found, so the replacement loops built on this search cannot match
  // without advancing.
  if (l <= 0 || n < l) return 0;
  for (int i = 0; i <= n - l; ++i) {
    int k = 0;
    if (nocase) {
      while (k < l && upchar(text[i + k]) == upchar(what[k])) ++k;
    } else {
      while (k < l && text[i + k] == what[k]) ++k;
    }
    // k reaches l only on a full match: "ca" in "abcabc" matches at i = 2, which gives position 3.
    if (k == l) return i + 1;
  }
  return 0;
}

// A position that 16 bits cannot hold would come out wrong: report it as not found.
int16_t position(long p) { return p > INT16_MAX ? 0 : static_cast<int16_t>(p); }

// Both indexes are 0-based and inclusive and must lie inside the text; from at or past to changes
// nothing.
void reverserange(char* text, int from, int to) {
  while (from < to) {
    const char t = text[from];
    text[from] = text[to];
    text[to] = t;
    ++from;
    --to;
  }
}

// Works on a copy, so the result may be longer than text and the callers decide whether it fits.
// The search folds case, but with is inserted exactly as given.
std::string replaced(const char* text, int16_t max, const char* what, const char* with) {
  std::string s = orempty(text);
  const int l = len(what);
  if (l <= 0) return s;
  const std::string w = orempty(with);
  int left = max;
  size_t from = 0;
  for (;;) {
    const int p = findat(s.c_str() + from, what, true);
    if (p <= 0) break;
    const size_t at = from + static_cast<size_t>(p) - 1;
    s.replace(at, static_cast<size_t>(l), w);
    // Continuing behind the inserted text makes the loop end even when with contains what: "a" to
    // "aa" in "aba" gives "aabaa".
    from = at + w.size();
    // Tested after the replacement, so max 2 replaces two occurrences, while 1, 0 and negative
    // values replace one.
    if (left <= 1) break;
    --left;
  }
  return s;
}

// Written by each refused xsecureplace; a later successful call does not clear it.
char lasterror[128] = "";

}  // namespace

int storeifroom(char* dst, size_t room, const std::string& text) {
  // The extra 1 is for the NUL: "abc" needs room 4.
  if (text.size() + 1 > room) return 0;
  std::memcpy(dst, text.c_str(), text.size() + 1);
  return 1;
}

int storecut(char* dst, size_t room, const std::string& text) {
  // With no room not even the NUL can be written, so only an empty text counts as stored.
  if (room == 0) return text.empty() ? 1 : 0;
  // Leaves a byte for the NUL: "abcd" into room 4 stores "abc" and returns 0, while "abc" fits
  // whole and returns 1.
  const size_t n = text.size() < room ? text.size() : room - 1;
  std::memcpy(dst, text.data(), n);
  dst[n] = 0;
  return n == text.size() ? 1 : 0;
}

int textlen(const char* text) { return len(text); }
// Unlike textlen, both forms need a text that is not null, because strlen reads it directly.
char* gotoend(char* text) { return text + std::strlen(text); }
const char* gotoend(const char* text) { return text + std::strlen(text); }
int isempty(const char* text) { return orempty(text)[0] == 0 ? 1 : 0; }
int hastext(const char* text) { return orempty(text)[0] != 0 ? 1 : 0; }

char* clearstring(char* buffer) {
  buffer[0] = 0;
  return buffer;
}

int isdigitchar(char c) { return c >= '0' && c <= '9' ? 1 : 0; }
char* uppercase(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p) *p = upchar(*p);
  return text;
}

std::string uppercopy(const char* text) {
  std::string s = orempty(text);
  for (char& c : s) c = upchar(c);
  return s;
}

int16_t findnocase(const char* text, const char* what) { return position(findat(text, what, true)); }
int16_t findcase(const char* text, const char* what) { return position(findat(text, what, false)); }
// Goes through the 16-bit position, so a match that starts beyond position 32767 counts as absent.
int containsnocase(const char* text, const char* what) { return findnocase(text, what) > 0; }

// Both lengths come from the strings, so embedded NULs take part in the match. A from too close to
// the end, or past it, gives npos.
size_t findfolded(const std::string& text, const std::string& what, size_t from) {
  if (what.empty() || text.size() < what.size()) return std::string::npos;
  for (size_t i = from; i + what.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && upchar(text[i + k]) == upchar(what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::string::npos;
}
int containscase(const char* text, const char* what) { return findcase(text, what) > 0; }

int16_t findchar(const char* text, char ch) {
  text = orempty(text);
  const char* p = std::strchr(text, ch);
  return p ? position(p - text + 1) : 0;
}

int16_t findlastchar(const char* text, char ch) {
  text = orempty(text);
  const char* p = std::strrchr(text, ch);
  return p ? position(p - text + 1) : 0;
}

// Reads two characters at a time, the low and the high end of a range; a leftover single character
// at the end is ignored. In "AZ09", '5' fails the first pair and matches the second.
int charinranges(char ch, const char* ranges) {
  ranges = orempty(ranges);
  const signed char c = static_cast<signed char>(ch);
  for (; ranges[0] && ranges[1]; ranges += 2)
    if (static_cast<signed char>(ranges[0]) <= c && c <= static_cast<signed char>(ranges[1])) return 1;
  return 0;
}

int equalsnocase(const char* a, const char* b) {
  a = orempty(a);
  b = orempty(b);
  for (size_t i = 0;; ++i) {
    if (upchar(a[i]) != upchar(b[i])) return 0;
    // Checking a alone is enough: the line before has already returned if only one of the texts
    // ended here.
    if (a[i] == 0) return 1;
  }
}

// The closing NUL has code 0, below every other character, so a text sorts before its own
// extensions: "ab" against "abc" gives 2.
int comparenocase(const char* a, const char* b) {
  a = orempty(a);
  b = orempty(b);
  for (size_t i = 0;; ++i) {
    const unsigned fa = upcode(a[i]);
    const unsigned fb = upcode(b[i]);
    if (fa > fb) return 1;
    if (fb > fa) return 2;
    if (fa == 0) return 0;
  }
}

// Walks both texts together, comparing folded characters one by one until both stand on a digit,
// then comparing the two whole digit runs. Equal runs are skipped and the walk goes on, so "a01b"
// equals "a1b".
int comparenatural(const char* a, const char* b) {
  const char* pa = orempty(a);
  const char* pb = orempty(b);
  for (;;) {
    const unsigned ca = upcode(*pa);
    const unsigned cb = upcode(*pb);
    if (isdigitchar(*pa) && isdigitchar(*pb)) {
      const char* ea = pa;
      while (isdigitchar(*ea)) ++ea;
      const char* eb = pb;
      while (isdigitchar(*eb)) ++eb;
      const char* sa = pa;
      while (sa < ea && *sa == '0') ++sa;
      const char* sb = pb;
      while (sb < eb && *sb == '0') ++sb;
      // Leading zeros are dropped, so a run of only zeros becomes empty and "0" equals "000".
      const std::string ra(sa, ea);
      const std::string rb(sb, eb);
      pa = ea;
      pb = eb;
      // Without leading zeros the longer run is the larger number, and runs of equal length
      // compare digit by digit. No conversion to an integer is needed, so long runs cannot
      // overflow: "007" against "12" becomes "7" against "12" and gives 2.
      if (rb.size() < ra.size()) return 1;
      if (ra.size() < rb.size()) return 2;
      const int r = comparenocase(ra.c_str(), rb.c_str());
      if (r != 0) return r;
      continue;
    }
    if (cb < ca) return 1;
    if (ca < cb) return 2;
    if (ca == 0) return 0;
    ++pa;
    ++pb;
  }
}

int comparebymode(int16_t mode, const char* a, const char* b) {
  if (mode == 0) return comparenocase(a, b);
  if (mode == 1) return comparenatural(a, b);
  // Any other mode reports every pair as equal.
  return 0;
}

// Only text's leading spaces are skipped, not those of prefix. An empty prefix matches every text.
int startswithnocase(const char* text, const char* prefix) {
  text = orempty(text);
  while (*text == ' ') ++text;
  const int l = len(prefix);
  if (len(text) < l) return 0;
  for (int i = 0; i < l; ++i)
    if (upchar(text[i]) != upchar(prefix[i])) return 0;
  return 1;
}

int endswithnocase(const char* text, const char* suffix) {
  const int l = len(suffix);
  const int n = len(text);
  // An empty suffix gives 0, unlike the empty prefix in startswithnocase.
  if (l <= 0 || n < l) return 0;
  for (int i = 0; i < l; ++i)
    if (upchar(text[n - l + i]) != upchar(suffix[i])) return 0;
  return 1;
}

int stripprefix(char* text, const char* prefix) {
  const int l = len(prefix);
  if (l <= 0 || !text || !startswithnocase(text, prefix)) return 0;
  // The match skipped leading spaces, so they must go before characters are counted off; otherwise
  // the deletion would take spaces instead of the prefix. "  Set x" with prefix "set" ends as "x".
  trimleft(text);
  deletefirst(text, static_cast<int16_t>(l));
  trimleft(text);
  return 1;
}

void deletefirst(char* text, int16_t n) {
  if (n <= 0 || !text) return;
  const int l = len(text);
  const int k = n < l ? n : l;
  // The ranges overlap, hence memmove; the extra byte carries the NUL along.
  std::memmove(text, text + k, static_cast<size_t>(l - k) + 1);
}

void cutlast(char* text, int16_t n) {
  if (n < 0 || !text) return;
  const int l = len(text);
  // A count that covers the whole text empties it; cutting 2 from "abcdef" puts the NUL at index 4
  // and leaves "abcd".
  text[n >= l ? 0 : l - n] = 0;
}

void truncateat(char* text, int16_t n) {
  if (n < 0 || !text) return;
  if (n < len(text)) text[n] = 0;
}

void keeplast(char* text, int16_t n) {
  if (!text) return;
  const int l = len(text);
  const int k = n < 0 ? 0 : n;
  // With k = 0 only the NUL moves to the front, which empties the text.
  if (k < l) std::memmove(text, text + (l - k), static_cast<size_t>(k) + 1);
}

void trimleft(char* text) {
  if (!text) return;
  size_t k = 0;
  while (text[k] == ' ') ++k;
  if (k) std::memmove(text, text + k, std::strlen(text + k) + 1);
}

void trimright(char* text) {
  if (!text) return;
  size_t l = std::strlen(text);
  while (l > 0 && text[l - 1] == ' ') --l;
  text[l] = 0;
}

// The write index never passes the read index, so the edit is safe in place. A single ch is kept
// from each run: "a,,,b" becomes "a,b".
void squeezechar(char* text, char ch) {
  if (!text) return;
  size_t w = 0;
  bool previous = false;
  for (size_t r = 0; text[r]; ++r) {
    const bool is = text[r] == ch;
    if (!(is && previous)) text[w++] = text[r];
    previous = is;
  }
  text[w] = 0;
}

void squeezecommas(char* text) { squeezechar(text, ','); }

void removechar(char* text, char ch) {
  if (!text) return;
  size_t w = 0;
  for (size_t r = 0; text[r]; ++r)
    if (text[r] != ch) text[w++] = text[r];
  text[w] = 0;
}

void replacechar(char* text, char a, char b) {
  // Replacing the NUL is refused. A NUL as b is accepted and ends the text at the first a.
  if (!text || a == 0) return;
  for (char* p = text; *p; ++p)
    if (*p == a) *p = b;
}

void backslashtoslash(char* text) { replacechar(text, '\\', '/'); }
void slashtobackslash(char* text) { replacechar(text, '/', '\\'); }

// Characters pair up by index, and the surplus of the longer set is ignored.
void translatechars(char* text, const char* from, const char* to) {
  const int lf = len(from);
  const int lt = len(to);
  const int k = lf < lt ? lf : lt;
  if (k <= 0 || !text) return;
  for (char* p = text; *p; ++p) {
    for (int j = 0; j < k; ++j) {
      if (from[j] == *p) {
        *p = to[j];
        // Stopping at the first match keeps a new character from being translated again, so "ab"
        // to "ba" swaps the two letters.
        break;
      }
    }
  }
}

// Repeats passes of neighbour swaps until one makes no swap. Signed comparison puts codes above
// 127 before the ASCII characters.
void sortchars(char* text) {
  if (!text) return;
  const size_t n = std::strlen(text);
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 0; i + 1 < n; ++i) {
      if (static_cast<signed char>(text[i + 1]) < static_cast<signed char>(text[i])) {
        const char t = text[i];
        text[i] = text[i + 1];
        text[i + 1] = t;
        swapped = true;
      }
    }
  }
}

void reversetext(char* text) {
  if (!text) return;
  const int l = len(text);
  if (l >= 2) reverserange(text, 0, l - 1);
}

void reversepositions(char* text, int16_t from, int16_t to) {
  if (!text) return;
  const int l = len(text);
  // A range that leaves the text changes nothing; positions are turned into indexes by subtracting
  // 1.
  if (l >= 2 && from >= 1 && to <= l) reverserange(text, from - 1, to - 1);
}

void reverseindexes(char* text, int16_t from, int16_t to) {
  if (!text) return;
  const int l = len(text);
  if (l < 2 || from < 0 || to >= l) return;
  reverserange(text, from, to);
}

// Moves the block by three reversals, without a second buffer: each of the two neighbouring parts
// is reversed, then both together, which swaps them and restores their inner order.
void moveblock(char* text, int16_t first, int16_t last, int16_t to) {
  if (!text || last < first) return;
  const int l = len(text);
  // Partly applied reversals would scramble the text: a range off the text moves nothing.
  if (first < 0 || last >= l || to < 0 || to > l) return;
  // Moving left puts the block at index to: in "abcde", first 3, last 4, to 1 goes through "acbde"
  // and "acbed" to "adebc". A target from first to last + 1 matches neither branch and changes
  // nothing.
  if (to < first) {
    reverserange(text, to, first - 1);
    reverserange(text, first, last);
    reverserange(text, to, last);
  } else if (to > last + 1) {
    // Moving right, to is an index in the text before the move, and the block ends just ahead of
    // the character that stood there: "abcde" with first 1, last 2, to 4 becomes "adbce".
    reverserange(text, first, last);
    reverserange(text, last + 1, to - 1);
    reverserange(text, first, to - 1);
  }
}

// The buffer needs n + 1 bytes. A text of n or more characters is not cut.
void padwithspaces(char* text, int16_t n) {
  const int l = len(text);
  if (n <= l) return;
  std::memset(text + l, ' ', static_cast<size_t>(n - l));
  text[n] = 0;
}

int padwithspaces(char* text, size_t room, int16_t n) {
  const int l = len(text);
  if (n <= l) return 1;
  // n is above the length here and so positive, which makes the cast to size_t sound.
  if (static_cast<size_t>(n) + 1 > room) return 0;
  padwithspaces(text, n);
  return 1;
}

namespace {
// Builds a new string, so src may point into text itself.
std::string inserted(const char* text, int16_t index, const char* src) {
  std::string s = orempty(text);
  int at = index < 0 ? 0 : index;
  if (at > static_cast<int>(s.size())) at = static_cast<int>(s.size());
  s.insert(static_cast<size_t>(at), orempty(src));
  return s;
}
}  // namespace

void insertatindex(char* text, int16_t index, const char* src) {
  const int n = len(src);
  if (n <= 0) return;
  const std::string s = inserted(text, index, src);
  std::memcpy(text, s.c_str(), s.size() + 1);
}

int insertatindex(char* text, size_t room, int16_t index, const char* src) {
  // Nothing to insert counts as success, whatever the room.
  if (len(src) <= 0) return 1;
  return storeifroom(text, room, inserted(text, index, src));
}

void insertat(char* text, int16_t pos, const char* src) {
  insertatindex(text, static_cast<int16_t>(pos < 1 ? 0 : pos - 1), src);
}

int insertat(char* text, size_t room, int16_t pos, const char* src) {
  return insertatindex(text, room, static_cast<int16_t>(pos < 1 ? 0 : pos - 1), src);
}

// Writes exactly n + 1 bytes, padding and NUL included, however short src is. The returned pointer
// is the final NUL, ready for appending the next field.
char* copyprefix(char* dst, int16_t n, const char* src) {
  const int k = n < 0 ? 0 : n;
  const int l = len(src);
  const int c = l < k ? l : k;
  std::memmove(dst, orempty(src), static_cast<size_t>(c));
  std::memset(dst + c, 0, static_cast<size_t>(k - c) + 1);
  return dst + k;
}

// The room test covers the full padded width, so null can come back although src itself was stored
// whole: n 6, room 4 and "ab" stores "ab" without padding and returns null.
char* copyprefix(char* dst, size_t room, int16_t n, const char* src) {
  const int k = n < 0 ? 0 : n;
  if (static_cast<size_t>(k) + 1 <= room) return copyprefix(dst, n, src);
  if (room > 0) {
    // Copied out first because src may overlap dst, which storecut's memcpy would not allow.
    const std::string s(orempty(src), static_cast<size_t>(std::min(len(src), k)));
    storecut(dst, room, s);
  }
  return nullptr;
}

// dst must hold both lengths plus the NUL; nothing is checked here.
char* concattwo(char* dst, const char* a, const char* b) {
  const std::string s = joined({a, b});
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return dst;
}
int concattwo(char* dst, size_t room, const char* a, const char* b) { return storecut(dst, room, joined({a, b})); }
char* concatthree(char* dst, const char* a, const char* b, const char* c) {
  const std::string s = joined({a, b, c});
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return dst;
}
int concatthree(char* dst, size_t room, const char* a, const char* b, const char* c) {
  return storecut(dst, room, joined({a, b, c}));
}
char* concatfour(char* dst, const char* a, const char* b, const char* c, const char* d) {
  const std::string s = joined({a, b, c, d});
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return dst;
}
int concatfour(char* dst, size_t room, const char* a, const char* b, const char* c, const char* d) {
  return storecut(dst, room, joined({a, b, c, d}));
}
char* concatfive(char* dst, const char* a, const char* b, const char* c, const char* d, const char* e) {
  const std::string s = joined({a, b, c, d, e});
  std::memcpy(dst, s.c_str(), s.size() + 1);
  return dst;
}
int concatfive(char* dst, size_t room, const char* a, const char* b, const char* c, const char* d, const char* e) {
  return storecut(dst, room, joined({a, b, c, d, e}));
}

// The text may grow, so the buffer must be large enough for the result.
void replaceupto(char* text, int16_t max, const char* what, const char* with) {
  if (!text || len(what) <= 0) return;
  const std::string s = replaced(text, max, what, with);
  std::memcpy(text, s.c_str(), s.size() + 1);
}

int replaceupto(char* text, size_t room, int16_t max, const char* what, const char* with) {
  if (!text || len(what) <= 0) return 1;
  return storeifroom(text, room, replaced(text, max, what, with));
}

int xsecureplace(char* text, int16_t max, const char* what, const char* with) {
  if (len(with) > len(what)) {
    // The room form cuts a long message to the 128 bytes of lasterror.
    concatfour(lasterror, sizeof lasterror, "xsecureplace invalide: ", what, " -> ", with);
    return 0;
  }
  replaceupto(text, max, what, with);
  return 1;
}

const char* xsecureplaceerror() { return lasterror; }

// One pass may leave pairs behind, because replaced text is not searched again: "////" becomes
// "//" and only the next pass gives "/". Each pass shortens the text, so the loops end.
void collapseslashes(char* path) {
  if (!path) return;
  while (findat(path, "//", false) > 0) xsecureplace(path, 999, "//", "/");
  while (findat(path, "\\\\", false) > 0) xsecureplace(path, 999, "\\\\", "\\");
}

void collapsedots(char* path) {
  if (!path) return;
  while (findat(path, "..", false) > 0) xsecureplace(path, 999, "..", ".");
}

// Returns null when the allocation fails. The block holds exactly the text and its NUL, with no
// spare room.
char* dupstring(const char* text) {
  text = orempty(text);
  const size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

void setheaptext(char** slot, const char* text) {
  char* copy = dupstring(text);
  freetext(*slot);
  *slot = copy;
}

// Swaps the block for one of exact size, dropping any spare room; a null slot becomes a new "".
// Earlier pointers into the old block are no longer valid.
void renewheaptext(char** slot) { setheaptext(slot, *slot); }

void freetext(char* text) { std::free(text); }
