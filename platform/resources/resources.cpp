// The table of embedded resources.
#include "platform/resources/resources.h"

#include <map>

namespace {
// Maps ids to borrowed byte ranges in a map built on first use and never freed, so registrations
// before main and lookups during exit both find it.
std::map<int, ResourceBytes>& table() {
  static auto* resources = new std::map<int, ResourceBytes>();
  return *resources;
}
}  // namespace

void registerresource(int id, const unsigned char* data, size_t size) { table()[id] = ResourceBytes{data, size}; }

void unregisterresource(int id) { table().erase(id); }

bool findresource(int id, ResourceBytes& out) {
  auto it = table().find(id);
  if (it == table().end()) return false;
  out = it->second;
  return true;
}
