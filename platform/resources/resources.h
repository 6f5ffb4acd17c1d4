// Resources embedded in the executable, found by id (bitmaps of the rules pages).
#pragma once

#include <cstddef>

struct ResourceBytes {
  const unsigned char* data = nullptr;
  size_t size = 0;
};

// Called before main by the code that zemu_embed_resources generates (and by tests);
// the bytes must live as long as the program. A second registration of an id replaces the first.
void registerresource(int id, const unsigned char* data, size_t size);
void unregisterresource(int id);
// The bytes of a resource; false when there is none with that id.
bool findresource(int id, ResourceBytes& out);
