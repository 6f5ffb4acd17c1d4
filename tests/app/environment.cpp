// The one test environment of the application tests: headless windows, the lattice and digit
// tables, and the library started under the game's title.
#include <gtest/gtest.h>

#include "app/modes.h"
#include "lib/startup.h"
#include "platform/backend/headless/headless.h"

namespace {

class AppEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    headless::use();
    startlibrary("ZemuHexa-159");
    initmodes();
  }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
