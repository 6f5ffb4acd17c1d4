// What the fuzz targets share: the contract check and the splitting of an input into texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A broken contract is a finding: say which and stop, as a crash would.
#define FUZZ_CHECK(condition)                                                               \
  do {                                                                                      \
    if (!(condition)) {                                                                     \
      std::fprintf(stderr, "%s:%d: contract broken: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

// The input as one C text: a NUL byte ends it, as it ends any text the game reads.
inline std::string fuzztext(const uint8_t* data, size_t size) {
  std::string s(reinterpret_cast<const char*>(data), size);
  return s.substr(0, s.find('\0'));
}

// The input cut at every line feed (a CR before it stays with the line) and at NUL bytes.
inline std::vector<std::string> fuzzlines(const uint8_t* data, size_t size) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n')
      lines.emplace_back();
    else if (c != '\0')
      lines.back() += c;
  }
  return lines;
}

// The first byte chooses among n operations; the rest is the operation's text.
inline unsigned fuzzpick(const uint8_t*& data, size_t& size, unsigned n) {
  if (size == 0) return 0;
  const unsigned pick = data[0] % n;
  ++data;
  --size;
  return pick;
}
