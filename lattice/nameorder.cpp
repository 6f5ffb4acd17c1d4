// Bulk sorting of names in the lists' order: one sort instead of an insertion per item.
#include "lattice/nameorder.h"

#include <algorithm>
#include <cstdint>

#include "lib/listwalk.h"
#include "lib/textbuf.h"

namespace {

bool sameignoringcase(const std::string& a, const std::string& b) { return !namebefore(a, b) && !namebefore(b, a); }

}  // namespace

bool namebefore(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; i++) {
    unsigned char x = static_cast<unsigned char>(upchar(a[i])), y = static_cast<unsigned char>(upchar(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

std::vector<std::string> listnames(const StringList& list) {
  std::vector<std::string> out;
  for (const char* item : stringitems(list)) out.emplace_back(item);
  return out;
}

void setsortedunique(StringList& list, std::vector<std::string> names) {
  list.clear();
  if (list.sortmode != 0) {
    // Another order: leave it to the list itself.
    for (const std::string& n : names) list.addtext(n.c_str());
    list.sortunique();
    return;
  }
  // Sorting positions rather than the texts themselves: equal names keep their order.
  std::vector<uint32_t> order(names.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = uint32_t(i);
  std::stable_sort(order.begin(), order.end(),
                   [&names](uint32_t a, uint32_t b) { return namebefore(names[a], names[b]); });
  std::vector<const std::string*> kept;
  kept.reserve(order.size());
  for (uint32_t i : order) {
    if (!kept.empty() && sameignoringcase(*kept.back(), names[i]))
      kept.back() = &names[i];  // the later of equal names stays
    else
      kept.push_back(&names[i]);
  }
  // Filled from the back, each item in front: no walk to the end per item.
  for (size_t i = kept.size(); i-- > 0;) list.addfront(kept[i]->c_str());
}

void sortnames(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(), namebefore);
  for (size_t i = 0; i < names.size();) {
    size_t j = i + 1;
    while (j < names.size() && sameignoringcase(names[i], names[j])) j++;
    std::reverse(names.begin() + static_cast<long>(i), names.begin() + static_cast<long>(j));
    i = j;
  }
}

void setnames(StringList& list, const std::vector<std::string>& names) {
  list.clear();
  for (size_t i = names.size(); i-- > 0;) list.addfront(names[i].c_str());
}

bool startswithname(const std::string& text, const std::string& prefix) {
  return ::startswithnocase(text.c_str(), prefix.c_str()) != 0;
}
