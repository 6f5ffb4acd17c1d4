// CommaList: a list kept in one owned text in which every item is followed by ','.
#include "lib/commalist.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lib/textbuf.h"

namespace {

// Edits lists held as one heap text such as "a,b,", where a comma closes each item and items are
// numbered from 1. countof and itembounds scan the text anew at each call, so reaching an item
// takes time in proportion to the text. Callers of replacewith build the new text first and the
// old one is freed last, so the source may lie inside the old text. A last item without its comma
// still counts, and normalize closes it before texts are joined or searched. Popped items belong
// to the caller.
std::string trimmed(const std::string& s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && s[b] == ' ') b++;
  while (e > b && s[e - 1] == ' ') e--;
  return s.substr(b, e - b);
}

// Number of items: the ',' of the text without its trailing spaces, plus one when
// that text does not end with ','.
int countof(const char* text) {
  size_t len = std::strlen(orempty(text));
  while (len > 0 && text[len - 1] == ' ') len--;
  if (len == 0) return 0;
  int n = 0;
  for (size_t i = 0; i < len; i++) n += text[i] == ',';
  // "a,b," and "a,b" both count 2, and a lone "," is one empty item.
  return text[len - 1] == ',' ? n : n + 1;
}

// 0-based start of item n (1-based) and the index of the ',' or NUL that ends it.
bool itembounds(const char* text, int n, size_t& start, size_t& end) {
  start = 0;
  for (int k = 1; k < n; k++) {
    // Skips n - 1 commas: item 2 of "ab,cd," starts at 3 and ends at 5. One past the last item of
    // a closed list still succeeds, with an empty piece, so callers compare n with countof first.
    const char* comma = std::strchr(text + start, ',');
    if (!comma) return false;
    start = static_cast<size_t>(comma - text) + 1;
  }
  const char* comma = std::strchr(text + start, ',');
  end = comma ? static_cast<size_t>(comma - text) : std::strlen(text);
  return true;
}

}  // namespace

CommaList::CommaList() : text(newempty()) {}

CommaList::~CommaList() { freetext(); }

void CommaList::freetext() {
  ::freetext(text);
  text = nullptr;
}

// Replaces the text by a new heap text built beforehand.
static void replacewith(char*& slot, char* fresh) {
  char* old = slot;
  slot = fresh;
  ::freetext(old);
}

void CommaList::normalize() {
  // An empty text gets no comma, since that would create an empty item. A null text becomes an
  // empty heap text, which the callers then use as a string.
  if (text && text[0] != '\0' && lastchar(text) != ',') replacewith(text, newconcattwo(text, ","));
  if (!text) text = newempty();
}

void CommaList::clear() { replacewith(text, newempty()); }

void CommaList::settext(const char* src) {
  HeapString copy;
  copy.set(src);  // src may be this list's own text
  clear();
  appendtext(copy.text);
}

void CommaList::appendtext(const char* src) {
  // The first call closes the last item so that src begins a new one, and the second closes what
  // src brought: "a" and "b" give "a,b,".
  normalize();
  replacewith(text, newconcattwo(text, src));
  normalize();
}

void CommaList::pushfront(const char* item) { replacewith(text, newconcatthree(item, ",", orempty(text))); }

void CommaList::pushback(const char* item) { replacewith(text, newconcatthree(orempty(text), item, ",")); }

void CommaList::pushbackunique(const char* item) {
  // Letter case and outer spaces are ignored in the comparison only; the item is stored as it was
  // given.
  std::string wanted = trimmed(orempty(item));
  int n = countitems();
  for (int i = 1; i <= n; i++) {
    char* piece = newitem(static_cast<int16_t>(i));
    bool same = equalsnocase(trimmed(piece).c_str(), wanted.c_str());
    ::freetext(piece);
    if (same) return;
  }
  pushback(item);
}

char* CommaList::popfront() {
  if (!text) text = newempty();
  const char* comma = std::strchr(text, ',');
  if (!comma) {
    // Without a comma the whole text is the one item, or empty. The text itself passes to the
    // caller and a new empty one takes its place.
    char* whole = text;
    text = newempty();
    return whole;
  }
  // Copied out first, because replacewith frees the text that holds these characters.
  std::string item(text, static_cast<size_t>(comma - text));
  replacewith(text, newcopy(comma + 1));
  return newcopy(item.c_str());
}

