// Fuzz target: key-value lists, one "key=value" a line, as the settings are kept.
#include <map>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "lib/heapstring.h"
#include "lib/keyvaluelist.h"
#include "lib/textbuf.h"

namespace {

std::string folded(const std::string& s) {
  std::string t = s;
  for (char& c : t) c = upchar(c);
  return t;
}

// Keys that no other key's search can find: no '=', no space, not empty.
bool plainkey(const std::string& key) { return !key.empty() && key.find_first_of("= ") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KeyValueList list;
  std::map<std::string, std::string> expected;  // folded key -> value as read back
  for (const std::string& line : fuzzlines(data, size)) {
    const size_t eq = line.find('=');
    const std::string key = line.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : line.substr(eq + 1);
    if (!plainkey(key)) continue;
    list.setvalue(key.c_str(), value.c_str());
    expected[folded(key)] = value.substr(std::min(value.find_first_not_of(' '), value.size()));
  }
  FUZZ_CHECK(size_t(list.countitems()) == expected.size());
  FUZZ_CHECK(list.issorted());
  HeapString out;
  for (const auto& [key, value] : expected) {
    FUZZ_CHECK(list.getvalue(out, key.c_str()) > 0);
    FUZZ_CHECK(std::string(out.getcstr()) == value);
    FUZZ_CHECK(list.countkey(key.c_str()) == 1);
    list.getintvalue(key.c_str());
  }
  for (int n = 1; n <= list.countitems(); ++n) {
    HeapString key, value;
    list.splitentry(key, value, n);
    FUZZ_CHECK(expected.count(folded(key.getcstr())) == 1);
    list.getintvalueat(n);
  }
  // Deleting every key empties the list.
  for (const auto& entry : expected) {
    list.deletekey(entry.first.c_str());
    FUZZ_CHECK(!list.haskey(entry.first.c_str()));
  }
  FUZZ_CHECK(list.countitems() == 0);
  return 0;
}
