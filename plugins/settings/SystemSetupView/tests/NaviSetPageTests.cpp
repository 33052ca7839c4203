// The navigation and system information page (sub page 3): its information
// lines from the host, the Bluetooth parser and the version probe; the
// messages that change them; browse mode over the storage card, the choice
// handed to the host, the wait for a missing card and its prompt.
#include <cstring>
#include <functional>

#include "KVTBluetoothDouble.h"
#include "KVTCommRecords.h"
#include "KVTListItem.h"
#include "KVTVersionProbe.h"
#include "NaviSetPage.h"
#include "SettingTestKit.h"
#include "UnitTree.h"
#include "plat/Testing.h"

namespace {

// The host's system information strings: id, version, RAM second and first
// figure in kilobytes, flash first and second.
const char16_t kSixStrings[] = u"ID-1|V-1|524288|262144|F-1|F-2";
// What the version probe's stand-in makes of the version.
const char16_t kProbedVersion[] = u"KVT-HU 6.0.2 (2026-11-30)";

// Shared ground for the tests below. SetUp fills the host and parser doubles, Open or Switch(3)
// then makes the page, and the helpers read its controls or press them. The page takes its
// identification and version when it is made, so a test that wants other host data must set it
// before that point.
class NaviSetTest : public SettingTest {
protected:
    // The base SetUp goes first because the kit is used right after it. The parser, the numbered
    // texts and the system information all have to be in place before a page is made, which is why
    // Open is left to each test.
    void SetUp() override {
        SettingTest::SetUp();
        kit.AddParser<CKVTBluetoothDouble>();
        // Texts "T0", "T1", ...: a control shows which text it got.
        ASSERT_TRUE(CKVTPageKit::WriteNumberedLanguage(SETTING_LANGUAGE, 100));
        // The six fields are divided by "|". The page needs all six; with five it fills none of
        // the four lines made from them.
        SetProcessor("sysinfo", kSixStrings);
    }
    // One test points the module directory at another folder. Putting it back here keeps that
    // setting from reaching the next test if a case stops before its own reset.
    void TearDown() override { PlatSetModuleDir(KVT_MODULE_DIR); }

    // The page on screen, made from its layout or (bLayout false) in code.
    void Open(bool bLayout = true) {
        // The layout file must be installed before Load, since the page is built from it while
        // loading. An ASSERT that fails in this helper ends the helper alone, and the calling test
        // runs on.
        if (bLayout) { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({SETTING_NAVI_XML})); }
        ASSERT_NE(Load(u"SystemSetupView.dll", 3), nullptr);
        ASSERT_NE(SubPage(), nullptr);
    }
    // The host double refuses a field or value by returning false and giving the reason in why,
    // which the failure message prints. A misspelt field name therefore shows up here and not as a
    // puzzling text later.
    void SetProcessor(const char* field, const std::u16string& value) {
        std::string why;
        ASSERT_TRUE(kit.Host().Processor().Set(field, value, why)) << why;
    }
    static std::u16string Text(UINT uCtrlID) { return CKVTPageKit::TextOf(Shown(uCtrlID)); }
    static bool IsShown(UINT uCtrlID) { return Visible(Shown(uCtrlID)); }
    static std::vector<ListRow> Rows() { return ListRows(Shown(IDC_NAVISET_FILELIST)); }
    // A button released, as the host routes it.
    void Release(UINT uCtrlID) {
        // The pump after the press lets the host deliver what is pending, so a test can check the
        // outcome on its next line.
        Press(uCtrlID, BTNSTATE_RELEASED);
        kit.Host().Pump();
    }
    // The list's row activated by a tap.
    void Activate(int nRow) {
        // The row is selected before the click is sent because the browser's OnItemActivated takes
        // no row and has to go by the list's selection. Sending the click alone would act on
        // whichever row was selected before.
        Shown(IDC_NAVISET_FILELIST)->BaseMsgEx(LSTCMD_SETSEL, nRow, 0);
        root->DefWindowProcW(WM_LISTITEMCLICK, IDC_NAVISET_FILELIST, nRow);
    }
    // The host's requests of a kind.
    std::vector<std::u16string> Requests(const std::u16string& prefix) {
        // Matches on the start of the request, so u"SetNaviPath" finds "SetNaviPath 0
        // \Storagecard\Navi\navi.exe" with its arguments. A request shorter than the prefix
        // compares unequal and is left out.
        std::vector<std::u16string> found;
        for (const std::u16string& request : kit.Host().Processor().Requests())
            if (request.compare(0, prefix.size(), prefix) == 0) found.push_back(request);
        return found;
    }
    size_t CommRequests(UINT uCode) {
        size_t n = 0;
        // Each comparison adds 0 or 1. The size test stands before args[0], so a call recorded
        // without arguments is never indexed.
        for (const ParserCall& call : kit.CommCalls())
            n += call.name == "RequestCommInfo" && call.args.size() == 1 && call.args[0] == uCode;
        return n;
    }
    // The information controls that browse mode hides (but RAM and flash,
    // which only the layout gives a size).
    static bool InfoShown() {
        // One hidden control is enough for false. A false result thus does not prove that browse
        // mode hid them all, and the browsing test checks several controls by themselves.
        for (UINT uID : {IDC_NAVISET_TITLE, IDC_NAVISET_PATH, IDC_NAVISET_BROWSE, IDC_NAVISET_ID, IDC_NAVISET_VERSION,
                         IDC_NAVISET_SERIAL, IDC_NAVISET_MCUVERSION, IDC_NAVISET_BTVERSION, IDC_NAVISET_TCONVERSION,
                         IDC_NAVISET_MEDIAVERSION})
            if (!IsShown(uID)) return false;
        return true;
    }
    // Both controls must be visible, so EXPECT_FALSE(Browsing()) is already met when one of them
    // is hidden.
    static bool Browsing() { return IsShown(IDC_NAVISET_FILELIST) && IsShown(IDC_NAVISET_LEAVE); }
};

