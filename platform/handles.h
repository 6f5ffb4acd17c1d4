// The process-wide registry of typed handles: value -> object with a kind tag, values never reused.
#pragma once

#include <cstddef>
#include <cstdint>

enum class HandleKind : uint8_t {
  none = 0,
  // USER objects
  window,
  cursor,
  icon,
  menu,
  instance,
  // GDI objects
  dc,
  pen,
  brush,
  font,
  bitmap,
  region,
  // kernel objects
  process,
  thread,
  file,
  other,
};

// Registers an object and returns its new handle value (never 0, never seen before).
uintptr_t handleadd(HandleKind kind, void* object);
// The object of a live handle of that kind; null for 0, an unknown, removed or other-kind value.
void* handlefind(uintptr_t value, HandleKind kind);
// The kind of a live handle; HandleKind::none when it is not live.
HandleKind handlekind(uintptr_t value);
// Forgets a live handle of that kind and returns its object (the caller frees it); null otherwise.
void* handleremove(uintptr_t value, HandleKind kind);
// How many live handles of a kind exist (leak checks in tests).
size_t handlecount(HandleKind kind);

template <class H>
inline uintptr_t handlevalue(H h) {
  return reinterpret_cast<uintptr_t>(h);
}
template <class H>
inline H handlemake(HandleKind kind, void* object) {
  return reinterpret_cast<H>(handleadd(kind, object));
}
template <class T, class H>
inline T* handleget(H h, HandleKind kind) {
  return static_cast<T*>(handlefind(handlevalue(h), kind));
}
template <class T, class H>
inline T* handletake(H h, HandleKind kind) {
  return static_cast<T*>(handleremove(handlevalue(h), kind));
}
