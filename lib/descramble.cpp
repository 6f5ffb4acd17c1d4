// The descrambler of stored literals: substitution, reversal of each half, interleave.
#include "lib/descramble.h"

#include <cstring>
#include <utility>

#include "lib/charmap.h"
#include "lib/textbuf.h"

namespace {

// Shared result of descramble; it grows with the text, so no literal can overrun it.
std::string descramblebuffer;

// Maps built on first use and released at exit.
struct ScrambleMaps {
  CharMap descramblemap;  // scrambled char -> plain char
  CharMap scramblemap;    // plain char -> scrambled char
  ScrambleMaps() {
    std::string plain, scrambled;
    buildalphabets(plain, scrambled);
    descramblemap.mapchars(scrambled.c_str(), plain.c_str());
    scramblemap.mapchars(plain.c_str(), scrambled.c_str());
  }
};

ScrambleMaps& maps() {
  static ScrambleMaps m;
  return m;
}

// Inverse of interleavepositions: the chars at indexes 1, 3, 5, ... then 0, 2, 4, ... in order.
void deinterleavepositions(std::string& t) {
  const size_t len = t.size();
  if (len < 2) return;
  std::string out;
  out.reserve(len);
  for (size_t i = 1; i < len; i += 2) out += t[i];
  for (size_t i = 0; i < len; i += 2) out += t[i];
  t.swap(out);
}

// Moves a char by k within the codes 1..255, so no char becomes NUL.
char shiftcode(char c, int k) {
  const int code = static_cast<unsigned char>(c);
  return static_cast<char>(((code - 1 + k) % 255 + 255) % 255 + 1);
}

constexpr int blockorder[7] = {4, 0, 6, 2, 5, 1, 3};

}  // namespace

void buildalphabets(std::string& plain, std::string& scrambled) {
  // Printable ASCII and the accented letters of the French texts; everything else passes through.
  plain.clear();
  for (int c = 32; c <= 126; ++c) plain += static_cast<char>(c);
  for (int c = 0xC0; c <= 0xFF; ++c) plain += static_cast<char>(c);
  // A fixed permutation of the same characters: index i takes plain[(41 i + 17) mod n];
  // 41 is prime to n = 159, so every character is used once.
  const size_t n = plain.size();
  scrambled.assign(n, ' ');
  for (size_t i = 0; i < n; ++i) scrambled[i] = plain[(41 * i + 17) % n];
}

void substitutechars(char* text) {
  if (text) maps().descramblemap.apply(text);
}

void reversehalves(char* text) {
  if (!text) return;
  const size_t len = std::strlen(text);
  if (len < 3) return;
  const size_t n = len / 2;
  for (size_t i = 0, j = n - 1; i < j; ++i, --j) std::swap(text[i], text[j]);
  for (size_t i = n, j = len - 1; i < j; ++i, --j) std::swap(text[i], text[j]);
}

void interleavepositions(char* text) {
  if (!text) return;
  const size_t len = std::strlen(text);
  if (len < 2) return;
  std::string out(len, ' ');
  size_t k = 0;
  for (size_t i = 1; i < len; i += 2) out[i] = text[k++];
  for (size_t i = 0; i < len; i += 2) out[i] = text[k++];
  std::memcpy(text, out.data(), len);
}

const char* descramble(const char* stored) {
  descramblebuffer.assign(orempty(stored));
  char* t = descramblebuffer.data();
  substitutechars(t);
  reversehalves(t);
  interleavepositions(t);
  return descramblebuffer.c_str();
}

std::string scramble(const char* plain) {
  std::string t(orempty(plain));
  deinterleavepositions(t);
  reversehalves(t.data());  // its own inverse
  maps().scramblemap.apply(t.data());
  return t;
}

void descrambleshifted(char* text) {
  if (!text) return;
  const size_t len = std::strlen(text);
  for (size_t i = 0; i < len; ++i) text[i] = shiftcode(text[i], i % 2 == 0 ? 7 : -4);
  for (size_t i = 0, j = len; i + 1 < j; ++i, --j) std::swap(text[i], text[j - 1]);
}

void descrambleblocks(char* text) {
  if (!text) return;
  const size_t len = std::strlen(text);
  for (size_t start = 0; start + 7 <= len; start += 7) {
    char block[7];
    std::memcpy(block, text + start, 7);
    for (int i = 0; i < 7; ++i) text[start + i] = block[blockorder[i]];
  }
}

void descrambleblocksmapped(char* text) {
  if (!text) return;
  descrambleblocks(text);
  const size_t len = std::strlen(text);
  for (size_t i = 0; i < len; ++i)
    if (text[i] == '|') text[i] = '\n';
  for (size_t start = 0; start + 7 <= len; start += 7) {
    text[start] = shiftcode(text[start], 1);
    text[start + 3] = shiftcode(text[start + 3], 1);
  }
}
