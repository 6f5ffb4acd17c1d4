// Play input: the current digit and its selection (keys, palette, given cells), the hidden
// count of consecutive sixes, and playing the current digit on the selected cell.
#pragma once

#include <cstdint>

// Consecutive selections of 6, 0 to 6; the sixth sets sixesflag.
extern uint8_t sixescount;

// Selection sources.
inline constexpr char fromkeyboard = 'K', frompalette = 'T', fromgiven = 'F';

// currentdigit := digit (0 the eraser), a redraw, the sixes count and the cursor.
void selectdigit(int16_t digit);
// A digit outside 0..6 changes nothing; K redraws only when the digit changed.
void selectdigitfrom(char source, int16_t digit);
void countsixes(int16_t digit);
// Digit keys, keypad digits (they win) and TAB, read from the asynchronous key state.
void pollkeys();
// The current digit on selectedcell of board 0: places a candidate, erases a matching or any
// digit with the eraser, clears pencil marks with the eraser, makes a given's digit current,
// refuses the rest with two short beeps. Sets solved when the grid becomes full.
void playcell();
