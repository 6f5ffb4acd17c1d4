// The descrambler of stored literals and its inverse, used to store the program's texts.
#pragma once

#include <string>

// The readable form of a stored literal (a null text reads as ""). The result lives in one
// shared buffer that the next call overwrites: use or copy it at once. Texts of any length.
const char* descramble(const char* stored);

// The stored form of a readable text: descramble(scramble(t).c_str()) gives t back.
std::string scramble(const char* plain);

// The three steps of descramble, in this order, each in place on a writable text.
void substitutechars(char* text);
void reversehalves(char* text);
void interleavepositions(char* text);

// The two alphabets of the substitution: the same distinct non-NUL characters in two orders.
// A scrambled character stands for the plain character at the same index.
void buildalphabets(std::string& plain, std::string& scrambled);

// Older variants of the same family, kept in the library, in place on a writable text; they
// never produce a NUL. shifted: every char moves by an amount that depends on the parity of
// its position, then the text is reversed. blocks: every whole block of seven chars is
// permuted in a fixed order (a shorter tail stays). blocksmapped: blocks, then '|' becomes a
// line feed and the first and fourth chars of every block move up by one.
void descrambleshifted(char* text);
void descrambleblocks(char* text);
void descrambleblocksmapped(char* text);
