// Modules: DLL names resolve to shared objects in the module folders, ignoring
// case; missing modules and entry points fail with their error codes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "TextServer.h"
#include "plat/Module.h"
#include "plat/Testing.h"

namespace fs = std::filesystem;

namespace {

typedef int (*PFN_PlainValue)();

// Restores the module folder a test changes, and gives it a scratch folder.
class Modules : public testing::Test {
protected:
    void SetUp() override {
        m_savedDir = PlatGetModuleDir();
        std::string pattern = (fs::temp_directory_path() / "kvtmods.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
    }
    void TearDown() override {
        PlatSetModuleDir(m_savedDir);
        fs::remove_all(m_scratch);
    }

    std::string m_savedDir;
    std::string m_scratch;
};

TEST_F(Modules, NamesResolveIgnoringCaseFolderAndExtension) {
    ASSERT_FALSE(PlatGetModuleDir().empty()) << "KVT_MODULE_DIR is not set for the tests";
    HMODULE a = LoadLibraryW(u"KvtTextPlain.dll");
    HMODULE b = LoadLibraryW(u"\\Windows\\KVTTEXTPLAIN.DLL");
    HMODULE c = LoadLibraryW(u"kvttextplain");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(b, a);
    EXPECT_EQ(c, a);
    EXPECT_EQ(fs::path(PlatModuleHostPath(a)).filename(), "KvtTextPlain.so");

    auto plain = reinterpret_cast<PFN_PlainValue>(GetProcAddress(a, "PlainValue"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain(), 42);

    EXPECT_TRUE(FreeLibrary(c));
    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_TRUE(FreeLibrary(a));
}

TEST_F(Modules, MissingModuleAndProcedureFail) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"NoSuchParser.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);

    HMODULE m = LoadLibraryW(u"KvtTextPlain.dll");
    ASSERT_NE(m, nullptr);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(m, "DllRegisterServer"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PROC_NOT_FOUND));
    EXPECT_TRUE(FreeLibrary(m));
}

// A module made to fail stays unloadable under every spelling, whichever
// folder holds it, until the next test world; other modules still load.
TEST_F(Modules, AModuleMadeToFailIsNotFoundUntilTheNextTestWorld) {
    PlatFailModuleLoad(u"\\Windows\\kvttextplain.dll");
    for (LPCWSTR name : {u"KvtTextPlain.dll", u"KVTTEXTPLAIN", u"\\Windows\\KvtTextPlain.DLL"}) {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(name), nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
    }
    PlatSetModuleDir(m_scratch);  // the folder beside the platform library is searched as well
    EXPECT_EQ(LoadLibraryW(u"KvtTextPlain.dll"), nullptr);
    PlatSetModuleDir(m_savedDir);
    HMODULE server = LoadLibraryW(u"KvtTextServer.dll");
    EXPECT_NE(server, nullptr);
    if (server) FreeLibrary(server);

    PlatEndTest();
    PlatBeginTest();
    HMODULE m = LoadLibraryW(u"KvtTextPlain.dll");
    EXPECT_NE(m, nullptr);
    if (m) FreeLibrary(m);
}

TEST_F(Modules, ReleasedOrForeignHandlesAreRefused) {
    HMODULE m = LoadLibraryW(u"KvtTextPlain.dll");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(FreeLibrary(m));
    int notAModule = 0;
    HMODULE foreign = reinterpret_cast<HMODULE>(&notAModule);
    for (HMODULE h : {m, foreign}) {
        SetLastError(0);
        EXPECT_FALSE(FreeLibrary(h));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
        EXPECT_EQ(GetProcAddress(h, "PlainValue"), nullptr);
        EXPECT_EQ(PlatModuleHostPath(h), "");
    }
    EXPECT_EQ(GetProcAddress(nullptr, "PlainValue"), nullptr);
}

TEST_F(Modules, ModuleFolderComesBeforeThePlatformsOwnModules) {
    const std::string original = PlatGetModuleDir() + "/KvtTextPlain.so";
    // A copy in the module folder, spelt in another case, wins.
    fs::copy_file(original, m_scratch + "/KVTTEXTPLAIN.so");
    PlatSetModuleDir(m_scratch);
    HMODULE copy = LoadLibraryW(u"KvtTextPlain.dll");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PlatModuleHostPath(copy), m_scratch + "/KVTTEXTPLAIN.so");
    EXPECT_TRUE(FreeLibrary(copy));

    // A name the module folder lacks is taken from the "modules" folder
    // beside the platform library, where the platform library itself lies.
    PlatSetModuleDir(m_scratch + "/empty");
    EXPECT_EQ(LoadLibraryW(u"KvtTextPlain.dll"), nullptr);
    HMODULE platform = PlatModuleFromAddress(reinterpret_cast<const void*>(&PlatGetModuleDir));
    ASSERT_NE(platform, nullptr);
    HMODULE own = LoadLibraryW(u"LIBKVTPLATFORM.dll");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(fs::canonical(PlatModuleHostPath(own)), fs::canonical(PlatModuleHostPath(platform)));
    EXPECT_TRUE(FreeLibrary(own));
    EXPECT_TRUE(FreeLibrary(platform));
}

TEST_F(Modules, ModuleFromAddressFindsTheHoldingModule) {
    HMODULE m = LoadLibraryW(u"KvtTextServer.dll");
    ASSERT_NE(m, nullptr);
    FARPROC entry = GetProcAddress(m, "DllGetClassObject");
    ASSERT_NE(entry, nullptr);

    HMODULE holder = PlatModuleFromAddress(reinterpret_cast<const void*>(entry));
    EXPECT_EQ(holder, m);
    EXPECT_TRUE(FreeLibrary(holder));  // it added a reference of its own
    EXPECT_TRUE(FreeLibrary(m));

    int local = 0;
    EXPECT_EQ(PlatModuleFromAddress(&local), nullptr);
    EXPECT_EQ(PlatModuleFromAddress(nullptr), nullptr);
}

}  // namespace