// The card: a folder Maps, the program in Navi, a text file.
void MakeCard() {
    // Parents are made before their children. Maps stays empty, so entering it lists nothing but
    // the way up, and readme.txt is there to be filtered out of a listing if one ever reached it.
    MakeFolder(u"\\Storagecard");
    MakeFolder(u"\\Storagecard\\Maps");
    MakeFolder(u"\\Storagecard\\Navi");
    MakeFile(u"\\Storagecard\\Navi\\navi.exe");
    MakeFile(u"\\Storagecard\\readme.txt");
}
// Writes the Folder value of a storage profile. RegCreateKeyExW also creates the missing keys
// above it. With null data the key is made without a Folder value, which the page treats
// differently from a missing key.
void SetSdProfile(const std::u16string& profile, const BYTE* data, DWORD cb, DWORD dwType = REG_SZ) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, (u"System\\StorageManager\\Profiles\\" + profile).c_str(), 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    if (data) { ASSERT_EQ(RegSetValueExW(key, u"Folder", 0, dwType, data, cb), ERROR_SUCCESS); }
    RegCloseKey(key);
}
void SetSdFolder(const std::u16string& profile, const char16_t* folder) {
    // The registry counts a string in bytes with its terminator: "SDCard" has 6 characters, so (6
    // + 1) * 2 = 14 bytes are written.
    SetSdProfile(profile, reinterpret_cast<const BYTE*>(folder),
                 static_cast<DWORD>((std::char_traits<char16_t>::length(folder) + 1) * sizeof(WCHAR)));
}

}  // namespace

