// The settings and progress file: writing it whole, reading it back defensively.
#include "app/settingsfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cellsize.h"
#include "app/messagetexts.h"
#include "app/stopwatches.h"
#include "app/winmain.h"
#include "draw/appstate.h"
#include "lib/commatext.h"
#include "lib/dates.h"
#include "lib/heapstring.h"
#include "lib/keyvaluelist.h"
#include "lib/startup.h"
#include "lib/textbuf.h"
#include "platform/user.h"

// Turns the settings, the progress of each grid and the user's own lines into key=value text, and
// back again. savesettings builds all the lines before it writes them; loadsettings clears the
// progress and then reads the file through readsettingslines. Writer and reader share piecekey and
// timekey, so a key changed there makes existing files unreadable for that value. Grid numbers
// count from 1 throughout.
StringList progresslist;
StringList userlines;

namespace {

// Piece 0 of grid 3 is "gv3:A", piece 1 is "gv3:B".
std::string piecekey(int n, int k) { return "gv" + std::to_string(n) + ":" + static_cast<char>('A' + k); }

std::string timekey(int n) { return "tps" + std::to_string(n); }

// The value is present and not empty.
bool hasvalue(const KeyValueList& list, const char* key) {
  HeapString value;
  return list.getvalue(value, key) != 0 && value.hastext();
}

// A corner the window can still be reached by: at least part of its title strip on the screen.
bool reachable(int v, int16_t screensize) {
  // With a screen 600 high, 1 to 500 pass while 0, 501 and negative values fail. An unknown screen
  // size, 0 or less, accepts any positive value.
  if (v <= 0) return false;
  return screensize <= 0 || v <= screensize - 100;
}

// A state string cut to what a save can keep (hand-made pieces may be longer than 60).
std::string savable(const char* state) {
  return std::string(state).substr(0, static_cast<size_t>(progresspiece) * progresspieces);
}

}  // namespace

void setgridprogress(int16_t n, const char* text) {
  if (n < 1) return;
  while (progresslist.countitems() < n) progresslist.addtext("");
  // The loop above fills skipped grids with empty texts, so that item n exists; null is stored as
  // empty.
  progresslist.setitem(n, text ? text : "");
}

void getgridprogress(HeapString& out, int16_t n) {
  const char* item = progresslist.getitem(n);
  out.set(item ? item : "");
}

int16_t snapcellsize(int size) {
  int16_t best = mincellsize;
  long long bestdiff = -1;
  for (int16_t s = mincellsize; s <= maxcellsize; s = static_cast<int16_t>(s + 10)) {
    // The wide type keeps the difference from overflowing for extreme sizes read from a file. As
    // only a smaller difference replaces the best, a size midway between two steps takes the lower
    // one.
    const long long diff = std::llabs(static_cast<long long>(size) - s);
    if (bestdiff < 0 || diff < bestdiff) {
      best = s;
      bestdiff = diff;
    }
  }
  return best;
}

// ---- Writing

void buildsettingslines(StringList& out) {
  KeyValueList list;
  list.setsortmode(0);
  list.addtext((std::string("***-") + windowtitle.getcstr() + "-***").c_str());
  list.addtext(settingscommentline());

  DateRecord build;
  build.setbuilddate();
  HeapString date;
  build.format(date, "jj-mm-a4");
  list.setvalue("ver", settingsversion);
  // 1 stands for French and 2 for English, as the reader expects.
  list.setintvalue("lng", 1 + english);
  list.setintvalue("gri", currentgrid);
  list.setintvalue("tca", savedcellsize);
  list.setintvalue("top", windowtop);
  list.setintvalue("left", windowleft);
  list.setvalue("vcr", "3");
  list.setvalue("cmpd", date.getcstr());
  list.setintvalue("chro", chro);
  list.setintvalue("cviz", cviz);

  const int items = progresslist.countitems();
  for (int n = 1; n <= items; ++n) {
    const std::string item = progresslist.getitem(n);
    // A state two and a half pieces long gives the keys A, B and C; an empty one gives no line.
    // Anything beyond progresspieces pieces is left out.
    for (int k = 0; k < progresspieces && static_cast<size_t>(k) * progresspiece < item.size(); ++k) {
      const std::string line =
          piecekey(n, k) + "=" + item.substr(static_cast<size_t>(k) * progresspiece, progresspiece);
      list.addtext(line.c_str());
    }
    if (chro && n <= savedgridcount && stopwatches[n].getseconds() > 0)
      list.addtext((timekey(n) + "=" + std::to_string(stopwatches[n].getseconds())).c_str());
  }
  for (const StringNode* node = userlines.head; node; node = node->next) list.addtext(node->text);

  out.clear();
  out.moveallfrom(list);
}

