#include <gtest/gtest.h>

#include <string>

#include "FileBytes.h"
#include "KVTFlash.h"
#include "UnitFile.h"
#include "plat/Testing.h"

namespace {

std::u16string Text(const CKVTString& s) { return s.GetBuffer(); }

// "\KVTFlash" when it can be read, else "\NANDFlash" (whether or not that
// exists).
TEST(FoundFlash, FolderIsKvtFlashWhenPresentElseNandFlash) {
    EXPECT_EQ(Text(FlashFolder()), u"\\NANDFlash");
    EXPECT_EQ(Text(FlashStateFile(u"Buttons.cfg")), u"\\NANDFlash\\$KVT$\\Buttons.cfg");
    ASSERT_TRUE(CreateDirectoryW(u"\\kvtflash", nullptr));  // found ignoring case
    EXPECT_EQ(Text(FlashFolder()), u"\\KVTFlash");
    EXPECT_EQ(Text(FlashRootFile(u"Logo.cfg")), u"\\KVTFlash\\Logo.cfg");
    EXPECT_EQ(Text(FlashStateFile(u"LogoShow.cfg")), u"\\KVTFlash\\$KVT$\\LogoShow.cfg");
}

// Bytes replace the file in one step; a volume too full for them keeps the
// old file and leaves nothing beside it.
TEST(FoundFlash, ReplaceFileBytesKeepsTheOldFileWhenTheWriteFails) {
    ASSERT_TRUE(CreateDirectoryW(u"\\KVTFlash", nullptr));
    const WCHAR* path = u"\\KVTFlash\\Data.bin";
    EXPECT_TRUE(ReplaceFileBytes(path, {1, 2, 3}));
    EXPECT_EQ(FileBytes(path), std::string("\x01\x02\x03", 3));
    PlatSetFreeSpace(u"\\KVTFlash", 2);
    EXPECT_FALSE(ReplaceFileBytes(path, {4, 5, 6, 7}));
    EXPECT_EQ(FileBytes(path), std::string("\x01\x02\x03", 3));
    EXPECT_FALSE(FileBytes(u"\\KVTFlash\\Data.bin~"));
}

}  // namespace
