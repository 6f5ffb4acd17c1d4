// HeapString, the owned text object of the whole program, and the free heap builders.
#include "lib/heapstring.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/commatext.h"
#include "lib/textbuf.h"
#include "lib/textfile.h"

namespace {

// Heap texts come from std::malloc so that freetext releases every one of them.
char* allocbytes(size_t n) {
  // At least one byte is requested, because malloc(0) may return null and the terminator below
  // needs room.
  char* p = static_cast<char*>(std::malloc(n ? n : 1));
  // Running out of memory ends the program, so callers use the result without a check.
  if (!p) std::abort();
  p[0] = '\0';
  return p;
}

size_t lengthof(const char* text) { return text ? std::strlen(text) : 0; }

// Measures all parts, then copies them into one block. A null part counts as empty. The parts are
// only read, so they may point into a text that the caller replaces afterwards.
char* fromparts(const char* const* parts, int n) {
  size_t total = 0;
  for (int i = 0; i < n; i++) total += lengthof(parts[i]);
  char* out = allocbytes(total + 1);
  size_t at = 0;
  for (int i = 0; i < n; i++) {
    size_t len = lengthof(parts[i]);
    if (len) std::memcpy(out + at, parts[i], len);
    at += len;
  }
  out[at] = '\0';
  return out;
}

char* fromstring(const std::string& s) {
  char* out = allocbytes(s.size() + 1);
  std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}

std::string decimal(int n) { return std::to_string(n); }

// The line reader: a line ends at CR, LF or the end of the file; CR LF and LF CR count
// as one end. Trailing spaces go; a NUL byte ends the visible text of its line.
std::string readrawline(std::FILE* file, uint8_t& eof) {
  std::string line;
  // A null file reports the end at once, so that loops waiting for eof stop. Nothing here clears
  // eof; the caller starts with 0.
  if (!file) {
    eof = 1;
    return line;
  }
  bool ended = false;
  bool stored = false;
  for (;;) {
    int c = std::getc(file);
    if (c == EOF) {
      ended = true;
      break;
    }
    if (c == '\r' || c == '\n') {
      // Looks one character ahead to take a pair as one end, and puts anything else back.
      // "a\r\n\r\nb" therefore reads as "a", "", "b", and "a\r\rb" does so too.
      int d = std::getc(file);
      int complement = c == '\r' ? '\n' : '\r';
      if (d != complement && d != EOF) std::ungetc(d, file);
      break;
    }
    stored = true;
    line += static_cast<char>(c);
  }
  // eof is set only by a call that found nothing at all. A last line without a line end is
  // returned with eof untouched, and the next call reports the end, so here eof never comes
  // together with text.
  if (ended && !stored) {
    eof = 1;
    return std::string();
  }
  // The cut at the NUL comes before the trimming, so spaces in front of the NUL go as well.
  size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  size_t end = line.size();
  while (end > 0 && line[end - 1] == ' ') end--;
  line.resize(end);
  return line;
}

}  // namespace

// ---- Heap builders

char* newcopy(const char* text) {
  const char* parts[] = {text};
  return fromparts(parts, 1);
}

char* newconcattwo(const char* a, const char* b) {
  const char* parts[] = {a, b};
  return fromparts(parts, 2);
}

char* newconcatthree(const char* a, const char* b, const char* c) {
  const char* parts[] = {a, b, c};
  return fromparts(parts, 3);
}

char* newempty() { return allocbytes(1); }

// Room for n characters and the terminator. Only the first byte is set, so the text is empty and
// the rest must be written before it is read.
char* newbuffer(int16_t n) { return allocbytes(n > 0 ? static_cast<size_t>(n) + 1 : 1); }

char* newconcatsix(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f) {
  char* first = newconcatthree(a, b, c);
  char* second = newconcatthree(d, e, f);
  char* out = newconcattwo(first, second);
  ::freetext(first);
  ::freetext(second);
  return out;
}

char* newfilled(int16_t n, char ch) {
  size_t count = n > 0 ? static_cast<size_t>(n) : 0;
  char* out = allocbytes(count + 1);
  std::memset(out, ch, count);
  out[count] = '\0';
  return out;
}

// ---- HeapString: construction and ownership

HeapString::HeapString() : text(newempty()) {}

HeapString::~HeapString() { freetext(); }

HeapString::HeapString(const HeapString& other) : text(newcopy(other.text)) {}

// set copies before the old text is freed, so assigning an object to itself works.
HeapString& HeapString::operator=(const HeapString& other) {
  set(other.text);
  return *this;
}