// Runs the same expectations on a page made from the layout and on one made in code. The order
// matters: the first pass installs the layout file and the second deletes it.
TEST_F(NaviSetTest, TheInformationLinesComeFromTheHostTheParsersAndTheProbe) {
    for (bool bLayout : {true, false}) {
        SCOPED_TRACE(bLayout ? "from the layout" : "in code");
        SetProcessor("navipath", u"\\Storagecard\\Navi\\navi.exe");
        // With the file gone, the next making of the page has to fall back to code. The module is
        // already loaded by then, so Switch(3) makes the page again in place of Open.
        if (!bLayout) { ASSERT_TRUE(DeleteFileW(u"\\Windows\\" SETTING_NAVI_XML)); }
        if (root) Switch(3);
        else Open(bLayout);
        EXPECT_EQ(Text(IDC_NAVISET_TITLE), u"T8");
        EXPECT_EQ(Text(IDC_NAVISET_PATH), u"\\Storagecard\\Navi\\navi.exe");
        EXPECT_EQ(Text(IDC_NAVISET_ID), u"ID: ID-1");
        // The second host string, V-1, does not appear itself: the page passes it to the probe and
        // shows the answer.
        EXPECT_EQ(Text(IDC_NAVISET_VERSION), std::u16string(u"VER: ") + kProbedVersion);
        // The kilobytes are divided by 1024 and the two figures change places: 524288 gives 512 MB
        // and 262144 gives 256 MB, and the later field is written first. The flash fields also
        // swap places in their wording test below only if the host swaps them; here they stay in
        // order as plain text.
        EXPECT_EQ(Text(IDC_NAVISET_RAM), u"RAM: 256 MB/512 MB");
        EXPECT_EQ(Text(IDC_NAVISET_FLASH), u"FLASH: F-1/F-2");
        // The host's and the Bluetooth parser's answers.
        EXPECT_EQ(Text(IDC_NAVISET_MCUVERSION), u"MCUVER: MCU 3.12.4");
        EXPECT_EQ(Text(IDC_NAVISET_SERIAL), u"SN: KVT0042-7781-0316");
        EXPECT_EQ(Text(IDC_NAVISET_TCONVERSION), u"TCONVER: TCON 1.08");
        EXPECT_EQ(Text(IDC_NAVISET_MEDIAVERSION), u"MEDIAVER: MEDIA 2.40.1");
        ASSERT_NE(kit.Parser<CKVTBluetoothDouble>(), nullptr);
        // Looks at the last RequestInfo call, so a page that asks the parser for something else
        // after the version would fail here.
        EXPECT_EQ(kit.Parser<CKVTBluetoothDouble>()->Calls("RequestInfo").back().args[0], WPARAM_BT_VERSION);
        EXPECT_TRUE(InfoShown());
        // The path field only shows; the browse button beside it chooses.
        EXPECT_FALSE(Enabled(Shown(IDC_NAVISET_PATH)));
        EXPECT_TRUE(Enabled(Shown(IDC_NAVISET_BROWSE)));
        // The comparison with bLayout checks both ways: the two lines must be visible with the
        // layout, and must not both be visible on the page made in code.
        EXPECT_EQ(IsShown(IDC_NAVISET_RAM) && IsShown(IDC_NAVISET_FLASH), bLayout);
        EXPECT_FALSE(Shown(IDC_NAVISET_CAPTION)) << "no caption naming the GPS monitor";
        EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
        EXPECT_FALSE(IsShown(IDC_NAVISET_FILELIST));
        for (UINT uID : {IDC_NAVISET_LEAVE, IDC_NAVISET_PAGEUP, IDC_NAVISET_PAGEDOWN, IDC_NAVISET_SCROLLBAR})
            EXPECT_FALSE(IsShown(uID)) << uID;
    }
}

