// The built-in grid store: lookup table, the program-wide values it fixes, and the token rules.
#include "grid/builtingrids.h"

#include <cstring>
#include <iterator>
#include <string>

#include "grid/builtingridlines.h"
#include "lib/commatext.h"
#include "lib/descramble.h"
#include "lib/textbuf.h"

// Finds a grid by name in a fixed table, descrambles its lines into the shared list
// builtingridlines, and splits those lines into tagged elements. findbuiltingrid appends to the
// list, so it must be emptied between loads or the lines of two grids run together.
// appendbuiltinelements then reads the list without changing it.
static_assert(std::size(storedlines1918_2) == 10 && std::size(storedlines1604_9) == 12 &&
                  std::size(storedlines1735_19) == 13 && std::size(storedlines2150_3) == 16 &&
                  std::size(storedlines2147_22) == 21 && std::size(storedlines1251_1) == 5 &&
                  std::size(storedlines1251_2) == 6 && std::size(storedlines1251_3) == 6 &&
                  std::size(storedlines1222_65) == 5 && std::size(storedlines1239_1) == 13,
              "the generated lines must match the lookup table");

// linecount bounds the loop in findbuiltingrid, so a count changed here must agree with its array
// and the assertion above.
const BuiltinGrid builtingrids[builtingridcount] = {
    {"1918-2", 2, 10, storedlines1918_2},   {"1604-9", 3, 12, storedlines1604_9},
    {"1735-19", 4, 13, storedlines1735_19}, {"2150-3", 5, 16, storedlines2150_3},
    {"2147-22", 6, 21, storedlines2147_22}, {"1251-1", 2, 5, storedlines1251_1},
    {"1251-2", 3, 6, storedlines1251_2},    {"1251-3", 4, 6, storedlines1251_3},
    {"1222-65", 5, 5, storedlines1222_65},  {"1239-1", 6, 13, storedlines1239_1},
};

StringList builtingridlines;
int16_t pendinglevel = 0;
int16_t editionnumber = 0;
int16_t gridslotcount = 0;
int16_t loadeddisplaymode = 0;
HeapString builtingridnames;

bool findbuiltingrid(const char* name) {
  editionnumber = 159;
  for (const BuiltinGrid& g : builtingrids) {
    // A null name is compared as empty text. On a miss, pendinglevel keeps its earlier value.
    if (!equalsnocase(g.name, name ? name : "")) continue;
    pendinglevel = g.level;
    for (int i = 0; i < g.linecount; ++i) builtingridlines.addtext(descramble(g.lines[i]));
    gridslotcount = 5;
    return true;
  }
  gridslotcount = 5;
  return false;
}

const char* storedgridnames() { return descramble(storedbuttongrids); }

void setbuiltingridnames() { builtingridnames.set(storedgridnames()); }

// For example, "%a,3,4,%0,5" appends "3%a", "4%a" and "5".
void appendgridlineelements(StringList& out, const char* line) {
  constexpr size_t tagroom = 15;
  std::string tag;
  std::string work = line ? line : "";
  while (!work.empty()) {
    char* token = popnewitem(work.data());
    // popnewitem shortens the text in place but not the string's size; without this resize,
    // empty() would never end the loop.
    work.resize(std::strlen(work.c_str()));
    if (token[0] == '%') {
      // Only the exact token "%0" empties the tag; "%05" becomes a tag itself.
      if (std::strcmp(token, "%0") == 0)
        tag.clear();
      else
        tag.assign(token, std::min(std::strlen(token), tagroom));
    } else if (token[0] != '#') {
      out.addjoined(token, tag.c_str());
    }
    freetext(token);
  }
}

void appendbuiltinelements(StringList& out) {
  for (const StringNode* n = builtingridlines.head; n; n = n->next) appendgridlineelements(out, n->text);
}
