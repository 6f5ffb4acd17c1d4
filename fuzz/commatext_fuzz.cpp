// Fuzz target: comma texts and comma lists, with the positions they hand out.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "lib/commalist.h"
#include "lib/commatext.h"
#include "lib/textbuf.h"

namespace {

// The pieces between the commas, as they stand.
std::vector<std::string> pieces(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == ',')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzztext(data, size);
  const int length = static_cast<int>(text.size());
  const int commas = static_cast<int>(std::count(text.begin(), text.end(), ','));

  // Positions stay inside the text and point where they say.
  for (int n = 0; n <= std::min(commas + 2, 40); ++n) {
    const int16_t k = static_cast<int16_t>(n == 40 ? commas : n);
    const int offset = itemoffset(k, text.c_str());
    FUZZ_CHECK(offset >= 0 && offset <= length);
    FUZZ_CHECK(offset == 0 || text[size_t(offset - 1)] == ',');
    const int start = itemstart(k, text.c_str());
    FUZZ_CHECK(start >= 0 && start <= length);
    FUZZ_CHECK(start == 0 || start == length || text[size_t(start - 1)] == ',');
    const char* p = itempointer(k, text.c_str());
    FUZZ_CHECK(p >= text.c_str() && p <= text.c_str() + length);
  }
  FUZZ_CHECK(itemlength(text.c_str()) ==
             static_cast<int>(text.find(',') == std::string::npos ? text.size() : text.find(',')));

  // Items popped off the front: trimmed, without commas, and each pop shortens the list.
  std::string list = text;
  int pops = 0;
  while (list[0] != '\0') {
    const size_t before = std::strlen(list.c_str());
    char* item = popnewitem(list.data());
    const std::string piece = item;
    freetext(item);
    FUZZ_CHECK(piece.find(',') == std::string::npos);
    FUZZ_CHECK(piece.empty() || (piece.front() != ' ' && piece.back() != ' '));
    FUZZ_CHECK(std::strlen(list.c_str()) < before);
    FUZZ_CHECK(++pops <= commas + 1);
  }
  list = text;
  for (int i = 0; i <= commas && list[0] != '\0'; ++i) popint(list.data());

  // Sorting and swapping move whole items and lose none.
  std::string moved = text;
  sortitems(moved.data());
  FUZZ_CHECK(moved.size() == text.size());
  FUZZ_CHECK(sorted(pieces(moved)) == sorted(pieces(text)));
  moved = text;
  swapcommaitems(moved.data(), static_cast<int16_t>(size % 5), static_cast<int16_t>(commas));
  FUZZ_CHECK(moved.size() == text.size());
  FUZZ_CHECK(sorted(pieces(moved)) == sorted(pieces(text)));

  // A comma list keeps every item followed by ',' whatever is removed from it.
  CommaList comma;
  comma.settext(text.c_str());
  const std::string first = pieces(text)[0];
  const size_t lengthbefore = std::strlen(comma.text);
  comma.remove(first.c_str());
  comma.normalize();
  FUZZ_CHECK(std::strlen(comma.text) <= lengthbefore);
  FUZZ_CHECK(comma.text[0] == '\0' || lastchar(comma.text) == ',');
  const int count = comma.countitems();
  comma.pushbackunique("zz");
  FUZZ_CHECK(comma.countitems() == count || comma.countitems() == count + 1);
  return 0;
}
