// The further text-buffer operations: edits, copies, counts, comparisons, prefix items and numbers.
//
// They follow lib/textbuf.h: 1-based positions with 0 for "not found", comparisons 0/1/2,
// folding of 'a'..'z' only, a null text read as "". Every operation that writes more than
// the text it edits into a caller's buffer has a form taking `room` (the buffer's size,
// NUL included) that never writes past it: copies keep what fits and return 0 when they had
// to cut; swaps and fills that would not fit write nothing and return 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/heapstring.h"

class StringList;

// In-place edits that never lengthen the text.
// Writes the first min(n, length of src) chars of src over dst from pos, never past dst's
// end, skipping those before position 1; returns the number of chars of src taken.
int overwriteat(char* dst, int16_t pos, int16_t n, const char* src);
int overwritetext(char* dst, int16_t pos, const char* src);
void movefirstchar(HeapString& out, char* text);  // the first char moves to the end of out
void trimrightchar(char* text, char ch);
void trimleftchar(char* text, char ch);
void trimrightcharof(char* text, const char* chars);  // with the first char of chars
void trimleftcharof(char* text, const char* chars);
void removespaces(char* text);
void reversechars(char* text, int16_t n);            // the first n chars, n cut to the length
int removerepeatedchars(char* text);                 // keeps the first of each char; number removed
void straightenquotes(char* text);                   // code 146 becomes an apostrophe
void replacecedilla(char* text);                     // code 231 becomes 'c'
void replacecharpair(char* text, const char* pair);  // pair[0] by pair[1], when two chars
void replacecharinlist(StringList& list, char a, char b);
void lowercase(char* text);
char printablechar(char c);         // '.' for codes 0..31
void pluralize(char* text, int n);  // "(s)" becomes "s" when n >= 2, else disappears
// Clips a 1-based range to a text of that length.
void cliprange(int length, int16_t* start, int16_t* count);

// Swaps and copies into caller buffers.
void swaptexts(char* a, char* b);  // both must hold the longer text
int swaptexts(char* a, size_t rooma, char* b, size_t roomb);
void swapbytes(char* a, char* b, int n);
char* copytext(char* dst, const char* src);
int copytext(char* dst, size_t room, const char* src);
// Exactly n bytes of src (NULs included), then a NUL at dst[n].
char* copynbytes(char* dst, const char* src, int16_t n);
int copynbytes(char* dst, size_t room, const char* src, int16_t n);
char* copyatmost(char* dst, int16_t n, const char* src);
int copyatmost(char* dst, size_t room, int16_t n, const char* src);
char* fillchars(char* buf, int16_t n, char ch);
int fillchars(char* buf, size_t room, int16_t n, char ch);
char* concatsix(char* dst, const char* a, const char* b, const char* c, const char* d, const char* e, const char* f);
int concatsix(char* dst, size_t room, const char* a, const char* b, const char* c, const char* d, const char* e,
              const char* f);
// n bytes of src, each code below 32 written as '.', then a NUL.
char* printablecopy(const char* src, int16_t n, char* dst);
int printablecopy(const char* src, int16_t n, char* dst, size_t room);

// Search, count and comparison.
int hasnonspace(const char* text);
int countchar(char ch, const char* text);
int countcase(const char* text, const char* what);  // non-overlapping occurrences
int countnocase(const char* text, const char* what);
int findlastcase(const char* text, const char* what);  // 0 when none
int findlastnocase(const char* text, const char* what);
// Just after the first occurrence of what (ignoring case); the text's end when absent.
const char* skippastnocase(const char* text, const char* what);
int removecharsof(const char* text, const char* chars);  // 1 when text holds only those chars
int equalseithernocase(const char* text, const char* a, const char* b);
int equalsitemnocase(const char* a, const char* b);  // up to the first ','
int differsnocase(const char* a, const char* b);
int startswitheither(const char* text, const char* a, const char* b);  // 1 for a, 2 for b
int compareints(int a, int b);
// The library's default sort mode; 0 (comparenocase), never set by the game.
extern int16_t defaultsortmode;
int comparebydefaultmode(const char* a, const char* b);
int comparefirstitems(const char* a, const char* b);
// Digit runs met at the same point of both texts are compared after the shorter one is
// padded with zeros in front; other chars folded, as unsigned codes.
int comparenaturalpadded(const char* a, const char* b);

// Prefix items and keys.
// Tries the trimmed, non-empty items of the comma list in order as prefixes of text
// (stripprefix); the first that matches is removed from text and goes to out. Returns its
// 1-based item number, 0 (out empty) when none matches.
int popprefixitem(HeapString& out, char* text, const char* list);
int matchprefixitem(char* text, const char* list);
int findprefixitem(const char* text, const char* list);  // text unchanged
int findprefixitemto(HeapString& out, const char* text, const char* list);
int stripkey(char* text, const char* name);  // stripprefix of name + "="
int haskey(const char* text, const char* name);

// Numbers in texts; values saturate at the int range.
int parseint(const char* text);      // one optional sign
int parseintcopy(const char* text);  // a "+" and then a "-" may both go
int substringint(const char* text, int16_t pos, int16_t n);
