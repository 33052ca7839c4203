// COM: GUID text, program ids and in-process servers that register themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TextServer.h"
#include "plat/Com.h"
#include "plat/Module.h"
#include "plat/Registry.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace {

PLAT_GUID(kSample, 0x5D4971A3, 0x0102, 0x4A77, 0x86, 0xEB, 0xD5, 0x8C, 0x24, 0x16, 0x1B, 0x6F);

TEST(ComGuid, TextRoundTrip) {
    WCHAR text[39];
    ASSERT_EQ(StringFromGUID2(kSample, text, 39), 39);
    EXPECT_EQ(std::u16string(text), u"{5D4971A3-0102-4A77-86EB-D58C24161B6F}");

    GUID parsed = GUID_NULL;
    ASSERT_EQ(CLSIDFromString(text, &parsed), S_OK);
    EXPECT_EQ(parsed, kSample);
    ASSERT_EQ(CLSIDFromString(u"{5d4971a3-0102-4a77-86eb-d58c24161b6f}", &parsed), S_OK);
    EXPECT_EQ(parsed, kSample);

    WCHAR small[38] = {u'#'};
    EXPECT_EQ(StringFromGUID2(kSample, small, 38), 0);
    EXPECT_EQ(small[0], u'#');
}

TEST(ComGuid, MalformedTextIsRefused) {
    const WCHAR* bad[] = {
        u"",
        u"5D4971A3-0102-4A77-86EB-D58C24161B6F",     // no braces
        u"{5D4971A3-0102-4A77-86EB-D58C24161B6F",    // no closing brace
        u"{5D4971A3-0102-4A77-86EB-D58C24161B6F}x",  // trailing text
        u"{5D4971A30-102-4A77-86EB-D58C24161B6F}",   // dash out of place
        u"{5D4971A3-0102-4A77-86EB-D58C24161B6G}",   // not a hex digit
        u"{5D4971A3-0102-4A77-86EB-D58C2416 B6F}",
        u"{+D4971A3-0102-4A77-86EB-D58C24161B6F}",
    };
    for (const WCHAR* text : bad) {
        GUID parsed = kSample;
        EXPECT_EQ(CLSIDFromString(text, &parsed), CO_E_CLASSSTRING) << PlatToUtf8(text);
        EXPECT_EQ(parsed, kSample) << "left unchanged";
    }
    GUID parsed;
    EXPECT_EQ(CLSIDFromString(nullptr, &parsed), E_INVALIDARG);
    EXPECT_EQ(CLSIDFromString(u"{5D4971A3-0102-4A77-86EB-D58C24161B6F}", nullptr), E_INVALIDARG);
}

// Runs the server's own registration, as the plug-ins' registration helper does.
void RegisterTextServer() {
    HMODULE server = LoadLibraryW(u"KvtTextServer.dll");
    ASSERT_NE(server, nullptr);
    auto registerServer = reinterpret_cast<PFN_DllRegisterServer>(GetProcAddress(server, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    EXPECT_EQ(registerServer(), S_OK);
    FreeLibrary(server);
}

int LiveServerObjects() {
    HMODULE server = LoadLibraryW(u"KvtTextServer.dll");
    auto live = reinterpret_cast<PFN_TextLiveObjects>(GetProcAddress(server, "TextLiveObjects"));
    int n = live ? live() : -1;
    FreeLibrary(server);
    return n;
}

// Writes HKEY_CLASSES_ROOT\<path> default value by hand.
void SetClassesValue(const std::u16string& path, const std::u16string& value) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             DWORD((value.size() + 1) * sizeof(WCHAR))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

std::u16string GuidText(REFGUID guid) {
    WCHAR text[39];
    StringFromGUID2(guid, text, 39);
    return text;
}

TEST(ComServer, ClassIsCreatedOnlyAfterItsServerRegistered) {
    plat::ComPtr<ITextCounter> counter;
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITextCounter, counter.PutVoid()),
              REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(counter);

    RegisterTextServer();

    ASSERT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITextCounter, counter.PutVoid()),
              S_OK);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Next(), 1);
    EXPECT_EQ(counter->Next(), 2);
    EXPECT_EQ(LiveServerObjects(), 1) << "the class factory was released";
    counter.Reset();
    EXPECT_EQ(LiveServerObjects(), 0);
}

