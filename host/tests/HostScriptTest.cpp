// Script lines of the host: records, devices, the processor and the checks
// that fail a script with the line and why.
#include <gtest/gtest.h>

#include <cstring>

#include "CommDevice.h"
#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "TestPage.h"
#include "plat/Testing.h"

namespace {

// The touch at (50, 40) in the key test lands inside button 100, whose Key element gives it id 70.
// Label 101 is the control whose text the `expect text` rows read. The rects are left, top, width
// and height: the label's last number, 60, is less than its top of 300, so it cannot be a bottom
// edge.
const char kLayout[] = R"(<Layout>
  <Ctrl id="100" class="KVTButton" rect="10,20,100,50"><Key id="70" comm="1"/></Ctrl>
  <Ctrl id="101" class="KVTLable" rect="0,300,800,60"/>
</Layout>)";

// Gives each test its own kit with the test page shown, a simulated device for the `set comm`
// lines and a callback that logs into `items` what the comm object delivers. Tests drive it
// through kit.RunScript and then read `items`, the processor or the debug log.
class HostScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Written before the load, since control 101 is looked up as soon as the page is there.
        CKVTPageKit::WriteFile(u"TestPage.xml", kLayout);
        // A fatal failure here ends SetUp and gtest skips the test body, so control 101 is not
        // used without a page.
        ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
        // The text that the passing `expect text 101` row matches and that the failing one finds
        // quoted in its reason.
        kit.Ctrl(101)->SetWindowText(u"Radio 87.5");
        // Without a registered device the `set comm` lines would fail as `set tuner` does, with no
        // simulated device of that name.
        ASSERT_TRUE(kvtparsers::RegisterSimDevice(std::make_shared<CCommDevice>()));
        // `this` travels as the context and comes back as Seen's last argument, because a static
        // function has no object of its own.
        kit.Host().Comm().RegisterCallBack(0, &Seen, this);
    }
    // Takes the same function and context as the registration. It has to happen before the members
    // go: `items` is declared after `kit` and so is destroyed first, and a delivery after that
    // would write into a dead vector.
    void TearDown() override { kit.Host().Comm().UnregisterCallBack(0, &Seen, this); }

    // Items as a page that registered with the comm object reads them.
    static LRESULT Seen(UINT msg, UINT code, LPARAM lParam, void* context) {
        auto* self = static_cast<HostScriptTest*>(context);
        // Null for a code the comm table does not declare; such an item is still logged, with no
        // bytes.
        const KVTItemDecl* decl = kCommItems.Find(code);
        std::vector<BYTE> bytes;
        // lParam is an address only for records and texts. For a plain value it is the number
        // itself, so the declared kind must be checked before anything is read through it.
        if (msg == WM_KVTCOMMINFO && decl && decl->kind == KVTItemKind::Record) {
            const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
            // The length comes from the declaration, as the message carries none: item 160 gives 9
            // bytes. They are copied now so that the test does not depend on the record living on
            // after the handler.
            bytes.assign(p, p + decl->size);
        }
        if (msg == WM_KVTCOMMINFO && decl && decl->kind == KVTItemKind::Text) {
            std::u16string text(reinterpret_cast<const WCHAR*>(lParam));
            // Each UTF-16 unit is narrowed to one byte, which keeps ASCII texts intact but would
            // lose other characters. A test must narrow its expected text in the same way.
            bytes.assign(text.begin(), text.end());
        }
        // Stands outside both conditions, so a plain value or another message also adds an entry,
        // with empty bytes, and counts in items.size().
        self->items.emplace_back(code, bytes);
        return 0;
    }

    CKVTPageKit kit{{u"KVTTestCtrls.dll"}};
    // Item code and copied bytes in order of delivery; tests check entries by position.
    std::vector<std::pair<UINT, std::vector<BYTE>>> items;
};

