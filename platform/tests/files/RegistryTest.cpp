// The registry: typed values that survive a restart, case-blind names,
// buffer sizes, enumeration, deletion, and a damaged registry file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plat/Debug.h"
#include "plat/Registry.h"
#include "plat/RegistryBatch.h"
#include "plat/Testing.h"
#include "plat/WStr.h"

namespace {

// Several levels deep and in mixed case, so one call has to create every level and the tests can
// reopen it in another spelling.
const char16_t kProfile[] = u"System\\StorageManager\\Profiles\\SDMemory";

// Built on each call because the current root can change during a test.
std::string RegistryFile() { return PlatGetRoot() + "/.registry"; }

std::string HostRead(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    // Tells a file that cannot be opened from an empty one, which reads as "".
    if (!in) return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void HostWrite(const std::string& host, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // when the function returns.
    std::ofstream(host, std::ios::binary) << bytes;
}

// As after a restart of the program: the registry in memory is dropped and
// read again from the file. The platform keeps one registry for the current
// root, so a look at another root and back forces the reload.
void Restart() {
    const std::string root = PlatGetRoot();
    const std::string elsewhere = root + "/elsewhere";
    // The result is ignored: a second Restart in the same test finds the folder already there.
    mkdir(elsewhere.c_str(), 0777);
    PlatSetRoot(elsewhere);
    HKEY key;
    // This lookup makes the platform turn to the other root. Nothing is stored there, so a key
    // found here would mean that the old registry is still in use.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    PlatSetRoot(root);
}

HKEY Create(HKEY parent, const char16_t* path) {
    // The caller owns the handle and closes it. The check is an EXPECT because ASSERT can only be
    // used in functions returning void.
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    return key;
}

// The size is in bytes, not in UTF-16 units: "abc" with its terminator is 8.
std::vector<BYTE> Bytes(const void* data, size_t size) {
    const BYTE* p = static_cast<const BYTE*>(data);
    return std::vector<BYTE>(p, p + size);
}

// One value as it is set and as it must come back; the data of strings includes their terminators.
struct Stored {
    const char16_t* name;
    DWORD type;
    std::vector<BYTE> data;
};

std::vector<Stored> SampleValues() {
    // Four different bytes, so a swapped byte order would show.
    const DWORD dword = 0x12345678;
    const BYTE binary[] = {0, 1, 0xFF, 0x80};
    // Sizes count the terminator: "Storage Card" is 12 letters and a zero, 13 units or 26 bytes.
    // The list holds "a" and "bc", and the literal's own terminator is its second closing zero.
    // The percent signs, spaces and non-ASCII letters test the escaping of names in the file, and
    // the empty name and the empty data test its edges.
    return {
        {u"Folder", REG_SZ, Bytes(u"Storage Card", 26)},
        {u"BT", REG_SZ, Bytes(u"COM7:\x00e9%", 16)},
        {u"Count", REG_DWORD, Bytes(&dword, 4)},
        {u"Blob", REG_BINARY, Bytes(binary, 4)},
        {u"Empty", REG_BINARY, {}},
        {u"List", REG_MULTI_SZ, Bytes(u"a\0bc\0", 12)},
        {u"", REG_SZ, Bytes(u"default", 16)},
        {u"odd name % with spaces", REG_EXPAND_SZ, Bytes(u"%WINDIR%", 18)},
        {u"\u00ab\u00ff\u00bb", REG_SZ, Bytes(u"escapes with hex letters", 50)},
    };
}

TEST(Registry, ValuesSurviveARestart) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, kProfile);
    // The empty sample passes a size of 0, for which the data pointer may be null; that is
    // accepted, unlike a null pointer with a nonzero size.
    for (const Stored& v : SampleValues())
        ASSERT_EQ(RegSetValueExW(key, v.name, 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size())),
                  ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    Restart();
    // The path is spelt in other case than it was created in, so the reloaded keys must be found
    // ignoring case.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SYSTEM\\storagemanager\\PROFILES\\sdmemory", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    for (const Stored& v : SampleValues()) {
        SCOPED_TRACE(PlatToUtf8(v.name));
        std::u16string upper = v.name;
        // Upper-cases the copy in place, so each value is looked up under another spelling than
        // the stored one.
        _wcsupr(upper.data());
        BYTE buf[64];
        // Set anew for every value, since the query replaces the capacity with the size of the
        // data. The largest sample takes 50 of the 64 bytes.
        DWORD type = 0, size = sizeof buf;
        ASSERT_EQ(RegQueryValueExW(key, upper.c_str(), nullptr, &type, buf, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, v.type);
        EXPECT_EQ(Bytes(buf, size), v.data);
    }
    RegCloseKey(key);
}