TEST(ComServer, RegistrationRecordsModuleAndProgramId) {
    RegisterTextServer();

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, (u"CLSID\\" + GuidText(CLSID_TextCounter) + u"\\InprocServer32").c_str(),
                            0, KEY_READ, &key),
              ERROR_SUCCESS);
    WCHAR module[MAX_PATH] = {};
    DWORD bytes = sizeof module;
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(module), &bytes), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(std::u16string(module), u"KvtTextServer.dll");

    CLSID clsid = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(TEXT_COUNTER_PROGID, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_TextCounter);
    EXPECT_EQ(CLSIDFromProgID(u"KvtText.Nobody", &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
}

TEST(ComServer, AKeptServerServesItsNameWhileTheRegistryDecidesTheModule) {
    RegisterTextServer();
    plat::ComPtr<ITextCounter> counter;
    ASSERT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITextCounter, counter.PutVoid()),
              S_OK);
    // Once it made an object, the server is not looked for again (a load
    // would now fail: the module folder is empty), under its name spelt in
    // any case.
    const std::string moduleDir = PlatGetModuleDir();
    PlatSetModuleDir(PlatGetRoot());
    const std::u16string serverKey = u"CLSID\\" + GuidText(CLSID_TextCounter) + u"\\InprocServer32";
    for (const char16_t* name : {u"KvtTextServer.dll", u"KVTTEXTSERVER.DLL"}) {
        SetClassesValue(serverKey, name);
        plat::ComPtr<ITextCounter> again;
        EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITextCounter, again.PutVoid()),
                  S_OK)
            << PlatToUtf8(name);
    }
    PlatSetModuleDir(moduleDir);
    // A module made to fail to load is not served by its kept server either.
    PlatFailModuleLoad(u"KvtTextServer.dll");
    plat::ComPtr<ITextCounter> refused;
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITextCounter, refused.PutVoid()),
              CO_E_DLLNOTFOUND);
    // The class moved to another module: that one is asked.
    SetClassesValue(serverKey, u"KvtTextPlain.dll");
    plat::ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()),
              CO_E_ERRORINDLL);
}

TEST(ComServer, UnregisteringMakesTheClassUnknownAgain) {
    RegisterTextServer();
    {
        plat::ComPtr<IUnknown> made;  // the registration read once before it goes
        ASSERT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, made.PutVoid()),
                  S_OK);
    }
    EXPECT_EQ(PlatUnregisterInprocServer(CLSID_TextCounter, TEXT_COUNTER_PROGID), S_OK);

    plat::ComPtr<IUnknown> object;
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()),
              REGDB_E_CLASSNOTREG);
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(TEXT_COUNTER_PROGID, &clsid), CO_E_CLASSSTRING);
    // Nothing left to remove is no failure.
    EXPECT_EQ(PlatUnregisterInprocServer(CLSID_TextCounter, TEXT_COUNTER_PROGID), S_OK);
}

// Another unit root has a registry of its own, without the registration.
TEST(ComServer, AClassRegisteredUnderAnotherRootIsUnknown) {
    RegisterTextServer();
    plat::ComPtr<IUnknown> object;
    ASSERT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()), S_OK);
    object.Reset();
    const std::string root = PlatGetRoot();
    const std::string other = root + "/other";
    ASSERT_TRUE(std::filesystem::create_directory(other));
    PlatSetRoot(other);
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()),
              REGDB_E_CLASSNOTREG);
    PlatSetRoot(root);
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.PutVoid()), S_OK);
}

TEST(ComServer, CreationFailuresAreReported) {
    RegisterTextServer();
    void* object = &object;

    // The server does not serve this interface: nothing handed out, nothing kept alive.
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, kSample, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(LiveServerObjects(), 0);

    struct Case {
        const char* what;
        CLSID clsid;
        const WCHAR* module;  // registered by hand
        HRESULT result;
    };
    const Case cases[] = {
        {"class the server does not serve", CLSID_TextUnknown, u"KvtTextServer.dll", CLASS_E_CLASSNOTAVAILABLE},
        {"module that does not exist", kSample, u"NoSuchServer.dll", CO_E_DLLNOTFOUND},
        {"module without DllGetClassObject", kSample, u"KvtTextPlain.dll", CO_E_ERRORINDLL},
    };
    for (const Case& c : cases) {
        SetClassesValue(u"CLSID\\" + GuidText(c.clsid) + u"\\InprocServer32", c.module);
        object = &object;
        EXPECT_EQ(CoCreateInstance(c.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), c.result) << c.what;
        EXPECT_EQ(object, nullptr) << c.what;
    }

    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
    // Only in-process servers exist here.
    const DWORD localServer = 0x4;
    EXPECT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, localServer, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
}

// True when no one but the caller holds the module: once the caller's own
// reference is back, the handle is unknown.
bool HeldByNoOneElse(const WCHAR* dllName) {
    HMODULE module = LoadLibraryW(dllName);
    EXPECT_NE(module, nullptr);
    FreeLibrary(module);
    return !FreeLibrary(module);
}

TEST(ComServer, NothingStaysLoadedAfterAFailedCreationOrTheTest) {
    // A module that made no object is let go at once.
    SetClassesValue(u"CLSID\\" + GuidText(kSample) + u"\\InprocServer32", u"KvtTextPlain.dll");
    void* object = nullptr;
    EXPECT_EQ(CoCreateInstance(kSample, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), CO_E_ERRORINDLL);
    EXPECT_TRUE(HeldByNoOneElse(u"KvtTextPlain.dll"));

    // A server that made an object is let go when the test ends.
    RegisterTextServer();
    {
        plat::ComPtr<ITextCounter> counter;
        ASSERT_EQ(CoCreateInstance(CLSID_TextCounter, nullptr, CLSCTX_INPROC_SERVER, IID_ITextCounter,
                                   counter.PutVoid()),
                  S_OK);
    }
    PlatEndTest();
    PlatBeginTest();
    EXPECT_TRUE(HeldByNoOneElse(u"KvtTextServer.dll"));
}

}  // namespace
