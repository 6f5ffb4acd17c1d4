// Integer keys of lattice points and cells to small values, and sets of such keys.
// Open addressing over a power-of-two table, so that the inner loops of the keyed set
// computations allocate nothing per key; keys are never removed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Integer keys to values.
class KeyTable {
public:
  // The value stored under the key, or null.
  const uint32_t* find(uint64_t key) const {
    if (keys_.empty()) return nullptr;
    for (size_t i = slot(key);; i = (i + 1) & mask_) {
      if (!used_[i]) return nullptr;
      if (keys_[i] == key) return &values_[i];
    }
  }
  // The value under the key, and whether it was added now (with the value given).
  std::pair<uint32_t, bool> insert(uint64_t key, uint32_t value) {
    if ((count_ + 1) * 2 > keys_.size()) rehash(keys_.empty() ? 16 : keys_.size() * 2);
    for (size_t i = slot(key);; i = (i + 1) & mask_) {
      if (!used_[i]) {
        used_[i] = 1;
        keys_[i] = key;
        values_[i] = value;
        count_++;
        return {value, true};
      }
      if (keys_[i] == key) return {values_[i], false};
    }
  }
  // Room for n keys without growing.
  void reserve(size_t n) {
    size_t size = 16;
    while (size < n * 2 + 2) size *= 2;
    if (size > keys_.size()) rehash(size);
  }

private:
  size_t slot(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
  void rehash(size_t size) {
    std::vector<uint64_t> oldkeys;
    std::vector<uint32_t> oldvalues;
    std::vector<uint8_t> oldused;
    oldkeys.swap(keys_);
    oldvalues.swap(values_);
    oldused.swap(used_);
    keys_.assign(size, 0);
    values_.assign(size, 0);
    used_.assign(size, 0);
    mask_ = size - 1;
    shift_ = 64;
    for (size_t n = size; n > 1; n >>= 1) shift_--;
    count_ = 0;
    for (size_t i = 0; i < oldkeys.size(); i++)
      if (oldused[i]) insert(oldkeys[i], oldvalues[i]);
  }

  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
  std::vector<uint8_t> used_;
  size_t mask_ = 0, count_ = 0;
  int shift_ = 64;
};

// A set of keys. Made from a list, it holds the key of each item that, letters folded, is
// the canonical long name of a point or cell: other items match no computed name.
class KeySet {
public:
  bool has(uint64_t key) const { return table_.find(key) != nullptr; }
  // Adds the key; false when it was there already.
  bool add(uint64_t key) { return table_.insert(key, 0).second; }
  void reserve(size_t n) { table_.reserve(n); }

private:
  KeyTable table_;
};
