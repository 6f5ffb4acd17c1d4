// The start-up command line: what a "killexe=" line names, and which names count as plain.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/winmain.h"
#include "lib/heapstring.h"
#include "lib/textbuf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find('\0'));  // the command line is one C text
  HeapString name;
  const int named = killexetarget(name, line.c_str());
  if (!named) {
    if (name.hastext()) abort();  // nothing named leaves an empty name
    return 0;
  }
  // A named file is the line's end after the prefix and its blanks.
  const std::string rest = name.text;
  if (rest.empty() || rest[0] == ' ' || rest.size() > line.size()) abort();
  if (line.compare(line.size() - rest.size(), rest.size(), rest) != 0) abort();
  if (!startswithnocase(line.c_str(), "killexe=")) abort();
  // The relaunch's own line gives the name back.
  HeapString again;
  const std::string handover = "killexe=" + rest;
  if (!killexetarget(again, handover.c_str()) || rest != again.text) abort();
  // A plain name never reaches outside the current directory.
  if (isplainname(name.text)) {
    if (strchr(name.text, '/') || strchr(name.text, '\\') || rest == "." || rest == "..") abort();
  }
  return 0;
}
