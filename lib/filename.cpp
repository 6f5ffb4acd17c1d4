// FileName: parsing a path into its parts and formatting the parts back.
#include "lib/filename.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/commatext.h"
#include "lib/fileutil.h"
#include "lib/textbuf.h"

namespace {

std::string slashed(const char* path) {
  std::string t(orempty(path));
  for (char& c : t)
    if (c == '\\') c = '/';
  return t;
}

// Length of a drive at the start of a path: a letter and ':' ("C:"), else 0.
size_t drivelength(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) ? 2 : 0;
}

// Strips spaces only, not tabs, and keeps those inside the text; a text of nothing but spaces
// becomes empty.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every "//" to "/" and every ".." to ".", the clean-up of every formatted path.
std::string cleaned(std::string t) {
  collapseslashes(t.data());
  collapsedots(t.data());
  // The collapsing shortens the text in place but leaves the string's size alone. Rebuilding from
  // c_str() cuts it at the new end, without leftover characters behind the NUL.
  return t.c_str();
}

// A text too long for the buffer is cut and still terminated; a null or zero-sized buffer is left
// alone.
void copyout(char* out, size_t outsize, const char* text) {
  if (out && outsize > 0) std::snprintf(out, outsize, "%s", text);
}

}  // namespace

FileName::FileName() { drive[0] = '\0'; }

FileName::~FileName() { freeparts(); }

void FileName::clear() {
  drive[0] = '\0';
  directory.clear();
  name.clear();
  extension.clear();
}

void FileName::freeparts() {
  drive[0] = '\0';
  directory.freetext();
  name.freetext();
  extension.freetext();
}

// Each part is cut from the front of t before the next is sought. "c:/data/a.tar.gz" gives drive
// "C:", directory "/data/", name "a" and extension ".tar.gz".
void FileName::parsepath(const char* path) {
  clear();
  std::string t = slashed(path);
  const size_t d = drivelength(t);
  if (d) {
    drive[0] = upchar(t[0]);
    drive[1] = ':';
    drive[2] = '\0';
    t.erase(0, d);
  }
  const size_t q = t.find_last_of('/');
  if (q != std::string::npos) {
    // The directory keeps its final '/', which tells the root "/" from an empty directory.
    directory.set(t.substr(0, q + 1).c_str());
    t.erase(0, q + 1);
  }
  setnameext(t.c_str());
}

void FileName::setnameext(const char* filename) {
  const std::string t(orempty(filename));
  // The split is at the first dot, not the last, so ".profile" has an empty name and the extension
  // ".profile".
  const size_t dot = t.find('.');
  name.set(trimmed(t.substr(0, dot)).c_str());
  if (dot == std::string::npos) {
    extension.clear();
  } else {
    const std::string rest = t.substr(dot + 1);
    const size_t first = rest.find_first_not_of(' ');
    // The dot is stored with the extension: "a." keeps "." while "a" has none, so name plus
    // extension tells the two apart.
    extension.settwo(".", first == std::string::npos ? "" : rest.c_str() + first);
  }
}

void FileName::formatpath(HeapString& out, const char* letters) const {
  std::string todo(orempty(letters));
  uppercase(todo.data());
  const bool ur = containsnocase(letters, "UR"), rf = containsnocase(letters, "RF"), fx = containsnocase(letters, "FX");
  std::string r;
  for (size_t i = 0; i < todo.size(); ++i) {
    switch (todo[i]) {
      case 'U':
        if (drive[0]) r.append(drive).append(ur ? "/" : "");
        break;
      case 'R':
        if (directory.hastext()) r.append(directory.getcstr()).append(rf ? "/" : "");
        break;
      case 'F': r.append(name.getcstr()).append(fx ? "." : ""); break;
      case 'X': r.append(extension.getcstr()); break;
      default: break;  // spaces and other characters are skipped
    }
  }
  out.set(cleaned(r).c_str());
}

