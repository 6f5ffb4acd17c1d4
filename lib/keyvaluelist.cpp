// KeyValueList: a StringList of name=value entries found by case-insensitive key.
#include "lib/keyvaluelist.h"

#include <climits>
#include <cstring>
#include <string>

#include "lib/commatext.h"
#include "lib/textbuf.h"

namespace {

// The settings file is edited by hand, so numbers saturate instead of overflowing.
// Inner values keep the range -2^31..2^31 so that "-2147483648" reads exactly.
const long long limit = 2147483648LL;

// Spaces and minus signs may alternate before the digits, each minus flipping the sign, so "- -5"
// reads 5. Reading stops at the first other character: "12abc" gives 12 and "abc" gives 0.
long long readsigned(const std::string& item) {
  long long sign = 1;
  size_t i = 0;
  for (;;) {
    while (i < item.size() && item[i] == ' ') i++;
    if (i >= item.size() || item[i] != '-') break;
    sign = -sign;
    i++;
  }
  long long v = 0;
  for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; i++) {
    v = v * 10 + (item[i] - '0');
    // Clamping after each digit keeps v at 2147483648 or below before the next multiplication, so
    // a digit run of any length cannot overflow.
    if (v > limit) v = limit;
  }
  return sign * v;
}

// "2147483648" arrives here one above INT_MAX and becomes 2147483647, while the same digits with a
// minus pass unchanged.
int saturate(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// The integer of a value text: its first comma item, a leading '-' negating the rest.
int readintvalue(const char* value) {
  std::string s = orempty(value);
  size_t comma = s.find(',');
  if (comma != std::string::npos) s.resize(comma);
  return saturate(readsigned(s));
}

// Text after the first '=' of an entry; the whole entry when it has none.
const char* valuepart(const char* entry) {
  const char* eq = std::strchr(entry, '=');
  return eq ? eq + 1 : entry;
}

}  // namespace

KeyValueList::KeyValueList() { clear(); }

KeyValueList::~KeyValueList() { clear(); }

void KeyValueList::clear() { StringList::clear(); }

// The added "=" makes the key match as a whole, so "size" does not find "sizes=3". Callers here
// take 0 as not found.
int KeyValueList::findkey(const char* name) const {
  std::string key = std::string(orempty(name)) + "=";
  return findprefix(key.c_str());
}

void KeyValueList::setvalue(const char* name, const char* value) {
  // Built first: name or value may point into one of the entries.
  HeapString entry;
  entry.setthree(name, "=", value);
  int p = findkey(name);
  if (p > 0) {
    setitem(p, entry.text);
  } else {
    adoptsorted(entry.duplicate());
  }
}

// Returns the position, so 0 tells a missing key from one with an empty value.
int16_t KeyValueList::getvalue(HeapString& out, const char* name) const {
  int p = findkey(name);
  if (p == 0) {
    out.clear();
    return 0;
  }
  // For " Size=  12" and the name "size", one space is skipped, then four key characters and the
  // "=", and the next line drops the spaces before 12.
  const char* rest = skipspaces(getitem(p)) + std::strlen(orempty(name)) + 1;
  out.set(skipspaces(rest));
  return static_cast<int16_t>(p);
}

void KeyValueList::splitentry(HeapString& key, HeapString& value, int n) const {
  const char* entry = getitem(n);
  const char* eq = entry ? std::strchr(entry, '=') : nullptr;
  if (!eq) {
    key.clear();
    value.clear();
    return;
  }
  // The cut is at the first '=', so "a=b=c" gives "a" and "b=c". Spaces stay, unlike in getvalue.
  std::string k(entry, static_cast<size_t>(eq - entry));
  std::string v(eq + 1);
  key.set(k.c_str());
  value.set(v.c_str());
}

int KeyValueList::getintvalue(const char* name) const {
  HeapString value;
  if (getvalue(value, name) == 0) return 0;
  return readintvalue(value.text);
}

int KeyValueList::haskey(const char* name) const { return findkey(name) > 0 ? 1 : 0; }

