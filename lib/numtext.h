// Number texts for the moment: every result lives in one rotating 150-byte ring and stays
// valid only until later texts reach its place again (about 150 bytes later), so callers
// use or copy it at once.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int ringsize = 150;

// Where a text of at most n - 1 characters may go; restarts the ring rather than split a
// text across its end. A request above the ring's room is cut to it (ringroom of the result).
char* ringreserve(int16_t n);
// The room of the latest reservation, NUL included.
int16_t ringroom();
// Records the text just written at the reserved place (and its NUL) as used.
void ringcommit(const char* text);

// Each takes at least its usual reservation, more when a value needs it, never more than
// the ring holds: no text is cut short and none runs past the ring.
char* inttotext(int v);          // "%d"
char* padint(int v, int width);  // exactly width chars: zeros in front, or the last width
char* floattotext(float x);      // "%f" of x as double
char* chartotext(char c);        // one-char text; NUL gives ""
char* int64totext(int64_t v);
char* pluralsuffix(int n);      // "s" when n >= 2
char* yesnotext(int16_t flag);  // "non" / "oui"
// yesnotext; options "U" (any case) upper-cases it, "1" keeps its first char.
char* yesnoformatted(int16_t flag, const char* options);

void trimdecimalzeros(char* text);  // "1.500" -> "1.5", "2.000" -> "2"
int digitcount(int v);              // length of "%d" of v
// Writes "%0" + digitcount(v) + "d". The room form writes nothing and returns 0 when the
// format (at most 6 bytes) does not fit; game code uses that one.
void padformat(char* buffer, int v);
int padformat(char* buffer, size_t room, int v);
// v in upper-case hex: exactly width digits (zeros in front, higher digits dropped), or as
// many as needed for width 0 or less; a negative v is taken as its 32-bit pattern. Returns
// the digit count. The room forms write nothing and return 0 when the digits do not fit;
// game code uses them.
int16_t hexdigits(char* buffer, int16_t width, int v);
int16_t hexdigits(char* buffer, size_t room, int16_t width, int v);
int16_t appendhexdigits(char* text, int16_t width, int v);
int16_t appendhexdigits(char* text, size_t room, int16_t width, int v);
