// A build without SDL has neither a window nor sound, and says so.
#include <gtest/gtest.h>

#include "frontends/sdl/sdl_loader.h"

namespace tarn {
namespace {

TEST(SdlModule, ABuildWithoutSdlHasNone) {
  std::string error;
  EXPECT_EQ(loadSdlModule(error), nullptr);
  EXPECT_EQ(error, "this build has neither a window nor sound (it was built without SDL)");
}

}  // namespace
}  // namespace tarn
