// Directory entries over POSIX: searches by pattern, the texts of entries by kind, listings
// of a directory and the deletion and copying of the files they name.
#include "lib/direntries.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "lib/commatext.h"
#include "lib/dates.h"
#include "lib/filename.h"
#include "lib/fileutil.h"
#include "lib/heapstring.h"
#include "lib/stringlist.h"
#include "lib/textbuf.h"

namespace {

// The text is copied into the returned std::string before the local HeapString goes, so callers
// may keep the result or take its c_str() within one expression.
std::string joined(const char* dir, const char* name) {
  HeapString t;
  joinpath(t, dir, name);
  return t.getcstr();
}

// Case-insensitive match of '*' and '?' (every other character literal).
bool wildmatch(const char* pattern, const char* name) {
  // star remembers the last '*' passed and resume the place in the name where its run began. On a
  // mismatch the run takes one more character and matching restarts after the star. For "*ab"
  // against "aab", 'b' fails at index 1, the run grows to "a", and "ab" then matches the rest.
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    // Tested before the literal comparison, so a '*' in the pattern is a wildcard even where the
    // name itself holds a '*'.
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
  // The name is used up here, so what is left of the pattern may only have been stars; an empty
  // name therefore matches "" and "*" but not "?".
  return *pattern == '\0';
}

// stat follows symbolic links, so a link to a directory counts as a directory and a link without a
// target yields no entry. On failure the caller's entry stays as it was.
bool entryfor(const std::string& path, const std::string& name, FindEntry& entry) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  entry = FindEntry();
  entry.name = name;
  if (S_ISDIR(st.st_mode)) entry.attrib |= attribdirectory;
  if (!(st.st_mode & S_IWUSR)) entry.attrib |= attribreadonly;
  // A leading dot marks a hidden name, but "." and ".." are directory links and stay unmarked.
  if (name.size() > 1 && name[0] == '.' && name != "..") entry.attrib |= attribhidden;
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

bool isdir(const FindEntry& entry) { return isdirectoryattr(entry.attrib) != 0; }

// Empty items are dropped, so a doubled or trailing comma adds no empty pattern.
void addtrimmeditems(StringList& out, const char* commatext) {
  forcommaitems(commatext, false, [&out](const std::string& item) {
    if (!item.empty()) out.addtext(item.c_str());
  });
}

// The names are all collected before the first call of each, so deleting or creating files inside
// it can't disturb the directory scan.
template <typename Each>
void forlistednames(const char* dir, const char* patterns, Each each) {
  StringList names;
  // Kind 2 gives directories an empty text, which the listing leaves out, so each receives file
  // names only.
  listentriesforplain(2, names, dir, patterns);
  for (const StringNode* node = names.head; node; node = node->next) each(node->text);
}

}  // namespace

// Collects all matches at once; next then only walks the stored entries. A search that finds
// nothing isn't open, and an earlier search in the same object is dropped first.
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
    // Name is empty only for the root: trailing slashes were removed above, except from a lone
    // "/".
    if (entryfor(p, name.empty() ? p : name, e)) entries.push_back(e);
  } else {
    // Taken literally, "*.*" would demand a dot and miss a name such as "README".
    if (name == "*.*") name = "*";
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d) {
      while (const dirent* de = ::readdir(d)) {
        FindEntry e;
        // The name is tested first, so stat runs only for matches. A file that vanishes between
        // readdir and stat is passed over.
        if (wildmatch(name.c_str(), de->d_name) && entryfor(dir + de->d_name, de->d_name, e)) entries.push_back(e);
      }
      ::closedir(d);
    }
    // readdir promises no order; sorting makes listings repeatable. The comparison is by byte, so
    // "B" comes before "a".
    std::sort(entries.begin(), entries.end(), [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; });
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
    // Cleared before the start, so after a failed start the next call finds a closed search and
    // returns 1 again instead of starting over.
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

int pathexistsin(const char* dir, const char* name) { return pathexists(joined(dir, name).c_str()); }

