// Fuzz target: file names and paths split into their parts and formatted back.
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

  // A formatted path is already in the form formatting gives: it formats back unchanged.
  HeapString whole, again;
  f.formatpath(whole, "URFX");
  FileName g;
  g.parsepath(whole.getcstr());
  g.formatpath(again, "URFX");
  FUZZ_CHECK(std::string(again.getcstr()) == whole.getcstr());
  FUZZ_CHECK(std::strcmp(g.drive, f.drive) == 0);
  FUZZ_CHECK(std::string(g.name.getcstr()) == f.name.getcstr());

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