// Each line alone: "" when it passes, else the words of why it fails.
TEST_F(HostScriptTest, EachLinePassesOrFailsWithItsReason) {
    // The reason quotes only the first 64 characters of a long name, followed by dots, though the
    // row sends 17000. The string is a named local because Case keeps just a pointer to its
    // characters, which must stay valid through the loop.
    const std::string kLanguageTooLong =
        "processor field language takes a name the unit keeps (a line, with the other, of at most 16384 bytes), not '" +
        std::string(64, 'L') + "...'";
    // The rows run in order on one kit, so state carries over: the 17000-character language is put
    // in the list one row before it is chosen, and is therefore refused for its length and not as
    // unknown. Two hex digits make a byte, so 64 zeros fill a 32-byte record. In the contacts
    // batch 1056 zeros are 528 bytes, one entry; with the 4-byte count that makes 532, enough for
    // a count of 1 but not of 2, which needs 1060.
    struct Case {
        // A std::string, as some lines are built by repetition and one holds a NUL byte, at which
        // a plain C string would end.
        std::string line;
        // Any part of the reason will do, as it is searched for in the log.
        const char* why;
    } cases[] = {
        {"expect page 7777", ""},
        {"expect page 240", "the current page is 7777"},
        {"expect text 101 \"Radio 87.5\"", ""},
        {"expect text 101 \"Radio 90.1\"", "control 101 shows \"Radio 87.5\""},
        {"expect text 999 \"x\"", "no shown page has control 999"},
        {"expect text 101 Radio", "not understood: expect page ID"},
        {"expect colour 3", "not understood: expect page ID"},
        {"comm 160 hex FFFFFFFF FF FF FF FF 01", ""},
        {"comm 160 hex FFFF", "item 160 (function enable) is a record of 9 bytes; 2 given"},
        {"comm 160 hex F", "'F' is not hexadecimal bytes"},
        {"comm 160 7", "is a record of 9 bytes; a plain value given"},
        {"comm 4242 1", "item 4242 is not declared"},
        {"comm 244 text \"KVT \\\"1\\\"\"", ""},
        {"comm 244 text \"open", "a quoted text has no closing \""},
        {"comm 16 two", "not understood: a value is a number"},
        {"event {BB55B313-85C7-4163-AEAB-F11899A95171} 0xA717 7 hex 8001", ""},
        {"event {BB55B313-85C7-4163-AEAB-F11899A95171} 0xA717 7 hex 80", "is a record of 2 bytes; 1 given"},
        {"event {BB55B313-85C7-4163-AEAB-F11899A95171} 0xA717 160 5", "is a record of 9 bytes; a plain value given"},
        {"event {BB55B313-85C7-4163-AEAB-F11899A95171} 0xA717 16 1", ""},
        {"event {7E57AA11-0000-4000-8000-000000000077} 0xAAFF 2 hex 01", "message 43775 declares no record items"},
        {"event {7E57AA11-0000-4000-8000-000000000077} 0xB4C2 2 hex 01", "item 2 (work status) is a plain value, not a record"},
        {"event radio 0xB4C2 2 5", "'radio' is not a class id"},
        // The media parsers' records: whole, or the line is refused.
        {"event {29A459B3-63F0-488D-A250-3DE8C4CDAD33} 0xAAF9 4 hex " + std::string(64, '0'), ""},
        {"event {29A459B3-63F0-488D-A250-3DE8C4CDAD33} 0xAAF9 4 hex 0102", "item 4 (play information) is a record of 32 bytes; 2 given"},
        {"event {29A459B3-63F0-488D-A250-3DE8C4CDAD33} 0xAAF9 2 hex 01G2", "'01G2' is not hexadecimal bytes"},
        {"event {29A459B3-63F0-488D-A250-3DE8C4CDAD33} 0xAAF9 9 text \"Title\"", ""},
        {"event {29A459B3-63F0-488D-A250-3DE8C4CDAD33} 0xAAF9 9 7", "item 9 (title) is a zero-terminated UTF-16 text"},
        {"event {F215F3A7-FE66-483F-B948-C1384BC36ED7} 0xA715 3 hex " + std::string(68, 'A'), "is a record of 36 bytes; 34 given"},
        {"event {DBF1BD6F-BE63-4B70-9E4E-347A48D778DB} 0xB4BE 99 1", "item 99 is not declared"},
        {"event {A1A0C1EC-8947-449A-B8D7-662B32630770} 0xB4BD 13 hex " + std::string(80, '0'), "item 13 (track row) holds pointers; only a device sends it"},
        {"event {15D3A8D7-B7DE-4778-BF2A-D43EC1B09D71} 0xA905 3 hex " + std::string(48, '0'), "holds pointers"},
        // A listed network: the Wi-Fi page keeps its address while it is
        // listed, longer than a line's bytes live.
        {"event {44C2D325-3A6E-4732-B3F5-108945618BD7} 0xAB03 16 hex " + std::string(2120, '0'),
         "item 16 (network) is a record a page keeps while its device lists it; only a device sends it"},
        {"event {44C2D325-3A6E-4732-B3F5-108945618BD7} 0xAB03 17 hex " + std::string(2120, '0'), ""},
        // A contacts batch: a record sized by its count, refused unless it
        // holds every entry it counts.
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA906 64 hex 01000000 " + std::string(1056, '0'), ""},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA906 64 hex 02000000 " + std::string(1056, '0'),
         "item 64 (contacts batch) is a record of 4 bytes and the 528 of each entry it counts; 532 given"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA906 64 hex FFFFFFFF", "each entry it counts; 4 given"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA906 64 hex 0000", "each entry it counts; 2 given"},
        {"set comm devices 0x80", ""},
        {"set comm devices 300", "field devices of device comm takes 0 to 255, not 300"},
        {"set comm colour 1", "device comm has no field colour"},
        {"set tuner frequency 8750", "no simulated device is named tuner"},
        {"processor runstate 1", ""},
        {"processor navipath \"\\StorageCard\\Navi\\Navi.exe\"", ""},
        {"processor runstate fast", "processor field runstate takes a number, not 'fast'"},
        {"processor volume 3", "the processor has no field volume"},
        // Only a zone or language the unit offers, and one its next start
        // reads back from what it keeps.
        {"processor zone \"(GMT+08:00) Beijing\"", ""},
        {"processor zone \"(GMT+25:00) Nowhere\"",
         "processor field zone takes one of the unit's zones (processor zones), not '(GMT+25:00) Nowhere'"},
        {"processor language deutsch", ""},
        {"processor language Klingon",
         "processor field language takes one of the unit's languages (processor languages), not 'Klingon'"},
        {"processor languages \"English|" + std::string(17000, 'L') + "\"", ""},
        {"processor language " + std::string(17000, 'L'), kLanguageTooLong.c_str()},
        {"processor languages \"English|Deutsch\"", ""},
        {"tip 1 1 0 0 0 0", ""},
        {"tip 1 1 0 0", "not understood"},
        {"tip 1 1 0 0 0 0x100000000", "a tip slot's flag and type are 32-bit numbers"},
        {"icons hide", ""},
        {"icons off", "not understood"},
        {"page 4242", "page 4242 cannot be shown"},
        // Numbers: 32 bits at most, never wrapped; decimal or 0x hexadecimal.
        {"page 4294967298", "'4294967298' is not a number from 0 to 4294967295"},
        {"page 7777 0x100000001", "'0x100000001' is not a number from 0 to 4294967295"},
        {"page abc", "'abc' is not a number"},
        {"page", "not understood: page ID [SUB]"},
        {"expect page 4294967297", "'4294967297' is not a number from 0 to 4294967295"},
        {"expect page -1", "'-1' is not a number from 0 to 4294967295"},
        {"expect page 0x1E61", ""},
        {"close 4294967296", "'4294967296' is not a number from 0 to 4294967295"},
        {"sub 2 3", "not understood: sub SUB"},
        {"key 99999999999999999999999", "is not a number from 0 to 4294967295"},
        {"touch 10 4294967296", "'4294967296' is not a number from -2147483648 to 2147483647"},
        // Touches land on the 800 x 480 screen.
        {"touch 799 479", ""},
        {"touch 800 10", "(800, 10) lies outside the 800 x 480 screen"},
        {"down -1 0", "(-1, 0) lies outside the 800 x 480 screen"},
        {"move 0 480", "(0, 480) lies outside the 800 x 480 screen"},
        {"screenshot shot.bmp", "the screenshot shot.bmp cannot be written: its name must end in .png (it is written as PNG)"},
        {"comm 4294967299 1", "'4294967299' is not a number from 0 to 4294967295"},
        {"comm 16 4294967296", "'4294967296' is not a number from -2147483648 to 4294967295"},
        {"comm 16 0xFFFFFFFF", ""},
        {"comm 16 -2147483648", ""},
        {"set comm devices 0x1FFFFFFFF", "'0x1FFFFFFFF' is not a number from -2147483648 to 4294967295"},
        {"wait 2000000000", "a wait of more than an hour (3600000 ms) is refused when no window is shown"},
        {"wait 12ms", "'12ms' is not a number"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0x10000A71C 1 1", "'0x10000A71C' is not a number from 0 to 4294967295"},
        // The overlay request and the settings message carry their records.
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA71C 1 1234", "item 1 (tip slots) is a record of 24 bytes; a plain value given"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA71C 0 1234", "item 0 (tip slot built again) is a record of 24 bytes; a plain value given"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA71C 1 hex 01000000", "item 1 (tip slots) is a record of 24 bytes; 4 given"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA71C 1 hex " + std::string(48, '0'), ""},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xA71C 2 hex 00", "item 2 is not declared"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xB4BF 1 4096", "item 1 (system switches) is a record of 68 bytes; a plain value given"},
        {"event {B7D9B745-F0DD-4540-870F-72E4CC0FAD73} 0xB4BF 200 1", "item 200 is not declared"},
        {std::string("key 7\0 0", 9), "the line holds a NUL byte"},
        {"card sideways", "not understood"},
        {"card \"out\"", "not understood"},
        {"card out", "the unit names no storage card folder"},
        {"settle 100", ""},
        {"settle 60001", "'60001' is not a number from 0 to 60000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Otherwise the reason logged for an earlier row could satisfy this one.
        PlatClearDebugLog();
        bool passes = *c.why == 0;
        EXPECT_EQ(kit.RunScript("\n" + c.line + "\n"), passes ? 0 : 1);
        if (passes) continue;
        EXPECT_TRUE(PlatDebugLogContains(u"script line 2: "));
        EXPECT_TRUE(PlatDebugLogContains(PlatFromUtf8(c.why)));
    }
}

