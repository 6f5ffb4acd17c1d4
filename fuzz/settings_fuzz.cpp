// Fuzz target of the settings and progress file: any bytes read as the file must leave every
// setting in its range and only the five grids' progress, and a file written from that state
// must read back to the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/settingsfile.h"
#include "app/stopwatches.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "lib/startup.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"
#include "lib/textfile.h"

namespace {

// The file's lines as loadsettings reads them: empty lines skipped.
void readlines(const uint8_t* data, size_t size, StringList& out) {
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return;
  uint8_t eof = 0;
  while (!eof) {
    char* line = readtextline(file, eof);
    if (*line) out.addtext(line);
    freetext(line);
  }
  std::fclose(file);
}

std::string joined(const StringList& lines) {
  std::string out;
  for (const StringNode* n = lines.head; n; n = n->next) out += std::string(n->text) + "\r\n";
  return out;
}

void startstate() {
  windowleft = windowtop = 60;
  savedcellsize = 40;
  chro = 1;
  cviz = 0;
  english = 0;
  currentgrid = 0;
  progresslist.clear();
  userlines.clear();
  for (Chronometer& c : stopwatches) c.reset();
}

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "settings contract broken: %s\n", what);
    std::abort();
  }
}

void readfile(StringList& lines) {
  startstate();
  readsettingslines(lines);
  if (currentgrid == 0) currentgrid = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  windowtitle.set("ZemuHexa-159");
  screenwidth = 1024;
  screenheight = 768;

  StringList lines;
  readlines(data, size, lines);
  readfile(lines);

  check(currentgrid >= 1 && currentgrid <= 5, "grid number within 1..5");
  check(windowtop > 0 && windowtop <= screenheight - 100, "top on the screen");
  check(windowleft > 0 && windowleft <= screenwidth - 100, "left on the screen");
  check(savedcellsize == 40 || savedcellsize == 50 || savedcellsize == 60 || savedcellsize == 70, "cell size");
  check(chro <= 1 && cviz <= 1 && english <= 1, "flags are 0 or 1");
  check(progresslist.countitems() <= 5, "progress for five grids at most");
  for (int n = 0; n < stopwatchcount; ++n)
    check(stopwatches[n].getseconds() >= 0 && stopwatches[n].getseconds() <= maxsavedseconds, "times in range");
  for (const StringNode* p = progresslist.head; p; p = p->next)
    check(std::strlen(p->text) <= static_cast<size_t>(progresspiece * progresspieces), "state within 26 pieces");

  // A state string holds no blanks; one read from a hand-made file may lose blanks at the
  // piece boundaries (lines lose their trailing blanks), so only blank-free ones must round trip.
  for (const StringNode* p = progresslist.head; p; p = p->next)
    if (std::strchr(p->text, ' ')) return 0;

  StringList first;
  buildsettingslines(first);
  const std::string written = joined(first);
  StringList again;
  readlines(reinterpret_cast<const uint8_t*>(written.data()), written.size(), again);
  readfile(again);
  StringList second;
  buildsettingslines(second);
  check(joined(second) == written, "save, load and save give the same bytes");
  return 0;
}