TEST(Registry, MissingKeysAndValues) {
    HKEY key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // The handle was not initialised above, so the failed open itself must have set it to null.
    EXPECT_EQ(key, nullptr);
    // Creates Serial and DeviceName under HKEY_LOCAL_MACHINE, so the lookups below fail for the
    // missing value or key and not for a missing parent.
    key = Create(HKEY_LOCAL_MACHINE, u"Serial\\DeviceName");
    DWORD size = 20;
    BYTE buf[20];
    EXPECT_EQ(RegQueryValueExW(key, u"BT", nullptr, nullptr, buf, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, u"BT"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Serial\\NoSuchKey"), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    // The hives are separate.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Serial", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Serial", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST(Registry, BufferSizes) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, kProfile);
    const char16_t folder[] = u"StorageCard";  // 24 bytes with the terminator
    ASSERT_EQ(RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder), sizeof folder),
              ERROR_SUCCESS);

    // Without a buffer the query reports only type and size, and succeeds even though the size
    // passed in is 0.
    DWORD type = 0, size = 0;
    EXPECT_EQ(RegQueryValueExW(key, u"Folder", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 24u);
    EXPECT_EQ(type, REG_SZ);

    BYTE small[10];
    // The fill pattern shows that a buffer too small is left alone instead of getting part of the
    // data.
    std::fill(std::begin(small), std::end(small), 0xAA);
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, u"Folder", nullptr, &type, small, &size), ERROR_MORE_DATA);
    // The needed size comes back with the error, so a caller can allocate and ask again.
    EXPECT_EQ(size, 24u);
    EXPECT_EQ(small[0], 0xAA);

    BYTE exact[24];
    size = sizeof exact;
    EXPECT_EQ(RegQueryValueExW(key, u"Folder", nullptr, nullptr, exact, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(exact)), folder);
    // A buffer without a size pointer is refused, as its capacity is unknown.
    EXPECT_EQ(RegQueryValueExW(key, u"Folder", nullptr, nullptr, exact, nullptr), ERROR_INVALID_PARAMETER);

    // A name buffer too small tells the units needed, terminator included.
    HKEY sub = Create(key, u"LongSubKeyName");
    RegCloseKey(sub);
    WCHAR name[4];
    // LongSubKeyName has 14 letters, so 15 units are needed and 4 are offered.
    DWORD cch = 4;
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    EXPECT_EQ(cch, 15u);
    WCHAR valueName[3];
    cch = 3;
    // The data buffer is large enough for the 24 bytes, so the error below comes from the name
    // alone: Folder needs 7 units and 3 are offered.
    size = sizeof exact;
    EXPECT_EQ(RegEnumValueW(key, 0, valueName, &cch, nullptr, nullptr, exact, &size), ERROR_MORE_DATA);
    EXPECT_EQ(cch, 7u);
    RegCloseKey(key);
}

