// File utilities over the C runtime's streams and POSIX, with the Windows habits the library
// expects: a rename never replaces a file, a directory never opens as a file.
#include "lib/fileutil.h"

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
#include "lib/direntries.h"
#include "lib/filename.h"
#include "lib/heapstring.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"
#include "lib/textfile.h"
#include "platform/kernel.h"

namespace {

// Returns null for a null or empty path, a failed open or a directory. On success release hands
// the stream over, so the caller must close it.
std::FILE* openmode(const char* path, const char* mode) {
  if (!path || !*path) return nullptr;
  OwnedFile f(std::fopen(path, mode));
  if (!f) return nullptr;
  struct stat st;
  // Asks the open stream itself, because fopen in a read mode can succeed on a directory. On this
  // return OwnedFile still holds the stream and closes it.
  if (::fstat(::fileno(f.get()), &st) != 0 || S_ISDIR(st.st_mode)) return nullptr;
  return f.release();
}

// Reads every line of a file, the empty text that comes with the end included or not.
template <typename Each>
bool forlines(const char* path, bool withfinal, Each each) {
  uint8_t eof = 0;
  OwnedFile f(openread(path, eof));
  if (!f) return false;
  // The text handed to each is freed right after the call, so the callback must copy whatever it
  // wants to keep.
  while (!eof) {
    char* line = readtextline(f.get(), eof);
    if (!eof || withfinal) each(line);
    freetext(line);
  }
  return true;
}

std::string fillpattern(const char* pattern, int n) {
  HeapString t;
  t.fillhash(pattern, n);
  return t.getcstr();
}

// The text after the drive ("C:") and the last '/', where a file keeps its name.
size_t namestart(const std::string& path) {
  // Example: "C:/a/b.txt" gives 5, "C:b.txt" gives 2, and "b.txt" gives 0, which the last line
  // turns into 1.
  size_t start = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])) ? 2 : 0;
  const size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash + 1 > start) start = slash + 1;
  return start == 0 ? 1 : start;  // without a separator the first char stays
}

// Steps shared by wipefile and overwritefile: the file exists and its bytes are covered.
bool overwritecontent(const char* path) {
  OwnedFile f(openappendfile(path));
  if (!f) return false;
  // The added line makes the content at least three bytes long, so an empty file is covered too.
  putline(f.get(), "z");
  f.reset();  // flushed and closed before the file opens again
  uint8_t eof = 0;
  f.reset(openreadupdate(path, eof));
  if (!f) return false;
  const long size = filesize(f.get());
  std::rewind(f.get());
  // Each line is 6 bytes, four characters and CR LF, and the extra one covers the remainder. A
  // size of 13 gives 13 / 6 + 1 = 3 lines, or 18 bytes, so the old end is passed.
  for (long i = 0; i < size / 6 + 1; ++i) putline(f.get(), "===>");
  return true;
}

}  // namespace

std::FILE* openread(const char* path, uint8_t& eof) {
  eof = 0;
  return openmode(path, "rb");
}

std::FILE* openwrite(const char* path) { return openmode(path, "wb"); }

// f is overwritten without being closed, so it must not own an open stream on entry; after a
// failure it is null.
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

// In append mode each write lands at the end of the file, wherever the stream was positioned
// before.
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

// The joined text is a temporary that lives until putline returns, which is long enough because
// putline keeps no pointer to it.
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
  forcommaitems(commatext, true,
                [f](const std::string& item) { putline(f, equalsnocase(item.c_str(), "b") ? "" : item.c_str()); });
}

void writeitemlinesrepeat(std::FILE* f, int count, const char* commatext) {
  for (int i = 0; i < count; ++i) writeitemlines(f, commatext);
}

// With append 0 the file is created or emptied even when commatext yields no items.
void writeprefixedlines(const char* prefix, const char* commatext, int append, const char* path) {
  OwnedFile f(append ? openappendfile(path) : openwrite(path));
  if (!f) return;
  forcommaitems(commatext, false,
                [&f, prefix](const std::string& item) { writelinepair(f.get(), prefix, item.c_str()); });
}

