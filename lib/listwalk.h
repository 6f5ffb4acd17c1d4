// Walking the items of a StringList in order without counting positions each time.
#pragma once

#include "lib/stringlist.h"

struct StringItems {
  const StringNode* first;
  struct Iterator {
    const StringNode* node;
    const char* operator*() const { return node->text; }
    Iterator& operator++() {
      node = node->next;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return node != other.node; }
  };
  Iterator begin() const { return Iterator{first}; }
  Iterator end() const { return Iterator{nullptr}; }
};

inline StringItems stringitems(const StringList& list) { return StringItems{list.head}; }
