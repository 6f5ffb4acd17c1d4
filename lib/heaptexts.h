// Heap-text slots and builders: a slot is a pointer to a heap text (lib/textbuf.h), whose old
// text is freed only after the new one is built, so an argument may point into it.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"

struct StringNode;

void resetheaptext(char** slot);                    // slot := new ""
void replaceheaptext(char** slot, char* heaptext);  // takes the text over (null: "")
void appendheaptext(char** slot, const char* a);
void appendheaptexttwo(char** slot, const char* a, const char* b);
void appendheaptextthree(char** slot, const char* a, const char* b, const char* c);
// slot := (slot without trailing spaces) + " " + (text without leading spaces), trimmed.
void joinheapspace(char** slot, const char* text);
// The same with ",", left out when the first part is empty or already ends with ','.
void joinheapcomma(char** slot, const char* text);
// out := the concatenation, built aside first; returns out's text.
char* assignconcattwo(HeapString& out, const char* a, const char* b);
char* assignconcatthree(HeapString& out, const char* a, const char* b, const char* c);
char* assignconcatfour(HeapString& out, const char* a, const char* b, const char* c, const char* d);
// Every occurrence of what (ignoring case), left to right; the inserted text is not searched.
void replaceallheap(char** slot, const char* what, const char* with);
void replacefirstinnode(StringNode* node, const char* what, const char* with);

// New heap texts, owned by the caller (freetext). A null text counts as "".
char* newreplacedfirst(const char* text, const char* what, const char* with);
char* newrepeated(int16_t count, const char* text);
// text with over written from pos (chars before position 1 skipped); a gap between the
// end of text and pos is filled with spaces.
char* newoverlaid(const char* text, int16_t pos, const char* over);
char* newprefix(const char* text, int16_t n);
char* newsuffix(const char* text, int16_t n);
char* newspaces(int16_t n);
// The part of text before the first ch, trimmed; that part and the ch leave text (without
// a ch, all of it).
char* popnewitemat(char* text, char ch);
