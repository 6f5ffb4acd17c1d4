// Text files: byte-wise line reading and safe whole-file saves through a temporary file.
#include "lib/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "lib/heapstring.h"
#include "lib/startup.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

namespace {

TextByteWriter bytewriter = nullptr;

int putbyte(int c, std::FILE* file) { return bytewriter ? bytewriter(c, file) : std::fputc(c, file); }

// A new file in the directory of path, under a name no other file has.
std::FILE* createbeside(const std::string& path, std::string& tempname) {
  static unsigned counter = 0;
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  bool shortname = false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The file's own name with a suffix, or a short name when that one would be too long.
    const std::string suffix = ".~" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    tempname = shortname ? dir + ".zemu-save" + suffix : path + suffix;
    const int fd = ::open(tempname.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      if (errno == ENAMETOOLONG && !shortname) {
        shortname = true;
        continue;
      }
      return nullptr;
    }
    // A replaced file keeps its permission bits.
    struct stat old;
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
      ::close(fd);
      ::unlink(tempname.c_str());
    }
    return file;
  }
  return nullptr;
}

// The file a path really names: a symbolic link is followed to its target (which may not exist
// yet), so that a save replaces the target and leaves the link in place. "" for a loop.
std::string followlinks(std::string path) {
  for (int depth = 0; depth < 40; ++depth) {
    char buf[4096];
    const ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    if (n < 0) return path;  // not a link (or nothing there): the path itself
    std::string link(buf, static_cast<size_t>(n));
    const size_t slash = path.find_last_of('/');
    if (link[0] != '/' && slash != std::string::npos) link = path.substr(0, slash + 1) + link;
    path = link;
  }
  return std::string();
}

// Writes the file through writebody, then puts it in place of path.
template <typename Body>
int savewhole(const char* path, Body writebody) {
  if (!path || !*path) return 0;
  const std::string target = followlinks(path);
  if (target.empty() || target.size() >= 4096) return 0;
  // A file that may not be written is left alone, as opening it for writing would fail.
  if (::access(target.c_str(), F_OK) == 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return 0;
  std::string tempname;
  std::FILE* file = createbeside(target, tempname);
  if (!file) return 0;
  bool ok = writebody(file);
  ok = std::fflush(file) == 0 && ok;
  ok = !std::ferror(file) && ok;
  ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  // rename replaces the old file in one step: a reader sees the old or the new, never a part.
  if (!ok || std::rename(tempname.c_str(), target.c_str()) != 0) {
    ::unlink(tempname.c_str());
    return 0;
  }
  return 1;
}

bool randomseeded = false;

}  // namespace

char* readtextlinemarked(std::FILE* file, uint8_t& eof, const char* marker) {
  std::string line;
  bool ended = file == nullptr;
  while (!ended) {
    const int c = std::getc(file);
    if (c == EOF) {
      ended = true;
    } else if (c == '\r' || c == '\n') {
      // The complement of the first end character belongs to the same line end.
      const int d = std::getc(file);
      if (d != (c == '\r' ? '\n' : '\r') && d != EOF) std::ungetc(d, file);
      break;
    } else {
      line += static_cast<char>(c);
    }
  }
  if (ended && line.empty()) {
    eof = 1;
    return newcopy(marker);
  }
  const size_t nul = line.find('\0');
  if (nul != std::string::npos) line.resize(nul);
  const size_t end = line.find_last_not_of(' ');
  line.resize(end == std::string::npos ? 0 : end + 1);
  return newcopy(line.c_str());
}

char* readtextline(std::FILE* file, uint8_t& eof) { return readtextlinemarked(file, eof, ""); }

int writetextline(std::FILE* file, const char* text) {
  if (!file) return 0;
  for (const char* p = orempty(text); *p; ++p)
    if (putbyte(static_cast<unsigned char>(*p), file) == EOF) return 0;
  return putbyte('\r', file) != EOF && putbyte('\n', file) != EOF;
}

void settextbytewriter(TextByteWriter writer) { bytewriter = writer; }

int savetextlines(const char* path, const StringList& list) {
  return savewhole(path, [&list](std::FILE* file) {
    for (const StringNode* node = list.head; node; node = node->next)
      if (!writetextline(file, node->text)) return false;
    return true;
  });
}

int savetextlinesdrain(const char* path, StringList& list) {
  const int ok = savewhole(path, [&list](std::FILE* file) {
    bool written = true;
    while (list.head) {
      char* text = list.popfront();
      written = written && writetextline(file, text);
      freetext(text);
    }
    return written;
  });
  list.clear();
  return ok;
}

void seedrandomonce() {
  if (randomseeded) return;
  randomseeded = true;
  std::srand(static_cast<unsigned>(std::time(nullptr)));
}

void initspun() {
  tracevalue("//", "MODULE: ", "spun");
  seedrandomonce();
}
