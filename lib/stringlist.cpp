// StringList: a singly linked list of owned texts with 1-based positions.
#include "lib/stringlist.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lib/commatext.h"
#include "lib/fileutil.h"
#include "lib/textbuf.h"
#include "lib/textfile.h"

namespace {

// Keeps texts in a singly linked chain in which each node owns one heap text. Methods named add
// copy their argument, while those named adopt take over a heap text, and both end in a few
// linking routines. Positions start at 1 and are found by walking from head. Appending avoids that
// walk through tail, a cached node that counts only while tailhead equals head, so code that frees
// a node or changes head must call forgettail or keeptail, or set the cache anew.
StringNode* newnode(char* heaptext) { return new StringNode{heaptext ? heaptext : newempty(), nullptr}; }

void freenode(StringNode* node) {
  freetext(node->text);
  delete node;
}

// Replaces a node's text; the new text is built before the old one goes.
void replacetext(StringNode* node, char* heaptext) {
  char* old = node->text;
  node->text = heaptext ? heaptext : newempty();
  freetext(old);
}

}  // namespace

StringList::StringList() : head(nullptr), sortmode(0), flag(0) {}

StringList::~StringList() { freeitems(); }

void StringList::clear() {
  StringNode* node = head;
  // The list is detached before its nodes are freed; sortmode and flag keep their values.
  head = nullptr;
  tail = nullptr;
  while (node) {
    StringNode* next = node->next;
    freenode(node);
    node = next;
  }
}

void StringList::freeitems() { clear(); }

int StringList::countitems() const {
  int n = 0;
  for (StringNode* node = head; node; node = node->next) n++;
  return n;
}

int StringList::isempty() const { return head ? 0 : 1; }

StringNode* StringList::lastnode() {
  if (!head) return nullptr;
  // tail is only a hint: it is used while tailhead still matches, and the loop below walks on from
  // it to any nodes linked behind it since.
  if (!tail || tailhead != head) tail = head;
  while (tail->next) tail = tail->next;
  tailhead = head;
  return tail;
}

// Call this before freeing a node; otherwise lastnode would follow a pointer to freed memory.
void StringList::forgettail(const StringNode* gone) {
  if (gone == tail) tail = nullptr;
}

// Call this after head has moved within the same chain. The cached tail is still in that chain, so
// only the head it is tied to needs updating.
void StringList::keeptail(const StringNode* oldhead) {
  if (tail && tailhead == oldhead) tailhead = head;
}

int16_t StringList::hasitems() const { return head ? 1 : 0; }

// Returns null for a position below 1 or past the end, which the callers use as their range check.
StringNode* StringList::nodeat(int n) const {
  if (n < 1) return nullptr;
  StringNode* node = head;
  for (int i = 1; node && i < n; i++) node = node->next;
  return node;
}

// The pointer belongs to the list and is valid only until the item is replaced or deleted.
char* StringList::getitem(int n) const {
  StringNode* node = nodeat(n);
  return node ? node->text : nullptr;
}

void StringList::setitem(int n, const char* text) {
  StringNode* node = nodeat(n);
  if (node) replacetext(node, newcopy(text));
}

void StringList::deleteitem(int n) {
  if (n < 1 || !head) return;
  // The first item has no predecessor, so head itself moves; other items are unlinked through the
  // node before them.
  if (n == 1) {
    StringNode* node = head;
    forgettail(node);
    head = node->next;
    keeptail(node);
    freenode(node);
    return;
  }
  StringNode* prev = nodeat(n - 1);
  if (!prev || !prev->next) return;
  StringNode* node = prev->next;
  forgettail(node);
  prev->next = node->next;
  freenode(node);
}

StringNode* StringList::adoptback(char* heaptext) {
  StringNode* node = newnode(heaptext);
  if (StringNode* last = lastnode()) {
    last->next = node;
  } else {
    head = node;
    // lastnode returns early on an empty list without setting tailhead, so it is set here.
    tailhead = head;
  }
  tail = node;
  return node;
}

StringNode* StringList::addtext(const char* text) { return adoptback(newcopy(text)); }

StringNode* StringList::addjoined(const char* a, const char* b) { return adoptback(newconcattwo(a, b)); }

StringNode* StringList::addunique(const char* text) {
  // The test ignores case whatever the sort mode is; a null result means that the text was already
  // there.
  if (findtext(text) > 0) return nullptr;
  return addtext(text);
}

