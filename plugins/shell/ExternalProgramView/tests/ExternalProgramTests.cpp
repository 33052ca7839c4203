// The external program launcher in the host: the offered buttons spread by
// the enable record, their captions, the program list on the card, starting
// or raising a program, the press interval, the paths it refuses, and its
// screen.
#include <unistd.h>

#include <algorithm>

#include "KVTCommRecords.h"
#include "LauncherPageTest.h"

namespace {

const UINT kProgram1 = 32513, kProgram2 = 32514, kProgram3 = 32515, kMessage = 32516;
const std::u16string kList = u"\\StorageCard\\ThirdApp\\KvtAppPath.ini";
const std::u16string kApp = u"\\StorageCard\\ThirdApp\\Maps\\Maps.exe";
const char16_t kNoList[] = u"Without Application path file, please check the path file being in your card!";
const char16_t kNoProgram[] = u"Cann't find the Application you choose, please check the path being right!";

FUNCENABLEINFO Offering(BYTE byte7) { return {0, {0, 0, 0, byte7}, 1}; }

class ExternalProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"LauncherLang.lng", u"ThirdApp.KSkin"})); }
    CKVTPage* Load(const FUNCENABLEINFO& functions) {
        m_kit.Host().Comm().StoreItem(WPARAM_COMM_FUNCINFO, KVTItem::Record(functions));
        if (!m_page) {
            m_page = m_kit.Load(u"ExternalProgramView.dll");
        } else {
            m_kit.Host().ShowPage(EXTERNALPROGRAM_PAGE);
            m_page = m_kit.Host().Page(EXTERNALPROGRAM_PAGE);
        }
        m_kit.Host().Pump();
        return m_page;
    }
    void WriteList(const std::u16string& body) {
        CKVTPageKit::WriteUnitFile(kList,
                                   CKVTPageKit::Utf16Bytes(u"[Other]\r\nA=B\r\n[-Other-]\r\n[AppPath]\r\n" + body));
    }
    // A press some time after the last one.
    void Press(UINT id) {
        m_kit.Advance(1000);
        m_kit.Send(WM_COMMAND, id, 0);
    }
    std::vector<std::u16string> Starts() { return ProgramStarts(m_kit); }

    static const UINT EXTERNALPROGRAM_PAGE = 127;
    CKVTPageKit m_kit;
    CKVTPage* m_page = nullptr;
};

TEST_F(ExternalProgramTest, TheOfferedButtonsAreSpreadEvenly) {
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    for (UINT id : {kProgram1, kProgram2, kProgram3}) EXPECT_TRUE(m_kit.Visible(id)) << id;
    EXPECT_EQ(m_kit.BoxOf(kProgram1), (Box{110, 160, 119, 66}));
    EXPECT_EQ(m_kit.BoxOf(kProgram2), (Box{339, 160, 119, 66}));
    EXPECT_EQ(m_kit.BoxOf(kProgram3), (Box{568, 160, 119, 66}));
    EXPECT_EQ(m_kit.Text(kProgram1), u"Program 1");
    EXPECT_EQ(m_kit.Text(kProgram3), u"Program 3");
    EXPECT_EQ(m_kit.BoxOf(kMessage), (Box{105, 280, 590, 100}));

    // A new page object: only the second offered.
    ASSERT_TRUE(m_kit.Host().ClosePage(EXTERNALPROGRAM_PAGE));
    ASSERT_NE(Load(Offering(0x40)), nullptr);
    EXPECT_EQ(m_kit.BoxOf(kProgram2), (Box{340, 160, 119, 66}));
    EXPECT_TRUE(m_kit.Visible(kProgram2));
    EXPECT_FALSE(m_kit.Visible(kProgram1));
    EXPECT_FALSE(m_kit.Visible(kProgram3));

    // A record marked not valid changes nothing.
    const FUNCENABLEINFO invalid = {0, {0, 0, 0, 0xE0}, 0};
    m_page->WindowProc(WM_KVTCOMMINFO, WPARAM_COMM_FUNCINFO, reinterpret_cast<LPARAM>(&invalid));
    EXPECT_FALSE(m_kit.Visible(kProgram1));
}

