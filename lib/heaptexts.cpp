// Heap-text slots and builders.
#include "lib/heaptexts.h"

#include <cstring>
#include <string>

#include "lib/stringlist.h"
#include "lib/textbuf.h"

namespace {

// The text without its leading and (or) trailing spaces.
std::string trimmed(const std::string& text, bool left, bool right) {
  HeapString t;
  t.set(text.c_str());
  if (left) t.trimleft();
  if (right) t.trimright();
  return t.getcstr();
}

// Builds the new text first, then frees the old one.
void store(char** slot, const std::string& text) {
  if (slot) setheaptext(slot, text.c_str());
}

std::string current(char** slot) { return slot ? orempty(*slot) : ""; }

// Copies the stretch before each match, then with, and searches on in the original text behind the
// match. Replacing "a" by "aa" in "banana" therefore ends, with "baanaanaa".
std::string replacedfrom(const std::string& text, const char* what, const char* with, bool all) {
  const std::string w = orempty(what);
  // An empty what could never move from forward, so the text comes back unchanged.
  if (w.empty()) return text;
  std::string out;
  size_t from = 0;
  for (;;) {
    const size_t at = findfolded(text, w, from);
    if (at == std::string::npos) break;
    out.append(text, from, at - from);
    out += orempty(with);
    from = at + w.size();
    if (!all) break;
  }
  out.append(text, from, std::string::npos);
  return out;
}

// Slot "a, " joined with " b" by a comma gives "a,b": the trailing space goes first, which lets
// the comma before it be seen. The outer trim removes a joint space left over when either side is
// empty.
void joinwith(char** slot, const char* text, const char* joint, bool commajoint) {
  const std::string left = trimmed(current(slot), false, true);
  const std::string right = trimmed(orempty(text), true, false);
  // empty() is tested first because back() needs at least one character.
  const bool skip = commajoint && (left.empty() || left.back() == ',');
  store(slot, trimmed(left + (skip ? "" : joint) + right, true, true));
}

}  // namespace

void resetheaptext(char** slot) { store(slot, ""); }

void replaceheaptext(char** slot, char* heaptext) {
  // A slot already holding heaptext must return early: the steps below would free the very text
  // they had just stored.
  if (!slot || heaptext == *slot) return;
  char* old = *slot;
  *slot = heaptext ? heaptext : dupstring("");
  freetext(old);
}

void appendheaptext(char** slot, const char* a) { store(slot, current(slot) + orempty(a)); }

void appendheaptexttwo(char** slot, const char* a, const char* b) {
  store(slot, current(slot) + orempty(a) + orempty(b));
}

void appendheaptextthree(char** slot, const char* a, const char* b, const char* c) {
  store(slot, current(slot) + orempty(a) + orempty(b) + orempty(c));
}

void joinheapspace(char** slot, const char* text) { joinwith(slot, text, " ", false); }

void joinheapcomma(char** slot, const char* text) { joinwith(slot, text, ",", true); }

char* assignconcattwo(HeapString& out, const char* a, const char* b) {
  return out.set((std::string(orempty(a)) + orempty(b)).c_str());
}

char* assignconcatthree(HeapString& out, const char* a, const char* b, const char* c) {
  return out.set((std::string(orempty(a)) + orempty(b) + orempty(c)).c_str());
}

char* assignconcatfour(HeapString& out, const char* a, const char* b, const char* c, const char* d) {
  return out.set((std::string(orempty(a)) + orempty(b) + orempty(c) + orempty(d)).c_str());
}

void replaceallheap(char** slot, const char* what, const char* with) {
  store(slot, replacedfrom(current(slot), what, with, true));
}

void replacefirstinnode(StringNode* node, const char* what, const char* with) {
  if (node) setheaptext(&node->text, replacedfrom(orempty(node->text), what, with, false).c_str());
}

char* newreplacedfirst(const char* text, const char* what, const char* with) {
  return dupstring(replacedfrom(orempty(text), what, with, false).c_str());
}

char* newrepeated(int16_t count, const char* text) {
  std::string out;
  for (int i = 0; i < count; ++i) out += orempty(text);
  return dupstring(out.c_str());
}

char* newoverlaid(const char* text, int16_t pos, const char* over) {
  std::string out = orempty(text);
  const std::string o = orempty(over);
  // Signed long arithmetic lets pos be zero or negative without wrapping. "XY" at 5 over "abc"
  // gives end 6, so the text grows to six characters and becomes "abc XY"; at 0 only the Y lands,
  // giving "Ybc".
  const long end = long(pos) + long(o.size()) - 1;
  if (end > long(out.size())) out.resize(size_t(end), ' ');
  for (size_t i = 0; i < o.size(); ++i) {
    const long at = long(pos) - 1 + long(i);
    if (at >= 0) out[size_t(at)] = o[i];
  }
  return dupstring(out.c_str());
}

char* newprefix(const char* text, int16_t n) {
  const std::string t = orempty(text);
  return dupstring(t.substr(0, n <= 0 ? 0 : size_t(n)).c_str());
}

char* newsuffix(const char* text, int16_t n) {
  const std::string t = orempty(text);
  const size_t k = n <= 0 ? 0 : size_t(n);
  // Asking for the whole length or more takes the full text, since stepping back further would
  // start before it; 3 of "hello" gives "llo".
  return dupstring(k >= t.size() ? t.c_str() : t.c_str() + t.size() - k);
}

char* newspaces(int16_t n) { return newfilled(n < 0 ? int16_t(0) : n, ' '); }

char* popnewitemat(char* text, char ch) {
  if (!text) return dupstring("");
  // strchr with a NUL would find the terminator, and the move below would then read past the end,
  // so a ch of 0 counts as not found.
  char* at = ch ? std::strchr(text, ch) : nullptr;
  std::string part = at ? std::string(text, size_t(at - text)) : std::string(text);
  // part was copied before this move overwrites it. The regions overlap, hence memmove, and the
  // last + 1 carries the NUL along: " a ;b;c" cut at ';' returns "a" and leaves "b;c".
  if (at)
    std::memmove(text, at + 1, std::strlen(at + 1) + 1);
  else
    text[0] = 0;
  return dupstring(trimmed(part, true, true).c_str());
}
