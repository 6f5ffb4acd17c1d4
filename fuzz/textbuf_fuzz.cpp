// Fuzz target: the text toolkit's searches and edits, and HeapString's positions. The input
// is "text\nwhat\nwith" and the first two bytes give positions and counts.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "lib/heapstring.h"
#include "lib/textbuf.h"

// Turns the fuzz bytes into three texts and two numbers, runs searches, bounded edits, in-place
// edits and HeapString cuts on them, and checks a rule that must hold after each group. The
// numbers a and b reach far below 1 and far beyond most texts. The bounded edits share one buffer
// that is refilled before each of them, while the in-place edits run as a chain on one string, so
// a later one sees what the earlier ones left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The result fits 16 bits, from -700 to 32705, in steps of 131: first bytes 5 and 6 give -45 and
  // 86.
  const int16_t a = static_cast<int16_t>(size > 0 ? data[0] * 131 - 700 : 0);
  // Bytes from 206 up exceed 32767 and wrap in the cast: 206 gives 32942, stored as -32594.
  const int16_t b = static_cast<int16_t>(size > 1 ? data[1] * 257 - 20000 : 0);
  std::vector<std::string> parts = fuzzlines(data, size);
  // Missing lines become empty texts and extra ones are dropped, so the three references below are
  // valid for every input.
  parts.resize(3);
  const std::string& text = parts[0];
  const std::string& what = parts[1];
  const std::string& with = parts[2];
  const int length = static_cast<int>(text.size());

  // Searches: 0 or a position where the text holds what was looked for.
  const int p = findnocase(text.c_str(), what.c_str());
  // Positions count from 1. With an empty what, p may go up to length + 1, which substr below
  // still accepts.
  FUZZ_CHECK(p == 0 || (p >= 1 && p + static_cast<int>(what.size()) - 1 <= length));
  if (p > 0) FUZZ_CHECK(equalsnocase(text.substr(size_t(p - 1), what.size()).c_str(), what.c_str()));
  const int q = findcase(text.c_str(), what.c_str());
  FUZZ_CHECK(q == 0 || text.compare(size_t(q - 1), what.size(), what) == 0);
  if (!text.empty()) {
    const int c = findchar(text.c_str(), text.back());
    FUZZ_CHECK(c >= 0 && c <= length && (c == 0 || text[size_t(c - 1)] == text.back()));
    const int l = findlastchar(text.c_str(), text[0]);
    FUZZ_CHECK(l >= 0 && l <= length && (l == 0 || text[size_t(l - 1)] == text[0]));
  }

  // Edits into a buffer of room bytes never pass it.
  const size_t room = text.size() + 1 + size % 64;
  // The 16 bytes past room are guards: a write beyond the stated room replaces a '#', yet stays
  // inside the vector.
  std::vector<char> buf(room + 16, '#');
  auto reset = [&] { std::memcpy(buf.data(), text.c_str(), text.size() + 1); };
  auto unspoiled = [&] {
    for (size_t i = room; i < buf.size(); ++i)
      if (buf[i] != '#') return false;
    // Intact guards are not enough: the edit must also leave a terminator within room.
    return std::memchr(buf.data(), '\0', room) != nullptr;
  };
  reset();
  replaceupto(buf.data(), room, a, what.c_str(), with.c_str());
  FUZZ_CHECK(unspoiled());
  reset();
  insertat(buf.data(), room, b, with.c_str());
  FUZZ_CHECK(unspoiled());
  reset();
  insertatindex(buf.data(), room, a, with.c_str());
  FUZZ_CHECK(unspoiled());
  reset();
  padwithspaces(buf.data(), room, a);
  FUZZ_CHECK(unspoiled());
  reset();
  copyprefix(buf.data(), room, b, with.c_str());
  FUZZ_CHECK(unspoiled());
  reset();
  concatthree(buf.data(), room, text.c_str(), what.c_str(), with.c_str());
  FUZZ_CHECK(unspoiled());

  // Edits that never lengthen the text.
  std::string t = text;
  // The sum is taken as int and then narrowed, so 32705 + 32685 = 65390 arrives as -146.
  moveblock(t.data(), a, b, static_cast<int16_t>(a + b));
  // The edits write through data(), which leaves t.size() unchanged, so only strlen shows a moved
  // terminator.
  FUZZ_CHECK(std::strlen(t.c_str()) == text.size());
  reversepositions(t.data(), a, b);
  reverseindexes(t.data(), b, a);
  FUZZ_CHECK(std::strlen(t.c_str()) == text.size());
  deletefirst(t.data(), a);
  cutlast(t.data(), b);
  keeplast(t.data(), a);
  truncateat(t.data(), b);
  FUZZ_CHECK(std::strlen(t.c_str()) <= text.size());
  t = text;
  xsecureplace(t.data(), a, what.c_str(), with.c_str());
  FUZZ_CHECK(std::strlen(t.c_str()) <= text.size());

  // HeapString pieces lie inside their source.
  HeapString h;
  h.setmid(text.c_str(), a, b);
  FUZZ_CHECK(h.getlength() <= length);
  h.setleft(text.c_str(), b);
  FUZZ_CHECK(h.getlength() <= length);
  char* piece = h.newsubstring(a, b);
  FUZZ_CHECK(std::strlen(piece) <= size_t(h.getlength()));
  freetext(piece);
  h.set(text.c_str());
  h.replaceall(what.c_str(), with.c_str());
  h.set(text.c_str());
  std::string cut = text;
  h.cutleft(cut.data(), a);
  // cutleft splits the text between h and cut, so the two lengths must add up to the original.
  FUZZ_CHECK(size_t(h.getlength()) + std::strlen(cut.c_str()) == text.size());
  FUZZ_CHECK(countleadingspaces(text.c_str()) + (text.empty() ? 0 : 0) <= length);
  FUZZ_CHECK(counttrailingspaces(text.c_str()) <= length);
  return 0;
}