// Two ways for the probe to be of no use: its module does not load, or it loads from a folder
// whose copy lacks the entry point. In both the page falls back to the host's second string, V-1,
// unchanged.
TEST_F(NaviSetTest, TheVersionIsTheHostsWithoutTheProbeOrItsEntryPoint) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
    } const cases[] = {
        {"no probe", [] { PlatFailModuleLoad(KVT_VERSIONPROBE_DLL); }},
        {"no entry point", [] { PlatSetModuleDir(std::string(KVT_MODULE_DIR) + "/probe_noentry"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The failure must be arranged before the page is made, because the version line is filled
        // at that time.
        c.prepare();
        if (root) Switch(3);
        else Open();
        EXPECT_EQ(Text(IDC_NAVISET_VERSION), u"VER: V-1");
        PlatSetModuleDir(KVT_MODULE_DIR);
    }
}

// The count of strings is checked as a whole. Both RAM figures are present in these five, yet the
// RAM line stays empty as well. The microcontroller's version comes by a separate request and is
// not affected.
TEST_F(NaviSetTest, FiveStringsSetNoLineOfTheInformation) {
    SetProcessor("sysinfo", u"ID-1|V-1|524288|262144|F-1");
    // Set before Open, so that the answer is ready when the starting page asks for it.
    kit.Host().Comm().SetItem(WPARAM_COMM_MCUVERSION, KVTItem::Text(u"M"));
    Open();
    for (UINT uID : {IDC_NAVISET_ID, IDC_NAVISET_VERSION, IDC_NAVISET_RAM, IDC_NAVISET_FLASH})
        EXPECT_EQ(Text(uID), u"") << uID;
    // Only the page's start asks for the microcontroller's version; its answer shows.
    EXPECT_EQ(CommRequests(WPARAM_COMM_MCUVERSION), 1u);
    EXPECT_EQ(Text(IDC_NAVISET_MCUVERSION), u"MCUVER: M");
}

// Showing the page reads the system information again but renews two lines from it. The
// identification and version keep the values from when the page was made, though the host now
// reports ID-2 and V-2.
TEST_F(NaviSetTest, ShowingThePageAgainRefreshesRamAndFlashOnly) {
    Open();
    SetProcessor("sysinfo", u"ID-2|V-2|2097152|1048576|F-3|F-4");
    SubPage()->ShowPage(TRUE);
    // 1048576 / 1024 = 1024 and 2097152 / 1024 = 2048, again with the fourth field first.
    EXPECT_EQ(Text(IDC_NAVISET_RAM), u"RAM: 1024 MB/2048 MB");
    EXPECT_EQ(Text(IDC_NAVISET_FLASH), u"FLASH: F-3/F-4");
    EXPECT_EQ(Text(IDC_NAVISET_ID), u"ID: ID-1");
    EXPECT_EQ(Text(IDC_NAVISET_VERSION), std::u16string(u"VER: ") + kProbedVersion);
    // Fewer strings change nothing.
    SetProcessor("sysinfo", u"");
    // An empty answer has fewer than six strings, so the last good figures stay on screen and are
    // not blanked.
    SubPage()->ShowPage(TRUE);
    EXPECT_EQ(Text(IDC_NAVISET_RAM), u"RAM: 1024 MB/2048 MB");
}

// Sends the messages straight to the page's WindowProc, with the text pointer in the LPARAM. The
// result is 1 even for codes the page does not handle.
TEST_F(NaviSetTest, VersionMessagesSetTheirLinesAndEveryMessageAnswersOne) {
    Open();
    struct Case {
        UINT uMsg, uCode;
        const char16_t* text;  // null: a null pointer
        UINT uCtrlID;
        const char16_t* shown;  // null: the line unchanged
    };
    // Empty and null texts differ by line. The microcontroller and serial lines show the bare
    // label, the TCON and media lines turn both into UNKNOWN, and the Bluetooth line shows UNKNOWN
    // for an empty text but ignores a null one.
    const Case cases[] = {
        {WM_KVTCOMMINFO, WPARAM_COMM_MCUVERSION, u"", IDC_NAVISET_MCUVERSION, u"MCUVER: "},
        {WM_KVTCOMMINFO, WPARAM_COMM_MCUVERSION, nullptr, IDC_NAVISET_MCUVERSION, u"MCUVER: "},
        {WM_KVTCOMMINFO, WPARAM_COMM_MCUVERSION, u"4.0", IDC_NAVISET_MCUVERSION, u"MCUVER: 4.0"},
        {WM_KVTCOMMINFO, WPARAM_COMM_TCONVERSION, u"", IDC_NAVISET_TCONVERSION, u"TCONVER: UNKNOWN"},
        {WM_KVTCOMMINFO, WPARAM_COMM_TCONVERSION, nullptr, IDC_NAVISET_TCONVERSION, u"TCONVER: UNKNOWN"},
        {WM_KVTCOMMINFO, WPARAM_COMM_TCONVERSION, u"T2", IDC_NAVISET_TCONVERSION, u"TCONVER: T2"},
        {WM_KVTCOMMINFO, WPARAM_COMM_MEDIAVERSION, u"", IDC_NAVISET_MEDIAVERSION, u"MEDIAVER: UNKNOWN"},
        {WM_KVTCOMMINFO, WPARAM_COMM_MEDIAVERSION, nullptr, IDC_NAVISET_MEDIAVERSION, u"MEDIAVER: UNKNOWN"},
        {WM_KVTCOMMINFO, WPARAM_COMM_SERIALNUMBER, u"S-9", IDC_NAVISET_SERIAL, u"SN: S-9"},
        {WM_KVTCOMMINFO, WPARAM_COMM_SERIALNUMBER, nullptr, IDC_NAVISET_SERIAL, u"SN: "},
        {WM_KVTBLUETOOTHINFO, WPARAM_BT_VERSION, u"", IDC_NAVISET_BTVERSION, u"BLUETOOTH: UNKNOWN"},
        {WM_KVTBLUETOOTHINFO, WPARAM_BT_VERSION, u"B7", IDC_NAVISET_BTVERSION, u"BLUETOOTH: B7"},
        {WM_KVTBLUETOOTHINFO, WPARAM_BT_VERSION, nullptr, IDC_NAVISET_BTVERSION, nullptr},
        // Other codes of the same messages touch no line.
        {WM_KVTCOMMINFO, WPARAM_COMM_FUNCINFO, nullptr, IDC_NAVISET_MCUVERSION, nullptr},
        {WM_KVTBLUETOOTHINFO, WPARAM_BT_MODULETEXT, u"x", IDC_NAVISET_BTVERSION, nullptr},
    };
    for (const Case& c : cases) {
        // A marker text tells a line that was left alone from one that was written again with its
        // old value.
        Shown(c.uCtrlID)->SetWindowText(u"before");
        EXPECT_EQ(SubPage()->WindowProc(c.uMsg, c.uCode, reinterpret_cast<LPARAM>(c.text)), 1);
        EXPECT_EQ(Text(c.uCtrlID), c.shown ? c.shown : u"before") << c.uCode;
    }
    // A null LPARAM goes with each of these, so the page must answer without reading through it.
    for (UINT uMsg : {WM_KVTSETTINGINFO, WM_USER, WM_KVTCOMMINFO})
        EXPECT_EQ(SubPage()->WindowProc(uMsg, 160, 0), 1) << uMsg;
}

// The state record counts when nState equals NAVISTATE_PATHSET. It then ends browse mode, if that
// is on, and puts szPath in the path line.
TEST_F(NaviSetTest, TheNavigationStateSixLeavesBrowseModeAndShowsItsPath) {
    MakeCard();
    Open();
    NAVISTATEINFO state = {};
    // The sizeof of the literal is in bytes and takes in the terminating NUL, so the copied path
    // is a complete string.
    std::memcpy(state.szPath, u"\\Storagecard\\Other\\go.exe", sizeof u"\\Storagecard\\Other\\go.exe");
    auto send = [&](const NAVISTATEINFO* pState) {
        return SubPage()->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_NAVISTATE, reinterpret_cast<LPARAM>(pState));
    };
    Release(IDC_NAVISET_BROWSE);
    ASSERT_TRUE(Browsing());
    // Another state, or no record: nothing.
    state.nState = 5;
    // State 5 carries a valid path and still has to be ignored, which shows that the state decides
    // and not the presence of a path.
    EXPECT_EQ(send(&state), 1);
    EXPECT_EQ(send(nullptr), 1);
    EXPECT_TRUE(Browsing());
    state.nState = NAVISTATE_PATHSET;
    EXPECT_EQ(send(&state), 1);
    EXPECT_FALSE(Browsing());
    EXPECT_TRUE(InfoShown());
    EXPECT_EQ(Text(IDC_NAVISET_PATH), u"\\Storagecard\\Other\\go.exe");
    // Out of browse mode only the path changes; a text without its NUL is
    // read to the field's last character but one.
    std::fill(std::begin(state.szPath), std::end(state.szPath), u'x');
    EXPECT_EQ(send(&state), 1);
    // The field is filled to its end with no NUL. The page shows 259 characters, so the read stops
    // inside the record and does not run on past it.
    EXPECT_EQ(Text(IDC_NAVISET_PATH), std::u16string(259, u'x'));
    // A path that came from the host is shown but not sent back as a new choice.
    EXPECT_TRUE(Requests(u"SetNaviPath").empty());
}

// Follows a choice from the browse button to the host: the list is walked, the program's row is
// activated, and the page leaves browse mode, shows the path and sends it on.
TEST_F(NaviSetTest, BrowsingTheCardChoosesTheProgramTheHostKeeps) {
    MakeCard();
    Open();
    // Kept for the comparison at the end, which makes sure that the choice really replaced another
    // path.
    const std::u16string shownPath = Text(IDC_NAVISET_PATH);
    Release(IDC_NAVISET_BROWSE);
    EXPECT_TRUE(Browsing());
    EXPECT_FALSE(IsShown(IDC_NAVISET_PATH));
    EXPECT_FALSE(IsShown(IDC_NAVISET_BROWSE));
    EXPECT_FALSE(IsShown(IDC_NAVISET_ID));
    EXPECT_TRUE(IsShown(IDC_NAVISET_BROWSEDECOR1));
    EXPECT_TRUE(IsShown(IDC_NAVISET_BROWSEDECOR2));
    // The card root: its folders, no way up, no file but ".exe" ones.
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"Maps", 1}, {u"Navi", 1}}));
    // The second number of a row tells its sort: 0 the way up, 1 a folder, 2 a file. The root has
    // no way up, so Navi is row 1 there, while inside Navi row 0 leads up and row 1 is the
    // program.
    Activate(1);
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"[..]", 0}, {u"navi.exe", 2}}));
    Activate(0);
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"Maps", 1}, {u"Navi", 1}}));
    // The same index does two things: the first call enters Navi, the second picks navi.exe in the
    // new listing.
    Activate(1);
    Activate(1);
    EXPECT_FALSE(Browsing());
    EXPECT_TRUE(InfoShown());
    EXPECT_FALSE(IsShown(IDC_NAVISET_BROWSEDECOR1));
    EXPECT_EQ(Text(IDC_NAVISET_PATH), u"\\Storagecard\\Navi\\navi.exe");
    EXPECT_EQ(Requests(u"SetNaviPath"), std::vector<std::u16string>{u"SetNaviPath 0 \\Storagecard\\Navi\\navi.exe"});
    int nKind = 0;
    WCHAR szPath[MAX_PATH], szText[256];
    // Reads the path back through the host's own getter, so that the request is known to have been
    // kept and not merely recorded.
    kit.Host().Processor().GetNaviPath(&nKind, szPath, szText);
    EXPECT_EQ(std::u16string(szPath), u"\\Storagecard\\Navi\\navi.exe");

    // The leave button ends browse mode with the lines as they were.
    Release(IDC_NAVISET_BROWSE);
    // Moves within the list before leaving, to show that a walk without a chosen program changes
    // neither the path nor the number of requests.
    Activate(0);
    Release(IDC_NAVISET_LEAVE);
    EXPECT_FALSE(Browsing());
    EXPECT_TRUE(InfoShown());
    EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
    EXPECT_EQ(Text(IDC_NAVISET_PATH), u"\\Storagecard\\Navi\\navi.exe");
    EXPECT_EQ(Requests(u"SetNaviPath").size(), 1u);
    EXPECT_NE(shownPath, Text(IDC_NAVISET_PATH));
    EXPECT_FALSE(Enabled(Shown(IDC_NAVISET_PATH))) << "the path field takes touches after browsing";
}

