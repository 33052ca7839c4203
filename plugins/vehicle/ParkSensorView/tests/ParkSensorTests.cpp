#include <gtest/gtest.h>
TEST(ParkSensor, Placeholder) {}
