// CharMap, the byte-to-byte translation table, and the small character-code conversions.
#pragma once

#include <cstdint>

struct HeapString;

// Unsigned code 0..255 of a character byte.
int16_t charcode(char c);
// Codes 128..255 become code - 256; values below -128 become value + 256.
int16_t tosignedcode(int16_t code);
// One step back into 0..255: a negative value gets + 256, 256 or more gets - 256.
int16_t wrapcode(int16_t code);

// A flag byte then the image of every code 0..255 (257 bytes, no virtuals).
struct CharMap {
  uint8_t controlflag;  // set by mapchars when a code below 32 takes part in a pair
  uint8_t image[256];

  CharMap();
  ~CharMap();
  void setidentity();
  void reset();
  // Pairs from[i] -> to[i] in order (later pairs win); texts of unequal length or an empty
  // from change nothing.
  void mapchars(const char* from, const char* to);
  // Translates every character of text in place, over the length the text had before the
  // call (an image 0 cuts the visible text but the rest is still translated); returns it.
  int16_t apply(char* text) const;
  void mapchar(char a, char b);
  // Entries a..b (clipped to 0..255) := c.
  void maprange(int16_t a, int16_t b, int16_t c);
  int16_t mapandapply(char* text, const char* from, const char* to);
  int isbijective() const;
  // from and to := the printable codes (32..255) whose image is printable and differs.
  void listchanges(HeapString& from, HeapString& to) const;
};

static_assert(sizeof(CharMap) == 257, "CharMap is a flag byte and 256 images");

// Accented Windows-1252 capitals (small letters) to their plain ASCII letters, in place.
int16_t stripaccentsupper(char* text);
int16_t stripaccentslower(char* text);