// Six rows fit, so 6 and 7 lie on either side of the limit. Going back to 6 shows that the scroll
// controls disappear again and do not just stay once shown.
TEST_F(NaviSetTest, MoreThanSixRowsShowTheScrollControlsWhileTheListIsShown) {
    MakeFolder(u"\\Storagecard");
    Open();
    for (int nFolders : {6, 7, 6}) {
        for (int i = 0; i < 7; ++i) {
            const std::u16string folder = PlatFormat(u"\\Storagecard\\F%d", i);
            // Brings the card to exactly nFolders folders from whatever the last pass left. The
            // results are ignored, since creating a folder that exists or removing one that does
            // not is expected here.
            if (i < nFolders) CreateDirectoryW(folder.c_str(), nullptr);
            else RemoveDirectoryW(folder.c_str());
        }
        Release(IDC_NAVISET_BROWSE);
        ASSERT_EQ(Rows().size(), static_cast<size_t>(nFolders));
        for (UINT uID : {IDC_NAVISET_PAGEUP, IDC_NAVISET_PAGEDOWN, IDC_NAVISET_SCROLLBAR})
            EXPECT_EQ(IsShown(uID), nFolders > 6) << nFolders << " rows, control " << uID;
        Release(IDC_NAVISET_LEAVE);
        // Checked after seven rows too, where the scroll controls were visible and must go
        // together with the list.
        for (UINT uID : {IDC_NAVISET_PAGEUP, IDC_NAVISET_PAGEDOWN, IDC_NAVISET_SCROLLBAR}) EXPECT_FALSE(IsShown(uID));
    }
}

