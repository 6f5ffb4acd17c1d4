// Sorting names the way the lists sort them, in bulk, for the set computations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/stringlist.h"

// Case-insensitive order of the lists: a-z folded, bytes unsigned, a prefix first.
bool namebefore(std::string_view a, std::string_view b);
// The items of a list, in order.
std::vector<std::string> listnames(const StringList& list);
// list := the names sorted, of each group of names equal ignoring case the one that came
// last: the same as appending them all and sorting the list with duplicates removed.
void setsortedunique(StringList& list, std::vector<std::string> names);
// Sorts the names as the list's sort does: equal names end in the reverse of their order.
void sortnames(std::vector<std::string>& names);
// list := the names in the order given.
void setnames(StringList& list, const std::vector<std::string>& names);
// 1 when the text, after its leading blanks, starts with the prefix ignoring case.
bool startswithname(const std::string& text, const std::string& prefix);