TEST(Registry, StoredDataIsChecked) {
    HKEY key = Create(HKEY_CURRENT_USER, u"Software\\Kvt");
    // A string given without its terminator is stored with one.
    ASSERT_EQ(RegSetValueExW(key, u"Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"abc"), 6), ERROR_SUCCESS);
    BYTE buf[16];
    // The 6 bytes set above are the three letters alone; 8 must come back.
    DWORD size = sizeof buf;
    ASSERT_EQ(RegQueryValueExW(key, u"Name", nullptr, nullptr, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(Bytes(buf, size), Bytes(u"abc", 8));
    // A list needs two closing zeros, one for its last string and one for the list: 4 bytes go in
    // and 8 come out.
    ASSERT_EQ(RegSetValueExW(key, u"List", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(u"ab"), 4),
              ERROR_SUCCESS);
    size = sizeof buf;
    ASSERT_EQ(RegQueryValueExW(key, u"List", nullptr, nullptr, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(Bytes(buf, size), Bytes(u"ab\0", 8));

    const DWORD dword = 5;
    // Sizes that do not fit the type are refused: a REG_DWORD needs 4 bytes, not 2, and 3 bytes
    // would cut a UTF-16 unit in half.
    EXPECT_EQ(RegSetValueExW(key, u"Short", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), 2),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"Odd", 0, REG_SZ, reinterpret_cast<const BYTE*>(u"ab"), 3),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegSetValueExW(key, u"Null", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    // A refused call must not leave a value behind.
    EXPECT_EQ(RegQueryValueExW(key, u"Short", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);

    // Setting a value again replaces type and data.
    ASSERT_EQ(RegSetValueExW(key, u"NAME", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), 4), ERROR_SUCCESS);
    DWORD type = 0;
    size = sizeof buf;
    // Found under a third spelling, with the number in place of the string set as Name.
    ASSERT_EQ(RegQueryValueExW(key, u"name", nullptr, &type, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(size, 4u);
    RegCloseKey(key);
}

TEST(Registry, EnumeratingKeysAndValues) {
    HKEY key = Create(HKEY_CLASSES_ROOT, u"CLSID");
    // ALPHA\Inner goes through the existing alpha, so no fourth key appears, the first spelling is
    // kept, and Inner is not listed because it lies a level deeper.
    for (const char16_t* name : {u"Gamma", u"alpha", u"Beta", u"ALPHA\\Inner"}) RegCloseKey(Create(key, name));
    const DWORD one = 1;
    for (const char16_t* name : {u"zeta", u"Eta", u"theta"})
        RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);

    // Captures key by reference, so the second call, after the restart, uses the handle opened
    // then.
    auto keys = [&] {
        std::string names;
        WCHAR name[64];
        for (DWORD i = 0;; ++i) {
            // Capacity on the way in and length on the way out, so it is set again for each key.
            // On success the length leaves out the terminator, unlike the count given with
            // ERROR_MORE_DATA.
            DWORD cch = 64;
            LONG result = RegEnumKeyExW(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
            if (result == ERROR_NO_MORE_ITEMS) break;
            EXPECT_EQ(result, ERROR_SUCCESS);
            EXPECT_EQ(cch, wcslen(name));
            names += PlatToUtf8(name) + " ";
        }
        return names;
    };
    // Keys are sorted ignoring case, whatever the order they were made in; by code units Beta and
    // Gamma would precede alpha.
    EXPECT_EQ(keys(), "alpha Beta Gamma ");

    std::string values;
    WCHAR name[64];
    DWORD cch = 64;
    for (DWORD i = 0; RegEnumValueW(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
         ++i, cch = 64)
        values += PlatToUtf8(name) + " ";
    // Values keep the order in which they were set, unlike keys.
    EXPECT_EQ(values, "zeta Eta theta ");

    Restart();
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"clsid", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The same order and spelling must come back from the file.
    EXPECT_EQ(keys(), "alpha Beta Gamma ");
    RegCloseKey(key);
}

TEST(Registry, DeletingAKeyDeletesWhatIsBelowIt) {
    HKEY top = Create(HKEY_LOCAL_MACHINE, u"Software\\Kvt");
    // Opened relative to top, so both handles point into the branch that is deleted below.
    HKEY inner = Create(top, u"Inner\\Deeper");
    const DWORD one = 1;
    ASSERT_EQ(RegSetValueExW(inner, u"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);

    ASSERT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"software\\KVT"), ERROR_SUCCESS);
    DWORD size = 4;
    // Open handles outlive their keys: using one reports the deleted key, and closing it still
    // succeeds. Only after the close does it become an invalid handle.
    EXPECT_EQ(RegQueryValueExW(inner, u"V", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
    EXPECT_EQ(RegSetValueExW(top, u"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_KEY_DELETED);
    EXPECT_EQ(RegCloseKey(inner), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(top), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(top), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(top, u"V", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);

    Restart();
    HKEY key;
    // The deletion has reached the file, and only the named key and what is below it are gone: the
    // parent Software stays.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software\\Kvt", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST(Registry, ConcurrentWritersLoseNothing) {
    constexpr int kThreads = 4, kValues = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            const std::u16string path = u"Software\\Thread" + PlatFromUtf8(std::to_string(t));
            // Each thread has a key of its own, but all share the parent Software and one registry
            // file, so both the creation of the parent and the saves can collide.
            HKEY key = Create(HKEY_CURRENT_USER, path.c_str());
            for (DWORD i = 0; i < kValues; ++i) {
                const std::u16string name = PlatFromUtf8("v" + std::to_string(i));
                // The loop counter is a DWORD, so its own 4 bytes serve as the data.
                EXPECT_EQ(RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&i), 4),
                          ERROR_SUCCESS);
            }
            RegCloseKey(key);
        });
    }
    // All writers must be done before Restart changes the root, which the whole program shares.
    for (std::thread& thread : threads) thread.join();

    Restart();
    for (int t = 0; t < kThreads; ++t) {
        const std::u16string path = u"Software\\Thread" + PlatFromUtf8(std::to_string(t));
        HKEY key;
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
        DWORD count = 0;
        // Room for the longest name, "v24", and its terminator; reset after each call because the
        // call replaces it with the length.
        DWORD cch = 8;
        WCHAR name[8];
        while (RegEnumValueW(key, count, name, &cch, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
            ++count;
            cch = 8;
        }
        // Counted after a reload, so a change lost in memory or overwritten by another thread's
        // save would show as fewer than 25.
        EXPECT_EQ(count, static_cast<DWORD>(kValues));
        RegCloseKey(key);
    }
}

TEST(Registry, ADamagedFileGivesAnEmptyRegistryAndIsKeptAside) {
    // A valid file to damage in several ways.
    HKEY key = Create(HKEY_LOCAL_MACHINE, kProfile);
    const DWORD seven = 7;
    ASSERT_EQ(RegSetValueExW(key, u"Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4), ERROR_SUCCESS);
    RegCloseKey(key);
    const std::string valid = HostRead(RegistryFile());
    // Two entries below cut at or before END. If it were missing, find would give npos and substr
    // would return the whole, undamaged file.
    ASSERT_NE(valid.find("END"), std::string::npos);

    // Starts with a zero byte, so the string is built with an explicit length, without the
    // literal's terminator; built from the pointer alone it would be empty.
    const char garbage[] = "\0\xff garbage \x01";
    // The hand-written entries show the format: a KVTREG 1 header, K lines with hive and path, V
    // lines with type, name and hex data for the key above them, and a closing END. Names escape a
    // unit as % and four hex digits, so %005C is a backslash. An empty file counts as damaged,
    // although a missing one does not.
    const std::string damages[] = {
        "",
        std::string(garbage, sizeof garbage - 1),
        valid.substr(0, valid.size() / 2),                // cut short
        valid.substr(0, valid.find("END")),               // without its end line
        valid + "K HKLM :Extra\n",                        // something after the end line
        "KVTREG 1\nK HKXX :Key\nEND\n",                   // unknown hive
        "KVTREG 1\nV 4 :Port :07000000\nEND\n",           // a value outside any key
        "KVTREG 1\nK HKLM :Key\nV 4 :Port :0700000\nEND\n",  // odd number of hex digits
        "KVTREG 1\nK HKLM :Key\nV x :Port :07000000\nEND\n",
        "KVTREG 1\nK HKLM :Bad%00\nEND\n",                // cut escape
        "KVTREG 1\nK HKLM :a%005Cb\nEND\n",              // a key name no path reaches
        "KVTREG 1\nK HKLM :Key\nV 4 :a%0000b :07000000\nEND\n",  // a value name with a zero unit
        "KVTREG 2\nEND\n",
    };
    for (const std::string& damaged : damages) {
        SCOPED_TRACE(testing::Message() << "file: " << testing::PrintToString(damaged));
        // Replaces the file while the registry in memory still holds the old state; Restart then
        // makes it be read.
        HostWrite(RegistryFile(), damaged);
        // Otherwise the message from the previous round could satisfy the check below.
        PlatClearDebugLog();
        testing::internal::CaptureStderr();
        Restart();

        // System comes from the saved file and Key from the hand-written ones. Neither may be
        // found: a damaged file is refused as a whole, even where the lines before the damage are
        // good.
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Key", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(PlatDebugLogContains(u"damaged"));
        // A person learns it as of a device's file: one line.
        EXPECT_EQ(said,
                  "kvthost: .registry is refused (damaged); the registry starts empty, the file is kept as "
                  ".registry.damaged\n");
        // The copy must match byte for byte, so nothing is repaired or cut on the way.
        EXPECT_EQ(HostRead(RegistryFile() + ".damaged"), damaged);

        // The registry works on, and saving does not touch the damaged copy.
        key = Create(HKEY_LOCAL_MACHINE, u"Fresh");
        EXPECT_EQ(RegSetValueExW(key, u"Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        EXPECT_EQ(HostRead(RegistryFile() + ".damaged"), damaged);
        Restart();
        // The new file is a valid one: Fresh loads again after the restart.
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"fresh", 0, KEY_READ, &key), ERROR_SUCCESS);
        RegCloseKey(key);
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Fresh");
    }
}

TEST(Registry, LoadedStringsEndInATerminatorAsSetOnesDo) {
    struct Case {
        DWORD type;
        // Units are stored low byte first, so 6100 is the letter a.
        const char* stored;  // the data's hex digits in the file
        // Strings are completed on loading: 610062 first gets a zero byte to fill its last unit,
        // then a terminator. 61000000 already ends in one and stays as it is, a list gets two
        // closing zeros, and REG_BINARY is not touched.
        std::vector<BYTE> loaded;
    } cases[] = {
        {REG_SZ, "6100", {0x61, 0, 0, 0}},
        {REG_SZ, "610062", {0x61, 0, 0x62, 0, 0, 0}},  // odd length
        {REG_SZ, "", {0, 0}},
        {REG_SZ, "61000000", {0x61, 0, 0, 0}},
        {REG_EXPAND_SZ, "2500", {0x25, 0, 0, 0}},
        {REG_MULTI_SZ, "610000006200", {0x61, 0, 0, 0, 0x62, 0, 0, 0, 0, 0}},
        {REG_BINARY, "6100", {0x61, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written by hand because RegSetValueExW adds terminators and refuses odd lengths, so such
        // data cannot get into the file through it.
        HostWrite(RegistryFile(),
                  "KVTREG 1\nK HKLM :Key\nV " + std::to_string(c.type) + " :S :" + c.stored + "\nEND\n");
        Restart();
        HKEY key;
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Key", 0, KEY_READ, &key), ERROR_SUCCESS);
        BYTE buf[32];
        DWORD type = 0, size = sizeof buf;
        EXPECT_EQ(RegQueryValueExW(key, u"s", nullptr, &type, buf, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(Bytes(buf, size), c.loaded);
        RegCloseKey(key);
    }
}

// The registry file is written again only for a change: a page that opens
// its key and sets what it holds at every start writes nothing.
TEST(Registry, OnlyAChangeRewritesTheFile) {
    const DWORD seven = 7, eight = 8;
    // Four letters and the terminator, 10 bytes; a case below passes only the first 8.
    const std::vector<BYTE> name = Bytes(u"Card", 10);
    // The returned function copies the pointer, not the bytes. The numbers and the name above must
    // therefore outlive the table, and the literal "Disk" lives as long as the program.
    auto setValue = [](const char16_t* value, DWORD type, const void* data, DWORD size) {
        return [=](HKEY key) { return RegSetValueExW(key, value, 0, type, static_cast<const BYTE*>(data), size); };
    };
    // Ignores the handle it is given and starts from the hive, so the full path is looked up
    // again. It closes the handle it gets, so only the creation can cause a write.
    auto createKey = [](const char16_t* path) {
        return [=](HKEY) {
            HKEY opened = nullptr;
            DWORD disposition = 0;
            LONG result = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened,
                                          &disposition);
            RegCloseKey(opened);
            return result;
        };
    };
    struct Case {
        const char* what;
        // Receives the open handle of kProfile, with Port set to 7 and Folder to "Card".
        std::function<LONG(HKEY)> call;
        // Whether the file must be written. Setting "Card" without its terminator counts as no
        // change, so the comparison has to come after the terminator is added; the same bytes
        // under another type do count as one.
        bool written;
    } cases[] = {
        {"the key created again", createKey(kProfile), false},
        {"the key created again, spelt in other case", createKey(u"SYSTEM\\storagemanager\\Profiles\\SDMEMORY"), false},
        {"the key opened", [](HKEY) {
             HKEY opened = nullptr;
             LONG result = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_READ, &opened);
             RegCloseKey(opened);
             return result;
         }, false},
        {"a number set to what it holds", setValue(u"Port", REG_DWORD, &seven, 4), false},
        {"the same under its name in other case", setValue(u"PORT", REG_DWORD, &seven, 4), false},
        {"a text set to what it holds, without its terminator", setValue(u"Folder", REG_SZ, name.data(), 8), false},
        {"a text set to what it holds", setValue(u"Folder", REG_SZ, name.data(), 10), false},
        {"a number set to another", setValue(u"Port", REG_DWORD, &eight, 4), true},
        {"the same bytes of another type", setValue(u"Port", REG_BINARY, &seven, 4), true},
        {"a text set to another", setValue(u"Folder", REG_SZ, u"Disk", 10), true},
        {"a new value", setValue(u"Speed", REG_DWORD, &seven, 4), true},
        {"a new key", createKey(u"System\\StorageManager\\Profiles\\SDMMC"), true},
        {"a value deleted", [](HKEY key) { return RegDeleteValueW(key, u"Port"); }, true},
        {"a key deleted", [](HKEY) { return RegDeleteKeyW(HKEY_LOCAL_MACHINE, kProfile); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatBeginTest();
        // Every case starts from the same key and values, since some cases change or delete them.
        HKEY key = Create(HKEY_LOCAL_MACHINE, kProfile);
        ASSERT_EQ(RegSetValueExW(key, u"Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4), ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, u"Folder", 0, REG_SZ, name.data(), 10), ERROR_SUCCESS);
        const std::string before = HostRead(RegistryFile());
        // With the file gone, even a rewrite with the same bytes would be noticed, which comparing
        // contents alone would miss.
        ASSERT_EQ(unlink(RegistryFile().c_str()), 0);  // a write makes it anew
        EXPECT_EQ(c.call(key), ERROR_SUCCESS);
        const std::string after = HostRead(RegistryFile());
        if (c.written) {
            EXPECT_NE(after, "<missing>");
            // The file must also differ from the earlier one, so it was written after the change
            // was made.
            EXPECT_NE(after, before);
        } else {
            EXPECT_EQ(after, "<missing>");
        }
        RegCloseKey(key);
    }
}

// A link at the registry file's old temporary name, or at the file itself,
// leading out of the root: a change is saved into a plain file of the
// root's own, and the file the link names is left as it was.
TEST(Registry, ALinkAtItsFileOrAtAnyTemporaryNameIsNeverWrittenThrough) {
    struct Case {
        const char* what;
        const char* link;  // after the registry file's name
    } cases[] = {
        {"the old temporary name", ".tmp"},
        {"the file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlatBeginTest();
        // Beside the root, not in it: the root's path with a suffix.
        const std::string outside = PlatGetRoot() + ".outside";
        HostWrite(outside, "kept");
        // The link is in place before the first change, so the first save already meets it.
        ASSERT_EQ(symlink(outside.c_str(), (RegistryFile() + c.link).c_str()), 0);
        HKEY key = Create(HKEY_LOCAL_MACHINE, kProfile);
        const DWORD seven = 7;
        ASSERT_EQ(RegSetValueExW(key, u"Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4), ERROR_SUCCESS);
        RegCloseKey(key);
        struct stat st {};
        // lstat looks at the entry itself. stat would follow a link left in place and report the
        // outside file as a regular one.
        ASSERT_EQ(lstat(RegistryFile().c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // The change was really saved; a registry that merely declined to write would leave the
        // outside file intact too.
        EXPECT_NE(HostRead(RegistryFile()).find("Port"), std::string::npos);
        EXPECT_EQ(HostRead(outside), "kept");
        // Lies outside the root, so the test removes it itself.
        unlink(outside.c_str());
    }
}

// Changes made in a batch reach the file once, when the outermost batch
// ends (the file is not touched before), and survive a restart then; a
// flush asked for in a batch writes at once, and a move to another root
// takes the batch's changes to the file of the root they were made in.
TEST(Registry, ABatchWritesTheFileOnceAtItsEnd) {
    const DWORD seven = 7;
    auto setPort = [&](HKEY key) {
        EXPECT_EQ(RegSetValueExW(key, u"Port", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&seven), 4), ERROR_SUCCESS);
    };
    {
        plat::RegistryBatch outer;
        {
            plat::RegistryBatch inner;
            HKEY key = Create(HKEY_LOCAL_MACHINE, kProfile);
            setPort(key);
            RegCloseKey(key);
        }
        // The inner batch has ended here, but the outer one is still open, so its end alone must
        // not write.
        EXPECT_EQ(HostRead(RegistryFile()), "<missing>") << "written inside the batch";
    }
    // The outer batch ended at the brace above, and its end is what writes the file.
    EXPECT_NE(HostRead(RegistryFile()), "<missing>");
    Restart();
    HKEY key = nullptr;
    DWORD port = 0, size = 4;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, u"Port", nullptr, nullptr, reinterpret_cast<BYTE*>(&port), &size), ERROR_SUCCESS);
    EXPECT_EQ(port, seven);

    // Made outside a batch, so it is saved at once, and the file holds no Port when the next batch
    // starts.
    ASSERT_EQ(RegDeleteValueW(key, u"Port"), ERROR_SUCCESS);
    {
        plat::RegistryBatch batch;
        setPort(key);
        // Port is set only in memory at this point, so the file still shows the state before the
        // batch.
        const std::string before = HostRead(RegistryFile());
        EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
        EXPECT_NE(HostRead(RegistryFile()), before) << "not written by the flush";
        // The flush has put Port into the file, and this deletion exists only in memory until the
        // root changes.
        ASSERT_EQ(RegDeleteValueW(key, u"Port"), ERROR_SUCCESS);
        RegCloseKey(key);
        // Moves to another root and back while the batch is still open, so the deletion must be
        // saved on leaving, not at the end of the batch.
        Restart();
    }
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kProfile, 0, KEY_READ, &key), ERROR_SUCCESS);
    // If the move dropped the pending change, the Port written by the flush would still be found.
    EXPECT_EQ(RegQueryValueExW(key, u"Port", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND)
        << "the deletion made in the batch is lost with the move to another root";
    RegCloseKey(key);
}

TEST(Registry, AMissingFileIsAnEmptyRegistry) {
    HKEY key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // A missing file is the normal first start, so nothing is logged, unlike for a damaged one.
    EXPECT_FALSE(PlatDebugLogContains(u"registry"));
    // Looking up a key must not create the file.
    EXPECT_EQ(HostRead(RegistryFile()), "<missing>");
    // A null path opens the hive itself, which exists even in an empty registry.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, nullptr, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
    RegCloseKey(key);
    // A value that is neither a hive nor an open key is refused as a handle, which differs from a
    // key not found.
    EXPECT_EQ(RegOpenKeyExW(reinterpret_cast<HKEY>(0x1234), u"System", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
}

}  // namespace
