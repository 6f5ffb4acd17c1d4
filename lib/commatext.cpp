// The comma tokenizer and helpers on comma texts.
#include "lib/commatext.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lib/textbuf.h"

namespace {

// Just spaces are trimmed: tabs and line ends stay in the item. A text of nothing but spaces
// returns early, so the length computed below never starts from npos.
std::string trimmed(std::string s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  const size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

// Takes the first item and its ',' off list; the rest moves to the front.
std::string takeitem(char* list) {
  // Null and empty lists both give an empty item, the same result as the first item of ",a". A
  // loop that drains a list therefore has to test the list, not the item.
  if (!list || !list[0]) return std::string();
  char* comma = std::strchr(list, ',');
  if (!comma) {
    std::string item(list);
    list[0] = 0;
    return item;
  }
  std::string item(list, static_cast<size_t>(comma - list));
  // The ranges overlap, hence memmove, and the + 1 brings the NUL along: "ab,cd" becomes "cd".
  std::memmove(list, comma + 1, std::strlen(comma + 1) + 1);
  return item;
}

// An item is never longer than the list it came from, so a dst as large as the whole list text,
// NUL included, is enough.
void store(char* dst, const std::string& item) { std::memcpy(dst, item.c_str(), item.size() + 1); }

// The item's number; the magnitude stops at 2^31 so the end result saturates.
long long readnumber(const char* p, const char** end) {
  long long value = 0;
  while (isdigitchar(*p)) {
    // value is at most 2^31 before the step, so the product fits a long long easily. Digits past
    // the cap are still consumed, which leaves *end behind the whole run.
    if (value <= 2147483648LL) value = value * 10 + (*p - '0');
    if (value > 2147483648LL) value = 2147483648LL;
    ++p;
  }
  if (end) *end = p;
  return value;
}

int saturate(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

char* heapcopy(const std::string& s) {
  char* copy = static_cast<char*>(std::malloc(s.size() + 1));
  if (copy) std::memcpy(copy, s.c_str(), s.size() + 1);
  return copy;
}

// Items end at ',' or NUL; an ended item is smaller than any character.
int compareitems(const char* a, const char* b) {
  for (;;) {
    const bool ea = *a == ',' || *a == 0;
    const bool eb = *b == ',' || *b == 0;
    // "ab" sorts before "abc", while "ab," and "ab" compare equal.
    if (ea || eb) return ea && eb ? 0 : (ea ? -1 : 1);
    // Codes above 127 count as negative and so sort before the letters: byte 0xE9 is -23, 'A' is
    // 65.
    const int ca = static_cast<signed char>(upchar(*a));
    const int cb = static_cast<signed char>(upchar(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    ++a;
    ++b;
  }
}

}  // namespace

void cutitem(char* dst, char* list) { store(dst, trimmed(takeitem(list))); }
int cutitem(char* dst, size_t room, char* list) { return storecut(dst, room, trimmed(takeitem(list))); }

void popitem(char* dst, char* list) {
  cutitem(dst, list);
  // Without this step "a,  " would leave two spaces behind, and a loop testing for an empty list
  // would pop one more, empty item.
  trimleft(list);
}
int popitem(char* dst, size_t room, char* list) {
  const int r = cutitem(dst, room, list);
  trimleft(list);
  return r;
}

void cutitemupper(char* dst, char* list) { store(dst, uppercopy(trimmed(takeitem(list)).c_str())); }
int cutitemupper(char* dst, size_t room, char* list) {
  return storecut(dst, room, uppercopy(trimmed(takeitem(list)).c_str()));
}

void popitemupper(char* dst, char* list) {
  cutitemupper(dst, list);
  trimleft(list);
}
int popitemupper(char* dst, size_t room, char* list) {
  const int r = cutitemupper(dst, room, list);
  trimleft(list);
  return r;
}

void cutitemraw(char* dst, char* list) { store(dst, takeitem(list)); }
int cutitemraw(char* dst, size_t room, char* list) { return storecut(dst, room, takeitem(list)); }

char* cutnewitem(char* list) { return heapcopy(trimmed(takeitem(list))); }

char* popnewitem(char* list) {
  char* item = cutnewitem(list);
  trimleft(list);
  return item;
}

char* popnewitemupper(char* list) {
  char* item = cutnewitem(list);
  uppercase(item);
  trimleft(list);
  return item;
}

char* cutnewitemupper(char* list) { return uppercase(cutnewitem(list)); }

int popint(char* list) {
  // The item leaves the list even when it holds no number, so repeated calls always advance.
  const std::string item = trimmed(takeitem(list));
  trimleft(list);
  // Every leading "-" (with the spaces after it) flips the sign.
  const char* p = item.c_str();
  bool negative = false;
  while (*p == '-') {
    negative = !negative;
    ++p;
    while (*p == ' ') ++p;
  }
  const long long v = readnumber(p, nullptr);
  // The cap at 2^31 lets -2147483648 come out exactly, while the positive value drops to INT_MAX.
  return saturate(negative ? -v : v);
}

std::pair<int, int> popintpair(char* list) {
  // The order matters, since each call shortens the list: "10,20,30" gives {10, 20} and leaves
  // "30". A missing second item reads as 0.
  const int first = popint(list);
  const int second = popint(list);
  return {first, second};
}

float popfloat(char* list) {
  const std::string item = trimmed(takeitem(list));
  trimleft(list);
  // Unlike popint, atof accepts a leading '+', a fraction and an exponent; text without a number
  // gives 0.
  const double v = std::atof(item.c_str());
  // A value beyond float's range becomes the largest float, not undefined behaviour.
  if (v > 3.4028234663852886e38) return 3.4028234663852886e38f;
  if (v < -3.4028234663852886e38) return -3.4028234663852886e38f;
  return static_cast<float>(v);
}

int popitemequals(char* list, const char* text) {
  // The item is consumed whether or not it matches, so it cannot be tested against a second text
  // afterwards.
  const std::string item = trimmed(takeitem(list));
  trimleft(list);
  return equalsnocase(item.c_str(), text);
}

int readleadingint(char* text) {
  if (!text) return 0;
  trimleft(text);
  const char* end = nullptr;
  const long long v = readnumber(text, &end);
  // end points into text, so the number must be read before this move. "  42abc" returns 42 and
  // leaves "abc"; without digits just the leading spaces go.
  std::memmove(text, end, std::strlen(end) + 1);
  return saturate(v);
}

void skipitems(char* list, int16_t n) {
  if (!list || n <= 0) return;
  int left = n;
  for (char* p = list; *p; ++p) {
    // n counts commas: skipping 2 of "a,b,c" leaves "c", skipping 3 runs off the end and empties
    // the text.
    if (*p == ',' && --left == 0) {
      std::memmove(list, p + 1, std::strlen(p + 1) + 1);
      return;
    }
  }
  list[0] = 0;
}

int16_t countcommaitems(const char* text) {
  const std::string t = trimmed(orempty(text));
  if (t.empty()) return 0;
  // A closing ',' opens no further item: "a,b" and "a,b," both count 2, and "a,,b" counts 3.
  // Trimming first makes "a,b, " count 2 as well.
  const long n = std::count(t.begin(), t.end(), ',') + (t.back() == ',' ? 0 : 1);
  return static_cast<int16_t>(n);
}

int itemlength(const char* text) { return text ? saturate(static_cast<long long>(std::strcspn(text, ","))) : 0; }

void droptrailingcomma(char* text) {
  if (!text) return;
  size_t l = std::strlen(text);
  while (l > 0 && text[l - 1] == ' ') --l;
  // The NUL replaces the comma, so spaces behind it go too: "a, " becomes "a". Just one comma is
  // dropped, and a text without one keeps its trailing spaces.
  if (l > 0 && text[l - 1] == ',') text[l - 1] = 0;
}

int itemoffset(int16_t n, const char* text) {
  if (!text || n <= 0) return 0;
  int left = n;
  for (const char* p = text; *p; ++p)
    if (*p == ',' && --left == 0) return saturate(p - text + 1);
  // A hit is at least 1, so 0 can only mean too few commas: in "a,b,c", n = 2 gives 4 and n = 3
  // gives 0.
  return 0;
}

int itemstart(int16_t n, const char* text) {
  if (!text || n < 2) return 0;
  // Item n starts after comma n - 1. Past the last item the result is the text's length, so
  // itempointer then yields an empty text: item 4 of "a,b,c" is at index 5.
  int left = n - 1;
  const char* p = text;
  for (; *p; ++p)
    if (*p == ',' && --left == 0) return saturate(p - text + 1);
  return saturate(p - text);
}

char* itempointer(int16_t n, char* text) { return text + itemstart(n, text); }
const char* itempointer(int16_t n, const char* text) { return text + itemstart(n, text); }

int containsitem(const char* list, const char* item) {
  // A hit inside the text is not enough, as "ab" occurs in "abc,d" without being an item; the loop
  // compares whole pieces.
  if (!list || !containsnocase(list, item)) return 0;
  const char* p = list;
  for (;;) {
    const char* comma = std::strchr(p, ',');
    const std::string piece = trimmed(comma ? std::string(p, comma) : std::string(p));
    if (equalsnocase(piece.c_str(), item)) return 1;
    if (!comma) return 0;
    p = comma + 1;
  }
}

int additemonce(char** list, const char* item) {
  if (!list || containsitem(*list, item)) return 0;
  std::string s = *list ? *list : "";
  // No comma is put before the item, so *list must be empty or already end in ',': "a," plus "b"
  // gives "a,b,".
  s += orempty(item);
  s += ',';
  char* copy = heapcopy(s);
  // item may point into the old text, so this comes after the new one is built.
  freetext(*list);
  *list = copy;
  return 1;
}

void sortitems(char* list) {
  if (!list) return;
  std::vector<std::string> items;
  const char* p = list;
  for (;;) {
    const char* comma = std::strchr(p, ',');
    if (!comma) {
      items.emplace_back(p);
      break;
    }
    // Items are kept with their spaces, which take part in the sort: " b" comes before "a".
    items.emplace_back(p, comma);
    p = comma + 1;
  }
  // A ',' at the very end closes the last item instead of opening an empty one.
  const bool trailing = items.size() > 1 && items.back().empty() && list[std::strlen(list) - 1] == ',';
  if (trailing) items.pop_back();
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return compareitems(a.c_str(), b.c_str()) < 0; });
  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) joined += ',';
    joined += items[i];
  }
  if (trailing) joined += ',';
  // The same items and commas are put back, so the result has exactly the old length and fits in
  // place.
  std::memcpy(list, joined.c_str(), joined.size() + 1);
}
