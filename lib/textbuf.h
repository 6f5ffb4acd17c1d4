// Free functions on NUL-terminated text buffers: lengths, searches, comparisons, in-place
// edits, joins and heap texts.
//
// Positions are 1-based with 0 for "not found" (the *index functions are 0-based).
// Three-way comparisons give 0 (equal), 1 (first greater) or 2 (first smaller).
// Ignoring case folds only the ASCII letters a..z; Windows-1252 letters stay as they are.
//
// Growing a caller's buffer: every operation that can lengthen a text or write a text into
// dst comes in two forms. The form that takes `room` (the buffer's size in bytes, NUL
// included) never writes past it and is the one game code uses:
//   - in-place edits (padwithspaces, insertat, insertatindex, replaceupto) that would not fit
//     leave the text unchanged and return 0;
//   - copies and joins into dst (copyprefix, concat*) keep what fits, always terminate, and
//     return 0 (copyprefix: null) when they had to cut.
// The forms without room trust the caller's buffer; they remain for owners that size the
// buffer exactly beforehand (HeapString and the like).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The two ways a room form stores its result in dst (room bytes, NUL included):
// storeifroom writes it only when it fits whole (dst untouched otherwise); storecut keeps
// what fits, terminated when room > 0. Both return 1 when all of it was written.
int storeifroom(char* dst, size_t room, const std::string& text);
int storecut(char* dst, size_t room, const std::string& text);

// Lengths and single characters. A null text reads as "" in every reading function.
inline const char* orempty(const char* text) { return text ? text : ""; }
int textlen(const char* text);
char* gotoend(char* text);
const char* gotoend(const char* text);
int isempty(const char* text);
int hastext(const char* text);
char* clearstring(char* buffer);
int isdigitchar(char c);
// The one ASCII case folding of the program; inline, since name lookups fold every char.
inline char upchar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
inline char lowchar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char* uppercase(char* text);
std::string uppercopy(const char* text);  // a folded copy, for names kept as std::string

// Searches.
int16_t findnocase(const char* text, const char* what);
int16_t findcase(const char* text, const char* what);
int containsnocase(const char* text, const char* what);
int containscase(const char* text, const char* what);
int16_t findchar(const char* text, char ch);  // NUL gives length + 1
int16_t findlastchar(const char* text, char ch);
int charinranges(char ch, const char* ranges);  // pairs such as "AZaz09", signed codes
// 0-based index of what in text at or after from, ignoring case; npos when absent or what is "".
size_t findfolded(const std::string& text, const std::string& what, size_t from = 0);

// Comparisons.
int equalsnocase(const char* a, const char* b);
int comparenocase(const char* a, const char* b);                // folded, unsigned codes
int comparenatural(const char* a, const char* b);               // digit runs by numeric value
int comparebymode(int16_t mode, const char* a, const char* b);  // 0 nocase, 1 natural

// Prefixes and suffixes, ignoring case.
int startswithnocase(const char* text, const char* prefix);  // after text's leading spaces
int endswithnocase(const char* text, const char* suffix);
int stripprefix(char* text, const char* prefix);

// In-place edits that never lengthen the text. Negative counts: deletefirst, cutlast and
// truncateat leave the text unchanged, keeplast empties it.
void deletefirst(char* text, int16_t n);
void cutlast(char* text, int16_t n);
void truncateat(char* text, int16_t n);
void keeplast(char* text, int16_t n);
void trimleft(char* text);
void trimright(char* text);
void squeezechar(char* text, char ch);
void squeezecommas(char* text);
void removechar(char* text, char ch);
void replacechar(char* text, char a, char b);
void backslashtoslash(char* text);
void slashtobackslash(char* text);
void translatechars(char* text, const char* from, const char* to);
void sortchars(char* text);  // ascending signed codes
void reversetext(char* text);
void reversepositions(char* text, int16_t from, int16_t to);  // 1-based, inclusive
void reverseindexes(char* text, int16_t from, int16_t to);    // 0-based, inclusive
// Moves the block first..last (0-based) to start at index to. A block or target that does
// not lie inside the text moves nothing.
void moveblock(char* text, int16_t first, int16_t last, int16_t to);

// In-place edits that lengthen the text.
void padwithspaces(char* text, int16_t n);
int padwithspaces(char* text, size_t room, int16_t n);
// index at or past the end appends; a negative index inserts at the front.
void insertatindex(char* text, int16_t index, const char* src);
int insertatindex(char* text, size_t room, int16_t index, const char* src);
void insertat(char* text, int16_t pos, const char* src);  // pos below 1 inserts at the front
int insertat(char* text, size_t room, int16_t pos, const char* src);

// Copies and joins. The parts may overlap dst.
char* copyprefix(char* dst, int16_t n, const char* src);  // n chars, NUL-padded; dst + n
char* copyprefix(char* dst, size_t room, int16_t n, const char* src);
char* concattwo(char* dst, const char* a, const char* b);
int concattwo(char* dst, size_t room, const char* a, const char* b);
char* concatthree(char* dst, const char* a, const char* b, const char* c);
int concatthree(char* dst, size_t room, const char* a, const char* b, const char* c);
char* concatfour(char* dst, const char* a, const char* b, const char* c, const char* d);
int concatfour(char* dst, size_t room, const char* a, const char* b, const char* c, const char* d);
char* concatfive(char* dst, const char* a, const char* b, const char* c, const char* d, const char* e);
int concatfive(char* dst, size_t room, const char* a, const char* b, const char* c, const char* d, const char* e);

// Replacement (what found ignoring case). At least one occurrence is replaced even for
// max <= 0; an inserted text is never searched again.
void replaceupto(char* text, int16_t max, const char* what, const char* with);
int replaceupto(char* text, size_t room, int16_t max, const char* what, const char* with);
// replaceupto only when with is not longer than what, so the text never grows; otherwise
// nothing changes, the refusal is recorded and 0 returned.
int xsecureplace(char* text, int16_t max, const char* what, const char* with);
const char* xsecureplaceerror();   // the last refusal, "" before any
void collapseslashes(char* path);  // runs of '/' to one, then runs of '\' to one
void collapsedots(char* path);     // runs of '.' to one

// Heap texts: blocks from std::malloc, released with freetext.
char* dupstring(const char* text);                // null gives a new ""
void setheaptext(char** slot, const char* text);  // copies first, so text may be the old one
void renewheaptext(char** slot);
void freetext(char* text);
