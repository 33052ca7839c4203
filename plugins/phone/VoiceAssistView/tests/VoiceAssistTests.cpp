#include <gtest/gtest.h>
TEST(VoiceAssist, Builds) {}
