// Fuzz target: the further text operations that read outside text: counts and last finds,
// numbers, prefix items, item and natural comparisons, overwrites and clipped ranges. The
// input is "text\nwhat\nlist"; its first two bytes also give a position and a count.
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "lib/heapstring.h"
#include "lib/textbuf.h"
#include "lib/textkit.h"

namespace {

std::string folded(std::string s) {
  for (char& c : s) c = upchar(c);
  return s;
}

// Non-overlapping occurrences, left to right, and the start of the last one (-1: none).
int occurrences(const std::string& text, const std::string& what, size_t* last) {
  int n = 0;
  *last = std::string::npos;
  if (what.empty()) return 0;
  for (size_t i = text.find(what); i != std::string::npos; i = text.find(what, i + what.size())) {
    ++n;
    *last = i;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int16_t pos = static_cast<int16_t>(size > 0 ? data[0] % 80 - 20 : 0);
  const int16_t count = static_cast<int16_t>(size > 1 ? data[1] % 90 - 10 : 0);
  std::vector<std::string> parts = fuzzlines(data, size);
  parts.resize(3);
  const std::string& text = parts[0];
  const std::string& what = parts[1];
  const std::string& list = parts[2];
  const int length = static_cast<int>(text.size());

  // Counts and last finds agree with a plain scan, case-sensitive and folded.
  size_t last = 0;
  int n = occurrences(text, what, &last);
  FUZZ_CHECK(countcase(text.c_str(), what.c_str()) == n);
  FUZZ_CHECK(findlastcase(text.c_str(), what.c_str()) == (n ? int(last) + 1 : 0));
  n = occurrences(folded(text), folded(what), &last);
  FUZZ_CHECK(countnocase(text.c_str(), what.c_str()) == n);
  FUZZ_CHECK(findlastnocase(text.c_str(), what.c_str()) == (n ? int(last) + 1 : 0));
  const char* after = skippastnocase(text.c_str(), what.c_str());
  FUZZ_CHECK(after >= text.c_str() && after <= text.c_str() + length);
  FUZZ_CHECK(countchar(text.empty() ? 'x' : text[0], text.c_str()) <= length);

  // Comparisons are orders: a text equals itself, and swapping the two swaps 1 and 2.
  for (auto compare : {comparenaturalpadded, comparefirstitems, comparebydefaultmode}) {
    const int ab = compare(text.c_str(), what.c_str());
    const int ba = compare(what.c_str(), text.c_str());
    FUZZ_CHECK(ab >= 0 && ab <= 2 && ba == (ab == 0 ? 0 : 3 - ab));
    FUZZ_CHECK(compare(text.c_str(), text.c_str()) == 0);
  }
  FUZZ_CHECK(equalsitemnocase(text.c_str(), what.c_str()) == equalsitemnocase(what.c_str(), text.c_str()));
  FUZZ_CHECK(equalsitemnocase(text.c_str(), (text + ",tail").c_str()) == 1);
  FUZZ_CHECK(differsnocase(text.c_str(), what.c_str()) == (folded(text) != folded(what) ? 1 : 0));
  FUZZ_CHECK(removecharsof(text.c_str(), text.c_str()) == 1);

  // Numbers: the written form of a value reads back, with either sign in front.
  const int value = static_cast<int>(
      size > 5 ? (uint32_t(data[2]) << 24 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 8 | data[5]) : 0);
  FUZZ_CHECK(parseint(("  " + std::to_string(value) + " ").c_str()) == value);
  if (value >= 0) FUZZ_CHECK(parseint(("+" + std::to_string(value)).c_str()) == value);
  if (value >= 0) FUZZ_CHECK(parseintcopy(("+-" + std::to_string(value)).c_str()) == -value);
  parseint(text.c_str());
  parseintcopy(text.c_str());
  substringint(text.c_str(), pos, count);

  // A clipped range lies inside the text.
  int16_t start = pos, span = count;
  cliprange(length, &start, &span);
  FUZZ_CHECK(start >= 1 && span >= 0);
  if (span > 0) FUZZ_CHECK(start + span - 1 <= length);

  // Overwrites keep the length and take min(n, length of src) chars.
  std::string t = text;
  const int taken = overwriteat(t.data(), pos, count, what.c_str());
  FUZZ_CHECK(std::strlen(t.c_str()) == text.size());
  FUZZ_CHECK(taken == (count <= 0 ? 0 : count < int(what.size()) ? count : int(what.size())));

  // Prefix items: a found item is one of the list's and left the text; none leaves it whole.
  std::vector<char> buf(text.begin(), text.end());
  buf.push_back(0);
  HeapString item;
  const int k = popprefixitem(item, buf.data(), list.c_str());
  FUZZ_CHECK(k >= 0);
  if (k == 0) {
    FUZZ_CHECK(text == buf.data() && isempty(item.getcstr()));
  } else {
    FUZZ_CHECK(hastext(item.getcstr()) && containsnocase(list.c_str(), item.getcstr()));
    FUZZ_CHECK(std::strlen(buf.data()) + std::strlen(item.getcstr()) <= text.size());
  }
  FUZZ_CHECK(findprefixitem(text.c_str(), list.c_str()) == k);

  // Bounded copies never pass their room.
  const size_t room = size % 24;
  std::vector<char> dst(room + 8, '#');
  copyatmost(dst.data(), room, count, text.c_str());
  printablecopy(text.c_str(), int16_t(text.size()), dst.data(), room);
  concatsix(dst.data(), room, text.c_str(), what.c_str(), list.c_str(), "", text.c_str(), what.c_str());
  fillchars(dst.data(), room, count, 'z');
  for (size_t i = room; i < dst.size(); ++i) FUZZ_CHECK(dst[i] == '#');
  return 0;
}