// Replaces the drive and directory and leaves name and extension, which lets pathsindirs move one
// file name through several directories. The drive letter keeps its case here, unlike in
// parsepath.
void FileName::setdirpath(const char* dirpath) {
  std::string t(orempty(dirpath));
  const size_t d = drivelength(t);
  std::memcpy(drive, t.data(), d);
  drive[d] = '\0';
  t.erase(0, d);
  // An empty directory stays the current one rather than become the root.
  if (!t.empty() && t.back() != '/') t += '/';
  directory.set(t.c_str());
}

void FileName::setcurrentdir() {
  HeapString dir;
  getcurrentdirectory(dir);
  setdirpath(dir.getcstr());
}

// "txt", ".txt" and " txt" all give ".txt"; a blank or null text removes the extension.
void FileName::setextension(const char* ext) {
  const std::string t(orempty(ext));
  const size_t first = t.find_first_not_of(' ');
  const std::string rest = first == std::string::npos ? std::string() : t.substr(first);
  if (rest.empty() || rest[0] == '.')
    extension.set(rest.c_str());
  else
    extension.settwo(".", rest.c_str());
}

int16_t FileName::driveletter() const { return static_cast<unsigned char>(upchar(drive[0])); }

// Kind 1 is name and extension, 2 the whole path, 3 the directory without a final '/', 4 the
// directory with one; any other kind gives an empty text.
void FileName::composepath(HeapString& out, int16_t kind) const {
  // The '/' after a drive only with a drive: a relative directory stays relative.
  const std::string d(drive);
  const std::string dirtext = d + (d.empty() ? "" : "/") + directory.getcstr();
  std::string t;
  if (kind == 1) {
    t = std::string(name.getcstr()) + extension.getcstr();
  } else if (kind == 2 || kind == 3) {
    t = dirtext;
    const size_t dbl = t.find("//");
    if (dbl != std::string::npos) t.erase(dbl, 1);
    // Trailing '/' go, but a root keeps its own.
    const size_t root = t.compare(0, d.size() + 1, d + "/") == 0 ? d.size() + 1 : 0;
    while (t.size() > root && t.back() == '/') t.pop_back();
    if (kind == 2) {
      HeapString joined;
      joinpath(joined, t.c_str(), (std::string(name.getcstr()) + extension.getcstr()).c_str());
      t = joined.getcstr();
    }
  } else if (kind == 4) {
    // With neither drive nor directory the text stays empty, as a lone "/" would turn the current
    // directory into the root.
    if (!d.empty() || directory.hastext()) t = dirtext + "/";
    while (t.find("//") != std::string::npos) t.erase(t.find("//"), 1);
  }
  out.set(cleaned(t).c_str());
}

void FileName::composepathto(char* out, size_t outsize, int16_t kind) const {
  HeapString t;
  composepath(t, kind);
  copyout(out, outsize, t.getcstr());
}

void FileName::formatpathto(char* out, size_t outsize, const char* letters) const {
  HeapString t;
  formatpath(t, letters);
  copyout(out, outsize, t.getcstr());
}

// Tries numbers upwards and returns the first whose path doesn't exist, with that path in out.
// From 3, "log#.txt", "log.txt" and "log" give "log3.txt", "log3.txt" and "log3". The file is only
// looked for, not created.
int16_t FileName::findfreename(HeapString& out, int16_t start, const char* pattern) {
  out.clear();
  const std::string p(orempty(pattern));
  // i is an int and the limit lies below 32767, so the counter can't overflow and the cast on
  // return keeps the number.
  for (int i = start < 1 ? 1 : start; i <= 32759; ++i) {
    std::string candidate = p;
    const std::string number = std::to_string(i);
    const size_t hash = candidate.find('#');
    const size_t dot = candidate.find('.');
    if (hash != std::string::npos)
      candidate.replace(hash, 1, number);
    else if (dot != std::string::npos)
      candidate.insert(dot, number);
    else
      candidate += number;
    // Overwrites this object's name and extension but not its drive and directory; afterwards the
    // object holds the last candidate tried.
    setnameext(candidate.c_str());
    HeapString path;
    formatpath(path, "URFX");
    // Without an extension the formatted name ends in '.', which names another file here.
    std::string t = path.getcstr();
    if (extension.isempty() && !t.empty() && t.back() == '.') t.pop_back();
    if (!fileexists(t.c_str())) {
      out.set(t.c_str());
      return static_cast<int16_t>(i);
    }
  }
  // No number was free: out is still empty from the start, and 0 can't be mistaken for a number,
  // as those begin at 1.
  return 0;
}

