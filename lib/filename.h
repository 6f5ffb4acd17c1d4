// FileName: a path split into drive, directory, name and extension, and formatted back from
// any of its parts; path helpers and the attribute bits of directory entries.
//
// Backslashes read as '/'. A drive is a letter and ':' at the very start of a path ("C:");
// any other ':' belongs to a name, as on this system it may.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lib/heapstring.h"

struct FileName {
  char drive[8];         // "C:" or ""
  HeapString directory;  // "" or ends with '/'
  HeapString name;       // before the first '.', trimmed
  HeapString extension;  // "" or "." and the rest

  FileName();
  ~FileName();
  void clear();
  void freeparts();  // the texts are freed: the record may then only be destroyed
  void parsepath(const char* path);
  void setnameext(const char* filename);
  // Letters U drive, R directory, F name, X extension, in the order given.
  void formatpath(HeapString& out, const char* letters) const;

  void setdirpath(const char* dirpath);
  void setcurrentdir();
  void setextension(const char* ext);
  int16_t driveletter() const;
  // Kinds: 1 name and extension; 2 the whole path; 3 the directory; 4 the directory with '/'.
  void composepath(HeapString& out, int16_t kind) const;
  void composepathto(char* out, size_t outsize, int16_t kind) const;
  void formatpathto(char* out, size_t outsize, const char* letters) const;
  // The first number from start on whose file named by pattern (with '#', or before the
  // extension, or at the end) does not exist; 0 when all up to 32759 do.
  int16_t findfreename(HeapString& out, int16_t start, const char* pattern);
  int16_t findfreenamefrom1(HeapString& out, const char* pattern);
};

char* lastcomponent(HeapString& out, const char* path);
char* parentdir(HeapString& out, const char* path);
void createfile(const char* path);
char* pathsindirs(HeapString& out, const char* dirs, const char* path);
void splitpathtail(HeapString& head, HeapString& tail);

// Attribute bits of a directory entry; listings print them as one number, so the values stay.
constexpr uint32_t attribreadonly = 1;
constexpr uint32_t attribhidden = 2;
constexpr uint32_t attribsystem = 4;
constexpr uint32_t attribvolume = 8;
constexpr uint32_t attribdirectory = 16;
constexpr uint32_t attribarchive = 32;
int isreadonlyattr(uint32_t attrib);
int ishiddenattr(uint32_t attrib);
int issystemattr(uint32_t attrib);
int isvolumeattr(uint32_t attrib);
int isdirectoryattr(uint32_t attrib);
int isarchiveattr(uint32_t attrib);
