// The temporary string pool: short-lived texts kept until the pool is trimmed.
#include "lib/temppool.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "lib/commatext.h"
#include "lib/textbuf.h"

// Keeps short-lived texts alive in one shared list, so that the pointers handed out need no
// freeing by whoever asked for them. The builders make a heap text and push it at the front, and
// trimming deletes from the front, so the pool behaves as a stack. A mark stores the pool's count,
// and popping it trims back to that count, so marks must be popped in the reverse order of
// pushing. Texts pushed after a mark must not be used once it is popped.
StringList temppool;
CommaList tempmarks;

namespace {

char* pushtext(char* heaptext) { return temppool.adoptfront(heaptext)->text; }

char* pushstring(const std::string& s) { return pushtext(newcopy(s.c_str())); }

// Keeps the end of an over-long text: wi2(123) formats "123" and yields "23", and wi2(-12) yields
// "12", without its sign.
std::string lastchars(const std::string& s, size_t n) { return s.size() > n ? s.substr(s.size() - n) : s; }

std::string formatted(const char* format, int v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// A text already as wide as width gets no padding and is not cut; width 5 with "abc" gives two
// spaces.
std::string padding(int16_t width, const char* text) {
  int len = textlen(text);
  return std::string(width > len ? static_cast<size_t>(width - len) : 0, ' ');
}

}  // namespace

void cleartemppool() { trimtemppool(0); }

// Item 1 is the newest text, so a pool of 5 trimmed to 3 loses its two newest; a pool of n or
// fewer is left alone.
void trimtemppool(int n) {
  if (n < 0) n = 0;
  for (int count = temppool.countitems(); count > n; count--) temppool.deleteitem(1);
}

char* wi(int v) { return pushstring(std::to_string(v)); }

char* wicomma(int v) { return pushstring(std::to_string(v) + ","); }

char* wchar(char ch) { return pushstring(std::string(1, ch)); }

char* wi2(int v) { return pushstring(lastchars(formatted("%02d", v), 2)); }

char* wi4(int v) { return pushstring(lastchars(formatted("%04d", v), 4)); }

char* wpadright(int16_t width, const char* text) {
  return pushstring(std::string(orempty(text)) + padding(width, text));
}

char* wpadleft(int16_t width, const char* text) { return pushstring(padding(width, text) + orempty(text)); }

char* wbuffer(int16_t n) { return pushtext(newbuffer(n)); }

char* wcopy(const char* text) { return pushtext(newcopy(text)); }

char* wjoin2(const char* a, const char* b) { return pushtext(newconcattwo(a, b)); }

char* wjoin3(const char* a, const char* b, const char* c) { return pushtext(newconcatthree(a, b, c)); }

char* wchoose(int16_t flag, const char* a, const char* b) { return wcopy(flag ? a : b); }

// count must match the number of arguments, each passed as a const char*, since the loop cannot
// check either. Null parts are skipped.
char* wconcat(int count, ...) {
  std::string out;
  va_list args;
  va_start(args, count);
  for (int i = 0; i < count; i++) {
    const char* part = va_arg(args, const char*);
    if (part) out += part;
  }
  va_end(args);
  return pushstring(out);
}

void pushtempmark() { tempmarks.pushfront(std::to_string(temppool.countitems()).c_str()); }

void poptempmark() {
  // Without a mark the count is 0, so the whole pool is emptied.
  int n = tempmarks.text ? popint(tempmarks.text) : 0;
  trimtemppool(n);
}
