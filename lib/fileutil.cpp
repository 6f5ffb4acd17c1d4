// File utilities over the C runtime's streams and POSIX, with the Windows habits the library
// expects: a rename never replaces a file, a directory never opens as a file.
#include "lib/fileutil.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/commatext.h"
#include "lib/dates.h"
#include "lib/filename.h"
#include "lib/heapstring.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"
#include "lib/textfile.h"
#include "platform/kernel.h"

namespace {

std::FILE* openmode(const char* path, const char* mode) {
  if (!path || !*path) return nullptr;
  std::FILE* f = std::fopen(path, mode);
  if (!f) return nullptr;
  struct stat st;
  if (::fstat(::fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  return f;
}

// Reads every line of a file, the empty text that comes with the end included or not.
template <typename Each>
bool forlines(const char* path, bool withfinal, Each each) {
  uint8_t eof = 0;
  std::FILE* f = openread(path, eof);
  if (!f) return false;
  while (!eof) {
    char* line = readtextline(f, eof);
    if (!eof || withfinal) each(line);
    freetext(line);
  }
  std::fclose(f);
  return true;
}

// The comma items of a text, each taken off a private copy.
template <typename Each>
void foritems(const char* commatext, bool raw, Each each) {
  std::string list(orempty(commatext));
  std::string item;
  while (!list.empty()) {
    item.assign(list.size() + 1, '\0');
    if (raw)
      cutitemraw(item.data(), list.data());
    else
      popitem(item.data(), list.data());
    list.resize(std::strlen(list.c_str()));
    each(std::string(item.c_str()));
  }
}

std::string fillpattern(const char* pattern, int n) {
  HeapString t;
  t.fillhash(pattern, n);
  return t.getcstr();
}

std::string joined(const char* dir, const char* name) {
  HeapString t;
  joinpath(t, dir, name);
  return t.getcstr();
}

// The text after the drive ("C:") and the last '/', where a file keeps its name.
size_t namestart(const std::string& path) {
  size_t start = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) ? 2 : 0;
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash + 1 > start) start = slash + 1;
  return start == 0 ? 1 : start;  // without a separator the first char stays
}

// Steps shared by wipefile and overwritefile: the file exists and its bytes are covered.
bool overwritecontent(const char* path) {
  std::FILE* f = openappendfile(path);
  if (!f) return false;
  putline(f, "z");
  std::fclose(f);
  uint8_t eof = 0;
  f = openreadupdate(path, eof);
  if (!f) return false;
  const long size = filesize(f);
  std::rewind(f);
  for (long i = 0; i < size / 6 + 1; ++i) putline(f, "===>");
  std::fclose(f);
  return true;
}

// Case-insensitive match of '*' and '?' (every other character literal).
bool wildmatch(const char* pattern, const char* name) {
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern && (*pattern == '?' || upchar(*pattern) == upchar(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

bool entryfor(const std::string& path, const std::string& name, FindEntry& entry) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  entry = FindEntry();
  entry.name = name;
  if (S_ISDIR(st.st_mode)) entry.attrib |= 16;
  if (!(st.st_mode & S_IWUSR)) entry.attrib |= 1;
  if (name.size() > 1 && name[0] == '.' && name != "..") entry.attrib |= 2;
  entry.timecreate = st.st_ctime;
  entry.timeaccess = st.st_atime;
  entry.timewrite = st.st_mtime;
  entry.size = S_ISDIR(st.st_mode) ? 0 : st.st_size;
  return true;
}

std::string entrystamp(const FindEntry& entry) {
  HeapString t;
  formattimestamp(t, 1, static_cast<std::time_t>(entry.timewrite));
  return t.getcstr();
}

bool isdir(const FindEntry& entry) { return (entry.attrib & 16) != 0; }

void addtrimmeditems(StringList& out, const char* commatext) {
  foritems(commatext, false, [&out](const std::string& item) {
    if (!item.empty()) out.addtext(item.c_str());
  });
}

template <typename Each>
void forlistednames(const char* dir, const char* patterns, Each each) {
  StringList names;
  listentriesforplain(2, names, dir, patterns);
  for (const StringNode* node = names.head; node; node = node->next) each(node->text);
}

}  // namespace

std::FILE* openread(const char* path, uint8_t& eof) {
  eof = 0;
  return openmode(path, "rb");
}

std::FILE* openwrite(const char* path) { return openmode(path, "wb"); }

int openupdate(std::FILE*& f, const char* path, uint8_t& eof) {
  f = openreadupdate(path, eof);
  return f != nullptr;
}

int openappend(std::FILE*& f, const char* path) {
  f = openappendfile(path);
  return f != nullptr;
}

void closefile(std::FILE* f) {
  if (f) std::fclose(f);
}

std::FILE* openreadupdate(const char* path, uint8_t& eof) {
  eof = 0;
  return openmode(path, "rb+");
}

std::FILE* openappendfile(const char* path) { return openmode(path, "ab"); }

int openreadinto(std::FILE*& f, const char* path, uint8_t& eof) {
  f = openread(path, eof);
  return f != nullptr;
}

int openwriteinto(std::FILE*& f, const char* path) {
  f = openwrite(path);
  return f != nullptr;
}

void writecrlf(std::FILE* f) {
  if (!f) return;
  std::fputc('\r', f);
  std::fputc('\n', f);
}

void putline(std::FILE* f, const char* text) {
  if (!f) return;
  for (const char* p = orempty(text); *p; ++p) std::fputc(static_cast<unsigned char>(*p), f);
  writecrlf(f);
}

void writeline(std::FILE* f, const char* text) { putline(f, text); }

void writelinepair(std::FILE* f, const char* a, const char* b) {
  putline(f, (std::string(orempty(a)) + orempty(b)).c_str());
}

void writelinetriple(std::FILE* f, const char* a, const char* b, const char* c) {
  putline(f, (std::string(orempty(a)) + orempty(b) + orempty(c)).c_str());
}

void writelinequad(std::FILE* f, const char* a, const char* b, const char* c, const char* d) {
  putline(f, (std::string(orempty(a)) + orempty(b) + orempty(c) + orempty(d)).c_str());
}

void writeitemlines(std::FILE* f, const char* commatext) {
  foritems(commatext, true, [f](const std::string& item) {
    putline(f, equalsnocase(item.c_str(), "b") ? "" : item.c_str());
  });
}

void writeitemlinesrepeat(std::FILE* f, int count, const char* commatext) {
  for (int i = 0; i < count; ++i) writeitemlines(f, commatext);
}

void writeprefixedlines(const char* prefix, const char* commatext, int append, const char* path) {
  std::FILE* f = append ? openappendfile(path) : openwrite(path);
  if (!f) return;
  foritems(commatext, false, [f, prefix](const std::string& item) {
    writelinepair(f, prefix, item.c_str());
  });
  std::fclose(f);
}

void appendlinetofile(const char* path, const char* text) {
  std::FILE* f = openappendfile(path);
  if (!f) return;
  putline(f, text);
  std::fclose(f);
}

void appendlinepair(const char* path, const char* a, const char* b) {
  appendlinetofile(path, (std::string(orempty(a)) + orempty(b)).c_str());
}

long filesize(std::FILE* f) {
  if (!f) return 0;
  const long position = std::ftell(f);
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, position, SEEK_SET);
  return size;
}

long filesizeof(const char* path) {
  uint8_t eof = 0;
  std::FILE* f = openread(path, eof);
  if (!f) return 0;
  const long size = filesize(f);
  std::fclose(f);
  return size;
}

int fileexists(const char* path) {
  struct stat st;
  if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  uint8_t eof = 0;
  std::FILE* f = openread(path, eof);
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

int deletefile(const char* path) { return path && ::unlink(path) == 0; }

int renamefile(const char* from, const char* to) {
  if (!from || !to || !*from || !*to) return 0;
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 1;
  if (errno != EINVAL && errno != ENOSYS) return 0;
  // A file system without the no-replace rename: a hard link cannot replace either.
  struct stat st;
  if (::lstat(from, &st) != 0) return 0;
  if (!S_ISDIR(st.st_mode)) return ::link(from, to) == 0 && ::unlink(from) == 0;
  if (::lstat(to, &st) == 0) return 0;
  return std::rename(from, to) == 0;
}

int copyfile(const char* from, const char* to) {
  if (!from || !to) return 0;
  return CopyFileA(from, to, FALSE) ? 1 : 0;
}

int wipefile(const char* path) {
  if (!overwritecontent(path)) return 0;
  std::string renamed(path);
  for (size_t i = namestart(renamed); i < renamed.size(); ++i)
    if (renamed[i] != '.') renamed[i] = 'z';
  // A name that is all 'z' already is deleted where it stands.
  if (renamed != path && !renamefile(path, renamed.c_str())) return 0;
  return deletefile(renamed.c_str());
}

int overwritefile(const char* path) {
  if (!overwritecontent(path)) return 0;
  int result = deletefile(path);
  if (fileexists(path)) result = deletefile(path);
  return result;
}

int isblankfile(const char* path) {
  bool blank = true;
  forlines(path, false, [&blank](const char* line) {
    if (*line) blank = false;
  });
  return blank;
}

int countlines(const char* path) {
  int n = 0;
  forlines(path, false, [&n](const char*) { ++n; });
  return n;
}

int countnonemptylines(const char* path) {
  int n = 0;
  forlines(path, false, [&n](const char* line) {
    if (*line) ++n;
  });
  return n;
}

int copylinesto(const char* path, std::FILE* out) {
  return forlines(path, false, [out](const char* line) { putline(out, line); });
}

void ensurefinalcrlf(const char* path) {
  uint8_t eof = 0;
  std::FILE* f = openreadupdate(path, eof);
  if (!f) return;
  bool ends = false;
  if (filesize(f) >= 3 && std::fseek(f, -2, SEEK_END) == 0) {
    const int a = std::getc(f);
    const int b = std::getc(f);
    ends = a == '\r' && b == '\n';
  }
  if (!ends) {
    std::fseek(f, 0, SEEK_END);
    writecrlf(f);
  }
  std::fclose(f);
}

int appendfileto(const char* from, const char* to, int skipblank) {
  ensurefinalcrlf(to);
  uint8_t eof = 0;
  std::FILE* in = openread(from, eof);
  if (!in) return 0;
  std::FILE* out = openappendfile(to);
  if (!out) {
    std::fclose(in);
    return 0;
  }
  while (!eof) {
    char* line = readtextline(in, eof);
    if (!skipblank || *line) putline(out, line);
    freetext(line);
  }
  std::fclose(in);
  std::fclose(out);
  return 1;
}

int filterlines(const char* from, const char* to, int dropduplicates, int dropprefixes) {
  uint8_t eof = 0;
  std::FILE* in = openread(from, eof);
  if (!in) return 0;
  std::FILE* out = openwrite(to);
  if (!out) {
    std::fclose(in);
    return 0;
  }
  HeapString c, p;  // current and previous line
  for (;;) {
    if (c.isempty()) {
      if (eof) break;
      c.adopt(readtextline(in, eof));
    } else if (p.isempty()) {
      p.set(c.getcstr());
      c.clear();
    } else if (dropduplicates && p.equalsnocase(c.getcstr())) {
      c.clear();
    } else {
      if (!(dropprefixes && startswithnocase(c.getcstr(), p.getcstr()))) putline(out, p.getcstr());
      p.clear();
    }
  }
  if (p.hastext()) putline(out, p.getcstr());
  if (c.hastext()) putline(out, c.getcstr());
  std::fclose(in);
  std::fclose(out);
  return 1;
}

int samefilelines(const char* path1, const char* path2) {
  uint8_t eof1 = 0, eof2 = 0;
  std::FILE* a = openread(path1, eof1);
  std::FILE* b = openread(path2, eof2);
  int same = a && b;
  while (same && !eof1 && !eof2) {
    char* la = readtextline(a, eof1);
    char* lb = readtextline(b, eof2);
    same = eof1 == eof2 && equalsnocase(la, lb);
    freetext(la);
    freetext(lb);
  }
  closefile(a);
  closefile(b);
  return same && eof1 == eof2;
}

int movefilewipe(const char* from, const char* to) {
  if (!copyfile(from, to) || !samefilelines(from, to)) return 0;
  return wipefile(from);
}

int movefileoverwrite(const char* from, const char* to) {
  if (!copyfile(from, to) || !samefilelines(from, to)) return 0;
  return overwritefile(from);
}

void rotatenumberedcopies(const char* source, int count, const char* pattern) {
  if (!pattern || !std::strchr(pattern, '#')) return;
  for (int n = count; n >= 1; --n) {
    const std::string from = n == 1 ? std::string(orempty(source)) : fillpattern(pattern, n - 1);
    copyfile(from.c_str(), fillpattern(pattern, n).c_str());
  }
}

char* joinpath(HeapString& out, const char* dir, const char* name) {
  std::string d(orempty(dir)), n(orempty(name));
  trimleft(d.data());
  trimright(d.data());
  trimleft(n.data());
  trimright(n.data());
  std::string t = d.c_str();
  if (*d.c_str() && *n.c_str()) t += "/";
  t += n.c_str();
  backslashtoslash(t.data());
  collapseslashes(t.data());
  collapsedots(t.data());
  return out.set(t.c_str());
}

void joinpathto(char* out, size_t outsize, const char* dir, const char* name) {
  if (!out || outsize == 0) return;
  HeapString t;
  joinpath(t, dir, name);
  std::snprintf(out, outsize, "%s", t.getcstr());
}

char* getcurrentdirectory(HeapString& out) {
  std::string buffer(100, '\0');
  DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (n >= buffer.size()) {  // too long for the usual room: ask again with what it needs
    buffer.assign(n + 1, '\0');
    n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  if (n == 0 || n >= buffer.size()) return out.clear();
  buffer.resize(n);
  std::replace(buffer.begin(), buffer.end(), '\\', '/');
  return out.set(buffer.c_str());
}

int createdirectory(const char* path) {
  if (!path || !*path || pathexists(path)) return 0;
  return CreateDirectoryA(path, nullptr) ? 1 : 0;
}

bool EntrySearch::start(const char* pattern) {
  close();
  std::string p(orempty(pattern));
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  const size_t slash = p.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
  if (name.find_first_of("*?") == std::string::npos) {
    FindEntry e;
    if (entryfor(p, name.empty() ? p : name, e)) entries.push_back(e);
  } else {
    if (name == "*.*") name = "*";
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d) {
      while (const dirent* de = ::readdir(d)) {
        FindEntry e;
        if (wildmatch(name.c_str(), de->d_name) && entryfor(dir + de->d_name, de->d_name, e))
          entries.push_back(e);
      }
      ::closedir(d);
    }
    std::sort(entries.begin(), entries.end(),
              [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; });
  }
  open = !entries.empty();
  return open;
}

bool EntrySearch::next(FindEntry& entry) {
  if (!open || position >= entries.size()) {
    close();
    return false;
  }
  entry = entries[position++];
  return true;
}

void EntrySearch::close() {
  entries.clear();
  position = 0;
  open = false;
}

int findentry(uint8_t& first, const char* pattern, EntrySearch& search, FindEntry& entry) {
  if (first) {
    first = 0;
    if (!search.start(pattern)) return 1;
  }
  return search.next(entry) ? 0 : 1;
}

int pathexists(const char* pattern) {
  EntrySearch search;
  FindEntry entry;
  uint8_t first = 1;
  const int found = findentry(first, pattern, search, entry) == 0;
  search.close();
  return found;
}

int pathexistsin(const char* dir, const char* name) {
  return pathexists(joined(dir, name).c_str());
}

char* formatentry(HeapString& out, int kind, const FindEntry& entry, const char* dir,
                  const char* tmpl) {
  const std::string name = entry.name;
  const std::string d(orempty(dir));
  const std::string attrib = std::to_string(entry.attrib);
  const std::string size = std::to_string(entry.size);
  std::string t;
  switch (kind) {
    case 2: t = isdir(entry) ? "" : name; break;
    case 3: t = isdir(entry) ? "" : joined(dir, name.c_str()); break;
    case 4: t = name + "," + d; break;
    case 5: t = name + "," + attrib + "," + entrystamp(entry) + "," + size + "," + d; break;
    case 6: {
      std::string rest(orempty(tmpl));
      char* p = rest.data();
      while (*p) {
        if (stripprefix(p, "N")) t += name;
        else if (stripprefix(p, "A")) t += attrib;
        else if (stripprefix(p, "D")) t += entrystamp(entry);
        else if (stripprefix(p, "T")) t += size;
        else if (stripprefix(p, "R")) t += d;
        else if (stripprefix(p, "B")) t += " ";
        else if (stripprefix(p, "(FI)")) t += joined(dir, name.c_str());
        else {
          t += *p;
          deletefirst(p, 1);
        }
      }
      break;
    }
    case 7:
    case 8: t = isdir(entry) ? "" : name + "," + entrystamp(entry) + "," + d + "," + size; break;
    case 9:
    case 10: t = isdir(entry) ? name : ""; break;
    default: t = "incorrect"; break;
  }
  return out.set(t.c_str());
}

void listentries(int kind, StringList& out, const char* dir, const StringList& patterns,
                 const char* tmpl) {
  out.clear();
  for (const StringNode* node = patterns.head; node; node = node->next) {
    std::string directory(orempty(dir));
    std::string pattern(node->text);
    const size_t slash = pattern.find_last_of('/');
    if (slash != std::string::npos) {
      directory = joined(directory.c_str(), pattern.substr(0, slash).c_str());
      pattern = pattern.substr(slash + 1);
    }
    const std::string searchpath =
        directory.empty() ? pattern : joined(directory.c_str(), pattern.c_str());
    EntrySearch search;
    FindEntry entry;
    uint8_t first = 1;
    while (findentry(first, searchpath.c_str(), search, entry) == 0) {
      const int textkind = kind == 3 || kind == 4 ? 2 : kind;
      HeapString text;
      formatentry(text, textkind, entry, directory.c_str(), tmpl);
      std::string t = text.getcstr();
      if (t.empty() || t == "." || t == "..") continue;
      if (kind == 3 || kind == 10) t = joined(directory.c_str(), t.c_str());
      if (kind == 4) t = directory + "," + t;
      if (kind == 5 || kind == 7) std::replace(t.begin(), t.end(), ',', ';');
      out.addtext(t.c_str());
    }
  }
}

void listentriesfor(int kind, StringList& out, const char* dir, const char* patterns,
                    const char* tmpl) {
  StringList list;
  addtrimmeditems(list, patterns);
  listentries(kind, out, dir, list, tmpl);
}

char* listentriestext(HeapString& out, int kind, const char* dir, const char* patterns,
                      const char* tmpl) {
  StringList list;
  listentriesfor(kind, list, dir, patterns, tmpl);
  std::string t;
  for (const StringNode* node = list.head; node; node = node->next) t.append(node->text).append(",");
  return out.set(t.c_str());
}

char* formatentryplain(HeapString& out, int kind, const FindEntry& entry, const char* dir) {
  return formatentry(out, kind, entry, dir, "");
}

void listentriesplain(int kind, StringList& out, const char* dir, const StringList& patterns) {
  listentries(kind, out, dir, patterns, "");
}

void listentriesforplain(int kind, StringList& out, const char* dir, const char* patterns) {
  listentriesfor(kind, out, dir, patterns, "");
}

char* listentriestextplain(HeapString& out, int kind, const char* dir, const char* patterns) {
  return listentriestext(out, kind, dir, patterns, "");
}

char* firstentry(HeapString& out, int kind, const char* pathpattern) {
  FileName parts;
  parts.parsepath(pathpattern);
  HeapString dir, name;
  parts.formatpath(dir, "UR");
  parts.composepath(name, 1);
  StringList list;
  listentriesfor(kind, list, dir.getcstr(), name.getcstr(), "");
  std::string t = list.head ? list.head->text : "";
  std::replace(t.begin(), t.end(), ';', ',');
  return out.set(t.c_str());
}

void deletefilesin(const char* dir, const char* patterns) {
  forlistednames(dir, patterns, [dir](const char* name) { deletefile(joined(dir, name).c_str()); });
}

void copyfilesbetween(const char* fromdir, const char* todir, const char* patterns) {
  forlistednames(fromdir, patterns, [fromdir, todir](const char* name) {
    copyfile(joined(fromdir, name).c_str(), joined(todir, name).c_str());
  });
}

void deletelisted(const char* dir, const char* names) {
  foritems(names, false, [dir](const std::string& name) {
    if (!name.empty()) deletefile(joined(dir, name.c_str()).c_str());
  });
}

void copylisted(const char* fromdir, const char* todir, const char* names) {
  foritems(names, false, [fromdir, todir](const std::string& name) {
    if (!name.empty()) copyfile(joined(fromdir, name.c_str()).c_str(), joined(todir, name.c_str()).c_str());
  });
}
