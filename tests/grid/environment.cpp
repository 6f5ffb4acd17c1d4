// Builds the lattice and digit tables once for every grid test, as the start-up chain does.
#include <gtest/gtest.h>

#include "grid/digitsets.h"
#include "lattice/setcompute.h"

namespace {
class TablesEnvironment : public testing::Environment {
public:
  void SetUp() override {
    inittopomodule();
    initdigittables();
    initsettables();
  }
};
const testing::Environment* const tables = testing::AddGlobalTestEnvironment(new TablesEnvironment);
}  // namespace