// With 14 rows and six to a page, a full page remains below the first one, so paging down moves
// the top row from 0 to exactly 6 without being held back by the end of the list.
TEST_F(NaviSetTest, ThePageButtonsTurnTheListOnePageTheirWay) {
    MakeFolder(u"\\Storagecard");
    for (int i = 0; i < 14; ++i) MakeFolder(PlatFormat(u"\\Storagecard\\F%02d", i));
    Open();
    Release(IDC_NAVISET_BROWSE);
    ASSERT_EQ(Rows().size(), 14u);
    const auto top = [] {
        int nTop = -1;
        // The list writes its top row through the pointer in the WPARAM. The starting value -1
        // cannot pass for a row if the command goes unanswered.
        Shown(IDC_NAVISET_FILELIST)->BaseMsgEx(LSTCMD_GETTOP, reinterpret_cast<WPARAM>(&nTop), 0);
        return nTop;
    };
    ASSERT_EQ(top(), 0);
    Release(IDC_NAVISET_PAGEUP);
    EXPECT_EQ(top(), 0) << "up from the first rows stays";
    Release(IDC_NAVISET_PAGEDOWN);
    EXPECT_EQ(top(), 6) << "down: the next six rows";
    Release(IDC_NAVISET_PAGEUP);
    EXPECT_EQ(top(), 0) << "up: back to the first rows";
}

