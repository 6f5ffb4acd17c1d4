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

}  // namespace

uintptr_t handleadd(HandleKind kind, void* object) {
  uintptr_t value = nexthandle;
  nexthandle += 4;
  registry()[value] = HandleEntry{kind, object};
  return value;
}

void* handlefind(uintptr_t value, HandleKind kind) {
  if (value == 0) return nullptr;
  auto& map = registry();
  auto it = map.find(value);
  if (it == map.end() || it->second.kind != kind) return nullptr;
  return it->second.object;
}

HandleKind handlekind(uintptr_t value) {
  if (value == 0) return HandleKind::none;
  auto& map = registry();
  auto it = map.find(value);
  return it == map.end() ? HandleKind::none : it->second.kind;
}

void* handleremove(uintptr_t value, HandleKind kind) {
  if (value == 0) return nullptr;
  auto& map = registry();
  auto it = map.find(value);
  if (it == map.end() || it->second.kind != kind) return nullptr;
  void* object = it->second.object;
  map.erase(it);
  return object;
}

size_t handlecount(HandleKind kind) {
  size_t n = 0;
  for (const auto& [value, entry] : registry()) {
    if (entry.kind == kind) ++n;
  }
  return n;
}