// The new item goes before the first item it is not greater than, so among equal
// items the newest comes first.
StringNode* StringList::linksorted(StringNode* node) {
  // A result of 1 means that the first text sorts after the second. The list must already be in
  // order: adding c to b,d passes b and stops before d.
  if (!head || comparebymode(node->text, head->text) != 1) {
    node->next = head;
    head = node;
    keeptail(node->next);
    return node;
  }
  StringNode* cur = head;
  while (cur->next && comparebymode(node->text, cur->next->text) == 1) cur = cur->next;
  node->next = cur->next;
  // The node may become the new last one; tail is left alone because lastnode walks forward from
  // it.
  cur->next = node;
  return node;
}

StringNode* StringList::addsorted(const char* text) { return linksorted(newnode(newcopy(text))); }

StringNode* StringList::adoptsorted(char* heaptext) { return linksorted(newnode(heaptext)); }

int StringList::addsortedunique(const char* text) {
  if (findtext(text) > 0) return 0;
  addsorted(text);
  return 1;
}

// Gives the 1-based position of the first match, so 0 can mean none; a null text is looked up as
// "".
int StringList::findtext(const char* text) const {
  int n = 1;
  for (StringNode* node = head; node; node = node->next, n++) {
    if (equalsnocase(node->text, orempty(text))) return n;
  }
  return 0;
}

int StringList::findprefix(const char* text) const {
  int n = 1;
  for (StringNode* node = head; node; node = node->next, n++) {
    if (startswithnocase(node->text, orempty(text))) return n;
  }
  return 0;
}

int16_t StringList::comparebymode(const char* a, const char* b) const {
  return static_cast<int16_t>(::comparebymode(sortmode, orempty(a), orempty(b)));
}

char* StringList::popfront() {
  // An empty list yields a new empty text, so the caller owns and must free the result either way,
  // and needs head to tell an empty list from an empty item.
  if (!head) return newempty();
  StringNode* node = head;
  forgettail(node);
  head = node->next;
  keeptail(node);
  char* text = node->text;
  delete node;
  return text;
}

void StringList::popfrontinto(HeapString& out) { out.adopt(popfront()); }

// Equal items come out in reverse order, as if each had been added with addsorted: a
// stable merge sort of the reversed list gives that order in n log n.
void StringList::sort() {
  if (!head || !head->next) return;
  std::vector<StringNode*> nodes;
  for (StringNode* node = head; node; node = node->next) nodes.push_back(node);
  // With equal items b1 and b2, the list b1,a,b2 is reversed to b2,a,b1 and sorted to a,b2,b1.
  std::reverse(nodes.begin(), nodes.end());
  const size_t n = nodes.size();
  std::vector<StringNode*> merged(n);
  // Each pass merges neighbouring sorted runs of width nodes, so the runs double. The right run
  // gives a node only when the left one is strictly greater, which keeps equal items in order.
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      // The limits are cut to n: with 5 nodes and width 2, the run at 4 has no partner and is just
      // copied.
      const size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t a = lo, b = mid, k = lo;
      while (a < mid && b < hi)
        merged[k++] = comparebymode(nodes[a]->text, nodes[b]->text) == 1 ? nodes[b++] : nodes[a++];
      while (a < mid) merged[k++] = nodes[a++];
      while (b < hi) merged[k++] = nodes[b++];
    }
    nodes.swap(merged);
  }
  // The nodes are relinked rather than their texts moved, so a node pointer still leads to the
  // same text.
  for (size_t i = 0; i + 1 < n; i++) nodes[i]->next = nodes[i + 1];
  nodes[n - 1]->next = nullptr;
  head = nodes[0];
  tail = nodes[n - 1];
  tailhead = head;
}

void StringList::removeadjacentduplicates() {
  for (StringNode* node = head; node && node->next;) {
    StringNode* next = node->next;
    if (equalsnocase(node->text, next->text)) {
      forgettail(next);
      // node stays where it is after a removal, so a run of several equal items shrinks to its
      // first. Case is ignored.
      node->next = next->next;
      freenode(next);
    } else {
      node = next;
    }
  }
}

void StringList::sortunique() {
  // Only neighbours are compared afterwards, so duplicates go as far as the current sort mode
  // brings them together.
  sort();
  removeadjacentduplicates();
}

void StringList::moveallfrom(StringList& source) {
  // Moving a list into itself would never end, as each item taken from the front returns at the
  // back.
  if (&source == this) return;
  while (source.head) adoptback(source.popfront());
}

