// The notation "FNTEX(" read into a plain comma text.
#include "lib/fntex.h"

#include <cstring>
#include <string>
#include <vector>

#include "lib/startup.h"
#include "lib/textbuf.h"

namespace {

// Drops the text up to and including end; in size_t, so that no length can wrap.
void dropthrough(char* w, char* end) { std::memmove(w, end + 1, std::strlen(end + 1) + 1); }

}  // namespace

int parsefntex(HeapString& out, const char* text) {
  text = orempty(text);
  std::vector<char> copy(text, text + std::strlen(text) + 1);
  char* w = copy.data();
  if (!stripprefix(w, "FNTEX(")) {
    out.set(text);
    return 1;
  }
  out.set("");
  for (;;) {
    tracetext(out.getcstr());
    tracetext(w);
    if (stripprefix(w, "xvg")) {
      out.append(",");
      stripprefix(w, ",");
    } else if (startswithnocase(w, "\"")) {
      // The literal keeps its own blanks: only those before the opening quote go.
      trimleft(w);
      char* close = std::strchr(w + 1, '"');
      if (!close) return 0;
      out.append(std::string(w + 1, size_t(close - w - 1)).c_str());
      dropthrough(w, close);
      stripprefix(w, ",");
    } else if (stripprefix(w, "vi(")) {
      char* close = std::strchr(w, ')');
      if (!close) return 0;
      dropthrough(w, close);
    } else {
      return stripprefix(w, ")") ? 1 : 0;
    }
  }
}
