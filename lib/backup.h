// Rotating numbered backup copies of a file, the file checksum, the date stamp line and the
// list of files to wipe.
#pragma once

#include <cstdint>

#include "lib/filename.h"
#include "lib/heapstring.h"
#include "lib/stringlist.h"

// out := "A,DATE=" + YYYYMMDD + "-" + HHMMSS of the clock, read now.
char* makedatestamp(HeapString& out);
// Replaces the first item starting with "A,DATE=" (any case) by a new stamp, or puts one first.
void setdatestampline(StringList& list);
// The sum of the file's bytes modulo 900000000; 0 for a file that does not open.
int filechecksum(const char* path);

// The FileName parts hold the pattern of the copies: its first '#' takes the generation number
// (1 the newest copy).
struct BackupFile : FileName {
  HeapString source;
  int16_t generations;
  int16_t datedmode;  // 0 none, 1 one dated copy per ten days, 2 one per month
  uint8_t rotated;
  uint8_t headercopy;  // copy 1 starts with a header line

  BackupFile();
  explicit BackupFile(int16_t count);
  ~BackupFile();
  void reset();
  void freeall();
  void setsource(const char* path);
  void setpattern(const char* pattern);
  void setpatternfrom(const char* path);  // 'C:/d/f.txt' gives 'C:/d/PB-f-x#.txt'
  void setgenerations(int16_t n);
  void setheadercopy();
  void setdatedmode(int16_t mode);
  void rotate();
  int rotateonce();
};

// Paths of files to destroy; destroying the list forgets them and touches no file.
class WipeList : public StringList {
public:
  WipeList();
  ~WipeList();
  int addpath(const char* path);
  void wipeall();
  void wipeeach();  // the same as wipeall
};
