// The Bluetooth-module update page in the host with the core controls, the
// Bluetooth parser's double and the firmware loader's double: the layout's
// controls set up, the search for the firmware file on the card, the port
// name, the whole update with its progress, its success and its failures,
// closing while it runs, the card pulled, and the threads ended cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DfuLibDouble.h"
#include "KVTBluetoothDouble.h"
#include "KVTCtrlInterface.h"
#include "KVTPageKit.h"
#include "TestCtrl.h"
#include "plat/Testing.h"

namespace {

const UINT PAGE_ID = 249;
const UINT kFirst = 63745, kList = 63747, kUpdate = 63749, kProgress = 63753, kStatus = 63754, kSecond = 63755;
const WCHAR kCard[] = u"\\Storagecard";
const WCHAR kFolder[] = u"\\Storagecard\\BtUpdate\\";

// Creates the file and the folders on its way.
void MakeFile(const std::u16string& path) {
    for (size_t at = path.find(u'\\', 1); at != std::u16string::npos; at = path.find(u'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << PlatToUtf8(path);
    CloseHandle(file);
}

void SetRegString(LPCWSTR key, LPCWSTR name, const std::u16string& value) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR)));
    RegCloseKey(h);
}

void SetCardFolder(LPCWSTR profile, const std::u16string& folder) {
    SetRegString((std::u16string(u"System\\StorageManager\\Profiles\\") + profile).c_str(), u"Folder", folder);
}

class BtUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"BtUpdatePage.Xml", u"BtUpdate.lng", u"BtUpdatePage.KSkin"}));
        SetCardFolder(u"SDMemory", u"Storagecard");
    }
    void TearDown() override {
        if (m_dfu) m_dfu->Release();
        if (m_page && kvtframe::IsLivePage(m_page)) delete m_page;
        EXPECT_EQ(PlatWaitForThreads(10000), 0);
        if (m_hDfu) FreeLibrary(m_hDfu);
        PlatSetModuleDir(KVT_MODULE_DIR);
    }

    // The loader's double, from the test modules or a variant's folder
    // ("dfu_nodfu", "dfu_noerror"); the page loads the same module.
    void UseLoader(const char* variant = nullptr) {
        if (variant) PlatSetModuleDir(std::string(KVT_MODULE_DIR) + "/" + variant);
        m_hDfu = LoadLibraryW(KVT_DFU_DLL);
        ASSERT_NE(m_hDfu, nullptr);
        auto state = reinterpret_cast<PFN_DfuDoubleState>(GetProcAddress(m_hDfu, "DfuDoubleState"));
        ASSERT_NE(state, nullptr);
        m_dfu = state();
        m_dfu->Reset(0);
    }
    CKVTPage* Load(bool parser = true) {
        if (parser) {
            m_kit.AddParser<CKVTBluetoothDouble>();
        }
        m_page = m_kit.Load(u"BtModuleUpdater.dll");
        if (m_page && Bt()) Bt()->AnswerPortRelease(true);
        return m_page;
    }
    // The page shown again after it closed: a new page object.
    CKVTPage* Reopen() {
        m_page = m_kit.Host().ShowPage(PAGE_ID, 1) ? m_kit.Page() : nullptr;
        if (m_page && Bt()) Bt()->AnswerPortRelease(true);
        return m_page;
    }
    CKVTBluetoothDouble* Bt() { return m_kit.Parser<CKVTBluetoothDouble>(); }
    // The SendCmdEx calls the Bluetooth parser got, in order.
    std::vector<ParserCall> BtCommands() {
        std::vector<ParserCall> commands;
        for (const ParserCall& c : Bt()->Calls())
            if (c.name == "SendCmdEx") commands.push_back(c);
        return commands;
    }
    // Lets the page's threads end and hands their results to the page.
    void Settle() {
        ASSERT_EQ(PlatWaitForThreads(10000), 0);
        PlatPumpMessages();
    }
    // The card timer's tick, and the search it starts ended.
    void CardTick() {
        m_kit.Advance(2000);
        Settle();
    }
    // The update button pressed and the port released: the loader runs.
    void StartUpdate(size_t nthCall = 1) {
        m_kit.Send(WM_COMMAND, kUpdate, 0);
        PlatPumpMessages();
        ASSERT_TRUE(m_dfu->WaitForCalls(nthCall));
    }
    void FinishUpdate() {
        m_dfu->Release();
        Settle();
    }
    IKVTCtrlBase* Ctrl(UINT id) { return m_page->GetCtrl(id); }
    std::u16string Status() { return m_kit.Text(kStatus); }
    std::u16string Lng(int n) { return m_page->GetLanguageFileText(nullptr, n); }
    int Position() {
        int pos = -1;
        if (IKVTCtrlBase* progress = Ctrl(kProgress)) progress->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        return pos;
    }

    CKVTPageKit m_kit{{u"CoreWidgets.dll", u"ExtraWidgets.dll"}};
    CKVTPage* m_page = nullptr;
    HMODULE m_hDfu = nullptr;
    CDfuDoubleState* m_dfu = nullptr;
};

