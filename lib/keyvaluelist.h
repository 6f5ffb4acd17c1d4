// KeyValueList: a StringList of name=value entries found by case-insensitive key.
#pragma once

#include <cstdint>

#include "lib/heapstring.h"
#include "lib/stringlist.h"

// A key is found by the first entry that, after its leading spaces, starts with
// the key and "=" (case ignored). Integer values saturate at the int range.
class KeyValueList : public StringList {
public:
  KeyValueList();
  ~KeyValueList();

  void clear();
  int findkey(const char* name) const;
  void setvalue(const char* name, const char* value);
  int16_t getvalue(HeapString& out, const char* name) const;
  void splitentry(HeapString& key, HeapString& value, int n) const;
  int getintvalue(const char* name) const;

  int haskey(const char* name) const;
  int16_t countkey(const char* name) const;
  void setvaluejoined(const char* a, const char* b, const char* value);
  int16_t getvaluejoined(HeapString& out, const char* a, const char* b) const;
  void appendvalue(const char* name, const char* text);
  void setintvalue(const char* name, int n);
  void addintvalue(const char* name, int n);
  void deletekey(const char* name);
  void deletebyvalue(const char* text);
  int16_t getvalueat(HeapString& out, int n) const;
  void getkeyat(HeapString& out, int n) const;
  int getintvalueat(int n) const;
  void copyfrom(const StringList& other);
  void mergefrom(const KeyValueList& other);
  void copykeysfrom(const KeyValueList& other, const char* keys);
  void prefixinto(const char* prefix, StringList& other) const;
  void prefixinto(StringList& other, const char* prefix) const;
};
