// The temporary string pool: short-lived texts kept until the pool is trimmed.
#pragma once

#include <cstdint>

#include "lib/commalist.h"
#include "lib/stringlist.h"

extern StringList temppool;  // newest text first
extern CommaList tempmarks;  // newest mark first: pool counts as decimal items

void cleartemppool();
void trimtemppool(int n);

// Each pushes one new text onto the pool and returns it; valid until trimmed away.
char* wi(int v);
char* wicomma(int v);
char* wchar(char ch);
char* wi2(int v);
char* wi4(int v);
char* wpadright(int16_t width, const char* text);
char* wpadleft(int16_t width, const char* text);
char* wbuffer(int16_t n);  // room for n characters, holding ""
char* wcopy(const char* text);
char* wjoin2(const char* a, const char* b);
char* wjoin3(const char* a, const char* b, const char* c);
char* wchoose(int16_t flag, const char* a, const char* b);
char* wconcat(int count, ...);  // count texts (const char*) follow
void pushtempmark();
void poptempmark();
