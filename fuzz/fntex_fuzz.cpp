// Fuzz target: the "FNTEX(" reader. The first line is read as it stands; the other lines
// become the literals of a notation built around them, which must read back exactly.
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "lib/fntex.h"
#include "lib/heapstring.h"
#include "lib/textbuf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> lines = fuzzlines(data, size);
  const std::string& text = lines[0];

  // Any text: 0 or 1; outside the notation a plain copy; inside it never longer, since
  // every piece of out stands for at least as many chars of the text.
  HeapString out;
  const int r = parsefntex(out, text.c_str());
  FUZZ_CHECK(r == 0 || r == 1);
  if (!startswithnocase(text.c_str(), "FNTEX("))
    FUZZ_CHECK(r == 1 && text == out.getcstr());
  else
    FUZZ_CHECK(std::string(out.getcstr()).size() + 6 <= text.size());

  // Literals without quotes, joined by comma markers and with skipped groups between them,
  // give the literals joined by commas.
  if (lines.size() < 2) return 0;
  const bool lower = size > 0 && (data[0] & 1);
  std::string notation = lower ? " fntex(" : "FNTEX(";
  std::string expected;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string piece, group;
    for (char c : lines[i]) {
      if (c != '"') piece += c;
      if (c != ')') group += c;
    }
    if (i > 1) {
      notation += (i % 2) ? " xvg " : "XVG,";
      expected += ",";
    }
    if (i % 3 == 0) notation += "vi(" + group + ") ";
    notation += "\"" + piece + "\"" + (i % 2 ? "," : " ");
    expected += piece;
  }
  notation += ")";
  HeapString back;
  FUZZ_CHECK(parsefntex(back, notation.c_str()) == 1);
  FUZZ_CHECK(expected == back.getcstr());

  // The same notation cut short of its closing parenthesis is refused.
  notation.pop_back();
  FUZZ_CHECK(parsefntex(back, notation.c_str()) == 0);
  return 0;
}