ParserCall Cmd(long long cmd, long long code) { return ParserCall("SendCmdEx", {cmd, code, 0}); }

// ---- The page's controls

TEST(BtUpdatePage, InitPageSetsUpTheListHidesAllButTheStatusAndBindsNoParser) {
    // The layout on recording controls (the list a scroll list, the list class
    // they make): the list's commands are seen.
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"BtUpdate.lng"}));
    CKVTPageKit kit({u"KVTTestCtrls.dll"});
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"BtUpdatePage.Xml",
                                       "<Layout language=\"BtUpdate.lng\">\n"
                                       "  <Ctrl id=\"63745\" class=\"KVTLable\" rect=\"0,0,800,480\"/>\n"
                                       "  <Ctrl id=\"63747\" class=\"KVTScrollList\" rect=\"100,90,600,180\"/>\n"
                                       "  <Ctrl id=\"63749\" class=\"KVTButton\" rect=\"190,330,180,64\"/>\n"
                                       "  <Ctrl id=\"63754\" class=\"KVTLable\" rect=\"40,120,720,110\"/>\n"
                                       "</Layout>\n"));
    CKVTPage* page = kit.Load(u"BtModuleUpdater.dll");
    ASSERT_NE(page, nullptr);
    const TestCtrlRecord* list = TestRecordOf(page->GetCtrl(kList));
    ASSERT_NE(list, nullptr) << "no list of the recording controls";
    std::vector<std::string> commands;
    for (const std::string& call : list->calls)
        if (call.rfind("BaseMsgEx ", 0) == 0) commands.push_back(call);
    EXPECT_EQ(commands, (std::vector<std::string>{"BaseMsgEx LSTCMD_ADDCOLUMN {0,580,36} 12",
                                                  "BaseMsgEx LSTCMD_BLINK 1 0", "BaseMsgEx LSTCMD_MARQUEE 2 0"}));
    for (UINT id : {kFirst, kList, kUpdate}) EXPECT_FALSE(kit.Visible(id)) << id;
    EXPECT_TRUE(kit.Visible(kStatus));
    EXPECT_EQ(kit.Text(kStatus), u"Checking the storage card...");
    // No Bluetooth parser: 0, and the update button asks nothing of anyone.
    EXPECT_FALSE(page->InitPage());
    EXPECT_EQ(page->DefWindowProcW(WM_BTNSTATE, kUpdate, BTNSTATE_PRESSED), 1);
    delete page;
}

TEST_F(BtUpdateTest, TheShippedLayoutStartsWithTheStatusAloneAndAFixedBar) {
    ASSERT_NE(Load(), nullptr);
    EXPECT_TRUE(m_page->InitPage());
    EXPECT_EQ(Status(), Lng(2));
    for (UINT id : {kList, kUpdate, kProgress, kSecond}) EXPECT_FALSE(Visible(Ctrl(id))) << id;
    EXPECT_FALSE(Enabled(Ctrl(kProgress)));
    int lo = -1, hi = -1;
    ASSERT_NE(Ctrl(kProgress), nullptr);
    Ctrl(kProgress)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 100);
    EXPECT_EQ(Lng(114), u"Bluetooth module update");
}

// ---- The card and the search

TEST_F(BtUpdateTest, NoCardShowsNoFileAtTheFirstTickAndTheButtonAsksNothing) {
    ASSERT_NE(Load(), nullptr);
    CardTick();
    EXPECT_EQ(Status(), Lng(6));
    EXPECT_FALSE(Visible(Ctrl(kUpdate)));
    m_kit.Send(WM_COMMAND, kUpdate, 0);
    m_kit.Send(WM_COMMAND, kSecond, 0);
    EXPECT_EQ(BtCommands(), (std::vector<ParserCall>{Cmd(3, 4)}));
}

