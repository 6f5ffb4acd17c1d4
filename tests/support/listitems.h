// The items of a string list as texts, in list order, for comparing a list with what a test expects.
#pragma once

#include <string>
#include <vector>

#include "lib/stringlist.h"

inline std::vector<std::string> items(const StringList& list) {
  std::vector<std::string> out;
  for (const StringNode* n = list.head; n; n = n->next) out.emplace_back(n->text);
  return out;
}
