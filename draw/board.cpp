// The board's display part, the 16 global boards and the current board.
#include "draw/board.h"

#include <cmath>

#include "draw/drawcontext.h"
#include "lib/commatext.h"
#include "lib/listwalk.h"
#include "lib/numtext.h"
#include "lib/textbuf.h"

// Stores how a board is named, sized and placed, and passes these settings to its Grid base and to
// the drawing context. Setters such as setcellsize act on the Grid at once, whereas the position
// setters only store millimetres that placegrid later turns into an origin. The loading key
// lastloadedkey and the box boardbounds are shared by all boards, so work on one board affects
// what the others find there.
Board boards[boardcount];
Board* currentboard = &boards[0];
int16_t currentboardindex = 0;
HeapString lastloadedkey;
ShortRect boardbounds;
uint8_t pagesnap1 = 0, pagesnap2 = 0;
uint8_t position1option1 = 0, position1option2 = 0;

// ---- Display part.

Board::Board() { resetdisplay(); }

Board::~Board() { resetdisplay(); }

void Board::resetdisplay() {
  gridname.clear();
  sparelist1.clear();
  sparekeys1.clear();
  slotindexb = slotindex = 0;
  sparetext1.clear();
  sparelist2.clear();
  sparetext2.clear();
  sparekeys2.clear();
  aliases.clear();
  deflines.clear();
  pos1x = pos1y = pos2x = pos2y = pos3x = pos3y = 0.0f;
  cellsizemm = 0;
  cellpx = 15;
  digitheight = 10;
  threshold = 100;
  rotation = 0;
  displaymode = 7;
}

void Board::setgridname(const char* text) {
  gridname.set(text);
  setname(text);
}

void Board::attachcontext(int16_t slot, DrawContext* drawcontext) {
  context = drawcontext;
  slotindexa = slotindexb = slotindex = slot;
}

// Leaves slotindexa at the slot that attachcontext gave.
void Board::setslotindex(int16_t index) { slotindexb = slotindex = index; }

void Board::setcellsize(int16_t mm, int16_t pixels) {
  cellpx = pixels;
  cellsizemm = mm;
  // The fraction is cut off: 50 pixels give 27.5 and so a digit height of 27.
  digitheight = int16_t(pixels * 0.55);
  Grid::setcellsize(pixels);
}

void Board::refreshgrid() {
  HeapString key;
  key.settwo(gridname.text, ",");
  // Only the name is compared, without regard to case. New deflines under an unchanged name are
  // therefore not parsed, while two boards with different names that refresh in turn are parsed
  // each time.
  if (!key.equalsnocase(lastloadedkey.text)) {
    lastloadedkey.set(key.text);
    setfromgrivecdef(deflines);
    // The settings are applied after the definition is loaded and before chargelistablo goes
    // through the same lines.
    setthreshold(threshold);
    setgridangle(rotation);
    Grid::setcellsize(cellpx);
    tracegrid("avant chargelistablo");
    chargelistablo(deflines);
    return;
  }
  setthreshold(threshold);
  setgridangle(rotation);
  Grid::setcellsize(cellpx);
}

void Board::setlevel(int level) { Grid::setlevel(level); }

int Board::getleveltext(HeapString& out, int code, int textflag) { return getlevelname(out, code, textflag); }

void Board::setdisplaymode(int16_t mode) {
  displaymode = mode;
  if (mode == 7)
    layoutmarksintriangle();
  else if (mode == 9)
    layoutmarksinrows();
}

void Board::placegrid(int16_t flag, DrawContext& drawcontext) {
  if (flag && !position1option1 && !position1option2) {
    drawcontext.setoriginmm(pos2x, pos2y);
    return;
  }
  drawcontext.setoriginmm(pos1x, pos1y);
  if (!pagesnap1) return;
  // Snaps only when less than 3 mm away: -73 counts as the left position, -72 does not. The origin
  // set above is then adjusted in x.
  if (std::fabs(pos1x - -75.0f) < 3.0f) {
    if (pagesnap2)
      drawcontext.originxmiddle();
    else
      drawcontext.originxleft();
  }
  if (std::fabs(pos1x - 75.0f) < 3.0f) {
    if (pagesnap2)
      drawcontext.originxmiddle();
    else
      drawcontext.originxright();
  }
}

void Board::computegridboxmm(DrawContext& drawcontext) {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  getcellbounds(left, top, right, bottom);
  // top is the greatest y and bottom the least: the bounds keep y up, so top is the lower edge.
  boardbounds.left = int16_t(drawcontext.pixtommx(int16_t(left)));
  boardbounds.right = int16_t(drawcontext.pixtommx(int16_t(right)));
  boardbounds.top = int16_t(drawcontext.pixtommy(int16_t(bottom)));
  boardbounds.bottom = int16_t(drawcontext.pixtommy(int16_t(top)));
}

void setcurrentgrid(Board& board, int16_t index) {
  currentboard = &board;
  currentboardindex = index;
}