// Thread body that waits without a time limit, so the thread lives exactly as long as the test
// leaves the event unset.
DWORD WaitForEvent(LPVOID event) {
    WaitForSingleObject(static_cast<HANDLE>(event), INFINITE);
    return 0;
}

TEST_F(HostScriptTest, SettleWaitsForTheWorkerThreadsToEnd) {
    // Manual reset and not set at first: once set it stays set, so the thread ends even if it
    // reaches its wait late.
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, &WaitForEvent, event, 0, nullptr);
    // EXPECT and not ASSERT, because leaving the test here would skip SetEvent and the thread
    // would block for good.
    EXPECT_EQ(kit.RunScript("settle 10\n"), 1);
    EXPECT_TRUE(PlatDebugLogContains(u"a worker thread still runs after 10 ms"));
    SetEvent(event);
    // The 10000 ms are a limit, not a delay the test relies on: the line passes once the thread
    // has ended.
    EXPECT_EQ(kit.RunScript("settle 10000\n"), 0);
    // Closed only after the settle line, since the thread may still be waiting on the event until
    // then.
    CloseHandle(thread);
    CloseHandle(event);
}

// What the lines set reaches the pages and the host: records with their bytes,
// the device's changed item at the next pump, the processor's answers.
TEST_F(HostScriptTest, RecordsDevicesAndTheProcessorTakeWhatTheScriptSets) {
    // ASSERT, because the checks below index into what these lines delivered.
    ASSERT_EQ(kit.RunScript("comm 160 hex 01020304 05060708 01\n"
                            "comm 244 text \"Unit \\\"7\\\"\"\n"
                            "set comm mode 2\n"
                            "processor runstate 1\n"
                            "processor navitext \"Map\"\n"),
              0);
    // Five lines but three items: the two `processor` lines send none to this callback. The test
    // does not pump, so the device's item arrives through RunScript itself.
    ASSERT_EQ(items.size(), 3u);
    // The bytes keep the order they are written in; the spaces only separate groups.
    EXPECT_EQ(items[0], (std::pair<UINT, std::vector<BYTE>>{160, {1, 2, 3, 4, 5, 6, 7, 8, 1}}));
    std::u16string unit = u"Unit \"7\"";
    // The script's \" escapes arrive as plain quotes, and the outer quotes are dropped, leaving
    // eight characters.
    EXPECT_EQ(items[1].second, std::vector<BYTE>(unit.begin(), unit.end()));
    // `set comm mode 2` changes the second byte alone; 0xFC is the device's starting value for the
    // first. The whole record is sent again, not just the field.
    EXPECT_EQ(items[2], (std::pair<UINT, std::vector<BYTE>>{7, {0xFC, 2}}));
    EXPECT_EQ(kit.Host().Processor().GetRunState(), 1);
    WCHAR path[MAX_PATH], text[256];
    int type = -1;
    kit.Host().Processor().GetNaviPath(&type, path, text);
    EXPECT_EQ(std::u16string(text), u"Map");
}

