// The unit's storage: paths that are there, and the storage card's folder
// the storage manager's profiles name.
#include <gtest/gtest.h>

#include <string>

#include "KVTStorage.h"
#include "Platform.h"

namespace {

// The profile's "Folder" value of the type (REG_NONE: the key without it),
// stored with its terminator when bTerminated.
void SetFolder(LPCWSTR profile, DWORD type, const std::u16string& value, bool bTerminated = false) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (u"System\\StorageManager\\Profiles\\" + std::u16string(profile)).c_str(),
                              0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (type == REG_DWORD) {
        const DWORD number = 7;
        RegSetValueExW(key, u"Folder", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else if (type == REG_SZ) {
        RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>((value.size() + (bTerminated ? 1 : 0)) * sizeof(WCHAR)));
    }
    RegCloseKey(key);
}

}  // namespace

TEST(CardFolder, SDMemoryElseSDMMCOnlyWhenItsKeyIsMissing) {
    const std::u16string longName(300, u'x');
    const struct {
        DWORD sdMemory, sdmmc;  // REG_NONE: the key without the value; 0xFFFF: no key
        const char16_t* folder;
    } cases[] = {
        {REG_SZ, REG_SZ, u"\\Memory"},
        {0xFFFF, REG_SZ, u"\\Mmc"},
        {0xFFFF, 0xFFFF, u""},
        {REG_NONE, REG_SZ, u""},
        {REG_DWORD, REG_SZ, u""},
        {0xFFFF, REG_DWORD, u""},
    };
    for (const auto& c : cases) {
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"System\\StorageManager");
        if (c.sdMemory != 0xFFFF) SetFolder(u"SDMemory", c.sdMemory, u"Memory");
        if (c.sdmmc != 0xFFFF) SetFolder(u"SDMMC", c.sdmmc, u"Mmc");
        EXPECT_EQ(StorageCardFolder(), c.folder) << c.sdMemory << " " << c.sdmmc;
    }
    // A name of 255 characters fits, also stored with its terminator; one
    // beyond does not: no folder.
    for (bool bTerminated : {false, true}) {
        SetFolder(u"SDMemory", REG_SZ, std::u16string(255, u'x'), bTerminated);
        EXPECT_EQ(StorageCardFolder(), u"\\" + std::u16string(255, u'x')) << bTerminated;
    }
    SetFolder(u"SDMemory", REG_SZ, longName);
    EXPECT_EQ(StorageCardFolder(), u"");
}


TEST(Paths, AFileOrAFolderIsThereAndOnlyAFileIsRegular) {
    ASSERT_TRUE(CreateDirectoryW(u"\\Folder", nullptr));
    const HANDLE file = CreateFileW(u"\\Folder\\file.txt", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    const struct {
        const char16_t* path;
        bool exists, regular;
    } cases[] = {
        {u"\\Folder", true, false},
        {u"\\Folder\\file.txt", true, true},
        {u"\\Folder\\missing.txt", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathExists(c.path), c.exists) << PlatToUtf8(c.path);
        EXPECT_EQ(IsRegularFile(c.path), c.regular) << PlatToUtf8(c.path);
    }
}