// The source gets a fresh empty text and stays usable. allocbytes aborts and does not throw, which
// fits noexcept.
HeapString::HeapString(HeapString&& other) noexcept : text(other.text) { other.text = newempty(); }

HeapString& HeapString::operator=(HeapString&& other) noexcept {
  if (this != &other) {
    // The buffer is detached from other before it is adopted, so two objects never own it at once.
    char* taken = other.text;
    other.text = newempty();
    adopt(taken);
  }
  return *this;
}

char* HeapString::clear() { return adopt(newempty()); }

void HeapString::freetext() {
  ::freetext(text);
  // Without the null the destructor, which calls this again, would release the same block twice.
  text = nullptr;
}

// Takes ownership of heaptext, which must come from malloc and must not be freed by the caller;
// null becomes an empty text. Pointers to the previous text are invalid afterwards, and the
// returned one holds until the next change.
char* HeapString::adopt(char* heaptext) {
  // Adopting the text already held must do nothing, since the code below would free the very block
  // it keeps.
  if (heaptext == text && text) return text;
  char* old = text;
  text = heaptext ? heaptext : newempty();
  ::freetext(old);
  return text;
}

// The copy is complete before adopt frees the old text, so src may point into this object. The
// same order protects settwo, setthree and append.
char* HeapString::set(const char* src) { return adopt(newcopy(src)); }

char* HeapString::settwo(const char* a, const char* b) { return adopt(newconcattwo(a, b)); }

char* HeapString::setthree(const char* a, const char* b, const char* c) { return adopt(newconcatthree(a, b, c)); }

char* HeapString::append(const char* src) { return adopt(newconcattwo(text, src)); }

char* HeapString::appendtwo(const char* a, const char* b) { return adopt(newconcatthree(text, a, b)); }

char* HeapString::appendthree(const char* a, const char* b, const char* c) {
  char* tail = newconcatthree(a, b, c);
  adopt(newconcattwo(text, tail));
  ::freetext(tail);
  // Returns the member, because adopt has just replaced the block.
  return text;
}

// ---- Pieces, fillers and padding

void HeapString::cutleft(char* buf, int16_t n) {
  // Moves up to n characters from the front of buf into this object. With "abcdef" and 2, the
  // object becomes "ab" and buf "cdef"; the move takes 6 - 2 + 1 bytes, terminator included.
  size_t len = lengthof(buf);
  size_t k = n > 0 ? std::min(static_cast<size_t>(n), len) : 0;
  if (k == 0) {
    clear();
    return;
  }
  char* piece = fromstring(std::string(buf, k));
  std::memmove(buf, buf + k, len - k + 1);  // before adopt, which may free buf
  adopt(piece);
}

char* HeapString::fillhash(const char* tmpl, int n) {
  // Works on a copy, so tmpl may be this object's own text, as fillhashtwice needs. Only the first
  // '#' is replaced.
  std::string t = orempty(tmpl);
  size_t hash = t.find('#');
  if (hash != std::string::npos) t.replace(hash, 1, decimal(n));
  return adopt(fromstring(t));
}

void HeapString::fillhashtwice(const char* tmpl, int first, int second) {
  fillhash(tmpl, first);
  // The first number contains no '#', so this call reaches the second one: "a#b#" with 1 and 2
  // becomes "a1b#", then "a1b2".
  fillhash(text, second);
}

// Sized in full width: a 16-bit product could be too small for the copies.
char* HeapString::setrepeated(int16_t count, const char* src) {
  std::string out;
  std::string piece = orempty(src);
  for (int i = 0; i < count; i++) out += piece;
  return adopt(fromstring(out));
}

char* HeapString::setcharrun(int16_t a, int16_t b) {
  // Both ends are included and the run may go down: 'a' to 'e' gives 5 characters, "abcde", and
  // 'c' to 'a' gives "cba". The arithmetic is in int, so distant 16-bit ends do not overflow.
  int n = (a <= b ? b - a : a - b) + 1;
  char* out = allocbytes(static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; i++) out[i] = static_cast<char>(a <= b ? a + i : a - i);
  out[n] = '\0';
  return adopt(out);
}

void HeapString::padright(int16_t width) { padrightwith(" ", width); }

// Keeps the text and adds n unused bytes behind its terminator for callers that write into it. The
// length stays the same, and the next set or append replaces the block and loses the extra room.
char* HeapString::grow(int16_t n) {
  size_t len = lengthof(text);
  size_t more = n > 0 ? static_cast<size_t>(n) : 0;
  char* out = allocbytes(len + more + 1);
  std::memcpy(out, orempty(text), len + 1);
  return adopt(out);
}