void StringList::copyallfrom(const StringList& source) {
  int n = source.countitems();  // counted first: the source may be this list
  StringNode* node = source.head;
  for (int i = 0; i < n && node; i++, node = node->next) addtext(node->text);
}

void StringList::moveitemto(StringList& other, int n) {
  StringNode* node = nodeat(n);
  if (!node) return;
  // Copied before the original is deleted. This also works when other is this list: moving item 1
  // of a,b,c gives a,b,c,a and then b,c,a.
  other.addtext(node->text);
  deleteitem(n);
}

void StringList::joindrain(HeapString& out) {
  std::string joined;
  while (head) {
    char* text = popfront();
    joined += text;
    // Each item is followed by a comma, the last one too: a and b give "a,b,". Unlike join, this
    // empties the list.
    joined += ',';
    freetext(text);
  }
  out.set(joined.c_str());
}

StringNode* StringList::swapheads(StringNode*& chain) {
  // The cached tail belongs to the outgoing chain, whose nodes can change or be freed before the
  // same head comes back. The caller takes over that chain.
  tail = nullptr;
  StringNode* old = head;
  head = chain;
  chain = old;
  return old;
}

StringNode* StringList::exchangeheads(StringNode*& chain) { return swapheads(chain); }

// ---- Text files

void StringList::loadtextfile(const char* path) {
  uint8_t eof = 0;
  std::FILE* file = openread(path, eof);
  if (!file) return;
  HeapString line;
  while (!eof) {
    line.readline(file, eof);
    // Tested after each read, even the one that sets eof, so a text delivered together with the
    // end still counts. Lines without text are skipped.
    if (line.hastext()) addtext(line.text);
  }
  closefile(file);
}

void StringList::loadtextfileall(const char* path) {
  uint8_t eof = 0;
  std::FILE* file = openread(path, eof);
  if (!file) return;
  HeapString line;
  for (;;) {
    line.readline(file, eof);
    // Here the end is tested before adding, so what comes with eof is dropped, while empty lines
    // before it are kept.
    if (eof) break;
    addtext(line.text);
  }
  closefile(file);
}

void StringList::writelines(std::FILE* file) const {
  for (StringNode* node = head; node; node = node->next) writetextline(file, node->text);
}

// A failed save leaves the old file whole and says so, so that the caller can tell the player.
int StringList::savetextfile(const char* path) const { return savetextlines(path, *this); }

void StringList::popfrontline(std::FILE* file) {
  char* text = popfront();
  writetextline(file, text);
  freetext(text);
}

void StringList::drainlines(std::FILE* file) {
  while (head) popfrontline(file);
}

int StringList::savetextfiledrain(const char* path) { return savetextlinesdrain(path, *this); }

// ---- Further operations

void StringList::setsortmode(int16_t mode) { sortmode = mode; }

void StringList::adoptsortedunique(char* heaptext) {
  if (findtext(heaptext) > 0) {
    // The text was handed over, so it has to be freed when it is not linked in.
    freetext(heaptext);
    return;
  }
  adoptsorted(heaptext);
}

void StringList::adoptunique(char* heaptext) {
  if (findtext(heaptext) > 0) {
    freetext(heaptext);
    return;
  }
  adoptback(heaptext);
}

StringNode* StringList::addjoinedthree(const char* a, const char* b, const char* c) {
  return adoptback(newconcatthree(a, b, c));
}

StringNode* StringList::addempty() { return adoptback(newempty()); }

StringNode* StringList::addfront(const char* text) { return adoptfront(newcopy(text)); }

StringNode* StringList::adoptfront(char* heaptext) {
  StringNode* node = newnode(heaptext);
  node->next = head;
  head = node;
  keeptail(node->next);
  return node;
}

StringNode* StringList::insertat(int n, const char* text) { return adoptat(n, newcopy(text)); }

StringNode* StringList::adoptat(int n, char* heaptext) {
  // Positions up to 1, and an empty list, put the item at the front.
  if (!head || n <= 1) return adoptfront(heaptext);
  StringNode* prev = head;
  // Stops at the node before position n, or at the last node if n is too large: in a,b,c with n =
  // 3 it stops at b, so the new item becomes third.
  for (int i = 2; i < n && prev->next; i++) prev = prev->next;
  StringNode* node = newnode(heaptext);
  node->next = prev->next;
  prev->next = node;
  return node;
}

void StringList::popfrontto(char* buf, int room) {
  char* text = popfront();
  if (buf && room > 0) {
    size_t k = std::strlen(text);
    // Cuts the copy to leave room for the terminator. The item leaves the list even when it is cut
    // or buf is null.
    if (k > static_cast<size_t>(room - 1)) k = static_cast<size_t>(room - 1);
    std::memcpy(buf, text, k);
    buf[k] = '\0';
  }
  freetext(text);
}

