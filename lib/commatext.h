// The comma tokenizer: items are cut off the front of a writable comma text one at a time,
// trimmed of spaces, until the text is empty; plus small helpers on comma texts.
//
// Forms writing an item into dst: the form with `room` (dst's size, NUL included) is the one
// game code uses; it always takes the item off the list, keeps what fits of it in dst and
// returns 0 when it had to cut (1 otherwise). The form without room trusts dst.
// Numbers read from texts saturate at the int range instead of overflowing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "lib/textbuf.h"

void cutitem(char* dst, char* list);  // list keeps its leading spaces
int cutitem(char* dst, size_t room, char* list);
void popitem(char* dst, char* list);  // then the list's leading spaces go
int popitem(char* dst, size_t room, char* list);
void cutitemupper(char* dst, char* list);
int cutitemupper(char* dst, size_t room, char* list);
void popitemupper(char* dst, char* list);
int popitemupper(char* dst, size_t room, char* list);
void cutitemraw(char* dst, char* list);  // nothing trimmed
int cutitemraw(char* dst, size_t room, char* list);

// New heap texts, released with freetext.
char* cutnewitem(char* list);
char* popnewitem(char* list);
char* popnewitemupper(char* list);
char* cutnewitemupper(char* list);

// "12" 12, "-7" and "- 7" -7, "--7" 7, "12abc" 12, "abc" / "+5" / "" 0.
int popint(char* list);
std::pair<int, int> popintpair(char* list);
float popfloat(char* list);
int popitemequals(char* list, const char* text);  // 1 when the popped item equals text
int readleadingint(char* text);                   // leading spaces then digits leave text; no sign

void skipitems(char* list, int16_t n);
int16_t countcommaitems(const char* text);
int itemlength(const char* text);
void droptrailingcomma(char* text);
// Indexes are int so that they stay inside a text of any length.
int itemoffset(int16_t n, const char* text);  // index after the n-th ',', 0 if fewer
int itemstart(int16_t n, const char* text);   // index where item n (1-based) starts
char* itempointer(int16_t n, char* text);
const char* itempointer(int16_t n, const char* text);
int containsitem(const char* list, const char* item);
// Appends item + "," to the heap text *list (replaced by a new one) unless already there.
int additemonce(char** list, const char* item);
void sortitems(char* list);  // stable, by upper-cased signed codes

// each(item) for every item of the text in order, popped (trimmed) or raw, off a private copy.
template <typename Each>
void forcommaitems(const char* commatext, bool raw, Each each) {
  std::string list(orempty(commatext));
  std::string item;
  while (!list.empty()) {
    item.assign(list.size() + 1, '\0');
    if (raw)
      cutitemraw(item.data(), list.data());
    else
      popitem(item.data(), list.data());
    list.resize(std::strlen(list.c_str()));
    each(std::string(item.c_str()));
  }
}
