// Free helpers of the grid's text reports: comma-line packing and the alternating code.
#pragma once

class StringList;

// Joins the items of the list, in order, into lines of about 60 characters (each item
// followed by ','), which replace them.
void packcommalines(StringList& list);
// Codes 1..3 give code + 6 and code on alternate calls (code + 6 first); others pass.
int alternatecode(int code);