// The browser on the page's list, where the card root does not lead: the way
// up from a top folder lists the storage roots, and a folder named in
// brackets is entered by its name without them.
TEST_F(NaviSetTest, UpFromATopFolderListsTheRootsAndABracketedNameLosesItsBrackets) {
    MakeCard();
    MakeFolder(u"\\USBDisk");
    MakeFolder(u"\\Storagecard\\[x]");
    MakeFile(u"\\Storagecard\\[x]\\in.exe");
    // The profile's Folder value is what makes USBDisk one of the storage roots listed below.
    SetSdFolder(u"USBDisk", u"USBDisk");
    Open();
    CKVTFileBrowser browser;
    // A second browser is bound to the page's list so that it can be sent to folders outside the
    // card. Activation is then called on it directly, as a click through the root would reach the
    // page.
    browser.Bind(Shown(IDC_NAVISET_FILELIST), nullptr, nullptr, nullptr, u"exe|", nullptr, nullptr);
    const auto activate = [&](int nRow) {
        Shown(IDC_NAVISET_FILELIST)->BaseMsgEx(LSTCMD_SETSEL, nRow, 0);
        browser.OnItemActivated();
    };
    browser.Navigate(u"\\USBDisk");
    ASSERT_EQ(Rows(), (std::vector<ListRow>{{u"[..]", 0}}));
    activate(0);
    // Going up from a top folder leads to \Device, whose rows are the storage roots and not the
    // contents of a real folder. Activating one goes to \USBDisk, not to \Device\USBDisk.
    EXPECT_EQ(browser.CurrentPath(), u"\\Device");
    ASSERT_EQ(Rows(), (std::vector<ListRow>{{u"USBDisk", 1}}));
    activate(0);
    EXPECT_EQ(browser.CurrentPath(), u"\\USBDisk");

    browser.Navigate(u"\\Storagecard");
    ASSERT_EQ(Rows(), (std::vector<ListRow>{{u"Maps", 1}, {u"Navi", 1}, {u"[x]", 1}}));
    // The brackets are taken off the row's name before it is added to the path, so "[x]" leads to
    // "\Storagecard\x". The program in.exe lies in the bracketed folder and tells the two apart.
    activate(2);
    EXPECT_EQ(browser.CurrentPath(), u"\\Storagecard\\x");
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"[..]", 0}})) << "not the bracketed folder's program";
}

// The card is looked for every 1000 ms while browsing. A vanished card empties the list but does
// not end browse mode, and a returning card is listed from its root even though Maps was open
// before.
TEST_F(NaviSetTest, TheCardPollFollowsTheCardWhileBrowsing) {
    MakeCard();
    Open();
    Release(IDC_NAVISET_BROWSE);
    Activate(0);  // \Storagecard\Maps
    ASSERT_EQ(Rows(), (std::vector<ListRow>{{u"[..]", 0}}));
    // Renaming takes the whole card away in one step and lets it come back with the same contents.
    ASSERT_TRUE(MoveFileW(u"\\Storagecard", u"\\Away"));
    kit.Advance(1000);
    EXPECT_TRUE(Rows().empty());
    ASSERT_TRUE(MoveFileW(u"\\Away", u"\\Storagecard"));
    // The last look was at 1000 ms, so the next falls at 2000; at 1999 the list must still be
    // empty.
    kit.Advance(999);
    EXPECT_TRUE(Rows().empty());
    kit.Advance(1);
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"Maps", 1}, {u"Navi", 1}}));
    EXPECT_TRUE(Browsing());
}