char* formatentry(HeapString& out, int kind, const FindEntry& entry, const char* dir, const char* tmpl) {
  const std::string name = entry.name;
  const std::string d(orempty(dir));
  const std::string attrib = std::to_string(entry.attrib);
  const std::string size = std::to_string(entry.size);
  std::string t;
  switch (kind) {
    // An empty text tells listentries to leave the entry out; the kinds limited to files or to
    // directories all use it.
    case 2: t = isdir(entry) ? "" : name; break;
    case 3: t = isdir(entry) ? "" : joined(dir, name.c_str()); break;
    case 4: t = name + "," + d; break;
    case 5: t = name + "," + attrib + "," + entrystamp(entry) + "," + size + "," + d; break;
    case 6: {
      // The template is used up from the front in a private copy, so tmpl stays unchanged. "N;T"
      // for a 12-byte a.txt gives "a.txt;12": ';' begins no token and is copied as it stands.
      std::string rest(orempty(tmpl));
      char* p = rest.data();
      while (*p) {
        if (stripprefix(p, "N"))
          t += name;
        else if (stripprefix(p, "A"))
          t += attrib;
        else if (stripprefix(p, "D"))
          t += entrystamp(entry);
        else if (stripprefix(p, "T"))
          t += size;
        else if (stripprefix(p, "R"))
          t += d;
        else if (stripprefix(p, "B"))
          t += " ";
        else if (stripprefix(p, "(FI)"))
          t += joined(dir, name.c_str());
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

void listentries(int kind, StringList& out, const char* dir, const StringList& patterns, const char* tmpl) {
  // Emptied before patterns is read, so out and patterns must be different lists.
  out.clear();
  for (const StringNode* node = patterns.head; node; node = node->next) {
    std::string directory(orempty(dir));
    std::string pattern(node->text);
    const size_t slash = pattern.find_last_of('/');
    if (slash != std::string::npos) {
      directory = joined(directory.c_str(), pattern.substr(0, slash).c_str());
      pattern = pattern.substr(slash + 1);
    }
    const std::string searchpath = directory.empty() ? pattern : joined(directory.c_str(), pattern.c_str());
    EntrySearch search;
    FindEntry entry;
    // Set anew for each pattern, so each starts its own search. A file matched by two patterns is
    // added twice.
    uint8_t first = 1;
    while (findentry(first, searchpath.c_str(), search, entry) == 0) {
      // Kinds 3 and 4 are first made as bare names, so the tests for empty and dot names below
      // work on them. Kind 4 thus lists files only, as "dir,name", where formatentry gives
      // "name,dir".
      const int textkind = kind == 3 || kind == 4 ? 2 : kind;
      HeapString text;
      formatentry(text, textkind, entry, directory.c_str(), tmpl);
      std::string t = text.getcstr();
      if (t.empty() || t == "." || t == "..") continue;
      if (kind == 3 || kind == 10) t = joined(directory.c_str(), t.c_str());
      if (kind == 4) t = directory + "," + t;
      // With its commas replaced, a text of several fields stays one item in the comma list of
      // listentriestext.
      if (kind == 5 || kind == 7) std::replace(t.begin(), t.end(), ',', ';');
      out.addtext(t.c_str());
    }
  }
}

void listentriesfor(int kind, StringList& out, const char* dir, const char* patterns, const char* tmpl) {
  StringList list;
  addtrimmeditems(list, patterns);
  listentries(kind, out, dir, list, tmpl);
}

char* listentriestext(HeapString& out, int kind, const char* dir, const char* patterns, const char* tmpl) {
  StringList list;
  listentriesfor(kind, list, dir, patterns, tmpl);
  std::string t;
  // The last item gets a comma too: two files give "a.txt,b.txt,", and no match gives "".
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
  // Turns the ';' that the listing put in for kinds 5 and 7 back into commas.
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

// The names are taken as they stand, without wildcards. Empty ones are skipped, since joined with
// dir they would name the directory itself.
void deletelisted(const char* dir, const char* names) {
  forcommaitems(names, false, [dir](const std::string& name) {
    if (!name.empty()) deletefile(joined(dir, name.c_str()).c_str());
  });
}

void copylisted(const char* fromdir, const char* todir, const char* names) {
  forcommaitems(names, false, [fromdir, todir](const std::string& name) {
    if (!name.empty()) copyfile(joined(fromdir, name.c_str()).c_str(), joined(todir, name.c_str()).c_str());
  });
}