bool savesettings() {
  StringList lines;
  buildsettingslines(lines);
  if (lines.savetextfile(settingspath.getcstr())) return true;
  // The old file is still whole; say so rather than let the player believe it saved.
  HeapString text;
  makesavefailedtext(text, settingspath.getcstr());
  // The clock stops while the notice is up, and its earlier state is put back, so one that was
  // already stopped stays stopped.
  const bool wasrunning = chronorunning != 0;
  setchronorunning(false);
  shownotice(text.getcstr(), MB_ICONHAND);
  setchronorunning(wasrunning);
  return false;
}

// ---- Reading

void readsettingslines(StringList& lines) {
  KeyValueList list;
  list.setsortmode(0);
  list.moveallfrom(lines);
  list.sort();

  const int version = list.getintvalue("ver");
  const int grid = list.getintvalue("gri");
  // Any number outside the saved grids becomes 0, which loadsettings turns into grid 1.
  currentgrid = grid >= 1 && grid <= savedgridcount ? static_cast<int16_t>(grid) : 0;

  const int top = list.getintvalue("top");
  // An unusable position leaves the window's present one in place.
  if (reachable(top, screenheight)) windowtop = static_cast<int16_t>(top);
  const int left = list.getintvalue("left");
  if (reachable(left, screenwidth)) windowleft = static_cast<int16_t>(left);

  english = list.getintvalue("lng") == 2 ? 1 : 0;
  cviz = hasvalue(list, "cviz") && list.getintvalue("cviz") != 0 ? 1 : 0;
  // The defaults differ: a missing cviz means off, a missing chro means on. Only the low byte of
  // chro counts, so 256 reads as off.
  chro = !hasvalue(list, "chro") || (list.getintvalue("chro") & 0xFF) != 0 ? 1 : 0;

  // In sorted order; lines equal but for case in byte order, so that a saved file reads back
  // in the order it was written.
  std::vector<std::string> mine;
  for (const StringNode* node = list.head; node; node = node->next)
    if (startswithnocase(node->text, "usr=") || startswithnocase(node->text, "usr =")) mine.emplace_back(node->text);
  std::stable_sort(mine.begin(), mine.end(), [](const std::string& a, const std::string& b) {
    const int order = comparenocase(a.c_str(), b.c_str());
    // A result of 2 puts a first. "usr=B" and "usr=b" compare equal without case, and then byte
    // order puts "usr=B" first.
    return order == 2 || (order == 0 && a < b);
  });
  userlines.clear();
  for (const std::string& line : mine) userlines.addtext(line.c_str());

  const int size = list.getintvalue("tca");
  if (size > 0 && size != savedcellsize) savedcellsize = snapcellsize(size);
  applycellsize(savedcellsize);

  if (version > 1) {
    for (int16_t n = 1; n <= savedgridcount; ++n) {
      HeapString text, piece;
      for (int k = 0; k < progresspieces; ++k) {
        // The first missing or empty piece ends the state: with A and C but no B, only A is kept.
        if (list.getvalue(piece, piecekey(n, k).c_str()) == 0 || piece.isempty()) break;
        text.append(piece.getcstr());
      }
      setgridprogress(n, savable(text.getcstr()).c_str());
      const int seconds = list.getintvalue(timekey(n).c_str());
      // The reset comes first because the seconds are added to what the watch holds; a time out of
      // range counts as 0.
      stopwatches[n].reset();
      stopwatches[n].addseconds(seconds >= 0 && seconds <= maxsavedseconds ? seconds : 0);
    }
  } else if (currentgrid > 0) {
    // The one-grid form of the first versions: "gri=n,state" with the digits 1..6 and 0.
    HeapString value;
    list.getvalue(value, "gri");
    skipitems(value.text, 1);
    // "gri=3,120" leaves "120" after the grid number is skipped, which becomes "ABG".
    translatechars(value.text, "1234560", "ABCDEFG");
    setgridprogress(currentgrid, savable(value.getcstr()).c_str());
  }
}

void loadsettings() {
  currentgrid = 0;
  progresslist.clear();
  layoutvalid = 0;
  // Without a readable file the other settings keep their present values, and play starts at grid
  // 1 with no progress.
  if (std::FILE* probe = std::fopen(settingspath.getcstr(), "rb")) {
    std::fclose(probe);
    StringList lines;
    lines.loadtextfile(settingspath.getcstr());
    readsettingslines(lines);
  }
  if (currentgrid == 0) currentgrid = 1;
}
