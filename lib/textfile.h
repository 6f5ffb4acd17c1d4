// Text files: the line reader, whole-file saves that never leave a half-written file, and the
// start of the library's first module.
//
// Lines are written as their bytes followed by CR LF. Reading accepts CR, LF, CR LF and LF CR
// as one line end, drops trailing spaces (byte 32 only) and has no length limit; a NUL byte
// ends the visible text of its line.
#pragma once

#include <cstdint>
#include <cstdio>

class StringList;

// The next line of an open file as a new heap text (the caller frees it with freetext).
// When the file ends before any character of a new line, the result is a copy of marker and
// eof is set; a last line without a line end comes back normally with eof still clear.
// A read error counts as the end of the file; a null file is at its end.
char* readtextlinemarked(std::FILE* file, uint8_t& eof, const char* marker);
char* readtextline(std::FILE* file, uint8_t& eof);  // marker ""

// Whole-file saves. The lines go to a new file beside path; every write, the flush and the
// close are checked, and only then does it replace path. 1 on success; on any failure 0,
// nothing is left behind and an old file at path stays as it was. When path is a symbolic
// link, its target is what gets replaced (the new file is made beside the target); the link stays.
int savetextlines(const char* path, const StringList& list);
// The same, popping every item as it is written: the list ends empty either way.
int savetextlinesdrain(const char* path, StringList& list);
// Writes one line (text, CR, LF) through the byte writer below; 0 when a byte was refused.
int writetextline(std::FILE* file, const char* text);

// The byte writer of whole-file saves: std::fputc, unless a test installs one that fails.
using TextByteWriter = int (*)(int c, std::FILE* file);
void settextbytewriter(TextByteWriter writer);  // null restores std::fputc

// The first call seeds the runtime's random numbers with the time; later calls do nothing.
void seedrandomonce();
// Start routine of the first library module (strings, lists, files).
void initspun();
