#include <gtest/gtest.h>
TEST(VoiceLink, Builds) {}
