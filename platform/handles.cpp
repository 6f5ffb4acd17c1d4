// The process-wide handle registry.
#include "platform/handles.h"

#include <unordered_map>

namespace {

struct HandleEntry {
  HandleKind kind;
  void* object;
};

// Kept until exit on purpose: objects of global destructors may still release handles late.
std::unordered_map<uintptr_t, HandleEntry>& registry() {
  static auto* map = new std::unordered_map<uintptr_t, HandleEntry>();
  return *map;
}

// Start well above small integers so that an id or a resource number is never a live handle.
uintptr_t nexthandle = 0x10000;

// The handles met last, in front of the map: every drawing call looks up its DC and objects,
// and the painters make and delete a font for every digit. A slot holds a live handle or 0.
struct RecentHandle {
  uintptr_t value = 0;
  HandleEntry entry{HandleKind::none, nullptr};
};
RecentHandle recent[256];

RecentHandle& recentslot(uintptr_t value) { return recent[(value >> 2) & 255]; }

// The entry of a live handle, or null.
const HandleEntry* findentry(uintptr_t value) {
  RecentHandle& slot = recentslot(value);
  if (slot.value == value) return &slot.entry;
  auto& map = registry();
  auto it = map.find(value);
  if (it == map.end()) return nullptr;
  slot.value = value;
  slot.entry = it->second;
  return &slot.entry;
}

}  // namespace

uintptr_t handleadd(HandleKind kind, void* object) {
  uintptr_t value = nexthandle;
  nexthandle += 4;
  registry()[value] = HandleEntry{kind, object};
  recentslot(value) = RecentHandle{value, HandleEntry{kind, object}};
  return value;
}

void* handlefind(uintptr_t value, HandleKind kind) {
  if (value == 0) return nullptr;
  const HandleEntry* entry = findentry(value);
  if (!entry || entry->kind != kind) return nullptr;
  return entry->object;
}

HandleKind handlekind(uintptr_t value) {
  if (value == 0) return HandleKind::none;
  const HandleEntry* entry = findentry(value);
  return entry ? entry->kind : HandleKind::none;
}

void* handleremove(uintptr_t value, HandleKind kind) {
  if (value == 0) return nullptr;
  auto& map = registry();
  auto it = map.find(value);
  if (it == map.end() || it->second.kind != kind) return nullptr;
  void* object = it->second.object;
  map.erase(it);
  RecentHandle& slot = recentslot(value);
  if (slot.value == value) slot = RecentHandle{};
  return object;
}

size_t handlecount(HandleKind kind) {
  size_t n = 0;
  for (const auto& [value, entry] : registry()) {
    if (entry.kind == kind) ++n;
  }
  return n;
}
