// The process-wide handle registry: an open-addressed table of typed handles.
#include "platform/handles.h"

#include <vector>

namespace {

// An open-addressed table, looked up at the handle value's own place: every drawing call looks
// up its DC and objects, and the painters make and delete a font for every digit they write.
struct HandleSlot {
  uintptr_t value = 0;  // 0: empty
  HandleKind kind = HandleKind::none;
  void* object = nullptr;
};

struct HandleTable {
  std::vector<HandleSlot> slots = std::vector<HandleSlot>(1024);  // a power of two, at most half full
  size_t live = 0;
  size_t home(uintptr_t value) const { return (value >> 2) & (slots.size() - 1); }
  size_t next(size_t i) const { return (i + 1) & (slots.size() - 1); }
  void place(const HandleSlot& slot) {
    size_t i = home(slot.value);
    while (slots[i].value != 0) i = next(i);
    slots[i] = slot;
  }
};

// Kept until exit on purpose: objects of global destructors may still release handles late.
HandleTable& registry() {
  static auto* table = new HandleTable();
  return *table;
}

// The slot of a live handle, or null.
HandleSlot* findslot(uintptr_t value) {
  HandleTable& t = registry();
  for (size_t i = t.home(value);; i = t.next(i)) {
    HandleSlot& slot = t.slots[i];
    if (slot.value == value) return &slot;
    if (slot.value == 0) return nullptr;
  }
}

// Start well above small integers so that an id or a resource number is never a live handle.
uintptr_t nexthandle = 0x10000;

}  // namespace

uintptr_t handleadd(HandleKind kind, void* object) {
  uintptr_t value = nexthandle;
  nexthandle += 4;
  HandleTable& t = registry();
  if ((t.live + 1) * 2 > t.slots.size()) {
    std::vector<HandleSlot> old(t.slots.size() * 2);
    old.swap(t.slots);
    for (const HandleSlot& slot : old)
      if (slot.value != 0) t.place(slot);
  }
  t.place(HandleSlot{value, kind, object});
  ++t.live;
  return value;
}

void* handlefind(uintptr_t value, HandleKind kind) {
  if (value == 0) return nullptr;
  const HandleSlot* slot = findslot(value);
  if (!slot || slot->kind != kind) return nullptr;
  return slot->object;
}

HandleKind handlekind(uintptr_t value) {
  if (value == 0) return HandleKind::none;
  const HandleSlot* slot = findslot(value);
  return slot ? slot->kind : HandleKind::none;
}

void* handleremove(uintptr_t value, HandleKind kind) {
  if (value == 0) return nullptr;
  HandleSlot* slot = findslot(value);
  if (!slot || slot->kind != kind) return nullptr;
  void* object = slot->object;
  // The entries after the hole that may not stay past it move back into it.
  HandleTable& t = registry();
  size_t hole = size_t(slot - t.slots.data());
  for (size_t j = t.next(hole); t.slots[j].value != 0; j = t.next(j)) {
    const size_t k = t.home(t.slots[j].value);
    const bool stays = hole <= j ? (hole < k && k <= j) : (hole < k || k <= j);
    if (stays) continue;
    t.slots[hole] = t.slots[j];
    hole = j;
  }
  t.slots[hole] = HandleSlot{};
  --t.live;
  return object;
}

size_t handlecount(HandleKind kind) {
  size_t n = 0;
  for (const HandleSlot& slot : registry().slots) {
    if (slot.value != 0 && slot.kind == kind) ++n;
  }
  return n;
}
