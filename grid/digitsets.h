// Sets of the digits 1..6 as six-bit masks (bit d-1 for digit d) and their tables.
#pragma once

#include <cstdint>

class HeapString;

// Filled by initdigittables and initsettables; they hold the same values from the start,
// so a reader never sees an empty table.
extern int16_t digitbits[8];
extern int16_t digitclearmasks[8];
extern uint8_t bitcounts[64];
extern int16_t binomials[7][7];   // [k][n]
extern int16_t setdigits[64][7];  // count, members ascending, then the others ascending
extern int16_t setlist[37];       // 1..15 the two-digit sets, 17..36 the three-digit sets

int16_t digitbit(int digit);
int16_t digitclearmask(int digit);
bool hasdigitbit(int digit, int mask);
int16_t countbits(int mask);
int16_t complement63(int mask);
int16_t andshort(int a, int b);
int16_t orshort(int a, int b);
int factorial(int n);
int binomial(int k, int n);
void initdigittables();
void initbinomialtable();
void initsettables();

// Not called by the game.
int16_t testdigitbit(int digit, int mask);
void zeroshorts(int n, int16_t* buffer);
void zerobytes(int n, void* buffer);
int factorialratio(int k, int n);
int16_t maskdigit(int mask);
int listmembers(int16_t out[7], int mask);
int splitmembers(int16_t members[6], int16_t others[6], int mask);
void formatdigitset(HeapString& out, int mask);
int countpairsof(int n);
int counttriplesof(int n);
int getpairdigits(char kind, int16_t out[6], int item);
int gettripledigits(char kind, int16_t out[6], int item);
void initsettablesagain();