int16_t KeyValueList::countkey(const char* name) const {
  std::string key = std::string(orempty(name)) + "=";
  int n = 0;
  for (StringNode* node = head; node; node = node->next) {
    n += startswithnocase(node->text, key.c_str());
  }
  return static_cast<int16_t>(n);
}

void KeyValueList::setvaluejoined(const char* a, const char* b, const char* value) {
  HeapString key;
  key.settwo(a, b);
  setvalue(key.text, value);
}

int16_t KeyValueList::getvaluejoined(HeapString& out, const char* a, const char* b) const {
  HeapString key;
  key.settwo(a, b);
  return getvalue(out, key.text);
}

void KeyValueList::appendvalue(const char* name, const char* text) {
  HeapString value;
  // A missing key leaves value empty, so the entry is then created with text alone.
  getvalue(value, name);
  value.append(text);
  setvalue(name, value.text);
}

void KeyValueList::setintvalue(const char* name, int n) {
  std::string v = std::to_string(n);
  setvalue(name, v.c_str());
}

void KeyValueList::addintvalue(const char* name, int n) {
  // The sum is formed in long long, so 2147483647 plus 1 saturates instead of overflowing; a
  // missing key counts as 0.
  setintvalue(name, saturate(static_cast<long long>(getintvalue(name)) + n));
}

void KeyValueList::deletekey(const char* name) {
  int p = findkey(name);
  if (p > 0) deleteitem(p);
}

void KeyValueList::deletebyvalue(const char* text) {
  // Goes from the last position down, so a deletion does not shift the items still to be tested.
  for (int n = countitems(); n >= 1; n--) {
    if (equalsnocase(valuepart(getitem(n)), orempty(text))) deleteitem(n);
  }
}

int16_t KeyValueList::getvalueat(HeapString& out, int n) const {
  const char* entry = getitem(n);
  if (!entry) {
    out.clear();
    return static_cast<int16_t>(n);
  }
  out.set(valuepart(entry));
  return static_cast<int16_t>(n);
}

void KeyValueList::getkeyat(HeapString& out, int n) const {
  const char* entry = getitem(n);
  const char* eq = entry ? std::strchr(entry, '=') : nullptr;
  if (!eq) {
    out.clear();
    return;
  }
  out.set(std::string(entry, static_cast<size_t>(eq - entry)).c_str());
}

int KeyValueList::getintvalueat(int n) const {
  const char* entry = getitem(n);
  const char* eq = entry ? std::strchr(entry, '=') : nullptr;
  // An entry without '=' reads as 0 here, even if it is a number, though getvalueat returns its
  // whole text.
  return eq ? readintvalue(eq + 1) : 0;
}

void KeyValueList::copyfrom(const StringList& other) { copyallfrom(other); }

// An entry without '=' has no key; merging it would add a bare "=" entry.
void KeyValueList::mergefrom(const KeyValueList& other) {
  HeapString key;
  HeapString value;
  // Runs backwards so that the first of several entries with one key is written last and wins, as
  // in findkey: "a=1" before "a=2" leaves a=1.
  for (int n = other.countitems(); n >= 1; n--) {
    const char* entry = other.getitem(n);
    if (!entry || !std::strchr(entry, '=')) continue;
    other.splitentry(key, value, n);
    setvalue(key.text, value.text);
  }
}

void KeyValueList::copykeysfrom(const KeyValueList& other, const char* keys) {
  HeapString rest;
  // popitem removes each item from the text it is given, so the loop works on a copy of keys.
  rest.set(keys);
  HeapString key;
  HeapString value;
  while (rest.hastext()) {
    key.popitem(rest.text);
    if (key.isempty()) continue;
    // A key missing in other comes back as "", so this list then gets it with an empty value.
    other.getvalue(value, key.text);
    setvalue(key.text, value.text);
  }
}

void KeyValueList::prefixinto(const char* prefix, StringList& other) const {
  int n = countitems();  // counted first: other may be this list
  StringNode* node = head;
  for (int i = 0; i < n && node; i++, node = node->next) other.addjoined(prefix, node->text);
}

void KeyValueList::prefixinto(StringList& other, const char* prefix) const { prefixinto(prefix, other); }