void CommaList::popfrontinto(HeapString& out) { out.adopt(popfront()); }

void CommaList::popfrontto(char* buf, int room) {
  char* item = popfront();
  if (buf && room > 0) {
    // Cut to room - 1 characters to leave space for the NUL. The item leaves the list even when it
    // is cut or buf is null.
    size_t k = std::min(std::strlen(item), static_cast<size_t>(room - 1));
    std::memcpy(buf, item, k);
    buf[k] = '\0';
  }
  ::freetext(item);
}

char* CommaList::newitem(int16_t n) const {
  // Numbers below 1 mean the first item and numbers past the end give an empty heap text, so the
  // result has to be freed in either case. A null text counts 0 items and never reaches
  // itembounds.
  if (n < 1) n = 1;
  size_t start;
  size_t end;
  if (n > countof(text) || !itembounds(text, n, start, end)) return newempty();
  return newcopy(std::string(text + start, end - start).c_str());
}

void CommaList::moveallfrom(CommaList& other) {
  // Moving a list into itself would push back each item it pops and never end.
  if (&other == this) return;
  while (other.hasitems()) {
    char* item = other.popfront();
    pushback(item);
    ::freetext(item);
  }
  other.clear();
}

int16_t CommaList::compareitems(int16_t i, int16_t j) const {
  char* a = newitem(i);
  char* b = newitem(j);
  int r = comparenocase(a, b);
  ::freetext(a);
  ::freetext(b);
  return static_cast<int16_t>(r);
}

void CommaList::swapitems(int16_t i, int16_t j) { swapcommaitems(text, i, j); }

int16_t CommaList::countitems() const { return static_cast<int16_t>(countof(text)); }

int CommaList::isempty() const { return countof(text) == 0 ? 1 : 0; }

int CommaList::hasitems() const { return countof(text) > 0 ? 1 : 0; }

int CommaList::getlength() const { return textlen(text); }

char* CommaList::duplicate() const { return newcopy(text); }

int CommaList::contains(const char* item) {
  normalize();
  std::string wanted = orempty(item);
  if (wanted.empty()) return 0;
  std::string all = text;
  // The commas on both sides restrict the match to whole items: "b" is not found in "ab,c,". The
  // first item has no comma before it, hence the separate test at the start of the text.
  if (findfolded(all, "," + wanted + ",") != std::string::npos) return 1;
  return startswithnocase(text, (wanted + ",").c_str());
}

void CommaList::remove(const char* item) {
  normalize();
  std::string wanted = orempty(item);
  if (wanted.empty()) return;
  std::string all = text;
  // One occurrence goes per call, and later items are searched before the first: taking "a" from
  // "a,b,a," leaves "a,b,".
  size_t at = findfolded(all, "," + wanted + ",");
  if (at != std::string::npos) {
    // Starts after the leading comma, which still closes the item before: in "a,b,c," the match
    // for b is at 1, and erasing 2 characters from 2 leaves "a,c,".
    all.erase(at + 1, wanted.size() + 1);
  } else if (startswithnocase(text, (wanted + ",").c_str())) {
    // Leading spaces are added to the length so that the erasure reaches the item's own comma.
    all.erase(0, countleadingspaces(text) + wanted.size() + 1);
  } else {
    return;
  }
  replacewith(text, newcopy(all.c_str()));
}

// The pieces went to a trace output that this program does not have.
void CommaList::tracelines() const {}

void swapcommaitems(char* text, int16_t i, int16_t j) {
  if (!text) return;
  // The reversals below need i to be the item further left.
  if (i > j) std::swap(i, j);
  if (i == j || i <= 0 || j > countof(text)) return;
  size_t si, ei, sj, ej;
  if (!itembounds(text, i, si, ei) || !itembounds(text, j, sj, ej)) return;
  // Swaps in place by reversing the two items and the stretch between them, then the whole:
  // "ab,cde" becomes "ba,edc" and then "cde,ab". The stretch between is reversed twice and so
  // keeps its order, and the total length does not change.
  std::reverse(text + si, text + ei);
  std::reverse(text + ei, text + sj);
  std::reverse(text + sj, text + ej);
  std::reverse(text + si, text + ej);
}
