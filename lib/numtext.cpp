// The number-text ring.
#include "lib/numtext.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/textbuf.h"

namespace {

// ringfill counts the bytes used so far and ringnext points just behind them. ringnext is null
// until the first commit; ringreserve does not use it while ringfill is 0.
struct NumberRing {
  char ringbuffer[ringsize] = {};
  int16_t ringfill = 0;
  char* ringnext = nullptr;
  int16_t ringroom = ringsize;
};

NumberRing ring;

// Reserves at least `usual` bytes (more when text needs them) and stores text there.
char* ringstore(const std::string& text, int usual) {
  // usual only affects when the ring restarts: ringcommit counts the real length, so inttotext(42)
  // reserves 16 bytes but uses up 3.
  int need = static_cast<int>(text.size()) + 1;
  if (need < usual) need = usual;
  char* at = ringreserve(static_cast<int16_t>(need > ringsize ? ringsize : need));
  const size_t n = std::min(text.size(), static_cast<size_t>(ring.ringroom - 1));
  std::memcpy(at, text.data(), n);
  at[n] = 0;
  ringcommit(at);
  return at;
}

std::string formatted(const char* format, double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string decimal(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", v);
  return buf;
}

std::string hex(int16_t width, int v) {
  static const char digits[] = "0123456789ABCDEF";
  // The unsigned copy shifts in zeros, so the loops end for a negative v too; -1 gives "FFFFFFFF"
  // at width 0.
  uint32_t u = static_cast<uint32_t>(v);
  std::string s;
  // The do loop runs at least once so that 0 gives "0". With a width, digits fill from the right:
  // 255 at 4 gives "00FF", and 0x1234 at 2 gives "34".
  if (width <= 0) {
    do {
      s.insert(s.begin(), digits[u & 15]);
      u >>= 4;
    } while (u);
  } else {
    s.assign(static_cast<size_t>(width), '0');
    for (int i = width - 1; i >= 0 && u; --i, u >>= 4) s[static_cast<size_t>(i)] = digits[u & 15];
  }
  return s;
}

}  // namespace

char* ringreserve(int16_t n) {
  int need = n < 1 ? 1 : n;
  if (need > ringsize) need = ringsize;
  ring.ringroom = static_cast<int16_t>(need);
  // With 140 bytes used, a request for 16 makes 157, above 150, so writing starts again at the
  // front over the oldest texts.
  if (ring.ringfill == 0 || ring.ringfill + need + 1 > ringsize) {
    ring.ringfill = 0;
    return ring.ringbuffer;
  }
  return ring.ringnext;
}

int16_t ringroom() { return ring.ringroom; }

void ringcommit(const char* text) {
  int fill = ring.ringfill + textlen(text) + 1;
  // A text that ran longer than the ring cannot push the next one outside it.
  if (fill > ringsize) fill = ringsize;
  ring.ringfill = static_cast<int16_t>(fill);
  ring.ringnext = ring.ringbuffer + fill;
}

char* inttotext(int v) { return ringstore(decimal(v), 16); }

char* padint(int v, int width) {
  std::string s = decimal(v);
  // The width is capped at 149 to leave room for the NUL. 5 at width 3 gives "005", and 12345
  // gives "345".
  const size_t w = width < 0 ? 0 : static_cast<size_t>(width > ringsize - 1 ? ringsize - 1 : width);
  if (s.size() < w)
    s.insert(0, w - s.size(), '0');
  else
    s.erase(0, s.size() - w);
  return ringstore(s, 12);
}

char* floattotext(float x) { return ringstore(formatted("%f", static_cast<double>(x)), 21); }

char* chartotext(char c) { return ringstore(std::string(c ? 1 : 0, c), 3); }

char* int64totext(int64_t v) {
  // The magnitude is taken in unsigned arithmetic because the lowest int64_t has no positive
  // counterpart.
  uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + u % 10));
    u /= 10;
  } while (u);
  if (v < 0) s.insert(s.begin(), '-');
  char* text = ringstore(s, 25);
  // A negative text is recorded twice, as it always was: the next text goes past the gap.
  if (v < 0) ringcommit(text);
  return text;
}

char* pluralsuffix(int n) { return ringstore(n >= 2 ? "s" : "", 2); }

char* yesnotext(int16_t flag) { return ringstore(flag == 0 ? "non" : "oui", 5); }

char* yesnoformatted(int16_t flag, const char* options) {
  char* text = yesnotext(flag);
  // Both edits work in place on the committed text and neither lengthens it, so it stays inside
  // its reservation; "U1" turns "oui" into "O".
  if (containsnocase(options, "U")) uppercase(text);
  if (containsnocase(options, "1")) truncateat(text, 1);
  return text;
}

void trimdecimalzeros(char* text) {
  // Without a point the zeros are part of the number, so "100" must stay as it is.
  if (!text || !std::strchr(text, '.')) return;
  size_t l = std::strlen(text);
  while (l > 0 && text[l - 1] == '0') --l;
  if (l > 0 && text[l - 1] == '.') --l;
  text[l] = 0;
}

// A minus sign counts too: -12 gives 3, and padformat then writes "%03d".
int digitcount(int v) { return static_cast<int>(decimal(v).size()); }

void padformat(char* buffer, int v) { std::snprintf(buffer, 8, "%%0%dd", digitcount(v)); }

int padformat(char* buffer, size_t room, int v) {
  char f[8];
  padformat(f, v);
  if (std::strlen(f) + 1 > room) return 0;
  std::memcpy(buffer, f, std::strlen(f) + 1);
  return 1;
}

int16_t hexdigits(char* buffer, int16_t width, int v) {
  const std::string s = hex(width, v);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<int16_t>(s.size());
}

int16_t hexdigits(char* buffer, size_t room, int16_t width, int v) {
  const std::string s = hex(width, v);
  if (s.size() + 1 > room) return 0;
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return static_cast<int16_t>(s.size());
}

int16_t appendhexdigits(char* text, int16_t width, int v) { return hexdigits(gotoend(text), width, v); }

int16_t appendhexdigits(char* text, size_t room, int16_t width, int v) {
  const size_t used = std::strlen(text);
  // Without this test room - used, being unsigned, would wrap to a huge value once used exceeds
  // room.
  if (used >= room) return 0;
  return hexdigits(text + used, room - used, width, v);
}