TEST_F(ExternalProgramTest, WithoutTheListFileTheMessageSaysSo) {
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    Press(kProgram1);
    EXPECT_EQ(m_kit.Text(kMessage), kNoList);
    EXPECT_TRUE(Starts().empty());
}

// The first key's program starts, or its window comes to the front when it
// runs; the message empties. A press within 500 ms of the last is ignored.
TEST_F(ExternalProgramTest, AListedProgramStartsOrItsWindowIsRaised) {
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    WriteList(u"Maps=" + kApp + u"\r\nRadio=\\StorageCard\\ThirdApp\\Radio.exe\r\n");
    CKVTPageKit::WriteUnitFile(kApp, "program");
    m_page->GetCtrl(kMessage)->SetWindowText(u"x");
    Press(kProgram1);
    EXPECT_EQ(Starts(), std::vector<std::u16string>{kApp});
    EXPECT_EQ(m_kit.Text(kMessage), u"");
    m_kit.Advance(200);
    m_kit.Send(WM_COMMAND, kProgram1, 0);
    EXPECT_EQ(Starts().size(), 1u) << "200 ms after the last press";

    HWND running = PlatOpenProgramWindow(u"Maps", nullptr, u"\\STORAGECARD\\thirdapp\\maps\\maps.exe");
    SetForegroundWindow(m_kit.Host().Window());
    Press(kProgram1);
    EXPECT_EQ(Starts().size(), 1u) << "running: raised, not started";
    EXPECT_EQ(GetForegroundWindow(), running);

    Press(kProgram2);
    EXPECT_EQ(m_kit.Text(kMessage), kNoProgram) << "its file is missing";
    Press(kProgram3);
    EXPECT_EQ(m_kit.Text(kMessage), kNoProgram) << "no third key";
}

// A key without its value line is its own path, which names no program.
TEST_F(ExternalProgramTest, AKeyWithoutAValueLineIsTakenAsThePath) {
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    WriteList(u"Maps=" + kApp + u"\r\nRadio=");
    CKVTPageKit::WriteUnitFile(kApp, "program");
    Press(kProgram2);
    EXPECT_EQ(m_kit.Text(kMessage), kNoProgram);
    // The key names a program: it starts.
    WriteList(u"Maps=" + kApp + u"\r\n\\StorageCard\\Radio.exe=");
    CKVTPageKit::WriteUnitFile(u"\\StorageCard\\Radio.exe", "program");
    Press(kProgram2);
    EXPECT_EQ(Starts(), std::vector<std::u16string>{u"\\StorageCard\\Radio.exe"});
}

// A listed path is used whole: a folder, a path of 260 characters (whose
// first 259 name a program) and a missing file start nothing.
TEST_F(ExternalProgramTest, PathsThatNameNoProgramStartNothing) {
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    std::u16string near = u"\\StorageCard\\" + std::u16string(100, u'a') + u"\\" + std::u16string(100, u'b') + u"\\";
    near += std::u16string(259 - near.size() - 4, u'c') + u".exe";
    ASSERT_EQ(near.size(), 259u);
    CKVTPageKit::WriteUnitFile(near, "program");
    ASSERT_NE(GetFileAttributesW(near.c_str()), INVALID_FILE_ATTRIBUTES);
    CreateDirectoryW(u"\\StorageCard\\ThirdApp", nullptr);
    CreateDirectoryW(u"\\StorageCard\\ThirdApp\\Folder.exe", nullptr);
    const std::u16string cases[] = {u"\\StorageCard\\ThirdApp\\Folder.exe", near + u"x",
                                    u"\\StorageCard\\ThirdApp\\Missing.exe"};
    for (const std::u16string& path : cases) {
        SCOPED_TRACE(PlatToUtf8(path.c_str()));
        WriteList(u"App=" + path + u"\r\n");
        m_page->GetCtrl(kMessage)->SetWindowText(u"x");
        Press(kProgram1);
        EXPECT_EQ(m_kit.Text(kMessage), kNoProgram);
        EXPECT_TRUE(Starts().empty());
    }
}

