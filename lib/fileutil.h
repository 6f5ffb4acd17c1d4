// File utilities: opening, line output with CR LF, existence, size, deletion, renaming,
// copying and wiping of files, line filters and path joins (directory listings: direntries.h).
//
// Streams are always opened untranslated ("rb", "wb", "rb+", "ab"); a directory never opens as
// a file. Paths use '/'. On this system a ':' is part of a name unless the path starts with a
// drive ("C:").
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

struct HeapString;
class StringList;

// A stream that closes itself when its owner goes, so that no return path leaks it.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using OwnedFile = std::unique_ptr<std::FILE, FileCloser>;

// Opening and closing. The functions with an end-of-file flag clear it.
std::FILE* openread(const char* path, uint8_t& eof);
std::FILE* openwrite(const char* path);
int openupdate(std::FILE*& f, const char* path, uint8_t& eof);
int openappend(std::FILE*& f, const char* path);
void closefile(std::FILE* f);
std::FILE* openreadupdate(const char* path, uint8_t& eof);
std::FILE* openappendfile(const char* path);
int openreadinto(std::FILE*& f, const char* path, uint8_t& eof);
int openwriteinto(std::FILE*& f, const char* path);

// Line output: the characters, then CR LF. Write errors are not reported.
void writecrlf(std::FILE* f);
void putline(std::FILE* f, const char* text);
void writeline(std::FILE* f, const char* text);
void writelinepair(std::FILE* f, const char* a, const char* b);
void writelinetriple(std::FILE* f, const char* a, const char* b, const char* c);
void writelinequad(std::FILE* f, const char* a, const char* b, const char* c, const char* d);
// One line per comma item, untrimmed; an item "b" (any case) is an empty line.
void writeitemlines(std::FILE* f, const char* commatext);
void writeitemlinesrepeat(std::FILE* f, int count, const char* commatext);
void writeprefixedlines(const char* prefix, const char* commatext, int append, const char* path);
void appendlinetofile(const char* path, const char* text);
void appendlinepair(const char* path, const char* a, const char* b);

// Files as a whole. "Exists" means a regular file that opens for reading.
long filesize(std::FILE* f);        // the stream position is kept
long filesizeof(const char* path);  // 0 when it does not open
int fileexists(const char* path);
int deletefile(const char* path);  // files only, never a directory
// Refuses an existing target rather than replace it.
int renamefile(const char* from, const char* to);
// Replaces an existing target; the copy keeps the permission bits.
int copyfile(const char* from, const char* to);
// Overwrites the content, renames the file to a name of 'z's and deletes it; 1 when deleted.
int wipefile(const char* path);
int overwritefile(const char* path);
int isblankfile(const char* path);
int countlines(const char* path);
int countnonemptylines(const char* path);
int copylinesto(const char* path, std::FILE* out);
void ensurefinalcrlf(const char* path);
int appendfileto(const char* from, const char* to, int skipblank);
int filterlines(const char* from, const char* to, int dropduplicates, int dropprefixes);
int samefilelines(const char* path1, const char* path2);
int movefilewipe(const char* from, const char* to);
int movefileoverwrite(const char* from, const char* to);
// Copy n - 1 moves up to copy n (pattern with '#' for n), the source becomes copy 1.
void rotatenumberedcopies(const char* source, int count, const char* pattern);

// Paths.
char* joinpath(HeapString& out, const char* dir, const char* name);
void joinpathto(char* out, size_t outsize, const char* dir, const char* name);
// The current directory, whatever its length, with '/' for every backslash.
char* getcurrentdirectory(HeapString& out);
int createdirectory(const char* path);
