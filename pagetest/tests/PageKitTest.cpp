// The page test kit's own services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "KVTPageKit.h"

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PageKit, BuiltFilesAreCopiedIntoTheTestsProgramFolder) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"ScreenPage.xml", u"Pingbao.lng"}));
    for (const char* name : {"ScreenPage.xml", "Pingbao.lng"}) {
        std::string copy = Bytes(CKVTPageKit::HostPathOf(PlatFromUtf8(name)));
        EXPECT_FALSE(copy.empty()) << name;
        EXPECT_EQ(copy, Bytes(std::string(KVT_PROGRAM_FILES) + "/" + name)) << name;
    }
    EXPECT_FALSE(CKVTPageKit::InstallBuiltFiles({u"NoSuchPage.xml"}));
}

}  // namespace
