// The notation "FNTEX(": literals, comma markers, skipped groups and the errors.
#include "lib/fntex.h"

#include <gtest/gtest.h>

// The notation is read token by token: quoted literals are copied, xvg gives a comma, a vi(...)
// group is skipped, and reading stops at the closing parenthesis. Commas between tokens are
// optional, except that one after a group ends the reading with 0.
TEST(Fntex, ReadsTheNotationIntoAPlainText) {
  const struct {
    const char* what;
    const char* text;
    int result;
    const char* out;
  } cases[] = {
      {"no notation: copied", "plain, text", 1, "plain, text"},
      {"a prefix elsewhere is no notation", "x FNTEX(\"a\")", 1, "x FNTEX(\"a\")"},
      {"two pieces and a comma", "FNTEX(\"ab\", xvg, \"cd\")", 1, "ab,cd"},
      {"lower case and blanks around the tokens", "  fntex( \"ab\" XVG \"cd\" )", 1, "ab,cd"},
      {"a literal keeps its blanks and case", "FNTEX(\" a B \")", 1, " a B "},
      {"a skipped group", "FNTEX(vi(anything, here) \"x\")", 1, "x"},
      {"after the closing parenthesis nothing is read", "FNTEX(\"a\") \"b\"", 1, "a"},
      {"the notation runs out", "FNTEX(\"a\", xvg", 0, "a,"},
      {"empty after the prefix", "FNTEX(", 0, ""},
      {"a literal without its closing quote", "FNTEX(\"abc", 0, ""},
      {"a group without its closing parenthesis", "FNTEX(vi(abc", 0, ""},
      {"a comma after a group ends the reading", "FNTEX(vi(a), \"b\")", 0, ""},
      {"an unknown token", "FNTEX(abc)", 0, ""},
      {"a null text", nullptr, 1, ""},
  };
  for (const auto& c : cases) {
    HeapString out;
    // The old text must be gone after each call, also after an error or a null input.
    out.set("old");
    EXPECT_EQ(parsefntex(out, c.text), c.result) << c.what;
    // After an error the output keeps what was read before it, such as "a," when the notation runs
    // out.
    EXPECT_STREQ(out.getcstr(), c.out) << c.what;
  }
}
