// Backup copies, the file checksum, the date stamp and the wipe list.
#include "lib/backup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "lib/dates.h"
#include "lib/fileutil.h"
#include "lib/textbuf.h"
#include "lib/textfile.h"

namespace {

// Keeps numbered generations of a file by shifting each copy one number up and putting the source
// in as number 1, beside helpers for date stamps, a checksum and wiping. A BackupFile needs its
// source and pattern before rotate; filled puts a number or dated tag in the pattern's first '#',
// and a pattern without one comes back unchanged. rotateonce does nothing while rotated is set,
// and the setters for source, pattern and generations clear that flag. The texts clockdate and
// clocktime are shared: makedatestamp refreshes them through readclock, while rotate uses what
// they hold.
std::string filled(const std::string& pattern, const std::string& what) {
  std::string t = pattern;
  const size_t hash = t.find('#');
  if (hash != std::string::npos) t.replace(hash, 1, what);
  return t;
}

}  // namespace

char* makedatestamp(HeapString& out) {
  readclock();
  return out.set((std::string("A,DATE=") + clockdate + "-" + clocktime).c_str());
}

void setdatestampline(StringList& list) {
  HeapString stamp;
  makedatestamp(stamp);
  // Counts along with the node, because setitem is given a position and not a node.
  int n = 1;
  for (const StringNode* node = list.head; node; node = node->next, ++n) {
    if (startswithnocase(node->text, "A,DATE=")) {
      list.setitem(n, stamp.getcstr());
      return;
    }
  }
  list.addfront(stamp.getcstr());
}

int filechecksum(const char* path) {
  uint8_t eof = 0;
  std::FILE* f = openread(path, eof);
  if (!f) return 0;
  int sum = 0;
  // c is an int so that byte 255 stays distinct from EOF. Taking the remainder at each byte keeps
  // sum below 900000000, so the addition cannot overflow.
  for (int c; (c = std::getc(f)) != EOF;) sum = (sum + c) % 900000000;
  std::fclose(f);
  return sum;
}

BackupFile::BackupFile() : BackupFile(5) {}

BackupFile::BackupFile(int16_t count) : generations(count), datedmode(0), rotated(0), headercopy(0) {}

BackupFile::~BackupFile() { freeall(); }

// Leaves generations alone: the count from the constructor or setgenerations outlives a reset.
void BackupFile::reset() {
  clear();
  source.clear();
  datedmode = 0;
  rotated = 0;
  headercopy = 0;
}

void BackupFile::freeall() {
  reset();
  freeparts();
  source.freetext();
}

void BackupFile::setsource(const char* path) {
  source.set(path);
  rotated = 0;
}

void BackupFile::setpattern(const char* pattern) {
  parsepath(pattern);
  rotated = 0;
}

void BackupFile::setpatternfrom(const char* path) {
  parsepath(path);
  // The new name is complete in a temporary before set replaces the text it was made from.
  name.set((std::string("PB-") + name.getcstr() + "-x#").c_str());
  rotated = 0;
}

void BackupFile::setgenerations(int16_t n) {
  generations = n;
  rotated = 0;
}

void BackupFile::setheadercopy() { headercopy = 1; }

void BackupFile::setdatedmode(int16_t mode) { datedmode = mode; }

void BackupFile::rotate() {
  HeapString whole;
  formatpath(whole, "URFX");
  std::string pattern = whole.getcstr();
  // Without an extension the formatted name ends in '.', which names another file here.
  if (extension.isempty() && !pattern.empty() && pattern.back() == '.') pattern.pop_back();
  // Goes from the oldest number down so that each copy is read before it is overwritten: with 3
  // generations, 2 goes to 3, 1 to 2, then the source to 1. Counting up would spread the source
  // into all of them. A count of 0 or less makes no numbered copy.
  for (int k = generations; k >= 1; --k) {
    const std::string target = filled(pattern, std::to_string(k));
    // With a header, copy 1 is put together in a work file in the target's directory, header line
    // first and source after it, and then copied into place.
    if (k == 1 && headercopy) {
      HeapString dir, temp, last;
      parentdir(dir, target.c_str());
      joinpath(temp, dir.getcstr(), "Ptempo.TXT");
      lastcomponent(last, source.getcstr());
      // Built in one piece, so a '#' in the file name cannot take the date's place.
      const std::string header =
          std::string("//:SAUVEG-(POUB)-(") + last.getcstr() + ")-le-" + clockdate + "-" + clocktime;
      std::FILE* f = openwrite(temp.getcstr());
      if (!f) continue;
      putline(f, header.c_str());
      std::fclose(f);
      appendfileto(source.getcstr(), temp.getcstr(), 0);
      copyfile(temp.getcstr(), target.c_str());
    } else {
      const std::string from = k == 1 ? std::string(source.getcstr()) : filled(pattern, std::to_string(k - 1));
      copyfile(from.c_str(), target.c_str());
    }
  }
  rotated = 1;
  const std::string yymmdd = std::string(clockdate).substr(2);
  std::string span;
  // The first two year digits are already gone. Mode 1 puts 0 for the last day digit, so the 10th
  // to the 19th share one name; mode 2 drops the day. A later rotation in the same period writes
  // to the same name.
  if (datedmode == 1) span = yymmdd.substr(0, 5) + "0";
  if (datedmode == 2) span = yymmdd.substr(0, 4);
  if (!span.empty()) copyfile(source.getcstr(), filled(pattern, "d" + span).c_str());
}

int BackupFile::rotateonce() {
  if (rotated) return 0;
  rotate();
  return 1;
}

WipeList::WipeList() {}

WipeList::~WipeList() { freeitems(); }

int WipeList::addpath(const char* path) { return addunique(path) != nullptr; }

void WipeList::wipeall() {
  while (head) {
    // The path leaves the list before its file is wiped, so the loop ends whatever wipefile does;
    // the popped text is then freed here.
    char* path = popfront();
    wipefile(path);
    freetext(path);
  }
}

void WipeList::wipeeach() { wipeall(); }
