// The game's message texts: the numbered questions and notices in French or English, and the
// stored texts that name the game (window-title prefix, web address, settings comment).
//
// The pieces are stored scrambled (app/messagetextsstored.h, made by tools/scramble from
// app/messagetexts-table.txt) and read through descramble.
#pragma once

#include "lib/heapstring.h"

// out := message id (2 to 15) in the current language (english); "" for any other id.
// Numbers come as decimal texts: 4, 5 and 6 take the grid number as arg1; 7 the grid's name
// (arg1) and its number of cells (arg2). Other ids read no argument.
void maketext(HeapString& out, int id, const char* arg1 = "", const char* arg2 = "");

// The notice of a save that failed, naming the file that was not written.
void makesavefailedtext(HeapString& out, const char* path);

// Plain copies of the stored names of the game.
const char* windowtitleprefix();
const char* splashwebaddress();
const char* settingscommentline();
