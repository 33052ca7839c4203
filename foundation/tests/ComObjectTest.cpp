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

TEST(FoundComObject, FailedTryRegistersTheDllAndTriesOnceMore) {
    // In this order: a case sees what the earlier ones registered.
    struct Case {
        const WCHAR* dll;
        int result;
        size_t registrations;
    } sequence[] = {
        {nullptr, 0, 0},                // no DLL name: one try, no registration
        {u"FoundDudServer.dll", 0, 2},  // never creatable: a registration after each of two tries
        {u"FoundComServer.dll", 1, 1},  // created on the second try
    };
    for (const Case& c : sequence) {
        PlatClearDebugLog();
        plat::ComPtr<IUnknown> object;
        EXPECT_EQ(Create(object, c.dll, nullptr, &CLSID_FoundThing), c.result);
        EXPECT_EQ(static_cast<bool>(object), c.result == 1);
        // Registration writes the only debug lines.
        EXPECT_EQ(PlatDebugLog().size(), c.registrations);
        if (c.dll) {
            EXPECT_EQ(LogLines(kRegistered + c.dll), static_cast<int>(c.registrations));
        }
    }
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