void selectgrid(int16_t index) {
  if (index < 0 || index >= boardcount) return;
  setcurrentgrid(boards[index], index);
}

// ---- Not called by the game.

void Board::copyfrom(Board& other) {
  // Without this test, copying a board onto itself would empty it in resetdisplay before anything
  // was read.
  if (&other == this) return;
  resetdisplay();
  setgridname(other.gridname.text);
  sparetext1.set(other.sparetext1.text);
  sparetext2.set(other.sparetext2.text);
  aliases.moveallfrom(other.aliases);
  sparekeys2.moveallfrom(other.sparekeys2);
  deflines.copyallfrom(other.deflines);
  cellsizemm = other.cellsizemm;
  cellpx = other.cellpx;
  digitheight = other.digitheight;
  // resetdisplay left rotation at 0, so the Grid is given an angle only when the other board's
  // rotation is not 0.
  setrotation(other.rotation);
  // Stored here without telling the Grid; refreshgrid applies the threshold, and the cell size
  // with it.
  threshold = other.threshold;
  displaymode = other.displaymode;
}

void Board::setposition1(float x, float y) {
  pos1x = x;
  pos1y = y;
}

void Board::setpositions(float x1, float y1, float x2, float y2, float x3, float y3) {
  pos1x = x1;
  pos1y = y1;
  pos2x = x2;
  pos2y = y2;
  pos3x = x3;
  pos3y = y3;
}

void Board::setposition1frompixels(int16_t x, int16_t y) {
  if (!currentcontext) return;
  DrawContext& c = *currentcontext;
  pos1x = c.pixtommx(int16_t(x - c.centrex));
  // Device y grows downwards and page y upwards, hence the swapped order: with centrey 300, pixel
  // row 200 lies 100 pixels above the centre.
  pos1y = c.pixtommy(int16_t(c.centrey - y));
}

char* Board::positionstext() const {
  HeapString out;
  for (float v : {pos1x, pos1y, pos2x, pos2y, pos3x, pos3y}) out.appendtwo(floattotext(v), ",");
  return out.duplicate();
}

void Board::parsepositions(const char* text) {
  // popfloat works on this copy, so the caller's text stays unchanged. The fields are filled in
  // the order in which positionstext writes them.
  HeapString work;
  work.set(text);
  float* fields[] = {&pos1x, &pos1y, &pos2x, &pos2y, &pos3x, &pos3y};
  for (float* f : fields) *f = popfloat(work.text);
}

void Board::placeatposition3(DrawContext& drawcontext) { drawcontext.setoriginmm(pos3x, pos3y); }

void Board::setrotation(int16_t degrees) {
  // An unchanged angle returns early and does not reach setgridangle.
  if (degrees == rotation) return;
  rotation = degrees;
  setgridangle(degrees);
}

void Board::setcellsizemm(int16_t, int16_t mm) {
  if (!context) return;  // no context to measure millimetres on
  int16_t px = context->mmtopixx(float(mm));
  setcellsize(mm, px);
  unitmm = float(mm);
  unitpx = px;
}

int Board::difficultystep(char direction) {
  static const int16_t steps[] = {75, 80, 85, 90, 95, 100, 120};
  constexpr int nsteps = int(sizeof steps / sizeof steps[0]);
  // Stays -1 for a threshold outside the table, such as 77, which is then passed on without a
  // step.
  int at = -1;
  for (int k = 0; k < nsteps; ++k)
    if (steps[k] == threshold) at = k;
  if (at >= 0) {
    // The ends of the table hold: '+' takes 100 to 120 and leaves 120 as it is.
    if (direction == '+' && at < nsteps - 1)
      ++at;
    else if (direction == '-' && at > 0)
      --at;
    threshold = steps[at];
  }
  // Keeps what setthreshold returns, so the value handed back to the caller may differ from the
  // table's step.
  threshold = int16_t(setthreshold(threshold));
  applylevel();
  return threshold;
}

int Board::setthresholdnow(int16_t value) {
  threshold = value;
  // Direction 0 matches neither sign, so the value is applied without moving a step.
  return difficultystep(0);
}

void Board::takeexportlines() {
  deflines.clear();
  deflines.copyallfrom(deflist);
}

void Board::findalias() {
  HeapString value;
  aliases.getvalue(value, "alias");
}

void tracepointlist(const POINT* points, int count) {
  HeapString text;
  for (int k = 0; k < count && points; ++k) {
    text.set("//#:  x=#, y=#");
    // Each call fills the first # still left, so the order index, x, y matters: point 0 at (5, 7)
    // gives "//0:  x=5, y=7".
    text.replacefirst("#", inttotext(k));
    text.replacefirst("#", inttotext(int(points[k].x)));
    text.replacefirst("#", inttotext(int(points[k].y)));
  }
}

void startdefaultboard(int16_t board) {
  if (board < 0 || board >= boardcount) return;
  // Works on the board directly and leaves currentboard unchanged.
  boards[board].startdefaultgrid(1);
}
