// Step counts of lattice paths without an object around them: parse, normalise, name.
#pragma once

#include <cstdint>
#include <string>

// Counts of a path read by the path notation; the path ends at the first character that
// is neither a direction letter nor a digit 1 to 9.
void parsepathcounts(const char* path, uint16_t counts[6]);
void normalisecounts(uint16_t counts[6]);
void writelongname(const uint16_t counts[6], std::string& out);
void writecompactname(const uint16_t counts[6], std::string& out);
// Index 0..5 of a direction letter of either case, -1 for anything else.
int directionindex(int ch);
// The canonical cell (or point) and edge names of canonicalcellname and canonicaledgename.
std::string cellnametext(char format, const char* name);
std::string edgenametext(char format, const char* name);