// No \Storagecard exists in these cases. T50 appears when the registry names a card folder that
// exists, T48 otherwise. SDMemory is asked first, and once its key exists SDMMC is not consulted,
// even if SDMemory has no usable Folder.
TEST_F(NaviSetTest, AMissingCardIsWaitedForThenPromptedWithTheRegistrysReason) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char16_t* prompt;
    };
    const DWORD dwNumber = 1;
    const Case cases[] = {
        {"no profile", [] {}, u"T48"},
        {"the card folder is elsewhere", [] { SetSdFolder(u"SDMemory", u"SDCard"), MakeFolder(u"\\SDCard"); }, u"T50"},
        {"the card folder is missing", [] { SetSdFolder(u"SDMemory", u"SDCard"); }, u"T48"},
        {"SDMMC names it", [] { SetSdFolder(u"SDMMC", u"SDCard"), MakeFolder(u"\\SDCard"); }, u"T50"},
        {"SDMemory without a folder: SDMMC is not read",
         [] { SetSdProfile(u"SDMemory", nullptr, 0), SetSdFolder(u"SDMMC", u"SDCard"), MakeFolder(u"\\SDCard"); },
         u"T48"},
        {"a folder of another type",
         [&] {
             // The value has the right name but is a number, so it must not be taken for a folder
             // even though \SDCard exists.
             SetSdProfile(u"SDMemory", reinterpret_cast<const BYTE*>(&dwNumber), sizeof dwNumber, REG_DWORD);
             MakeFolder(u"\\SDCard");
         },
         u"T48"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the last case left. Otherwise the SDMemory folder of an earlier case would
        // still be found in the case that needs the key without one, and the case of the missing
        // folder would find \SDCard present.
        RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"System\\StorageManager");
        RemoveDirectoryW(u"\\SDCard");
        c.prepare();
        if (root) Switch(3);
        else Open();
        Release(IDC_NAVISET_BROWSE);
        // The two times are pinned to the millisecond: the prompt comes 3500 ms after the press
        // and goes 3000 ms after it appeared.
        kit.Advance(3499);
        EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
        kit.Advance(1);
        EXPECT_TRUE(IsShown(IDC_NAVISET_PROMPT));
        EXPECT_EQ(Text(IDC_NAVISET_PROMPT), c.prompt);
        EXPECT_FALSE(Browsing());
        kit.Advance(2999);
        EXPECT_TRUE(IsShown(IDC_NAVISET_PROMPT));
        kit.Advance(1);
        EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
    }
}

TEST_F(NaviSetTest, ASecondPressRestartsTheWaitAndATapHidesThePrompt) {
    Open();
    Release(IDC_NAVISET_BROWSE);
    kit.Advance(2000);
    Release(IDC_NAVISET_BROWSE);
    // This is 5499 ms after the first press, well past its 3500, so a missing prompt proves that
    // the second press started the wait over.
    kit.Advance(3499);
    EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
    kit.Advance(1);
    ASSERT_TRUE(IsShown(IDC_NAVISET_PROMPT));
    // A tap hides it; its timer then only hides it again.
    kit.Advance(1000);
    Release(IDC_NAVISET_PROMPT);
    EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
    // The tap came 1000 ms into the prompt's 3000 and did not stop its timer. Showing the prompt
    // again by hand makes the timer's later hiding visible after the remaining 2000 ms.
    Shown(IDC_NAVISET_PROMPT)->ShowWindow(SW_SHOW);
    kit.Advance(2000);
    EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
    // A card that comes during the wait is browsed.
    Release(IDC_NAVISET_BROWSE);
    // The card arrives after the press, when the page is already waiting. At the end of the wait
    // the page looks again and browses in place of prompting.
    MakeCard();
    kit.Advance(3500);
    EXPECT_TRUE(Browsing());
    EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
    EXPECT_EQ(Rows(), (std::vector<ListRow>{{u"Maps", 1}, {u"Navi", 1}}));
}

// Goes through three ways of leaving: hiding while browsing, hiding during the wait for a card,
// and switching to another page during that wait.
TEST_F(NaviSetTest, HidingThePageEndsBrowseModeAndTheWaits) {
    MakeCard();
    Open();
    Release(IDC_NAVISET_BROWSE);
    ASSERT_TRUE(Browsing());
    // Browse mode ends by showing every information control, the prompt too.
    IKVTCtrlBase* pList = Shown(IDC_NAVISET_FILELIST);
    IKVTCtrlBase* pPrompt = Shown(IDC_NAVISET_PROMPT);
    SubPage()->ShowPage(FALSE);
    EXPECT_FALSE(Visible(pList));
    EXPECT_TRUE(Visible(pPrompt));
    SubPage()->ShowPage(TRUE);
    // A wait in progress goes with the page: no prompt comes.
    RemoveDirectoryW(u"\\Storagecard\\Maps");
    ASSERT_TRUE(MoveFileW(u"\\Storagecard", u"\\Away"));
    // The prompt was left visible by the end of browse mode. It is hidden first, so that the check
    // after the wait can tell whether a new one came.
    Release(IDC_NAVISET_PROMPT);
    Release(IDC_NAVISET_BROWSE);
    SubPage()->ShowPage(FALSE);
    // 4000 ms is beyond the 3500 of the wait, so a timer that survived the hiding would have
    // brought up the prompt.
    kit.Advance(4000);
    EXPECT_FALSE(IsShown(IDC_NAVISET_PROMPT));
    // A page switched away mid-wait leaves its timer to nobody.
    Switch(3);
    Release(IDC_NAVISET_BROWSE);
    Switch(4);
    // Nothing is compared here: the test passes if the time of the old wait runs out without the
    // timer reaching the page that was left.
    kit.Advance(4000);
}