// A key counts for the first `expect key` after it, not for a later one.
TEST_F(HostScriptTest, ExpectKeyLooksAtTheKeysSinceTheLastCheck) {
    EXPECT_EQ(kit.RunScript("touch 50 40\n"
                            "expect key 70\n"
                            "expect key 70\n"
                            "touch 50 40\n"
                            "expect key 71\n"),
              2);
    EXPECT_TRUE(PlatDebugLogContains(u"line 3: key 70 was not pressed since the last check (pressed: none)"));
    EXPECT_TRUE(PlatDebugLogContains(u"line 5: key 71 was not pressed since the last check (pressed: 70)"));
}

// A tip line sends the overlay request (wParam 1 and the slots' record), an
// icons line the status icon row's show (0) or hide (1), to the shown pages.
TEST_F(HostScriptTest, TipAndIconLinesReachTheShownPages) {
    // The fixture has already loaded this module, so the call returns the same instance and the
    // log is that of the page on screen.
    HMODULE module = LoadLibraryW(u"KVTTestPage.dll");
    auto events = reinterpret_cast<PFN_TestPageEvents>(GetProcAddress(module, "TestPageEvents"))();
    // Drops what the page received while it was loaded and shown, so that index 0 is the tip
    // line's event.
    events->clear();
    ASSERT_EQ(kit.RunScript("tip 1 1 0 12 1 38\nicons hide\nicons show\n"), 0);
    // One event for each script line, which makes the positions below safe to index.
    ASSERT_EQ(events->size(), 3u);
    EXPECT_EQ(events->at(0).msg, static_cast<UINT>(WM_KVTTIPINFO));
    EXPECT_EQ(events->at(0).wParam, 1u);
    // Only the presence of a record is checked; its bytes are not read after the script has ended.
    EXPECT_NE(events->at(0).lParam, 0);
    EXPECT_EQ(events->at(1).msg, static_cast<UINT>(WM_KVTSTATUSICONHIDE));
    EXPECT_EQ(events->at(1).lParam, 1);
    EXPECT_EQ(events->at(2).lParam, 0);
}

}  // namespace
