// The application's state globals with their start values.
#include "draw/appstate.h"

// Defines the state variables and their values at program start. All of them are initialised from
// constants, so they are already set when constructors of global objects run, whatever the order
// of the source files.
int16_t programmode = 0;
uint8_t redrawrequest = 0;
int16_t currentgrid = 0;
int16_t currentdigit = 1;
int16_t selectedcell = 0;
uint8_t sixesflag = 0;
uint8_t erasing = 0;
uint8_t hoverhex = 0;
int16_t marknewest = 0;
int16_t markmiddle = 0;
int16_t markoldest = 0;
uint8_t solved = 0;
int16_t savedcellsize = 40;
uint8_t layoutvalid = 0;
uint8_t arrowright = 0;
uint8_t arrowleft = 0;
uint8_t arrowup = 0;
uint8_t arrowdown = 0;
POINT arrowtriangles[4][4] = {};
int16_t windowleft = 60;
int16_t windowtop = 60;
uint8_t english = 0;
uint8_t chro = 1;
uint8_t cviz = 0;
uint8_t chronorunning = 0;
uint8_t chronopaused = 0;
int16_t rulespage = 1;
uint8_t started = 0;
uint8_t looprunning = 0;
