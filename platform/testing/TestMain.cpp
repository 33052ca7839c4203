// Test entry point: every test runs in a fresh platform world (temporary root,
// virtual clock, the test thread as user-interface thread).
#include <gtest/gtest.h>

#include "plat/Testing.h"

namespace {

class PlatformWorld : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { PlatBeginTest(); }
    void OnTestEnd(const ::testing::TestInfo&) override { PlatEndTest(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PlatformWorld);
    return RUN_ALL_TESTS();
}
