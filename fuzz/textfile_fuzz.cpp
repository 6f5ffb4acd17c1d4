// Fuzz target: text files (settings, saved games, lists) read into lines and written back.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "lib/stringlist.h"

namespace {

// One scratch file per process, in memory where the system offers it.
std::string scratchpath(const char* tag) {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/zemu-fuzz-" + tag + "-" + std::to_string(getpid());
}

std::vector<std::string> itemsof(const StringList& list) {
  std::vector<std::string> out;
  for (const StringNode* node = list.head; node; node = node->next) out.emplace_back(node->text);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string input = scratchpath("in"), output = scratchpath("out");
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  size_t ends = 0;
  for (size_t i = 0; i < size; ++i) ends += data[i] == '\r' || data[i] == '\n';

  // Lines: no line end, no NUL, no trailing space; loadtextfile drops the empty ones.
  StringList lines, all;
  lines.loadtextfile(input.c_str());
  all.loadtextfileall(input.c_str());
  FUZZ_CHECK(size_t(all.countitems()) <= ends + 1);
  for (const std::string& line : itemsof(all)) {
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(line.empty() || line.back() != ' ');
  }
  std::vector<std::string> nonempty;
  for (const std::string& line : itemsof(all))
    if (!line.empty()) nonempty.push_back(line);
  FUZZ_CHECK(itemsof(lines) == nonempty);

  // What is saved reads back the same.
  FUZZ_CHECK(all.savetextfile(output.c_str()) == 1);
  StringList reread;
  reread.loadtextfileall(output.c_str());
  FUZZ_CHECK(itemsof(reread) == itemsof(all));
  std::remove(input.c_str());
  std::remove(output.c_str());
  return 0;
}
