// Fuzz target: command lines split into arguments, and arguments quoted back into a line.
#include <string>
#include <vector>

#include "fuzz/fuzzsupport.h"
#include "platform/kernel/kernelinternal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string line = fuzztext(data, size);
  const std::vector<std::string> args = splitcommandline(line);
  std::string rejoined;
  for (const std::string& a : args) {
    FUZZ_CHECK(a.find('\0') == std::string::npos);
    rejoined += (rejoined.empty() ? "" : " ") + quoteargument(a);
  }
  // Quoting each argument and splitting again gives the same arguments.
  FUZZ_CHECK(splitcommandline(rejoined) == args);
  FUZZ_CHECK(splitcommandline(quoteargument(line)) == std::vector<std::string>{line});
  return 0;
}
