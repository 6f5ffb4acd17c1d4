// Console keys, commands and debug formatters, for programs other than the game.
//
// Keys come from standard input when it is a terminal, read unbuffered and without echo
// (the terminal is put back as it was at exit). Extended keys arrive as two codes, as on the
// console the library was written for: 224 then the key's code for the arrows and the
// editing keys (up 72, down 80, left 75, right 77, home 71, end 79, page up 73, page down 81,
// insert 82, delete 83, F11 133, F12 134), 0 then 59..68 for F1..F10. Enter gives 13.
// When standard input is no terminal no key is ever waiting and nothing waits for one.
#pragma once

#include <cstdint>

// ---- Console keys
int keywaiting();                // 1 while a key can be read without waiting
int waitkey();                   // waits for a key (not read); keywaiting's answer
int readchar(int16_t upper);     // 0 when no key waits; upper-cased when upper != 0
int readkeycode(int16_t upper);  // 4000 + code after 224, 1000 + code after 0, else the code
int readcharupper(char* out);    // 0 when no key waits; else the char, upper-cased, in *out, 1
int waitchar(int16_t upper);
int waitkeycode(int16_t upper);

// ---- Commands
// Runs the text through the shell (that is the job: the text is a command line); the
// command's exit status, -1 when no shell could run it.
int runcommand(const char* command);
// Starts the program (looked up on PATH) with the argument as its one argument, never
// through a shell, and waits for it; an empty argument passes none. The exit status, -1 when
// the program could not be started.
int runprogram(const char* program, const char* argument);
// Opens the file in the desktop's text editor: xdg-open when a display is set, otherwise
// $VISUAL, then $EDITOR (its words split at blanks), then xdg-open.
int opennotepad(const char* path);

// ---- Debug formatters: they feed the empty trace hooks of lib/startup.h
const char* tracedate(const char* label, int year, int month, int day);  // returns the label
const char* traceintvalue(const char* label, int v);                     // returns the label
void traceitems(const char* label, const char* commatext);
void tracefilled(int n, char ch);
// Prints the text and a line end on the standard output; returns code.
int16_t printline(int16_t code, const char* text);