int16_t FileName::findfreenamefrom1(HeapString& out, const char* pattern) { return findfreename(out, 1, pattern); }

char* lastcomponent(HeapString& out, const char* path) {
  const std::string t = slashed(path);
  const size_t slash = t.find_last_of('/');
  // A path ending in '/' gives an empty text, and one without a slash is returned whole.
  return out.set(slash == std::string::npos ? t.c_str() : t.c_str() + slash + 1);
}

// Rebuilds the path up to its last slash, trimming spaces around each component: "a / b/c.txt"
// gives "a/b". A final slash counts as the last one, so "a/b/" gives "a/b".
char* parentdir(HeapString& out, const char* path) {
  const std::string t = slashed(path);
  const size_t slash = t.find_last_of('/');
  if (slash == std::string::npos) return out.clear();
  std::string r;
  size_t from = 0;
  while (from < slash) {
    const size_t to = t.find('/', from);
    // In "/a/b" the first component is empty, so r is still empty at "a"; from > 0 is what
    // restores the leading slash.
    if (!r.empty() || from > 0) r += '/';
    r += trimmed(t.substr(from, to - from));
    from = to + 1;
  }
  // The parent of a name at the root is the root, not the current directory.
  if (r.empty() && t[0] == '/') r = "/";
  return out.set(r.c_str());
}

void createfile(const char* path) { closefile(openwrite(path)); }

char* pathsindirs(HeapString& out, const char* dirs, const char* path) {
  std::string list(orempty(dirs));
  std::string result;
  while (!list.empty()) {
    HeapString item;
    item.popitem(list.data());
    // popitem shortens the text in place, so the string's size must follow it; otherwise
    // list.empty() would never become true and the loop wouldn't end.
    list.resize(std::strlen(list.c_str()));
    FileName f;
    f.parsepath(path);
    // Only the name and extension of path survive: "in,out" with "x/a.txt" gives
    // "in/a.txt,out/a.txt,".
    f.setdirpath(item.getcstr());
    HeapString one;
    f.composepath(one, 2);
    result.append(one.getcstr()).append(",");
  }
  return out.set(result.c_str());
}

// Moves directories from tail to head: "data" and "in/a.txt" become "data/in" and "a.txt". Without
// a '/' in tail both stay unchanged.
void splitpathtail(HeapString& head, HeapString& tail) {
  if (!std::strchr(tail.getcstr(), '/')) return;
  HeapString joined;
  joinpath(joined, head.getcstr(), tail.getcstr());
  const std::string t = joined.getcstr();
  const size_t slash = t.find_last_of('/');
  head.set(t.substr(0, slash).c_str());
  tail.set(t.c_str() + slash + 1);
}

// The comparison makes the result exactly 0 or 1, not the value of the bit.
int isreadonlyattr(uint32_t attrib) { return (attrib & attribreadonly) != 0; }
int ishiddenattr(uint32_t attrib) { return (attrib & attribhidden) != 0; }
int issystemattr(uint32_t attrib) { return (attrib & attribsystem) != 0; }
int isvolumeattr(uint32_t attrib) { return (attrib & attribvolume) != 0; }
int isdirectoryattr(uint32_t attrib) { return (attrib & attribdirectory) != 0; }
int isarchiveattr(uint32_t attrib) { return (attrib & attribarchive) != 0; }
