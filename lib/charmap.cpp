// CharMap and the character-code conversions.
#include "lib/charmap.h"

#include <cstring>

#include "lib/heapstring.h"

// Translates text byte by byte through a 256-entry table that starts as the identity, and converts
// character codes between signed and unsigned form. The map methods overwrite images and their
// changes pile up until setidentity or reset; apply then rewrites a text through the table.
// Characters become unsigned bytes before they serve as an index, since a plain char above 127 may
// be negative. The accent strippers each build their table on the first call and reuse it.
int16_t charcode(char c) { return static_cast<int16_t>(static_cast<unsigned char>(c)); }

int16_t tosignedcode(int16_t code) {
  // Values from -128 to 127 and those above 255 pass unchanged; 233 gives -23 and -200 gives 56.
  int v = code;
  if (v >= 128 && v <= 255)
    v -= 256;
  else if (v < -128)
    v += 256;
  return static_cast<int16_t>(v);
}

int16_t wrapcode(int16_t code) {
  int v = code;
  if (v < 0)
    v += 256;
  else if (v >= 256)
    v -= 256;
  return static_cast<int16_t>(v);
}

CharMap::CharMap() { setidentity(); }
CharMap::~CharMap() { reset(); }

void CharMap::setidentity() {
  controlflag = 0;
  for (int c = 0; c < 256; ++c) image[c] = static_cast<uint8_t>(c);
}

void CharMap::reset() { setidentity(); }

void CharMap::mapchars(const char* from, const char* to) {
  if (!from || !to) return;
  const size_t n = std::strlen(from);
  if (n == 0 || n != std::strlen(to)) return;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t a = static_cast<uint8_t>(from[i]);
    const uint8_t b = static_cast<uint8_t>(to[i]);
    // Pairs do not chain, because apply looks each byte up once: "ab" to "bc" turns a into b, not
    // into c.
    image[a] = b;
    // Raised here and lowered in setidentity; mapchar and maprange leave it as it is.
    if (a < 32 || b < 32) controlflag = 1;
  }
}

int16_t CharMap::apply(char* text) const {
  if (!text) return 0;
  // The length is taken first: an image 0 must not stop the translation.
  const size_t n = std::strlen(text);
  for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(image[static_cast<uint8_t>(text[i])]);
  return static_cast<int16_t>(n);
}

void CharMap::mapchar(char a, char b) { image[static_cast<uint8_t>(a)] = static_cast<uint8_t>(b); }

void CharMap::maprange(int16_t a, int16_t b, int16_t c) {
  // Only codes that exist in the table.
  const int lo = a < 0 ? 0 : a;
  const int hi = b > 255 ? 255 : b;
  // With a above b nothing is written. Only the low 8 bits of c are stored, so -1 becomes 255.
  for (int k = lo; k <= hi; ++k) image[k] = static_cast<uint8_t>(c);
}

int16_t CharMap::mapandapply(char* text, const char* from, const char* to) {
  // The pairs stay in the map for later calls. When mapchars refuses the two texts, the map as it
  // stood is still applied.
  mapchars(from, to);
  return apply(text);
}

int CharMap::isbijective() const {
  int hits[256] = {};
  // 256 codes fall into 256 slots, so one hit in each means no two codes share an image and the
  // translation can be undone.
  for (int c = 0; c < 256; ++c) ++hits[image[c]];
  for (int c = 0; c < 256; ++c)
    if (hits[c] != 1) return 0;
  return 1;
}

void CharMap::listchanges(HeapString& from, HeapString& to) const {
  // Room for the 224 codes from 32 to 255 and the closing NUL.
  char f[225];
  char t[225];
  int n = 0;
  for (int i = 32; i < 256; ++i) {
    const int a = image[i];
    if (a >= 32 && a != i) {
      f[n] = static_cast<char>(i);
      t[n] = static_cast<char>(a);
      ++n;
    }
  }
  f[n] = 0;
  t[n] = 0;
  from.set(f);
  to.set(t);
}

int16_t stripaccentsupper(char* text) {
  static CharMap map = [] {
    CharMap m;
    m.mapchars("\xC1\xC0\xC4\xC2\xC9\xCA\xC8\xCB\xCE\xCF\xD4\xD6\xDB\xDC", "AAAAEEEEIIOOUU");
    return m;
  }();
  return map.apply(text);
}

int16_t stripaccentslower(char* text) {
  static CharMap map = [] {
    CharMap m;
    m.mapchars("\xE1\xE0\xE2\xE4\xE9\xE8\xEA\xEB\xED\xEE\xEF\xF3\xF4\xF6\xFA\xF9\xFB\xFC\xF1", "aaaaeeeeiiiooouuuun");
    return m;
  }();
  return map.apply(text);
}