void StringList::deletelast() {
  int n = countitems();
  if (n > 0) deleteitem(n);
}

void StringList::trimleftitem(int n) {
  StringNode* node = nodeat(n);
  // Works directly in the node's own buffer, unlike the replacing and padding methods, which go
  // through a HeapString.
  if (node) ::trimleft(node->text);
}

void StringList::trimrightitem(int n) {
  StringNode* node = nodeat(n);
  if (node) ::trimright(node->text);
}

void StringList::replacefirstinitem(int n, const char* pattern, const char* repl) {
  StringNode* node = nodeat(n);
  if (!node) return;
  HeapString item;
  item.set(node->text);
  item.replacefirst(pattern, repl);
  // The node keeps its old text until the result is ready, so pattern and repl may point into it.
  replacetext(node, item.duplicate());
}

void StringList::replaceallinitem(int n, const char* pattern, const char* repl) {
  StringNode* node = nodeat(n);
  if (!node) return;
  HeapString item;
  item.set(node->text);
  item.replaceall(pattern, repl);
  replacetext(node, item.duplicate());
}

void StringList::padrightitem(int n, int16_t width) {
  StringNode* node = nodeat(n);
  if (!node) return;
  HeapString item;
  item.set(node->text);
  item.padright(width);
  replacetext(node, item.duplicate());
}

void StringList::swapitems(int i, int j) {
  StringNode* a = nodeat(i);
  StringNode* b = nodeat(j);
  if (!a || !b) return;
  // Only the text pointers change places, so the links and the cached tail stay valid.
  char* t = a->text;
  a->text = b->text;
  b->text = t;
}

int StringList::issorted() const {
  for (StringNode* node = head; node && node->next; node = node->next) {
    // Equal neighbours count as sorted, as do lists of no or one item.
    if (comparebymode(node->text, node->next->text) == 1) return 0;
  }
  return 1;
}

void StringList::reverse() { reverserange(1, countitems()); }

void StringList::reverserange(int i, int j) {
  std::vector<StringNode*> nodes;
  int n = 1;
  for (StringNode* node = head; node; node = node->next, n++) {
    if (n >= i && n <= j) nodes.push_back(node);
  }
  // b is one past the right end, which keeps the unsigned index from going below 0 when no node
  // was collected. Reversing 2 to 4 in a,b,c,d,e gives a,d,c,b,e.
  for (size_t a = 0, b = nodes.size(); a + 1 < b; a++, b--) {
    char* t = nodes[a]->text;
    nodes[a]->text = nodes[b - 1]->text;
    nodes[b - 1]->text = t;
  }
}

int StringList::removeemptyitems() {
  // Runs from the back, so a deletion does not shift the positions still to be visited.
  for (int n = countitems(); n >= 1; n--) {
    if (getitem(n)[0] == '\0') deleteitem(n);
  }
  return countitems();
}

void StringList::collapseemptyitems() {
  for (StringNode* node = head; node && node->next;) {
    StringNode* next = node->next;
    // Each run of empty items shrinks to one: x,"","",y becomes x,"",y.
    if (node->text[0] == '\0' && next->text[0] == '\0') {
      forgettail(next);
      node->next = next->next;
      freenode(next);
    } else {
      node = next;
    }
  }
}

int StringList::filteritems(const std::function<int16_t(HeapString&)>& callback) {
  int deleted = 0;
  for (int n = countitems(); n >= 1; n--) {
    StringNode* node = nodeat(n);
    if (!node) continue;
    HeapString item;
    item.set(node->text);
    // The callback edits a copy. An answer of 1 deletes the item, and any other answer writes the
    // copy back.
    if (callback(item) == 1) {
      deleteitem(n);
      deleted = 1;
    } else if ((node = nodeat(n))) {
      replacetext(node, item.duplicate());
    }
  }
  return deleted;
}

void StringList::foreachbackward(const std::function<void(HeapString&)>& callback) {
  for (int n = countitems(); n >= 1; n--) {
    StringNode* node = nodeat(n);
    if (!node) continue;
    HeapString item;
    item.set(node->text);
    callback(item);
    if ((node = nodeat(n))) replacetext(node, item.duplicate());
  }
}

