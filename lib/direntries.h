// Directory entries: searches by pattern, the texts of entries by kind, listings of a
// directory and the deletion and copying of the files they name. Paths use '/'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HeapString;
class StringList;

// Patterns match names with '*' and '?', ignoring case ("*.*" matches every name); a
// pattern without wildcards finds that one path, file or directory.
struct FindEntry {
  uint32_t attrib = 0;     // attribreadonly, attribhidden, attribdirectory (filename.h)
  int64_t timecreate = 0;  // seconds since 1970
  int64_t timeaccess = 0;
  int64_t timewrite = 0;
  int64_t size = 0;
  std::string name;
};

// The state of one search, closed when it runs out or is destroyed.
class EntrySearch {
public:
  bool start(const char* pattern);
  bool next(FindEntry& entry);
  void close();
  bool isopen() const { return open; }

private:
  std::vector<FindEntry> entries;
  size_t position = 0;
  bool open = false;
};

// first set: starts the search for pattern (and clears first); later calls fetch the next
// entry. 0 when an entry came; 1 when none came, the search then being closed.
int findentry(uint8_t& first, const char* pattern, EntrySearch& search, FindEntry& entry);
int pathexists(const char* pattern);
int pathexistsin(const char* dir, const char* name);
// Texts by kind: 2 name, 3 path, 4 name,dir, 5 name,attrib,stamp,size,dir, 6 template,
// 7 and 8 name,stamp,dir,size, 9 and 10 directory names; files only for 2, 3, 7 and 8.
char* formatentry(HeapString& out, int kind, const FindEntry& entry, const char* dir, const char* tmpl);
void listentries(int kind, StringList& out, const char* dir, const StringList& patterns, const char* tmpl);
void listentriesfor(int kind, StringList& out, const char* dir, const char* patterns, const char* tmpl);
char* listentriestext(HeapString& out, int kind, const char* dir, const char* patterns, const char* tmpl);
char* formatentryplain(HeapString& out, int kind, const FindEntry& entry, const char* dir);
void listentriesplain(int kind, StringList& out, const char* dir, const StringList& patterns);
void listentriesforplain(int kind, StringList& out, const char* dir, const char* patterns);
char* listentriestextplain(HeapString& out, int kind, const char* dir, const char* patterns);
char* firstentry(HeapString& out, int kind, const char* pathpattern);
void deletefilesin(const char* dir, const char* patterns);
void copyfilesbetween(const char* fromdir, const char* todir, const char* patterns);
void deletelisted(const char* dir, const char* names);
void copylisted(const char* fromdir, const char* todir, const char* names);
