// Fuzz target: file names and paths split into their parts and formatted back.
#include <cctype>
#include <cstring>
#include <string>

#include "fuzz/fuzzsupport.h"
#include "lib/filename.h"
#include "lib/heapstring.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzztext(data, size);
  FileName f;
  f.parsepath(path.c_str());
  const size_t drive = std::strlen(f.drive);
  FUZZ_CHECK(drive == 0 || (drive == 2 && f.drive[1] == ':'));
  const std::string dir = f.directory.getcstr(), ext = f.extension.getcstr();
  FUZZ_CHECK(dir.empty() || dir.back() == '/');
  FUZZ_CHECK(ext.empty() || ext[0] == '.');
  FUZZ_CHECK(std::string(f.name.getcstr()).find('/') == std::string::npos);

  // A formatted path is cleaned of runs of '/' and '.', and splits into the same drive and name.
  HeapString whole;
  f.formatpath(whole, "URFX");
  const std::string formatted = whole.getcstr();
  FUZZ_CHECK(formatted.find("//") == std::string::npos && formatted.find("..") == std::string::npos);
  FileName g;
  g.parsepath(formatted.c_str());
  // A name such as "C:x" alone in a path reads as a drive once formatted: that is what it says.
  const std::string name = f.name.getcstr();
  const bool looksdrive = !f.drive[0] && dir.empty() && name.size() >= 2 && name[1] == ':' &&
                          std::isalpha(static_cast<unsigned char>(name[0]));
  if (!looksdrive) {
    FUZZ_CHECK(std::strcmp(g.drive, f.drive) == 0);
    FUZZ_CHECK(std::string(g.name.getcstr()) == name);
  }

  // Caller buffers are never overrun and always terminated.
  for (int16_t kind = 1; kind <= 4; ++kind) {
    char small[9];
    std::memset(small, 'x', sizeof small);
    f.composepathto(small, sizeof small, kind);
    FUZZ_CHECK(std::memchr(small, '\0', sizeof small) != nullptr);
  }
  HeapString last, parent, head, tail;
  lastcomponent(last, path.c_str());
  parentdir(parent, path.c_str());
  head.set(path.c_str());
  tail.set(last.getcstr());
  splitpathtail(head, tail);
  return 0;
}