void appendlinetofile(const char* path, const char* text) {
  OwnedFile f(openappendfile(path));
  if (f) putline(f.get(), text);
}

void appendlinepair(const char* path, const char* a, const char* b) {
  appendlinetofile(path, (std::string(orempty(a)) + orempty(b)).c_str());
}

// Measures by seeking to the end and back. Seeking also flushes pending output, so bytes just
// written through f are counted.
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
  OwnedFile f(openread(path, eof));
  return f ? filesize(f.get()) : 0;
}

int fileexists(const char* path) {
  struct stat st;
  // The type is tested before opening, since opening something like a pipe could block. stat
  // follows symbolic links, so a link to a regular file counts as one.
  if (!path || ::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  uint8_t eof = 0;
  return OwnedFile(openread(path, eof)) ? 1 : 0;
}

int deletefile(const char* path) { return path && ::unlink(path) == 0; }

int renamefile(const char* from, const char* to) {
  if (!from || !to || !*from || !*to) return 0;
  // The kernel checks the target and renames in one step, so no other process can create the
  // target in between.
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 1;
  // These two codes mean that the flag or the call is not supported. Other errors, such as an
  // existing target, are final and must not reach the fallback.
  if (errno != EINVAL && errno != ENOSYS) return 0;
  // A file system without the no-replace rename: a hard link cannot replace either.
  struct stat st;
  // lstat looks at a symbolic link itself, so a link to a directory takes the hard link branch and
  // not the directory one.
  if (::lstat(from, &st) != 0) return 0;
  // If link works but unlink fails, the result is 0 and the file is then reachable under both
  // names.
  if (!S_ISDIR(st.st_mode)) return ::link(from, to) == 0 && ::unlink(from) == 0;
  // Directories cannot be hard linked, and rename would silently replace an empty target
  // directory, so the target is looked for first.
  if (::lstat(to, &st) == 0) return 0;
  return std::rename(from, to) == 0;
}

int copyfile(const char* from, const char* to) {
  if (!from || !to) return 0;
  return CopyFileA(from, to, FALSE) ? 1 : 0;
}

int wipefile(const char* path) {
  // This also rejects a null path, which the std::string below could not take.
  if (!overwritecontent(path)) return 0;
  std::string renamed(path);
  // Dots stay, so the shape of the name is kept: "dir/ab.txt" becomes "dir/zz.zzz", while a bare
  // "ab.txt" becomes "az.zzz". When that name is taken the rename is refused, and the file stays
  // under its old name with its content already overwritten.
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

// A file that does not open is reported as blank, because the result of forlines is not looked at.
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

// Each line is written again with CR LF, whatever ended it in the source. The result is 0 only
// when path does not open; out stays open for the caller.
int copylinesto(const char* path, std::FILE* out) {
  return forlines(path, false, [out](const char* line) { putline(out, line); });
}

void ensurefinalcrlf(const char* path) {
  uint8_t eof = 0;
  OwnedFile f(openreadupdate(path, eof));
  if (!f) return;
  bool ends = false;
  if (filesize(f.get()) >= 3 && std::fseek(f.get(), -2, SEEK_END) == 0) {
    const int a = std::getc(f.get());
    const int b = std::getc(f.get());
    ends = a == '\r' && b == '\n';
  }
  if (!ends) {
    // A stream open for update needs a seek between reading and writing, and the write has to
    // start at the end.
    std::fseek(f.get(), 0, SEEK_END);
    writecrlf(f.get());
  }
}

int appendfileto(const char* from, const char* to, int skipblank) {
  // Must come before the append, or the first new line would join an unfinished last line of the
  // target. The source is opened before the target, so a missing source does not create the target
  // file.
  ensurefinalcrlf(to);
  uint8_t eof = 0;
  OwnedFile in(openread(from, eof));
  if (!in) return 0;
  OwnedFile out(openappendfile(to));
  if (!out) return 0;
  while (!eof) {
    char* line = readtextline(in.get(), eof);
    if (!skipblank || *line) putline(out.get(), line);
    freetext(line);
  }
  return 1;
}

// Keeps one line back in p until the next non-empty line shows whether p may be written; empty
// lines vanish. from and to must be different files, since to is emptied before reading starts.
// With both options on, "a", "A", "ab" leaves "ab": "A" is dropped as a duplicate, then "a" as a
// prefix of "ab".
int filterlines(const char* from, const char* to, int dropduplicates, int dropprefixes) {
  uint8_t eof = 0;
  OwnedFile in(openread(from, eof));
  if (!in) return 0;
  OwnedFile out(openwrite(to));
  if (!out) return 0;
  HeapString c, p;  // current and previous line
  for (;;) {
    if (c.isempty()) {
      if (eof) break;
      c.adopt(readtextline(in.get(), eof));
    } else if (p.isempty()) {
      p.set(c.getcstr());
      c.clear();
    } else if (dropduplicates && p.equalsnocase(c.getcstr())) {
      c.clear();
    } else {
      if (!(dropprefixes && startswithnocase(c.getcstr(), p.getcstr()))) putline(out.get(), p.getcstr());
      // c is kept, so the next round moves it to p before another line is read.
      p.clear();
    }
  }
  if (p.hastext()) putline(out.get(), p.getcstr());
  if (c.hastext()) putline(out.get(), c.getcstr());
  return 1;
}

int samefilelines(const char* path1, const char* path2) {
  uint8_t eof1 = 0, eof2 = 0;
  OwnedFile a(openread(path1, eof1));
  OwnedFile b(openread(path2, eof2));
  int same = a && b;
  while (same && !eof1 && !eof2) {
    char* la = readtextline(a.get(), eof1);
    char* lb = readtextline(b.get(), eof2);
    // Both files must end on the same read, otherwise one has more lines. Letter case does not
    // count as a difference.
    same = eof1 == eof2 && equalsnocase(la, lb);
    freetext(la);
    freetext(lb);
  }
  return same && eof1 == eof2;
}

int movefilewipe(const char* from, const char* to) {
  // The source is destroyed only after the copy has been read back and compared; on a mismatch
  // both files stay.
  if (!copyfile(from, to) || !samefilelines(from, to)) return 0;
  return wipefile(from);
}

int movefileoverwrite(const char* from, const char* to) {
  if (!copyfile(from, to) || !samefilelines(from, to)) return 0;
  return overwritefile(from);
}

void rotatenumberedcopies(const char* source, int count, const char* pattern) {
  if (!pattern || !std::strchr(pattern, '#')) return;
  // Runs from the highest number down so that each copy is passed on before it is overwritten.
  // With count 3 and "b#": b2 to b3, b1 to b2, then source to b1. Failed copies are ignored, so
  // gaps in the numbers do no harm.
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
  // The helpers edit the buffers in place and leave the std::string sizes as they were, so the
  // text is taken through c_str, up to its terminator.
  std::string t = d.c_str();
  // The separator goes in only between two non-empty parts; otherwise an empty dir would turn a
  // relative name into an absolute path.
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
  // A path that does not fit is cut to outsize - 1 characters and still terminated.
  std::snprintf(out, outsize, "%s", t.getcstr());
}

char* getcurrentdirectory(HeapString& out) {
  std::string buffer(100, '\0');
  DWORD n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  // On success the call returns the length without the terminator, and on a short buffer the size
  // needed including it.
  if (n >= buffer.size()) {  // too long for the usual room: ask again with what it needs
    buffer.assign(n + 1, '\0');
    n = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
  }
  // Covers a failed call and a directory that became longer between the two calls.
  if (n == 0 || n >= buffer.size()) return out.clear();
  buffer.resize(n);
  std::replace(buffer.begin(), buffer.end(), '\\', '/');
  return out.set(buffer.c_str());
}

int createdirectory(const char* path) {
  if (!path || !*path || pathexists(path)) return 0;
  // Creates one level only, so the parent must exist. An existing path has already returned 0
  // above.
  return CreateDirectoryA(path, nullptr) ? 1 : 0;
}
