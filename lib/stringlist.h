// StringList: a singly linked list of owned texts with 1-based positions.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "lib/heapstring.h"

struct StringNode {
  char* text;  // owned heap text, never null
  StringNode* next;
};

// head may be read and walked from outside; nodes are linked and unlinked through the
// members, which remember the last node so that appending takes constant time (a head
// replaced from outside is noticed and the last node found again).
// Sort mode 0 orders case-insensitively (ASCII letters folded, bytes unsigned);
// mode 1 compares digit runs by value; any other mode has no order.
// Every heap text handed in by an adopt... operation is owned by the list afterwards;
// every text handed out by a pop... operation is owned by the caller (freetext).
class StringList {
public:
  StringNode* head;
  int16_t sortmode;
  uint8_t flag;

  StringList();
  ~StringList();
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;

  void clear();
  void freeitems();
  int countitems() const;
  int isempty() const;
  int16_t hasitems() const;
  char* getitem(int n) const;  // borrowed; null outside 1..count
  void setitem(int n, const char* text);
  void deleteitem(int n);
  StringNode* addtext(const char* text);
  StringNode* addjoined(const char* a, const char* b);
  StringNode* adoptback(char* heaptext);
  StringNode* addunique(const char* text);  // null when an equal item exists
  StringNode* addsorted(const char* text);
  StringNode* adoptsorted(char* heaptext);
  int addsortedunique(const char* text);
  int findtext(const char* text) const;
  int findprefix(const char* text) const;
  int16_t comparebymode(const char* a, const char* b) const;
  char* popfront();
  void popfrontinto(HeapString& out);
  void sort();
  void removeadjacentduplicates();
  void sortunique();
  void moveallfrom(StringList& source);
  void copyallfrom(const StringList& source);
  void moveitemto(StringList& other, int n);
  void joindrain(HeapString& out);
  StringNode* swapheads(StringNode*& chain);
  StringNode* exchangeheads(StringNode*& chain);  // twin of swapheads

  // Text files: lines end in CR LF when written; read lines lose trailing spaces.
  void loadtextfile(const char* path);
  int savetextfile(const char* path) const;  // 1 when the whole file was written
  void writelines(std::FILE* file) const;
  void loadtextfileall(const char* path);
  void popfrontline(std::FILE* file);
  void drainlines(std::FILE* file);
  int savetextfiledrain(const char* path);  // the list is emptied either way

  void setsortmode(int16_t mode);
  void adoptsortedunique(char* heaptext);
  void adoptunique(char* heaptext);
  StringNode* addjoinedthree(const char* a, const char* b, const char* c);
  StringNode* addempty();
  StringNode* addfront(const char* text);
  StringNode* adoptfront(char* heaptext);
  StringNode* insertat(int n, const char* text);
  StringNode* adoptat(int n, char* heaptext);
  // Copies the popped text into buf, cut to fit room bytes (NUL included).
  void popfrontto(char* buf, int room);
  void deletelast();
  void trimleftitem(int n);
  void trimrightitem(int n);
  void replacefirstinitem(int n, const char* pattern, const char* repl);
  void replaceallinitem(int n, const char* pattern, const char* repl);
  void padrightitem(int n, int16_t width);
  void swapitems(int i, int j);
  int issorted() const;
  void reverse();
  void reverserange(int i, int j);
  int removeemptyitems();
  void collapseemptyitems();
  int filteritems(const std::function<int16_t(HeapString&)>& callback);
  void foreachbackward(const std::function<void(HeapString&)>& callback);
  void foreachforward(const std::function<void(HeapString&)>& callback);
  int filterpairs(const std::function<int16_t(HeapString&, HeapString&)>& callback);
  void foreachpair(const std::function<void(HeapString&, HeapString&)>& callback);
  int maxitemlength() const;
  int totallength(int16_t extra) const;
  void listing(const char* title) const;
  void listingmax(const char* title, int maximum) const;
  void join(HeapString& out) const;
  void setfromcommatext(const char* commatext);
  int16_t selectby(int16_t flags, const StringList& other, StringList* out);

private:
  StringNode* tail = nullptr;      // the last node, or null when it must be found again
  StringNode* tailhead = nullptr;  // the head that tail belongs to

  StringNode* lastnode();
  void forgettail(const StringNode* gone);   // call before a node leaves the chain
  void keeptail(const StringNode* oldhead);  // call after the head changed
  StringNode* nodeat(int n) const;           // null outside 1..count
  StringNode* linksorted(StringNode* node);
};

// Sorts the items of a comma text (each followed by ',') in case-insensitive order.
void sortcommatext(HeapString& commatext);