// The list holds at most 64 KiB: one larger (a 1 GB file among them) is
// not read at all, and the message says it is too large; one of 64 KiB is
// read and its program starts.
TEST_F(ExternalProgramTest, AListTooLargeIsNotReadAndTheMessageSaysSo) {
    const char16_t kTooLarge[] =
        u"The Application path file is too large, please check the path file in your card!";
    const uint64_t kMost = 64 * 1024;
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    CKVTPageKit::WriteUnitFile(kApp, "program");
    // The list with its program after a filler line that makes it `size`
    // bytes (beyond 64 KiB and a character: zero bytes at its end).
    auto writeList = [&](uint64_t size) {
        const std::u16string list = u"[AppPath]\r\nMaps=" + kApp + u"\r\n";
        const size_t base = CKVTPageKit::Utf16Bytes(u"[Other]\r\nA=\r\n" + list).size();
        const std::u16string filler(static_cast<size_t>(std::min(size, kMost + 2) - base) / 2, u'x');
        CKVTPageKit::WriteUnitFile(kList, CKVTPageKit::Utf16Bytes(u"[Other]\r\nA=" + filler + u"\r\n" + list));
        ASSERT_EQ(truncate(PlatHostPath(kList.c_str()).c_str(), static_cast<off_t>(size)), 0);
    };
    struct Case {
        const char* what;
        uint64_t size;
        bool starts;
    } cases[] = {
        {"64 KiB", kMost, true},
        {"64 KiB and a character", kMost + 2, false},
        {"1 GB", 1ull << 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeList(c.size);
        m_page->GetCtrl(kMessage)->SetWindowText(u"x");
        const size_t started = Starts().size();
        const ULONGLONG read = PlatFileBytesRead();
        Press(kProgram1);
        EXPECT_EQ(Starts().size(), started + (c.starts ? 1 : 0));
        EXPECT_EQ(m_kit.Text(kMessage), c.starts ? u"" : kTooLarge);
        EXPECT_LE(PlatFileBytesRead() - read, kMost + 4096) << "the list and the program's head at most";
    }
}

TEST_F(ExternalProgramTest, TheScreenShowsTheOfferedButtonsAndTheMessage) {
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    Press(kProgram1);
    m_kit.Host().Pump();
    CKVTScreen shot(m_kit.Host());
    ASSERT_TRUE(shot.Read());
    for (int x : {110, 339, 568}) EXPECT_TRUE(shot.Near(x + 4, 160 + 33, RGB(0x4F, 0x7F, 0xBF))) << x;
    EXPECT_FALSE(shot.Near(105 + 4, 160 + 33, RGB(0x4F, 0x7F, 0xBF))) << "not at the created places";
    EXPECT_TRUE(shot.OtherThan(105, 280, 590, 100, shot.At(100, 300))) << "the message";
}

// Each caption reads on its plate, normal and pressed (the first program's
// near-black and light grey ink, the others' white): a contrast of 3:1 at
// least between the caption's ink and the plate beside it.
TEST_F(ExternalProgramTest, EachCaptionReadsOnItsPlateNormalAndPressed) {
    ASSERT_NE(Load(Offering(0xE0)), nullptr);
    const int kTextLeft = 20, kTextTop = 18, kTextWidth = 79, kTextHeight = 30;  // the caption's middle
    for (int x : {110, 339, 568}) {
        for (bool pressed : {false, true}) {
            SCOPED_TRACE(std::to_string(x) + (pressed ? " pressed" : " normal"));
            if (pressed) m_kit.Host().TouchDown(x + 60, 160 + 33);
            m_kit.Host().Pump();
            CKVTScreen shot(m_kit.Host());
            ASSERT_TRUE(shot.Read());
            const COLORREF plate = shot.At(x + 4, 160 + 33);
            EXPECT_GE(shot.ContrastIn(x + kTextLeft, 160 + kTextTop, kTextWidth, kTextHeight, plate), 3.0);
            if (pressed) m_kit.Host().TouchUp(x + 60, 160 + 33);
            m_kit.Host().Pump();
        }
    }
}

}  // namespace
