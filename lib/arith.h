// Small numeric helpers: flags, minimum and maximum, ranges, wrapping, rounding, distances,
// polygon point tables.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Truth results are exactly 0 or 1.
int non(int v);      // 1 when v is 0
int non(char flag);  // 1 when the flag byte is NUL
int iszero(int v);
int isshortzero(int16_t v);
int notshort(int16_t v);
int tobool(int v);
int toboolshort(int16_t v);

int maxof(int a, int b);
int maxofthree(int a, int b, int c);
int minof(int a, int b);
int minofthree(int a, int b, int c);
int isbetween(int v, int lo, int hi);                       // lo <= v <= hi
int isinranges(int v, int lo1, int hi1, int lo2, int hi2);  // in either inclusive range
int isequalshort(int16_t a, int16_t b);
int isequal(int a, int b);
int isequaleither(int v, int a, int b);
int isequalany(int v, int a, int b, int c);
int iseven(int v);
int isodd(int v);

// v brought into lo..hi by whole spans of hi - lo + 1. An empty range (hi < lo) has no span
// to wrap by: the result is then lo (and turns 0), so no caller can hang on a bad range.
int wraprange(int v, int lo, int hi);
// The same; turns receives minus the spans added or plus the spans subtracted.
int wraprangecount(int v, int lo, int hi, int* turns);
int clampvalue(int v, int lo, int hi);                 // below lo gives lo, then above hi gives hi
int remainderof(int a, int b);                         // a mod b for a > 0 and b > 0, else 0
int quotientof(int a, int b);                          // a / b for a > 0 and b > 0, else 0
int getdistance(int x1, int y1, int x2, int y2);       // |dx| + |dy|, saturated at INT_MAX
int16_t pickifequal(int16_t a, int16_t b, int16_t c);  // c when a == b, else b
int choose(char flag, int a, int b);                   // a when the flag byte is set, else b
// A value in lo..hi-1 from the runtime's random numbers; lo when hi <= lo.
int randomrange(int lo, int hi);

void swapints(int* a, int* b);
void swapshorts(int16_t* a, int16_t* b);
void swapchars(char* a, char* b);

// Nearest 16-bit integer, halves away from zero; out-of-range values saturate, NaN gives 0.
int16_t roundshort(float x);
float toradians(float degrees);

// out[i] = (table[2i] + dx, table[2i+1] + dy) for i < count; count <= 0 writes nothing.
void offsetpoints(const int* table, POINT* out, int16_t count, int16_t dx, int16_t dy);
// out[i] = (in[i].x, -in[i].y) for i < count; in and out may be the same array.
void mirrorpoints(const POINT* in, POINT* out, int16_t count);
