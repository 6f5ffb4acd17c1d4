// Small text helpers of the grid model: ASCII case folding on std::string.
#pragma once

#include <string>

inline char upperascii(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

inline bool equalsnocase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (; *a && *b; ++a, ++b)
    if (upperascii(*a) != upperascii(*b)) return false;
  return *a == *b;
}

inline std::string uppercopy(const char* s) {
  std::string t = s ? s : "";
  for (char& c : t) c = upperascii(c);
  return t;
}

inline bool containsnocase(const char* text, const char* pattern) {
  if (!text || !pattern) return false;
  for (const char* t = text;; ++t) {
    const char *a = t, *b = pattern;
    while (*a && *b && upperascii(*a) == upperascii(*b)) ++a, ++b;
    if (!*b) return true;
    if (!*t) return false;
  }
}

// dst := src upper-cased, reusing dst's room.
inline void setupper(std::string& dst, const char* src) {
  dst.clear();
  for (const char* p = src ? src : ""; *p; ++p) dst += upperascii(*p);
}