void HeapString::trimleft() {
  if (!text) return;
  size_t skip = 0;
  while (text[skip] == ' ') skip++;
  // Shifts in place, terminator included, so the pointer to the text stays valid.
  if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void HeapString::trimright() {
  if (!text) return;
  size_t end = std::strlen(text);
  while (end > 0 && text[end - 1] == ' ') end--;
  text[end] = '\0';
}

// Built before the old text goes, so src may lie in this object's own text.
void HeapString::setleft(const char* src, int16_t n) {
  size_t len = lengthof(src);
  size_t k = n > 0 ? std::min(static_cast<size_t>(n), len) : 0;
  adopt(fromstring(std::string(orempty(src), k)));
}

void HeapString::setmid(const char* src, int16_t start, int16_t count) {
  // Building in a separate object keeps src readable even if it lies in this text; after the swap,
  // piece frees the old text.
  HeapString piece;
  piece.appendmid(src, start, count);
  swap(piece);
}

// A start below 1 would read before src: it changes nothing, like a start past the end.
void HeapString::appendmid(const char* src, int16_t start, int16_t count) {
  size_t len = lengthof(src);
  if (count <= 0 || start < 1 || static_cast<size_t>(start) > len) return;
  // start counts from 1, and count is cut to what is left: "abcdef" with start 5 and count 9
  // leaves 6 - 4 = 2 characters, "ef".
  size_t k = std::min(static_cast<size_t>(count), len - (start - 1));
  std::string out = orempty(text);
  out.append(src + start - 1, k);
  adopt(fromstring(out));
}

void HeapString::assign(const HeapString& other) { set(other.text); }

char* HeapString::appenditem(const char* item) {
  // Each item ends with one comma, whether or not it brought its own: appending "a" and then "b,"
  // gives "a,b,". An empty item adds a lone comma.
  if (lastchar(item) == ',') return append(item);
  return appendtwo(item, ",");
}

void HeapString::setfilled(int16_t n, char ch) { adopt(newfilled(n, ch)); }

void HeapString::appendfilled(int16_t n, char ch) {
  if (n <= 0) return;
  char* fill = newfilled(n, ch);
  append(fill);
  ::freetext(fill);
}

void HeapString::padrightwith(const char* fill, int16_t width) {
  // Only the first character of fill is used; an empty fill leaves the text alone.
  char ch = orempty(fill)[0];
  int len = getlength();
  if (ch == '\0' || len >= width) return;
  // len is below width here, so the difference is positive and fits in 16 bits.
  appendfilled(static_cast<int16_t>(width - len), ch);
}

char* HeapString::setbuffer(int16_t n) { return adopt(newbuffer(n)); }

void HeapString::setindent(int16_t width) {
  if (width < 0) return;
  const char* body = skipspaces(orempty(text));
  // body points into the current text, so the difference is the present indent. Equal means
  // nothing to do; otherwise the old indent is replaced, not added to.
  if (body - orempty(text) == width) return;
  std::string out(static_cast<size_t>(width), ' ');
  out += body;
  adopt(fromstring(out));
}

char* HeapString::setupper(const char* src) {
  // The change is made on a copy, so src stays as it is and may be this object's own text.
  char* out = newcopy(src);
  for (char* p = out; *p; p++) *p = upchar(*p);
  return adopt(out);
}

char* HeapString::setlower(const char* src) {
  char* out = newcopy(src);
  for (char* p = out; *p; p++) *p = lowchar(*p);
  return adopt(out);
}

// ---- Comma items and lines

char* HeapString::popitem(char* list) {
  if (!list) return clear();
  return adopt(popnewitem(list));
}

char* HeapString::popitemupper(char* list) {
  if (!list) return clear();
  return adopt(popnewitemupper(list));
}

char* HeapString::readline(std::FILE* file, uint8_t& eof) { return adopt(readtextline(file, eof)); }

// Reads with readrawline above, while readline goes through readtextline.
char* HeapString::readlinedirect(std::FILE* file, uint8_t& eof) { return adopt(fromstring(readrawline(file, eof))); }

void HeapString::writeline(std::FILE* file) const { writetextline(file, text); }

// ---- Comparison and replacement

int HeapString::equalsnocase(const char* other) const { return ::equalsnocase(text, other); }

int HeapString::equalsanytwo(const char* a, const char* b) const {
  return ::equalsnocase(text, a) || ::equalsnocase(text, b) ? 1 : 0;
}

int HeapString::equalsanythree(const char* a, const char* b, const char* c) const {
  return ::equalsnocase(text, a) || ::equalsnocase(text, b) || ::equalsnocase(text, c) ? 1 : 0;
}

int HeapString::startswithnocase(const char* prefix) const { return ::startswithnocase(text, prefix); }

void HeapString::replacefirst(const char* pattern, const char* repl) {
  std::string what = orempty(pattern);
  std::string with = orempty(repl);
  std::string out = orempty(text);
  size_t p = findfolded(out, what, 0);
  if (p == std::string::npos) return;
  out.replace(p, what.size(), with);
  adopt(fromstring(out));
}

void HeapString::replaceall(const char* pattern, const char* repl) {
  std::string what = orempty(pattern);
  std::string with = orempty(repl);
  std::string out = orempty(text);
  bool changed = false;
  size_t offset = 0;
  for (;;) {
    size_t p = findfolded(out, what, offset);
    if (p == std::string::npos) break;
    out.replace(p, what.size(), with);
    // Continues behind the inserted text, so a replacement that contains the pattern is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa" and stops.
    offset = p + with.size();
    changed = true;
  }
  if (changed) adopt(fromstring(out));
}

// ---- Reading

int HeapString::getlength() const { return static_cast<int>(lengthof(text)); }

int HeapString::isempty() const { return getlength() == 0 ? 1 : 0; }

int HeapString::hastext() const { return getlength() > 0 ? 1 : 0; }

// Positions count from 1; outside the text the result is the NUL character.
char HeapString::charat(int i) const {
  if (i < 1 || i > getlength()) return '\0';
  return text[i - 1];
}

// In 64 bits: a start far below 1 must not overflow what it takes off the count.
char* HeapString::newsubstring(int start, int count) const {
  const long long len = getlength();
  long long from = start, n = count;
  if (from < 1) {
    // Positions before the text use up part of the count. On "abcdef", start -1 and count 4 lose 1
    // - (-1) = 2, which leaves "ab".
    n -= 1 - from;
    from = 1;
  }
  if (n <= 0 || from > len) return newempty();
  if (n > len - from + 1) n = len - from + 1;
  return fromstring(std::string(text + from - 1, static_cast<size_t>(n)));
}

// The caller owns the copy and releases it with freetext.
char* HeapString::duplicate() const { return newcopy(text); }

// Only the pointers change hands; nothing is copied or freed, so pointers into either text stay
// valid under the other object.
void HeapString::swap(HeapString& other) {
  char* t = text;
  text = other.text;
  other.text = t;
}

// ---- Free helpers on caller texts

int countleadingspaces(const char* text) {
  int n = 0;
  for (const char* p = orempty(text); *p == ' '; p++) n++;
  return n;
}

// The length limits the count, so a text of spaces alone stops at its start and gives its full
// length.
int counttrailingspaces(const char* text) {
  size_t len = lengthof(text);
  size_t n = 0;
  while (n < len && text[len - 1 - n] == ' ') n++;
  return static_cast<int>(n);
}

const char* skipspaces(const char* text) {
  const char* p = orempty(text);
  while (*p == ' ') p++;
  return p;
}

char* skipspaces(char* text) {
  // Returns null for null, and otherwise a pointer into the caller's text, which must not be freed
  // on its own.
  if (!text) return text;
  while (*text == ' ') text++;
  return text;
}

void fillspaces(char* buf, int room, int16_t n) {
  if (!buf || room < 1) return;
  int k = n > 0 ? n : 0;
  // room includes the terminator: with room 5 and n 10, 4 spaces are written.
  if (k > room - 1) k = room - 1;
  std::memset(buf, ' ', static_cast<size_t>(k));
  buf[k] = '\0';
}

char lastchar(const char* text) {
  size_t len = lengthof(text);
  return len ? text[len - 1] : '\0';
}

int leadingrun(const char* text, const char* ranges) {
  int n = 0;
  for (const char* p = orempty(text); *p && charinranges(*p, orempty(ranges)); p++) n++;
  return n;
}

char* charcodelist(HeapString& out, const char* text) {
  std::string s = "{";
  for (const char* p = orempty(text); *p; p++) {
    // The cast keeps bytes above 127 positive, so 200 is listed as 200 and not as -56.
    s += decimal(static_cast<unsigned char>(*p));
    s += ',';
  }
  // The list ends with the terminator's 0: "AB" gives "{65,66,0}" and an empty text "{0}".
  s += "0}";
  return out.adopt(fromstring(s));
}
