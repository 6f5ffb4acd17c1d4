// Checks the literals that zemu_scramble generated from sample-table.txt.
#include <cstdio>
#include <cstring>

#include "lib/descramble.h"
#include "sample_literals.h"

// Passes each generated literal through descramble and compares the result with its expected plain
// text, counting mismatches instead of stopping, so one run names every literal that fails; the
// exit code is 1 on any failure.
int main() {
  const struct {
    const char* stored;
    const char* plain;
  } cases[] = {
      {samplegrids, "1918-2,1604-9,1735-19,2150-3,2147-22"},
      {sampleaccents, "R\xE8gles du jeu: \xE9t\xE9 \xE0 la mer"},
      {samplequotes, "say \"hi\" \\ back?? \tand\r\nnew line"},
      {sampleafterhex,
       "\xE9"
       "abcdef\xE8"
       "F0"},
      {sampleempty, ""},
  };
  int failures = 0;
  for (const auto& c : cases) {
    if (std::strcmp(descramble(c.stored), c.plain) != 0) {
      std::fprintf(stderr, "scrambled literal does not read back: %s\n", c.plain);
      ++failures;
    }
  }
  // Without this test a scramble and descramble pair that changed nothing would pass every case
  // above.
  if (std::strcmp(samplegrids, "1918-2,1604-9,1735-19,2150-3,2147-22") == 0) {
    std::fprintf(stderr, "the stored form is the plain text\n");
    ++failures;
  }
  return failures ? 1 : 0;
}