TEST_F(BtUpdateTest, APulledCardStopsTheSearchAndALaterTickEmptiesTheList) {
    MakeFile(std::u16string(kFolder) + u"bt.dfu");
    ASSERT_NE(Load(), nullptr);
    CardTick();
    EXPECT_EQ(Status(), Lng(1));
    EXPECT_TRUE(Visible(Ctrl(kUpdate)));
    EXPECT_TRUE(Visible(Ctrl(kSecond)));
    EXPECT_FALSE(Visible(Ctrl(kProgress)));
    std::filesystem::remove_all(PlatHostPath(kCard));
    CardTick();  // the card is gone: a search would stop; nothing changes yet
    EXPECT_EQ(Status(), Lng(1));
    CardTick();
    EXPECT_EQ(Status(), Lng(6));
    EXPECT_FALSE(Visible(Ctrl(kUpdate)));
    EXPECT_FALSE(Visible(Ctrl(kSecond)));
}

TEST_F(BtUpdateTest, ClosingMidSearchEndsTheSearchAndForgetsItsResult) {
    for (int i = 0; i < 40; ++i) MakeFile(std::u16string(kFolder) + u"d" + PlatFromUtf8(std::to_string(i)) + u"\\x.txt");
    MakeFile(std::u16string(kFolder) + u"d39\\bt.dfu");
    ASSERT_NE(Load(), nullptr);
    m_kit.Advance(2000);  // the search starts
    EXPECT_FALSE(m_page->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
    EXPECT_EQ(PlatWaitForThreads(10000), 0);
    PlatPumpMessages();  // what the search posted finds no page
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_EQ(Status(), Lng(2));
}

// Which file the search offers: the first one found, breadth-first.
struct SearchCase {
    const char* name;
    std::vector<std::u16string> files;  // below the update folder
    std::vector<std::pair<std::u16string, DWORD>> attributes;  // folders below it
    std::u16string offered;             // empty: none
};

class BtUpdateSearch : public BtUpdateTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(BtUpdateSearch, OffersTheFirstFirmwareFileFound) {
    const SearchCase& c = GetParam();
    for (const std::u16string& file : c.files) MakeFile(kFolder + file);
    for (const auto& folder : c.attributes)
        ASSERT_TRUE(SetFileAttributesW((kFolder + folder.first).c_str(), folder.second));
    UseLoader();
    ASSERT_NE(Load(), nullptr);
    CardTick();
    if (c.offered.empty()) {
        EXPECT_EQ(Status(), Lng(6));
        return;
    }
    EXPECT_EQ(Status(), Lng(1));
    StartUpdate();
    EXPECT_EQ(m_dfu->Calls()[0].file, kFolder + c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BtUpdateSearch,
    ::testing::Values(SearchCase{"BreadthFirst", {u"a\\deep.dfu", u"z.dfu"}, {}, u"z.dfu"},
                      SearchCase{"UpperCase", {u"X.DFU"}, {}, u"X.DFU"},
                      SearchCase{"LowerCase", {u"x.dfu"}, {}, u"x.dfu"},
                      SearchCase{"NotBakOrDotless", {u"x.dfu.bak", u"dfu", u"xdfu"}, {}, u""},
                      SearchCase{"HiddenSystemFolderSkipped", {u"hs\\a.dfu"}, {{u"hs", 0x16}}, u""},
                      SearchCase{"HiddenFolderSearched", {u"h\\a.dfu"}, {{u"h", 0x12}}, u"h\\a.dfu"}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// The update folder from the storage profiles.
TEST_F(BtUpdateTest, TheUpdateFolderComesFromSDMemoryElseSDMMCElseTheRoot) {
    struct Case {
        const WCHAR* sdmemory;  // null: no such key
        const WCHAR* sdmmc;
        std::u16string file;  // where the firmware lies
    };
    const Case cases[] = {{u"Storagecard", u"SD2", u"\\Storagecard\\BtUpdate\\a.dfu"},
                          {nullptr, u"SD2", u"\\SD2\\BtUpdate\\a.dfu"},
                          {nullptr, nullptr, u"\\BtUpdate\\a.dfu"}};
    UseLoader();
    MakeFile(u"\\Storagecard\\x.txt");  // the card
    ASSERT_NE(Load(), nullptr);
    EXPECT_FALSE(m_page->ClosePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(PlatToUtf8(c.file));
        HKEY profiles = nullptr;
        RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles", 0, KEY_ALL_ACCESS, &profiles);
        RegDeleteKeyW(profiles, u"SDMemory");
        RegDeleteKeyW(profiles, u"SDMMC");
        RegCloseKey(profiles);
        if (c.sdmemory) SetCardFolder(u"SDMemory", c.sdmemory);
        if (c.sdmmc) SetCardFolder(u"SDMMC", c.sdmmc);
        MakeFile(c.file);
        m_dfu->Reset(0);
        ASSERT_NE(Reopen(), nullptr);
        CardTick();
        StartUpdate();
        EXPECT_EQ(m_dfu->Calls()[0].file, c.file);
        FinishUpdate();
        EXPECT_FALSE(m_page->ClosePage());
        ASSERT_FALSE(kvtframe::IsLivePage(m_page));
        DeleteFileW(c.file.c_str());
    }
}

// ---- The update

TEST_F(BtUpdateTest, TheWholeRunInOrderWithProgressEvery200ms) {
    SetRegString(u"Serial\\DeviceName", u"BT", u"COM3");
    MakeFile(std::u16string(kFolder) + u"bt.dfu");
    UseLoader();
    ASSERT_NE(Load(), nullptr);
    CardTick();
    StartUpdate();
    std::vector<DfuCall> calls = m_dfu->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].port, u"COM3:");
    EXPECT_EQ(calls[0].file, std::u16string(kFolder) + u"bt.dfu");
    EXPECT_EQ(std::vector<int>({calls[0].nBaudRate, calls[0].nDfuBaudRate, calls[0].nBlockSize, calls[0].nMode}),
              std::vector<int>({115200, 115200, 1024, 2}));
    EXPECT_EQ(BtCommands(), (std::vector<ParserCall>{Cmd(WM_KVTBLUETOOTHINFO, 240), Cmd(3, 1)}));
    EXPECT_EQ(Status(), Lng(8));
    EXPECT_TRUE(Visible(Ctrl(kProgress)));
    EXPECT_FALSE(Visible(Ctrl(kUpdate)));
    EXPECT_FALSE(Visible(Ctrl(kSecond)));

    // The progress every 200 ms.
    m_dfu->SetProgress(40);
    m_kit.Advance(199);
    EXPECT_EQ(Position(), 0);
    m_kit.Advance(1);
    EXPECT_EQ(Position(), 40);

    // Closing while it runs only hides the page.
    EXPECT_FALSE(m_page->ClosePage());
    ASSERT_TRUE(kvtframe::IsLivePage(m_page));
    EXPECT_FALSE(m_page->m_bShowPage);

    FinishUpdate();
    EXPECT_EQ(Status(), Lng(7));
    EXPECT_EQ(BtCommands().back(), Cmd(3, 2));
    // The bar follows the loader until it reports 100, then no more.
    m_dfu->SetProgress(100);
    m_kit.Advance(200);
    EXPECT_EQ(Position(), 100);
    m_dfu->SetProgress(30);
    m_kit.Advance(1000);
    EXPECT_EQ(Position(), 100);
    EXPECT_EQ(m_dfu->ErrorCalls(), 0);

    // Now ClosePage ends the page.
    EXPECT_FALSE(m_page->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
}

TEST_F(BtUpdateTest, APortReleaseNobodyAskedForStartsNothing) {
    MakeFile(std::u16string(kFolder) + u"bt.dfu");
    UseLoader();
    ASSERT_NE(Load(), nullptr);
    CardTick();
    Bt()->SendEvent(WM_KVTBLUETOOTHINFO, WPARAM_BT_COMMCCLOSE, 0);
    PlatPumpMessages();
    EXPECT_EQ(Status(), Lng(1));
    EXPECT_TRUE(BtCommands().empty());
    EXPECT_TRUE(m_dfu->Calls().empty());
    // One asked for is used once: a second one later starts nothing either.
    StartUpdate();
    FinishUpdate();
    Bt()->SendEvent(WM_KVTBLUETOOTHINFO, WPARAM_BT_COMMCCLOSE, 0);
    Settle();
    EXPECT_EQ(m_dfu->Calls().size(), 1u);
    EXPECT_EQ(Status(), Lng(7));
}

// The port name from HKLM "Serial\DeviceName" value "BT": its last
// character; a second update runs once the first has ended.
TEST_F(BtUpdateTest, PortNames) {
    struct Case {
        const WCHAR* value;  // null: no value
        std::u16string port;
    };
    const Case cases[] = {{u"COM3", u"COM3:"}, {u"COM10", u"COM0:"}, {u"", u"COM0:"}, {nullptr, u"COM1:"}};
    MakeFile(std::u16string(kFolder) + u"bt.dfu");
    UseLoader();
    ASSERT_NE(Load(), nullptr);
    CardTick();
    size_t n = 0;
    for (const Case& c : cases) {
        HKEY h = nullptr;
        RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Serial\\DeviceName", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
        RegDeleteValueW(h, u"BT");
        RegCloseKey(h);
        if (c.value) SetRegString(u"Serial\\DeviceName", u"BT", c.value);
        StartUpdate(++n);
        EXPECT_EQ(m_dfu->Calls().back().port, c.port);
        FinishUpdate();
    }
    // Without the key: it is made.
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, u"Serial");
    StartUpdate(++n);
    EXPECT_EQ(m_dfu->Calls().back().port, u"COM1:");
    FinishUpdate();
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"Serial\\DeviceName", 0, KEY_READ, &h), ERROR_SUCCESS);
    RegCloseKey(h);
}

