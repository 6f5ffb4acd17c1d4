// HeapString, the owned text object of the whole program, and the free heap builders.
#pragma once

#include <cstdint>
#include <cstdio>

// Heap builders: each returns a new heap text that the caller owns and releases
// with freetext (lib/textbuf.h). A null text counts as "".
char* newcopy(const char* text);
char* newconcattwo(const char* a, const char* b);
char* newconcatthree(const char* a, const char* b, const char* c);
char* newempty();
char* newbuffer(int16_t n);  // room for n characters, holding ""
char* newconcatsix(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f);
char* newfilled(int16_t n, char ch);

// Every change builds the new text before the old one is freed, so an argument
// may point into the object's own text.
// Counts and widths are 16-bit; negative ones count as 0. Positions are 1-based.
struct HeapString {
  char* text;  // never null while the object lives, unless freetext was called

  HeapString();
  ~HeapString();
  HeapString(const HeapString& other);             // deep copy
  HeapString& operator=(const HeapString& other);  // deep copy
  HeapString(HeapString&& other) noexcept;         // the source is left ""
  HeapString& operator=(HeapString&& other) noexcept;

  char* clear();
  void freetext();  // leaves text null: the object may then only be destroyed or set anew
  char* set(const char* src);
  char* settwo(const char* a, const char* b);
  char* setthree(const char* a, const char* b, const char* c);
  char* adopt(char* heaptext);  // takes ownership; null counts as ""
  char* append(const char* src);
  char* appendtwo(const char* a, const char* b);
  char* appendthree(const char* a, const char* b, const char* c);
  // Moves the first n characters of buf into the object and removes them from buf
  // (buf should lie outside the object: its old text is freed).
  void cutleft(char* buf, int16_t n);
  char* fillhash(const char* tmpl, int n);
  void fillhashtwice(const char* tmpl, int first, int second);
  char* setrepeated(int16_t count, const char* src);
  char* setcharrun(int16_t a, int16_t b);
  void padright(int16_t width);
  char* grow(int16_t n);  // room for n more characters, text unchanged
  // The first comma item of list, trimmed, leaves list (which should lie outside the object).
  char* popitem(char* list);
  char* popitemupper(char* list);
  char* readline(std::FILE* file, uint8_t& eof);
  int equalsnocase(const char* other) const;
  void replacefirst(const char* pattern, const char* repl);
  void replaceall(const char* pattern, const char* repl);
  char* getcstr() const { return text; }
  int getlength() const;
  int isempty() const;
  int hastext() const;

  void trimleft();
  void trimright();
  void setleft(const char* src, int16_t n);
  void setmid(const char* src, int16_t start, int16_t count);
  void appendmid(const char* src, int16_t start, int16_t count);
  void assign(const HeapString& other);
  char* appenditem(const char* item);
  void setfilled(int16_t n, char ch);
  void appendfilled(int16_t n, char ch);
  void padrightwith(const char* fill, int16_t width);
  char* setbuffer(int16_t n);  // empty text with room for n characters
  int equalsanytwo(const char* a, const char* b) const;
  int equalsanythree(const char* a, const char* b, const char* c) const;
  int startswithnocase(const char* prefix) const;
  char charat(int i) const;
  char* newsubstring(int start, int count) const;
  char* duplicate() const;
  void writeline(std::FILE* file) const;
  void swap(HeapString& other);
  void setindent(int16_t width);
  char* setupper(const char* src);
  char* setlower(const char* src);
  char* readlinedirect(std::FILE* file, uint8_t& eof);
};

// Free helpers on caller texts. Counts are int so that they stay inside a text of any length.
int countleadingspaces(const char* text);
int counttrailingspaces(const char* text);
const char* skipspaces(const char* text);
char* skipspaces(char* text);
// Writes min(n, room - 1) spaces and a NUL; room is the size of buf in bytes.
void fillspaces(char* buf, int room, int16_t n);
char lastchar(const char* text);
int leadingrun(const char* text, const char* ranges);
char* charcodelist(HeapString& out, const char* text);
