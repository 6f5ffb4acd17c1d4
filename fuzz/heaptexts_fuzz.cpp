// Fuzz target: the heap-text builders over outside text: overlays, prefixes and suffixes,
// replacements, joins and popped items. The input is "text\nwhat\nwith"; its first byte also
// gives a position.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "lib/heaptexts.h"
#include "lib/textbuf.h"
#include "lib/textkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int16_t pos = static_cast<int16_t>(size > 0 ? data[0] % 80 - 20 : 0);
  std::vector<std::string> parts = fuzzlines(data, size);
  parts.resize(3);
  const std::string& text = parts[0];
  const std::string& what = parts[1];
  const std::string& with = parts[2];
  const long length = long(text.size());

  // An overlay is as long as the longer of the text and the overlay's end, and holds the
  // overlay from pos on.
  char* h = newoverlaid(text.c_str(), pos, what.c_str());
  const long end = long(pos) + long(what.size()) - 1;
  FUZZ_CHECK(long(std::strlen(h)) == (end > length ? end : length));
  for (long i = 0; i < long(what.size()); ++i)
    if (pos - 1 + i >= 0) FUZZ_CHECK(h[pos - 1 + i] == what[size_t(i)]);
  freetext(h);

  // Prefixes and suffixes are pieces of the text.
  h = newprefix(text.c_str(), pos);
  FUZZ_CHECK(text.compare(0, std::strlen(h), h) == 0 && long(std::strlen(h)) == (pos <= 0       ? 0
                                                                                 : pos < length ? pos
                                                                                                : length));
  freetext(h);
  h = newsuffix(text.c_str(), pos);
  const size_t sl = std::strlen(h);
  FUZZ_CHECK(sl <= text.size() && text.compare(text.size() - sl, sl, h) == 0);
  freetext(h);

  // Replacing every occurrence changes the length by the count of occurrences.
  char* slot = dupstring(text.c_str());
  replaceallheap(&slot, what.c_str(), with.c_str());
  const long n = countnocase(text.c_str(), what.c_str());
  FUZZ_CHECK(long(std::strlen(slot)) == length + n * (long(with.size()) - long(what.size())));
  h = newreplacedfirst(text.c_str(), what.c_str(), with.c_str());
  FUZZ_CHECK(long(std::strlen(h)) == length + (n ? long(with.size()) - long(what.size()) : 0));
  freetext(h);

  // Joins are trimmed on both sides.
  joinheapspace(&slot, with.c_str());
  FUZZ_CHECK(!*slot || (slot[0] != ' ' && slot[std::strlen(slot) - 1] != ' '));
  joinheapcomma(&slot, what.c_str());
  FUZZ_CHECK(!*slot || (slot[0] != ' ' && slot[std::strlen(slot) - 1] != ' '));
  appendheaptextthree(&slot, slot, what.c_str(), slot);
  freetext(slot);

  // A popped item is the trimmed part before the first ch, which leaves the text with it.
  const char ch = what.empty() ? ',' : what[0];
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back(0);
  h = popnewitemat(buf.data(), ch);
  const size_t at = text.find(ch);
  FUZZ_CHECK(std::string(buf.data()) == (at == std::string::npos ? "" : text.substr(at + 1)));
  FUZZ_CHECK(std::strlen(h) <= (at == std::string::npos ? text.size() : at));
  freetext(h);

  h = newrepeated(int16_t(pos), what.c_str());
  FUZZ_CHECK(std::strlen(h) == (pos <= 0 ? 0 : size_t(pos) * what.size()));
  freetext(h);
  return 0;
}
