#include <gtest/gtest.h>
#include <dlfcn.h>

#include <string>

#include "KVTComObject.h"
#include "TestServerIds.h"
#include "plat/Debug.h"

namespace {

// How many debug lines contain the words.
int LogLines(const std::u16string& words) {
    int n = 0;
    for (const std::u16string& line : PlatDebugLog())
        if (line.find(words) != std::u16string::npos) ++n;
    return n;
}

const std::u16string kRegistered = u"Regedit Dll = ";

int Create(plat::ComPtr<IUnknown>& object, const WCHAR* dll, const WCHAR* progId, const GUID* clsid) {
    return CreateComObject(object.PutVoid(), dll, progId, clsid, &IID_IUnknown);
}

}  // namespace

TEST(FoundComObject, RegisteredClassIsCreatedAtOnce) {
    ASSERT_EQ(RegisterComDll(u"FoundComServer.dll"), 0);
    EXPECT_EQ(LogLines(u"Regedit Dll = FoundComServer.dll"), 1);
    PlatClearDebugLog();
    plat::ComPtr<IUnknown> object;
    EXPECT_EQ(Create(object, u"FoundComServer.dll", nullptr, &CLSID_FoundThing), 1);
    EXPECT_TRUE(object);
    EXPECT_EQ(LogLines(kRegistered), 0);
}

TEST(FoundComObject, UnregisteredClassIsCreatedAfterOneRegistration) {
    plat::ComPtr<IUnknown> object;
    EXPECT_EQ(Create(object, u"FoundComServer.dll", nullptr, &CLSID_FoundThing), 1);
    EXPECT_TRUE(object);
    EXPECT_EQ(LogLines(u"Regedit Dll = FoundComServer.dll"), 1);
}

TEST(FoundComObject, ProgramIdIsResolvedOnEachTry) {
    plat::ComPtr<IUnknown> object;
    // The program id is unknown until the registration on the first failure.
    EXPECT_EQ(Create(object, u"FoundComServer.dll", FOUND_THING_PROGID, nullptr), 1);
    EXPECT_TRUE(object);
    EXPECT_EQ(LogLines(kRegistered), 1);
    plat::ComPtr<IUnknown> again;
    EXPECT_EQ(Create(again, nullptr, FOUND_THING_PROGID, &CLSID_FoundNever), 1);
    EXPECT_EQ(Create(again, nullptr, u"No.Such.Thing", &CLSID_FoundThing), 0);
}

TEST(FoundComObject, NeverCreatableClassTriesTwiceAndRegistersTwice) {
    plat::ComPtr<IUnknown> object;
    EXPECT_EQ(Create(object, u"FoundDudServer.dll", nullptr, &CLSID_FoundThing), 0);
    EXPECT_FALSE(object);
    EXPECT_EQ(LogLines(u"Regedit Dll = FoundDudServer.dll"), 2);
}

TEST(FoundComObject, WithoutDllNameThereIsOneTryAndNoRegistration) {
    plat::ComPtr<IUnknown> object;
    EXPECT_EQ(Create(object, nullptr, nullptr, &CLSID_FoundThing), 0);
    EXPECT_FALSE(object);
    EXPECT_EQ(LogLines(kRegistered), 0);
    EXPECT_TRUE(PlatDebugLog().empty());
}

TEST(FoundComObject, NullOutPointerCreatesNothing) {
    EXPECT_EQ(CreateComObject(nullptr, u"FoundComServer.dll", nullptr, &CLSID_FoundThing, &IID_IUnknown), 0);
    EXPECT_TRUE(PlatDebugLog().empty());
}

TEST(FoundComObject, RegisterComDllFailures) {
    EXPECT_EQ(RegisterComDll(nullptr), 1);
    EXPECT_EQ(RegisterComDll(u"FoundMissing.dll"), 1);
    EXPECT_EQ(LogLines(u"Laod Dll  error = FoundMissing.dll"), 1);

    EXPECT_EQ(RegisterComDll(u"FoundNoRegServer.dll"), 1);
    EXPECT_EQ(LogLines(u"GetProcAddress Dll  error = FoundNoRegServer.dll"), 1);
    EXPECT_EQ(LogLines(kRegistered), 0);
    // Unloaded again.
    std::string path = std::string(KVT_MODULE_DIR) + "/FoundNoRegServer.so";
    void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(still, nullptr);
    if (still) dlclose(still);
}