void StringList::foreachforward(const std::function<void(HeapString&)>& callback) {
  // Counted once, so items that the callback appends are not visited; if the list gets shorter,
  // the loop stops early.
  int count = countitems();
  for (int n = 1; n <= count; n++) {
    StringNode* node = nodeat(n);
    if (!node) break;
    HeapString item;
    item.set(node->text);
    callback(item);
    if ((node = nodeat(n))) replacetext(node, item.duplicate());
  }
}

int StringList::filterpairs(const std::function<int16_t(HeapString&, HeapString&)>& callback) {
  int deleted = 0;
  for (int k = countitems() - 1; k >= 1; k--) {
    StringNode* first = nodeat(k);
    if (!first || !first->next) continue;
    HeapString a;
    HeapString b;
    a.set(first->text);
    b.set(first->next->text);
    int r = callback(a, b);
    // The answer names what to delete: 1 the first of the pair, 2 the second, 3 both. The second
    // goes first, so position k still means the first item.
    if (r >= 2) {
      deleteitem(k + 1);
      deleted = 1;
      r -= 2;
    } else if (StringNode* second = nodeat(k + 1)) {
      replacetext(second, b.duplicate());
    }
    if (r > 0) {
      deleteitem(k);
      deleted = 1;
    } else if (StringNode* node = nodeat(k)) {
      replacetext(node, a.duplicate());
    }
    // r has already lost 2 here, so only an answer of 5 or more skips a further position.
    if (r > 2) k--;
  }
  return deleted;
}

void StringList::foreachpair(const std::function<void(HeapString&, HeapString&)>& callback) {
  // Pairs overlap and run from the back: in a,b,c the callback gets b,c and then a with b as the
  // first call left it.
  for (int k = countitems() - 1; k >= 1; k--) {
    StringNode* first = nodeat(k);
    if (!first || !first->next) continue;
    HeapString a;
    HeapString b;
    a.set(first->text);
    b.set(first->next->text);
    callback(a, b);
    if ((first = nodeat(k))) {
      replacetext(first, a.duplicate());
      if (first->next) replacetext(first->next, b.duplicate());
    }
  }
}

int StringList::maxitemlength() const {
  int longest = 0;
  for (StringNode* node = head; node; node = node->next) {
    int len = textlen(node->text);
    if (len > longest) longest = len;
  }
  return longest;
}

int StringList::totallength(int16_t extra) const {
  int total = 0;
  // extra is added for each item: "ab" and "c" with extra 1 give 5, the length of their join
  // "ab,c,".
  for (StringNode* node = head; node; node = node->next) total += textlen(node->text) + extra;
  return total;
}

// Listings went to a debug output that this program does not have.
void StringList::listing(const char* title) const { (void)title; }

void StringList::listingmax(const char* title, int maximum) const {
  (void)title;
  (void)maximum;
}

void StringList::join(HeapString& out) const {
  std::string joined;
  for (StringNode* node = head; node; node = node->next) {
    joined += node->text;
    joined += ',';
  }
  out.set(joined.c_str());
}

void StringList::setfromcommatext(const char* commatext) {
  char* rest = newcopy(commatext);  // copied first: the text may be one of the items
  clear();
  while (rest[0] != '\0') adoptback(popnewitem(rest));
  freetext(rest);
}

int16_t StringList::selectby(int16_t flags, const StringList& other, StringList* out) {
  int selected = 0;
  // Runs from the last item to the first, so deletions do not disturb the walk and a plain append
  // fills out in reverse order.
  for (int n = countitems(); n >= 1; n--) {
    std::string item = getitem(n);
    int found = other.findtext(item.c_str()) > 0;
    // Bit 1 keeps the items that other contains; without it, those it lacks. For a,b,c against b,
    // flags 0 sends c,a to out, and flags 3 sends b and deletes it here.
    if ((flags & 1) ? !found : found) continue;
    selected++;
    if (out) {
      if (flags & 4) {
        out->addsortedunique(item.c_str());
      } else {
        out->addtext(item.c_str());
      }
    }
    if (flags & 2) deleteitem(n);
  }
  return static_cast<int16_t>(selected);
}

void sortcommatext(HeapString& commatext) {
  // A text of at most one item is left exactly as it is; longer ones come back with a comma after
  // each item, so "b,a" becomes "a,b,".
  if (countcommaitems(commatext.text) <= 1) return;
  StringList sorted;
  while (commatext.text[0] != '\0') sorted.adoptsorted(popnewitem(commatext.text));
  HeapString out;
  sorted.join(out);
  // The old text has been used up item by item, so the result simply takes its place.
  commatext.swap(out);
}
