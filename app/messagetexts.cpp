// The game's numbered messages in both languages, built from stored scrambled pieces.
#include "app/messagetexts.h"

#include <string>

#include "app/messagetextsstored.h"
#include "draw/appstate.h"
#include "draw/board.h"
#include "lib/descramble.h"
#include "lib/textbuf.h"

namespace {

// Builds a message piece by piece; stored pieces are copied out of the descrambler's buffer at once.
struct Pieces {
  // Refers to the caller's string, which must outlive this object; each call appends to it.
  HeapString& out;
  Pieces& s(const char* stored) {
    out.append(descramble(stored));
    return *this;
  }
  Pieces& p(const char* plain) {
    // A null argument adds nothing, so a message can be built without its arguments.
    out.append(plain ? plain : "");
    return *this;
  }
  Pieces& blank() { return p(" "); }
  Pieces& lf() { return p("\n"); }
};

// Display mode 9 (circles) of the current board changes the wording of the pencil-mark page.
bool circlemarks() { return currentboard && currentboard->isdisplaymode(9) != 0; }

}  // namespace

void maketext(HeapString& out, int id, const char* arg1, const char* arg2) {
  // An unknown id therefore gives an empty text, not the previous one. The arguments must not
  // point into out, since it is emptied before they are read.
  out.clear();
  Pieces m{out};
  const bool en = english != 0;
  switch (id) {
    case 2:
      if (en)
        m.s(e2a).blank().s(e2b).lf().s(e2c).blank().s(e2d).blank().s(e2e);
      else
        m.s(f2a).blank().s(f2b).lf().s(f2c).blank().s(f2d).blank().s(f2e);
      break;
    case 3:
      if (en) {
        // In English the circle display swaps a single piece and keeps the line structure.
        m.s(e3a).blank().s(circlemarks() ? e3b9 : e3b).lf().s(e3c).blank().s(e3d);
      } else {
        m.s(f3a).lf();
        // In French one piece stands in for both f3b and f3c, so the page is a line break shorter.
        if (circlemarks())
          m.s(f3bc9);
        else
          m.s(f3b).lf().s(f3c);
        m.lf().s(f3d).lf().s(f3e);
      }
      break;
    case 4:
      if (en)
        m.p("Load Grid #").p(arg1).p(" ?");
      else
        m.s(f4).p(arg1).p(" ?");
      break;
    case 5:
      if (en)
        m.p("Grid #").p(arg1).p(" is already in use.").lf().lf().p("Reload grid #").p(arg1).p(" ?");
      else
        m.s(f5a).p(arg1).s(f5b).lf().lf().s(f5c).p(arg1).p(" ?");
      break;
    case 6:
      m.s(en ? e6 : f6).lf();
      // The number goes in place of the marker only when the text does not grow.
      xsecureplace(out.text, 1, "zukv", arg1 ? arg1 : "");
      m.lf().p("*** BRAVO ***");
      break;
    case 7:
      if (en)
        m.p("Grid: ").p(arg1).lf().p(arg2).p(" cells.");
      else
        m.p("Grille ").p(arg1).lf().p(arg2).p(" cases.");
      break;
    case 8: m.s(en ? e8 : f8); break;
    case 9: m.s(en ? e9 : f9); break;
    case 10:
      if (en)
        m.s(e10);
      else
        m.p("Retour valeurs fixes?");
      break;
    case 11: m.s(en ? e11 : f11); break;
    case 12: m.s(en ? e12 : f12); break;
    case 13:
      if (en)
        m.lf().s(e13a).blank().s(e13b).lf().s(e13c).lf().s(e13d);
      else
        m.lf().s(f13a).blank().s(f13b).lf().s(f13c).blank().s(f13d).lf().s(f13e);
      break;
    case 14:
      if (en)
        m.s(e14a).lf().s(e14b);
      else
        m.s(f14a).lf().s(f14b).lf().s(f14c);
      break;
    case 15:
      if (en)
        m.s(e15a).lf().s(e15b).lf().s(e15c);
      else
        m.s(f15a).lf().s(f15b).lf().s(f15c);
      break;
    default: break;
  }
}

void makesavefailedtext(HeapString& out, const char* path) {
  // The language is read at each call, so the text follows a switch made during play.
  out.set(descramble(english ? esavefailed : fsavefailed));
  // The path follows after one blank line; a null path leaves just the message and the line
  // breaks.
  out.appendtwo("\n\n", path ? path : "");
}

const char* windowtitleprefix() {
  // Descrambled once, on the first call, and copied into a string that lives until the program
  // ends. The returned pointer therefore stays valid when the descrambler's buffer is used again.
  static const std::string text = descramble(titleprefix);
  return text.c_str();
}

const char* splashwebaddress() {
  // Kept the same way as the title prefix; callers must not free or change the text.
  static const std::string text = descramble(webaddress);
  return text.c_str();
}

const char* settingscommentline() {
  // The first call does the work and later calls return the same pointer.
  static const std::string text = descramble(settingscomment);
  return text.c_str();
}
