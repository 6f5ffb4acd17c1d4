// Fuzz target: the descrambler of stored texts and its inverse.
#include <cstring>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "lib/descramble.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzztext(data, size);
  // Scrambling and descrambling give the text back.
  const std::string stored = scramble(text.c_str());
  FUZZ_CHECK(std::string(descramble(stored.c_str())) == text);
  // Any text descrambles; the older variants keep its length and make no NUL.
  const std::string plain = descramble(text.c_str());
  (void)plain;
  std::string t = text;
  descrambleshifted(t.data());
  FUZZ_CHECK(std::strlen(t.c_str()) == text.size());
  t = text;
  descrambleblocks(t.data());
  FUZZ_CHECK(std::strlen(t.c_str()) == text.size());
  t = text;
  descrambleblocksmapped(t.data());
  FUZZ_CHECK(std::strlen(t.c_str()) == text.size());
  return 0;
}
