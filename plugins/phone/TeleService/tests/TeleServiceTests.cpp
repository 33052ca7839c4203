#include <gtest/gtest.h>
TEST(TeleService, Builds) {}