// A failed update, and the loader or its entry points missing.
struct FailureCase {
    const char* name;
    const char* loader;  // the double's folder; "" the plain double, null none
    int result;
    bool started;  // (3, 1, 0) sent: BtDFU is there
    const char16_t* report;
};

class BtUpdateFailure : public BtUpdateTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BtUpdateFailure, ShowsTheReportAndEndsClosable) {
    const FailureCase& c = GetParam();
    MakeFile(std::u16string(kFolder) + u"bt.dfu");
    if (c.loader)
        UseLoader(*c.loader ? c.loader : nullptr);
    else
        PlatFailModuleLoad(KVT_DFU_DLL);
    if (m_dfu) m_dfu->Reset(c.result, {1, 2, 3, 4});
    ASSERT_NE(Load(), nullptr);
    CardTick();
    m_kit.Send(WM_COMMAND, kUpdate, 0);
    PlatPumpMessages();
    if (c.started) {
        ASSERT_TRUE(m_dfu->WaitForCalls(1));
        m_dfu->SetProgress(50);
        m_kit.Advance(200);
        EXPECT_EQ(Position(), 50);
        m_dfu->Release();
    }
    Settle();
    EXPECT_EQ(Status(), Lng(9) + c.report);
    EXPECT_FALSE(Visible(Ctrl(kProgress)));
    std::vector<ParserCall> expected{Cmd(WM_KVTBLUETOOTHINFO, 240)};
    if (c.started) expected.push_back(Cmd(3, 1));
    expected.push_back(Cmd(3, 3));
    EXPECT_EQ(BtCommands(), expected);
    // The progress timer is gone.
    if (c.started) {
        m_dfu->SetProgress(70);
        m_kit.Advance(1000);
        EXPECT_EQ(Position(), 50);
    }
    EXPECT_FALSE(m_page->ClosePage());
    EXPECT_FALSE(kvtframe::IsLivePage(m_page));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BtUpdateFailure,
    ::testing::Values(
        FailureCase{"LoaderFails", "", 1, true, u" Stage:1, Event:2, ErrCode:3, AdvErrCode:4\n"},
        FailureCase{"OtherResult", "", -7, true, u" Stage:1, Event:2, ErrCode:3, AdvErrCode:4\n"},
        FailureCase{"WithoutGetDFUError", "dfu_noerror", 1, true, u" Stage:0, Event:0, ErrCode:0, AdvErrCode:0\n"},
        FailureCase{"WithoutBtDFU", "dfu_nodfu", 0, false, u" Stage:0, Event:0, ErrCode:0, AdvErrCode:0\n"},
        FailureCase{"WithoutLoader", nullptr, 0, false, u" Stage:0, Event:0, ErrCode:0, AdvErrCode:0\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
