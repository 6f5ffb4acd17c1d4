// Sets up what every drawing test needs once: the headless backend and the lattice and digit tables.
#include <gtest/gtest.h>

#include "grid/digitsets.h"
#include "lattice/setcompute.h"
#include "platform/backend/headless/headless.h"

namespace {
class DrawEnvironment : public testing::Environment {
public:
  void SetUp() override {
    headless::use();
    inittopomodule();
    initdigittables();
    initsettables();
  }
};
const testing::Environment* const drawenvironment = testing::AddGlobalTestEnvironment(new DrawEnvironment);
}  // namespace
