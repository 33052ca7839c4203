#include <gtest/gtest.h>
TEST(HandsFreeViewTest, Placeholder) {}
