// The car-logo page (sub page 12): the logo table and the selection Logo.cfg
// restores, paging and touches, the notice, saving a logo (Logo.cfg, the
// bitmaps, the boot logo) with what fails on the way, and the card search's
// end, on the boot-logo loader's stand-in (BootLogoLoader.h).
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "BootLogoLoader.h"
#include "KVTHelpers.h"
#include "KVTMessages.h"
#include "LogoSetPage.h"
#include "SettingTestKit.h"
#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

// Gives the value's four bytes lowest first, as bitmap headers need them whatever the host's byte
// order: 480 (0x1E0) becomes E0 01 00 00. The cast to char keeps just the low byte of each shift.
std::string Bytes32(uint32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
    return b;
}

// A skin package of n images a little larger than a cell, image i of colour (6i mod 256, 0x40, 0x80).
std::string LogoPackage(int n) {
    std::vector<std::string> pngs;
    // The red part tells the images apart: logo 3 has 18, logo 7 has 42, logo 40 has 240. From
    // image 43 on it wraps (258 becomes 2), so a colour check on higher numbers must apply the
    // same mask.
    for (int i = 0; i < n; ++i) {
        plat::MemoryDc dc(PlatCreateDib16(120, 80, nullptr), plat::MemoryDc::kTakeBitmap);
        plat::FillSolid(dc.Get(), {0, 0, 120, 80}, RGB((6 * i) & 0xFF, 0x40, 0x80));
        const std::vector<BYTE> png = PlatEncodePng(dc.Bitmap(), nullptr);
        pngs.emplace_back(png.begin(), png.end());
    }
    // The package is a header of 16 bytes, a table of 20 bytes an image (number from 1, offset,
    // size, two zeros), then the PNGs one after another. Offsets count from the start of the
    // package, so with 20 images the first PNG lies at 16 + 20 * 20 = 416.
    std::string table, data;
    uint32_t offset = 16 + 20 * static_cast<uint32_t>(n);
    for (int i = 0; i < n; ++i) {
        table += Bytes32(static_cast<uint32_t>(i + 1)) + Bytes32(offset) + Bytes32(pngs[i].size()) + Bytes32(0) +
                 Bytes32(0);
        offset += static_cast<uint32_t>(pngs[i].size());
        data += pngs[i];
    }
    // After the loop the offset has moved past the last PNG, so it is the length of the whole
    // package, and the header carries it.
    return "KSKN" + Bytes32(1) + Bytes32(n) + Bytes32(offset) + table + data;
}

// An 800 x 480 bitmap of 24 bits, rows bottom-up, of one colour.
std::string ScreenBmp(COLORREF colour) {
    // A row is 800 * 3 = 2400 bytes, a multiple of 4, so it needs no padding. With the 14 byte
    // file header and the 40 byte info header the file has 54 + 2400 * 480 = 1152054 bytes. A
    // width whose rows are no multiple of 4 would need padding here.
    const uint32_t row = 800 * 3, size = 54 + row * 480;
    std::string b = "BM" + Bytes32(size) + Bytes32(0) + Bytes32(54) + Bytes32(40) + Bytes32(800) + Bytes32(480);
    // One plane and 24 bits a pixel. The length is given because the text holds zero bytes, at
    // which a plain C string would end.
    b += std::string("\x01\x00\x18\x00", 4) + std::string(24, '\0');
    // A 24 bit bitmap stores blue, green, red, the reverse of the order in which RGB() takes them.
    std::string pixel{static_cast<char>(GetBValue(colour)), static_cast<char>(GetGValue(colour)),
                      static_cast<char>(GetRValue(colour))};
    b.reserve(size);
    for (uint32_t i = 0; i < 800 * 480; ++i) b += pixel;
    return b;
}

// The same with its last twentieth across and down (the bottom-right 40 x 24
// pixels) of another colour.
std::string ScreenBmpWithCorner(COLORREF colour, COLORREF corner) {
    std::string b = ScreenBmp(colour);
    const std::string pixel{static_cast<char>(GetBValue(corner)), static_cast<char>(GetGValue(corner)),
                            static_cast<char>(GetRValue(corner))};
    // Row y = 0 is the picture's lowest, so these 24 rows and the columns 760 to 799 are the
    // bottom-right corner. Each replacement has the length of what it replaces, so the file's size
    // stays as its header states it.
    for (int y = 0; y < 24; ++y)  // the bottom rows come first
        for (int x = 760; x < 800; ++x) b.replace(54 + (y * 800 + x) * 3, 3, pixel);
    return b;
}

// The list holds logo numbers, which are indexes into nOffered, not cells. A cell's place comes
// from the rank among the offered numbers: Table({3, 7, 40}) puts logo 7 into cell 1.
LOGOTABLEINFO Table(std::initializer_list<int> offered) {
    LOGOTABLEINFO table = {};
    for (int j : offered) table.nOffered[j] = 1;
    return table;
}
// With the first n logos offered, position and logo number are the same, which lets the tests
// below use one number for both.
LOGOTABLEINFO FirstLogos(int n) {
    LOGOTABLEINFO table = {};
    for (int j = 0; j < n; ++j) table.nOffered[j] = 1;
    return table;
}

const char16_t kLogoCfg[] = u"\\KVTFlash\\Logo.cfg";
const char16_t kLogoBmp[] = u"\\KVTFlash\\$KVT$\\logo\\Logo.bmp";
const char16_t kCardLogo[] = u"\\StorageCard\\CarLogos\\mine.bmp";

// The frame around cell i of the shown grid page.
Box CellFrame(int i) {
    // Five columns by three rows, i from 0 to 14. Cell 7 is column 7 % 5 = 2 and row 7 / 5 = 1, so
    // its frame starts at (407, 167). A position on a later grid page must be reduced by % 15
    // before it comes here.
    static const int kX[] = {192, 304, 407, 510, 613}, kY[] = {72, 167, 262};
    return Box{kX[i % 5], kY[i / 5], 106, 66};
}
// The middles of the frames above, for touches and for reading a cell's colour: cell 0 has 192 +
// 53 = 245 and 72 + 33 = 105. Both tables must change together when the grid moves.
const POINT kCellCentres[] = {{245, 105}, {357, 105}, {460, 105}, {563, 105}, {666, 105},
                              {245, 200}, {357, 200}, {460, 200}, {563, 200}, {666, 200},
                              {245, 295}, {357, 295}, {460, 295}, {563, 295}, {666, 295}};
// What the frame's box reads as while the selection lies on a grid page that is not shown.
const Box kNoFrame{0, 0, 0, 0};

class LogoTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // The card holds what the tests put into "\StorageCard".
        SetCardFolder(u"StorageCard");
        // Just the parent is made here. The logo folder below it is left out, so a save has to
        // create it.
        fs::create_directories(PlatHostPath(u"\\KVTFlash\\$KVT$"));
        // Held while the test runs, so its state stays.
        m_hLoader = LoadLibraryW(BOOTLOGO_DLL);
        ASSERT_NE(m_hLoader, nullptr);
        auto state = reinterpret_cast<PFN_BootLogoLoaderState>(GetProcAddress(m_hLoader, "BootLogoLoaderState"));
        ASSERT_NE(state, nullptr);
        logo = state();
        logo->Reset();
        Package(20);
    }
    void TearDown() override {
        // Runs also after SetUp failed early, when the module may not have been loaded.
        if (m_hLoader) FreeLibrary(m_hLoader);
    }
    // The package limits which offered logos are shown, so a test that offers a number of 20 or
    // more has to write a larger one before Open. The assertion ends this function only, not the
    // test that called it.
    static void Package(int nImages) { ASSERT_TRUE(CKVTPageKit::WriteFile(CAR_LOGO_SKIN, LogoPackage(nImages))); }
    // Opens the page (a fresh one when the plug-in is loaded), lets its search
    // end and its end reach the page.
    void Open() {
        // root is null until the first load. From then on a switch to sub page 12 makes the page
        // anew, so loops can call Open again for each case.
        if (root)
            Switch(12);
        else
            ASSERT_NE(Load(u"SystemSetupView.dll", 12), nullptr);
        // The threads must have ended before the pump: pumped earlier, the host might have no end
        // of the search to deliver yet, and the card's logos would be missing from the page.
        ASSERT_EQ(PlatWaitForThreads(120000), 0);
        kit.Host().Pump();
    }
    void SendTable(const LOGOTABLEINFO& table) {
        // The tests pass temporary tables, so the pointer is good just until this call returns.
        root->WindowProc(WM_KVTSETTINGINFO, WPARAM_SETTING_LOGOTABLE, reinterpret_cast<LPARAM>(&table));
    }
    void Notice(LPARAM lValue) { root->WindowProc(WM_KVTSETTINGINFO, WPARAM_SETTING_LOGONOTICE, lValue); }
    // Goes straight to the control by its number, whereas TouchCell goes through the host at a
    // point on the screen and so also depends on what is visible there.
    void Release(UINT uCtrlID) { Press(uCtrlID, BTNSTATE_RELEASED); }
    // nCell is the place on the shown grid page, 0 to 14, not a logo number. With sixteen logos
    // and the second page shown, cell 0 is logo 15.
    void TouchCell(int nCell) {
        kit.Host().TouchDown(kCellCentres[nCell].x, kCellCentres[nCell].y);
        kit.Host().TouchUp(kCellCentres[nCell].x, kCellCentres[nCell].y);
    }
    // Selects the cell and saves.
    void Save(int nCell) {
        TouchCell(nCell);
        // Cleared between the touch and OK, so that the commands read afterwards are those of this
        // save alone. The loader's calls are not cleared here.
        kit.Host().Comm().ClearCalls();
        Release(IDC_SETTING_LOGOOK);
    }
    static Box Frame() { return BoxOf(Shown(IDC_SETTING_LOGOFRAME)); }
    static std::vector<bool> ShownCells() {
        std::vector<bool> shown;
        for (UINT i = 0; i < 15; ++i) shown.push_back(Visible(Shown(IDC_SETTING_LOGOCELL + i)));
        return shown;
    }
    static std::vector<bool> FirstShown(int n) {
        std::vector<bool> shown(15, false);
        for (int i = 0; i < n; ++i) shown[i] = true;
        return shown;
    }
    // The slider's position and range.
    static std::array<int, 3> Slider() {
        // Position, lowest and highest value, in this order. The -1s stay when there is no slider,
        // so a missing control cannot pass for page 0. Sixteen logos on their first page read {0,
        // 0, 1}.
        std::array<int, 3> s{-1, -1, -1};
        if (IKVTCtrlBase* pSlider = Shown(IDC_SETTING_LOGOSLIDER)) {
            pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&s[0]), 0);
            pSlider->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&s[1]), reinterpret_cast<LPARAM>(&s[2]));
        }
        return s;
    }
    // Not filtered by command number, so comparing the whole list also shows that no other command
    // went out.
    std::vector<ParserCall> LogoCommands() { return kit.Host().Comm().Calls("SendCommCmd"); }
    // The chosen value is expected twice, in both parameters of the command.
    static ParserCall LogoCommand(int nValue) { return {"SendCommCmd", {COMMCMD_LOGOCHOSEN, nValue, nValue}}; }
    std::vector<BootLogoCall> Calls(BootLogoOp op) const {
        std::vector<BootLogoCall> calls;
        for (const BootLogoCall& call : logo->Calls())
            if (call.op == op) calls.push_back(call);
        return calls;
    }
    // The numbers asked since the last logo->Reset(), in order. Several saves in a row therefore
    // add up, as in {3, 7, 40} after saving three cells.
    std::vector<int> LogoIndexesAsked() const {
        std::vector<int> indexes;
        for (const BootLogoCall& call : Calls(BootLogoOp::GetLogoData)) indexes.push_back(call.nValue);
        return indexes;
    }
    static void WriteLogoCfg(const std::u16string& unitPath, const std::string& bytes) {
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(unitPath, bytes));
    }
    // The file form of a single value: UTF-16LE, the value between two separators of three
    // characters, then a line end. "7" takes 3 + 1 + 3 + 2 = 9 characters or 18 bytes, "104" takes
    // 22.
    static std::string Entry(const std::u16string& text) { return CKVTPageKit::ListFileBytes({text}); }
    static std::string Bytes(const std::u16string& unitPath) { return CKVTPageKit::UnitFileBytes(unitPath); }
    // True for a folder as well as for a file.
    static bool Exists(const std::u16string& unitPath) {
        return GetFileAttributesW(unitPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // Reads the middle of the cell from a picture of the whole screen, so it sees what is really
    // drawn there, whatever control drew it. Each call overwrites the same picture file.
    COLORREF CellColour(int nCell) {
        const std::string shot = PlatHostPath(u"\\shot.png");
        EXPECT_TRUE(kit.Host().Screenshot(shot));
        return CKVTPageKit::PixelOfPng(shot, kCellCentres[nCell].x, kCellCentres[nCell].y);
    }

    CBootLogoState* logo = nullptr;

private:
    HMODULE m_hLoader = nullptr;
};


// ---- Logo.cfg

TEST_F(LogoTest, SavingBuiltInLogoSevenStoresItsNumberTellsTheHostAndWritesTheBootLogo) {
    // The 20 images from SetUp would leave out logo 40; with 60 the three offered logos fill cells
    // 0 to 2 and logo 7 is in cell 1.
    Package(60);
    Open();
    SendTable(Table({3, 7, 40}));
    Save(1);
    // Spelled out byte by byte instead of through Entry, so that the format itself is pinned once.
    // The length 18 is needed because every second byte is zero.
    EXPECT_EQ(Bytes(kLogoCfg), std::string("\x24\0\x7C\0\x24\0\x37\0\x24\0\x7C\0\x24\0\x0D\0\x0A\0", 18));
    EXPECT_EQ(LogoCommands(), (std::vector<ParserCall>{LogoCommand(7)}));
    const std::vector<BootLogoCall> got = Calls(BootLogoOp::GetLogoData);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].nValue, 7);
    const std::vector<BootLogoCall> written = Calls(BootLogoOp::WriteBootLogo);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].nValue, BOOTLOGO_STARTUP);
    EXPECT_EQ(written[0].pData, got[0].pData) << "the loader's own data";
    EXPECT_EQ(written[0].nSize, got[0].nSize);
    const std::vector<BYTE> boot = logo->BootLogo();
    // The file must equal, byte for byte, what the loader was given as the boot logo.
    EXPECT_EQ(Bytes(kLogoBmp), std::string(boot.begin(), boot.end()));
    EXPECT_EQ(Bytes(kLogoBmp).substr(0, 2), "BM") << "a bitmap of logo 7";
}

TEST_F(LogoTest, ALogoNotBelowTheLoadersCountIsStoredAsTheUsersOwn) {
    Package(62);
    // The package has two images more than the loader counts. Logos 60 and 61 are therefore
    // offered in cells 1 and 2, but 60 is the first number not below the count.
    logo->SetLogoCount(60);
    Open();
    SendTable(Table({7, 60, 61}));
    for (int nCell : {1, 2}) {
        Save(nCell);
        EXPECT_EQ(Bytes(kLogoCfg), Entry(u"104")) << nCell;
        EXPECT_EQ(Bytes(kLogoCfg).size(), 22u);
        EXPECT_EQ(LogoCommands(), (std::vector<ParserCall>{LogoCommand(LOGOCFG_CUSTOM)}));
    }
    // Although stored as the user's own, their data still comes from the loader by number.
    EXPECT_EQ(LogoIndexesAsked(), (std::vector<int>{60, 61}));
}

// Logo.cfg's value restores the selection: twenty logos offered, the user's
// own saved and listed (position 20, on grid page 1).
TEST_F(LogoTest, LogoCfgIsReadByItsLeadingDigits) {
    // Its content is no bitmap, yet the file is enough for the own logo to take position 20, right
    // after the twenty built-in ones 0 to 19.
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\KVTFlash\\DefineLogo.bmp", "shown"));
    const struct {
        const char* what;
        const char* bytes;  // null: no file
        int nPosition;
    } cases[] = {
        {"7", "7", 7},
        {"104", "104", 20},
        {"12abc", "12abc", 12},
        {"abc", "abc", 0},
        {"-3", "-3", 0},
        {"twenty digits", "12345678901234567890", 0},
        {"an int's largest", "2147483647", 20},
        {"one beyond it", "2147483648", 0},
        {"an empty file", "", 0},
        {"no file", nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left its file. Removing one that is not there is no error.
        fs::remove(PlatHostPath(kLogoCfg));
        if (c.bytes) {
            const std::string text = c.bytes;
            // The empty file is written with no bytes at all, which differs from an entry whose
            // value is empty.
            WriteLogoCfg(kLogoCfg, *c.bytes ? Entry(std::u16string(text.begin(), text.end())) : "");
        }
        Open();
        SendTable(FirstLogos(20));
        // Position 20 is page 20 / 15 = 1 and cell 20 % 15 = 5. Values that cannot be used end at
        // position 0, the first logo.
        EXPECT_EQ(Slider()[0], c.nPosition / 15);
        EXPECT_EQ(Frame(), CellFrame(c.nPosition % 15));
    }
}

// Logo.cfg holds one number: a file of far more than a few lines is not
// read (the page would stall reading it), and restores nothing.
TEST_F(LogoTest, ALogoCfgOfFarMoreThanAFewLinesIsNotRead) {
    const struct {
        const char* what;
        size_t tail;  // bytes after the entry
        int nPosition;
    } cases[] = {{"the entry alone", 0, 7}, {"a line more", 22, 7}, {"a megabyte more", 1 << 20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The entry itself is the same in the three cases and only the zeros after it grow, so a
        // lost selection can come from the file's length alone. 22 bytes are as long as an entry
        // with a three digit value.
        WriteLogoCfg(kLogoCfg, Entry(u"7") + std::string(c.tail, '\0'));
        Open();
        SendTable(FirstLogos(20));
        EXPECT_EQ(Frame(), CellFrame(c.nPosition));
    }
}

// The order counts for reading and for writing: with both files there, the one in "\NANDFlash" is
// neither used nor changed.
TEST_F(LogoTest, LogoCfgLiesInKVTFlashBeforeNANDFlash) {
    WriteLogoCfg(kLogoCfg, Entry(u"7"));
    WriteLogoCfg(u"\\NANDFlash\\Logo.cfg", Entry(u"12"));
    Open();
    SendTable(FirstLogos(20));
    EXPECT_EQ(Frame(), CellFrame(7));
    Save(3);
    EXPECT_EQ(Bytes(kLogoCfg), Entry(u"3"));
    EXPECT_EQ(Bytes(u"\\NANDFlash\\Logo.cfg"), Entry(u"12"));

    // Without "\KVTFlash" the page keeps it in "\NANDFlash".
    fs::remove_all(PlatHostPath(u"\\KVTFlash"));
    Open();
    SendTable(FirstLogos(20));
    EXPECT_EQ(Frame(), CellFrame(12));
    Save(4);
    EXPECT_EQ(Bytes(u"\\NANDFlash\\Logo.cfg"), Entry(u"4"));
}

// ---- The logo table

TEST_F(LogoTest, TheTableOffersItsLogosInOrderWithinThePackage) {
    Package(50);
    Open();
    // Fifty images are numbers 0 to 49, so 50 and 107 are dropped although the table offers them,
    // and three cells remain.
    SendTable(Table({3, 7, 40, 50, 107}));
    EXPECT_EQ(ShownCells(), FirstShown(3));
    EXPECT_EQ(Slider(), (std::array<int, 3>{0, 0, 0}));
    const int kOffered[] = {3, 7, 40};
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(NearColour(CellColour(i), RGB(6 * kOffered[i], 0x40, 0x80))) << i;
    // Saving each cell ties its place to the logo number behind it, beyond the colour it shows.
    for (int nCell : {0, 1, 2}) Save(nCell);
    EXPECT_EQ(LogoIndexesAsked(), (std::vector<int>{3, 7, 40}));
}

TEST_F(LogoTest, AnIdenticalTableChangesNothingAndANewOneRestoresTheSelection) {
    WriteLogoCfg(kLogoCfg, Entry(u"7"));
    Open();
    SendTable(Table({3, 7, 9}));
    EXPECT_EQ(Frame(), CellFrame(1));
    // Moves the selection off the restored logo, so that a table wrongly taken as new would show
    // by the frame jumping back to cell 1.
    TouchCell(2);
    SendTable(Table({3, 7, 9}));
    EXPECT_EQ(Frame(), CellFrame(2));
    EXPECT_EQ(Calls(BootLogoOp::OpenLogoPackage).size(), 1u);
    // Logo 7 is now the first one offered, so the selection restored from Logo.cfg moves from cell
    // 1 to cell 0. The touch on logo 9 is given up.
    SendTable(Table({7, 9}));
    EXPECT_EQ(Frame(), CellFrame(0));
    EXPECT_EQ(ShownCells(), FirstShown(2));
}

TEST_F(LogoTest, TheTableRestoresTheSavedLogo) {
    // The own logo follows the built-in ones: after FirstLogos(16) it has position 16, which is
    // page 1, cell 1. Without its file it has no position, and like a number no longer offered it
    // falls back to page 0, cell 0. Logo 17 of 19 lies at page 1, cell 2.
    const struct {
        const char* what;
        LOGOTABLEINFO table;
        const char16_t* saved;  // Logo.cfg's entry
        bool bShownFile;        // the user's own logo saved (DefineLogo.bmp)
        int nPage, nCell;
    } cases[] = {
        {"a built-in logo", Table({3, 7, 9}), u"7", false, 0, 1},
        {"the user's own", FirstLogos(16), u"104", true, 1, 1},
        {"the user's own, not listed", FirstLogos(16), u"104", false, 0, 0},
        {"a logo no longer offered", Table({3, 9}), u"7", false, 0, 0},
        {"a logo on grid page 1", FirstLogos(19), u"17", false, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(PlatHostPath(u"\\KVTFlash\\DefineLogo.bmp"));
        if (c.bShownFile) { ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\KVTFlash\\DefineLogo.bmp", "shown")); }
        WriteLogoCfg(kLogoCfg, Entry(c.saved));
        Open();
        SendTable(c.table);
        EXPECT_EQ(Slider()[0], c.nPage);
        EXPECT_EQ(Frame(), CellFrame(c.nCell));
    }
}

// The user's own logo saved from the card is found again: the page opened
// anew frames it (DefineLogo.bmp, the first entry after the built-in logos), also
// when the table came before the search listed it, and OK saves it again
// rather than a built-in logo. A choice made before the search ends stays.
TEST_F(LogoTest, TheUsersOwnLogoSavedIsFramedWhenThePageOpensAgain) {
    const std::string mine = ScreenBmp(RGB(0, 0, 0xF0));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, mine));
    Open();
    SendTable(Table({3, 7, 9}));
    // Cells 0 to 2 are the built-in logos, so cell 3 is the card's picture.
    Save(3);
    ASSERT_EQ(Bytes(u"\\KVTFlash\\DefineLogo.bmp"), mine);
    ASSERT_EQ(Bytes(kLogoCfg), Entry(u"104"));

    for (bool bTableFirst : {false, true}) {
        SCOPED_TRACE(bTableFirst ? "the table before the search's end" : "the table after it");
        // Drops the loader calls of the save before, so that the counts below start from none.
        logo->Reset();
        Switch(14);
        if (bTableFirst) {
            Switch(12);
            // Sent before the pump that brings the search's end to the page. The order holds even
            // if the thread finishes at once.
            SendTable(Table({3, 7, 9}));
            ASSERT_EQ(PlatWaitForThreads(120000), 0);
            kit.Host().Pump();
        } else {
            Open();
            SendTable(Table({3, 7, 9}));
        }
        EXPECT_EQ(ShownCells(), FirstShown(5)) << "the own logo and the card's";
        EXPECT_EQ(Frame(), CellFrame(3));
        EXPECT_TRUE(NearColour(CellColour(3), RGB(0, 0, 0xF0)));
        // No cell is touched first: OK must save the selection that the page restored by itself.
        Release(IDC_SETTING_LOGOOK);
        EXPECT_TRUE(Calls(BootLogoOp::GetLogoData).empty()) << "a built-in logo replaced the own";
        const std::vector<BootLogoCall> loaded = Calls(BootLogoOp::LoadLogoData);
        ASSERT_EQ(loaded.size(), 1u);
        // The logo is loaded from the very file to which a save of the own logo writes, so the
        // check below that its bytes are unchanged matters.
        EXPECT_EQ(loaded[0].path, u"\\KVTFlash\\DefineLogo.bmp");
        EXPECT_EQ(Bytes(u"\\KVTFlash\\DefineLogo.bmp"), mine);
        EXPECT_EQ(Bytes(kLogoCfg), Entry(u"104"));
    }

    // Built-in logo 7 touched while the search runs stays chosen.
    Switch(14);
    Switch(12);
    SendTable(Table({3, 7, 9}));
    TouchCell(1);
    ASSERT_EQ(PlatWaitForThreads(120000), 0);
    kit.Host().Pump();
    EXPECT_EQ(Frame(), CellFrame(1));
}

TEST_F(LogoTest, WithoutTheLoaderOrItsPackageNothingIsSelectedOrShown) {
    const struct {
        const char* what;
        bool bNoModule;
        BootLogoFailure open;
    } cases[] = {
        {"the package does not open", false, BootLogoFailure::Result},
        // Last: the module stays unloadable for the test.
        {"no loader", true, BootLogoFailure::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With logo 7 saved, a restored selection would put the frame at cell 7. The frame at cell
        // 0 shows that none was restored.
        WriteLogoCfg(kLogoCfg, Entry(u"7"));
        if (c.bNoModule) PlatFailModuleLoad(BOOTLOGO_DLL);
        logo->Fail(BootLogoOp::OpenLogoPackage, c.open);
        Open();
        const std::vector<bool> before = ShownCells();
        SendTable(FirstLogos(16));
        EXPECT_EQ(Frame(), CellFrame(0)) << "where it was made";
        // Compared with the state before the table because the cells need not start out hidden.
        EXPECT_EQ(ShownCells(), before) << "no grid page shown";
        // The page buttons show the logos the table offers.
        Release(IDC_SETTING_LOGODOWN);
        // Page 1 of sixteen logos holds one cell, and going back shows all fifteen.
        EXPECT_EQ(ShownCells(), FirstShown(1));
        Release(IDC_SETTING_LOGOUP);
        EXPECT_EQ(ShownCells(), FirstShown(15));
    }
    // Without the loader OK does nothing.
    kit.Host().Comm().ClearCalls();
    Release(IDC_SETTING_LOGOOK);
    EXPECT_EQ(Bytes(kLogoCfg), Entry(u"7"));
    EXPECT_TRUE(LogoCommands().empty());
    EXPECT_FALSE(Exists(kLogoBmp));
}

// ---- Paging and touches

TEST_F(LogoTest, SixteenLogosMakeTwoGridPagesAndTheFrameFollowsItsPage) {
    // Positions 0 to 14 fill the first page and position 15 stands alone on the second.
    Open();
    SendTable(FirstLogos(16));
    EXPECT_EQ(Slider(), (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(ShownCells(), FirstShown(15));
    EXPECT_EQ(Frame(), CellFrame(0));

    Release(IDC_SETTING_LOGODOWN);
    EXPECT_EQ(Slider(), (std::array<int, 3>{1, 0, 1}));
    EXPECT_EQ(ShownCells(), FirstShown(1));
    EXPECT_EQ(Frame(), kNoFrame) << "the selection lies on page 0";
    Release(IDC_SETTING_LOGODOWN);
    EXPECT_EQ(Slider()[0], 1) << "no page after the last";

    // A touch on a hidden cell selects nothing; on a shown one it selects
    // and presses and releases the cell key.
    kit.Host().Comm().ClearCalls();
    // Cell 1 is hidden on the second page, so the touch meets no logo and the selection stays on
    // page 0.
    TouchCell(1);
    EXPECT_TRUE(kit.KeyCalls().empty());
    EXPECT_EQ(Frame(), kNoFrame);
    TouchCell(0);
    EXPECT_EQ(Frame(), CellFrame(0));
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {KEY_SETTING_CELL}}, {"OnKeyUp", {KEY_SETTING_CELL}}}));
    // The selection is now position 15, so it is the first page that has no frame.
    Release(IDC_SETTING_LOGOUP);
    EXPECT_EQ(Frame(), kNoFrame);
    Release(IDC_SETTING_LOGOUP);
    EXPECT_EQ(Slider()[0], 0) << "no page before the first";
    Release(IDC_SETTING_LOGODOWN);
    EXPECT_EQ(Frame(), CellFrame(0));
    Save(0);
    EXPECT_EQ(LogoIndexesAsked(), (std::vector<int>{15}));
}

TEST_F(LogoTest, WithNoLogoOfferedThereIsOneEmptyGridPage) {
    Open();
    SendTable(Table({}));
    // The slider's range is the same as for one full page; an empty table does not make it
    // negative.
    EXPECT_EQ(Slider(), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(ShownCells(), std::vector<bool>(15, false));
    Release(IDC_SETTING_LOGODOWN);
    EXPECT_EQ(Slider()[0], 0);
    kit.Host().Comm().ClearCalls();
    TouchCell(0);
    EXPECT_TRUE(kit.KeyCalls().empty());
}

// ---- The notice

TEST_F(LogoTest, TheNoticeShowsForThreeSeconds) {
    Open();
    auto shown = [] { return Visible(Shown(IDC_SETTING_LOGONOTICE)); };
    EXPECT_FALSE(shown());
    Notice(1);
    EXPECT_TRUE(shown());
    // The notice's timer runs on the test's clock, so one millisecond decides: still shown at
    // 2999, gone at 3000.
    PlatAdvanceClock(2999);
    EXPECT_TRUE(shown());
    PlatAdvanceClock(1);
    EXPECT_FALSE(shown());

    // Only the low byte counts; any other value hides it at once.
    Notice(0x301);
    EXPECT_TRUE(shown());
    Notice(0x100);
    EXPECT_FALSE(shown());
    PlatAdvanceClock(3000);
    EXPECT_FALSE(shown());
    for (LPARAM other : {2, 0xFF, -1}) {
        Notice(other);
        EXPECT_FALSE(shown()) << other;
    }

    // A second report arms the timer anew.
    Notice(1);
    PlatAdvanceClock(2000);
    Notice(1);
    // 4999 ms after the first report but 2999 after the second. The notice would be hidden already
    // if the first timer were still counting.
    PlatAdvanceClock(2999);
    EXPECT_TRUE(shown());
    PlatAdvanceClock(1);
    EXPECT_FALSE(shown());

    // A tap hides it; the timer's end finds it hidden, and a later report
    // shows it for its full time.
    Notice(1);
    Release(IDC_SETTING_LOGONOTICE);
    EXPECT_FALSE(shown());
    // Counted from the first report: the second comes at 1000 ms, the check at 3000 is when the
    // first timer would have ended, and the notice goes at 4000.
    PlatAdvanceClock(1000);
    Notice(1);
    PlatAdvanceClock(2000);
    EXPECT_TRUE(shown()) << "the first timer is gone";
    PlatAdvanceClock(1000);
    EXPECT_FALSE(shown());
}

TEST_F(LogoTest, ThePageGoesWithItsNoticeTimer) {
    Open();
    Notice(1);
    // Leaves the page with the timer armed. The clock then passes the moment it would have ended,
    // when the page it belonged to is gone, and the new page must start with its notice hidden.
    Switch(14);
    PlatAdvanceClock(3000);
    Open();
    EXPECT_FALSE(Visible(Shown(IDC_SETTING_LOGONOTICE)));
    Notice(1);
    PlatAdvanceClock(3000);
    EXPECT_FALSE(Visible(Shown(IDC_SETTING_LOGONOTICE)));
}

// ---- Saving

TEST_F(LogoTest, SavingTheUsersOwnLogoWritesBothBitmapsAndStoresIt) {
    const std::string mine = ScreenBmp(RGB(0, 0, 0xF0));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, mine));
    // With this folder present the copy of the own logo goes there; in the test that opens the
    // page again, which does not make it, the copy lies in "\KVTFlash".
    fs::create_directories(PlatHostPath(u"\\NANDFlash"));
    Open();
    SendTable(Table({3, 7, 9}));
    EXPECT_EQ(ShownCells(), FirstShown(4));
    Save(3);
    const std::vector<BootLogoCall> loaded = Calls(BootLogoOp::LoadLogoData);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].path, kCardLogo);
    EXPECT_TRUE(Calls(BootLogoOp::GetLogoData).empty());
    EXPECT_EQ(Bytes(kLogoBmp), mine);
    EXPECT_EQ(Bytes(u"\\NANDFlash\\DefineLogo.bmp"), mine);
    EXPECT_EQ(Bytes(kLogoCfg), Entry(u"104"));
    EXPECT_EQ(LogoCommands(), (std::vector<ParserCall>{LogoCommand(LOGOCFG_CUSTOM)}));
    const std::vector<BootLogoCall> written = Calls(BootLogoOp::WriteBootLogo);
    ASSERT_EQ(written.size(), 1u);
    // The same data pointer that came from loading the file goes on to the boot logo.
    EXPECT_EQ(written[0].pData, loaded[0].pData);
    const std::vector<BYTE> boot = logo->BootLogo();
    EXPECT_EQ(std::string(boot.begin(), boot.end()), mine);
}

// A card picture listed whole and then broken (the card rewritten or
// swapped) before OK: the save decodes it first, so neither the boot logo
// nor its files nor Logo.cfg change.
TEST_F(LogoTest, ACardLogoBrokenAfterItWasListedIsNotSaved) {
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, ScreenBmp(RGB(0, 0, 0xF0))));
    WriteLogoCfg(kLogoCfg, Entry(u"3"));
    Open();
    SendTable(Table({3, 7, 9}));
    TouchCell(3);
    ASSERT_EQ(Frame(), CellFrame(3));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, ScreenBmp(RGB(0, 0, 0xF0)).substr(0, 54)));
    const std::string logoBefore = Bytes(kLogoBmp);
    // Save is not used here because the file has to change between the touch and OK. What is left
    // of it is its 54 bytes of headers, without a pixel.
    kit.Host().Comm().ClearCalls();
    Release(IDC_SETTING_LOGOOK);
    EXPECT_TRUE(Calls(BootLogoOp::LoadLogoData).empty());
    EXPECT_TRUE(Calls(BootLogoOp::WriteBootLogo).empty());
    EXPECT_EQ(Bytes(kLogoBmp), logoBefore);
    EXPECT_FALSE(Exists(u"\\KVTFlash\\DefineLogo.bmp"));
    EXPECT_EQ(Bytes(kLogoCfg), Entry(u"3"));
    EXPECT_TRUE(LogoCommands().empty());
}

TEST_F(LogoTest, LoaderDataThatIsNoneWritesNoBitmapAndReleasesWhatCame) {
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, ScreenBmp(RGB(0, 0, 0xF0))));
    const struct {
        const char* what;
        BootLogoOp op;
        BootLogoFailure how;
    } cases[] = {
        {"built-in, failed", BootLogoOp::GetLogoData, BootLogoFailure::Result},
        {"built-in, null data", BootLogoOp::GetLogoData, BootLogoFailure::NullData},
        {"built-in, size 0", BootLogoOp::GetLogoData, BootLogoFailure::ZeroSize},
        {"own, failed", BootLogoOp::LoadLogoData, BootLogoFailure::Result},
        {"own, null data", BootLogoOp::LoadLogoData, BootLogoFailure::NullData},
        {"own, size 0", BootLogoOp::LoadLogoData, BootLogoFailure::ZeroSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the failure set by the case before as well as its recorded calls.
        logo->Reset();
        logo->Fail(c.op, c.how);
        WriteLogoCfg(kLogoCfg, Entry(u"9"));
        Open();
        SendTable(Table({3, 7, 9}));
        const bool bBuiltIn = c.op == BootLogoOp::GetLogoData;
        // Cell 1 is built-in logo 7, cell 3 the card's picture. The own logo is recorded in
        // Logo.cfg only once its data is there, so on failure the 9 stays and no command goes out.
        Save(bBuiltIn ? 1 : 3);
        EXPECT_FALSE(Exists(kLogoBmp));
        EXPECT_FALSE(Exists(u"\\KVTFlash\\DefineLogo.bmp"));
        EXPECT_TRUE(Calls(BootLogoOp::WriteBootLogo).empty());
        // The built-in logo's number is stored all the same.
        EXPECT_EQ(Bytes(kLogoCfg), Entry(bBuiltIn ? u"7" : u"9"));
        EXPECT_EQ(LogoCommands(), bBuiltIn ? std::vector<ParserCall>{LogoCommand(7)} : std::vector<ParserCall>{});
    }
}

TEST_F(LogoTest, AFullFlashKeepsLogoCfgAndTellsTheHostNothing) {
    WriteLogoCfg(kLogoCfg, Entry(u"9"));
    Open();
    SendTable(Table({3, 7, 9}));
    // The entry's 18 bytes would fit, but the save is refused: the page wants more room than the
    // entry takes. The limit lies between this value and the one below.
    PlatSetFreeSpace(u"\\KVTFlash", 500000);
    Save(1);
    EXPECT_EQ(Bytes(kLogoCfg), Entry(u"9"));
    EXPECT_TRUE(LogoCommands().empty());
    PlatSetFreeSpace(u"\\KVTFlash", 10000000);
    Save(1);
    EXPECT_EQ(Bytes(kLogoCfg), Entry(u"7"));
    EXPECT_EQ(LogoCommands(), (std::vector<ParserCall>{LogoCommand(7)}));
}

TEST_F(LogoTest, ABitmapThatCannotBeWrittenKeepsThePreviousOne) {
    const std::string mine = ScreenBmp(RGB(0, 0xF0, 0));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, mine));
    const struct {
        const char* what;
        const char16_t* full;  // the volume without room
        bool bLogoKept, bDefineKept;
    } cases[] = {
        {"Logo.bmp", u"\\KVTFlash", true, false},
        {"DefineLogo.bmp", u"\\NANDFlash", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both old files are put back for each case, because the case before replaced one of them.
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kLogoBmp, "old logo"));
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\NANDFlash\\DefineLogo.bmp", "old define"));
        // The case before left one volume with 10 bytes, so both get room again before the page
        // opens.
        PlatSetFreeSpace(u"\\KVTFlash", 100000000);
        PlatSetFreeSpace(u"\\NANDFlash", 100000000);
        Open();
        SendTable(Table({3}));
        PlatSetFreeSpace(c.full, 10);
        // Cell 0 is built-in logo 3, cell 1 the old own logo and cell 2 the card's picture.
        Save(2);  // the card's logo, after the user's own saved before
        EXPECT_EQ(Bytes(kLogoBmp), c.bLogoKept ? "old logo" : mine);
        EXPECT_EQ(Bytes(u"\\NANDFlash\\DefineLogo.bmp"), c.bDefineKept ? "old define" : mine);
        EXPECT_EQ(Calls(BootLogoOp::WriteBootLogo).size(), 1u) << "the boot logo all the same";
        logo->Reset();
    }
}

TEST_F(LogoTest, WithoutThePathKeepersEntryTheLogoFolderIsLogoUnderKVT) {
    const std::string modules = PlatGetModuleDir();
    PlatSetModuleDir(modules + "/pathkeeper_nogetpath");
    Open();
    SendTable(Table({3, 7}));
    Save(1);
    PlatSetModuleDir(modules);
    // The names are read from the folder because the two expected ones differ just in the case of
    // a letter.
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(PlatHostPath(u"\\KVTFlash\\$KVT$")))
        folders.push_back(entry.path().filename().string());
    EXPECT_EQ(folders, (std::vector<std::string>{"Logo"})) << "made when missing";
    EXPECT_EQ(Bytes(u"\\KVTFlash\\$KVT$\\Logo\\Logo.bmp").substr(0, 2), "BM");

    // With it, the keeper's folder and "logo".
    fs::remove_all(PlatHostPath(u"\\KVTFlash\\$KVT$\\Logo"));
    // The page was not opened again, so the save itself asks for the folder each time and finds
    // the keeper now that the module folder is back.
    Save(0);
    folders.clear();
    for (const auto& entry : fs::directory_iterator(PlatHostPath(u"\\KVTFlash\\$KVT$")))
        folders.push_back(entry.path().filename().string());
    EXPECT_EQ(folders, (std::vector<std::string>{"logo"}));
}

// ---- The search

TEST_F(LogoTest, ASearchEndingAfterTheTableFillsTheShownPageWithTheCardsLogos) {
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, ScreenBmp(RGB(0, 0, 0xF0))));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\CarLogos\\Sub\\b.bmp", ScreenBmp(RGB(0xF0, 0, 0))));
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\StorageCard\\CarLogos\\c.png", "not a bitmap"));
    // Open would wait for the search before the table could be sent, so the page is loaded and
    // root set by hand.
    ASSERT_NE(kit.Load(u"SystemSetupView.dll", 12), nullptr);
    root = kit.Host().Page(PAGEID_SYSTEMSETUP);
    ASSERT_NE(root, nullptr);
    SendTable(Table({3, 7}));
    ASSERT_EQ(PlatWaitForThreads(120000), 0);
    kit.Host().Pump();
    // Two built-in logos and two card pictures. The one in a subfolder counts, and c.png does not.
    EXPECT_EQ(ShownCells(), FirstShown(4));
    EXPECT_TRUE(NearColour(CellColour(2), RGB(0, 0, 0xF0)));
    EXPECT_TRUE(NearColour(CellColour(3), RGB(0xF0, 0, 0)));
}

// A card's logo stretched whole into its cell's 100 x 60 pixels: the
// picture's bottom-right twentieth is the cell's bottom-right 5 x 3 (a
// larger thumbnail the cell squeezes to the same look).
TEST_F(LogoTest, ACardLogoIsStretchedWholeIntoItsCell) {
    ASSERT_TRUE(CKVTPageKit::WriteUnitFile(kCardLogo, ScreenBmpWithCorner(RGB(0, 0, 0xF0), RGB(0xF0, 0xF0, 0))));
    Open();
    SendTable(Table({3, 7}));
    kit.Host().Pump();
    // Two built-in logos come first, so the card's picture is in the third cell.
    const Box cell = BoxOf(Shown(IDC_SETTING_LOGOCELL + 2));
    ASSERT_EQ(cell.w, 100);
    ASSERT_EQ(cell.h, 60);
    const std::string shot = PlatHostPath(u"\\shot.png");
    ASSERT_TRUE(kit.Host().Screenshot(shot));
    // The picture shrinks by 8 both ways, so its 40 x 24 corner covers the cell from x = 95 and y
    // = 57 on. (92, 55) lies just outside it and (97, 58) inside; a picture cropped or placed off
    // its cell would fail one of them.
    const auto pixel = [&](int x, int y) { return CKVTPageKit::PixelOfPng(shot, cell.x + x, cell.y + y); };
    EXPECT_TRUE(NearColour(pixel(2, 2), RGB(0, 0, 0xF0)));
    EXPECT_TRUE(NearColour(pixel(92, 55), RGB(0, 0, 0xF0)));
    EXPECT_TRUE(NearColour(pixel(97, 58), RGB(0xF0, 0xF0, 0))) << "the picture's corner at the cell's";
    EXPECT_TRUE(NearColour(pixel(99, 59), RGB(0xF0, 0xF0, 0)));
}

// What a card may hold under a car logo's name (pictures whose headers look
// right but that do not decode, one far too big to load, a pipe, a link to a
// device, a folder): none
// is shown (never the logo the cell showed on the page before), chosen, or
// written as the boot logo and its files.
TEST_F(LogoTest, NothingOnAHostileCardIsShownChosenOrSaved) {
    struct Case {
        const char* name;
        void (*make)(const std::string& hostPath);
        bool listed;  // offered (on the second grid page) as an empty cell
    } cases[] = {
        {"the headers of a bitmap only",
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << ScreenBmp(RGB(0xF0, 0, 0)).substr(0, 54); },
         true},
        {"a bitmap cut short",
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << ScreenBmp(RGB(0xF0, 0, 0)).substr(0, 4000); },
         true},
        {"a bitmap far too big to load",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary) << ScreenBmp(RGB(0xF0, 0, 0));
             // Headers and pixels are right and only the length is wrong: the file is grown with
             // zeros to 64 MiB.
             fs::resize_file(p, uint64_t{64} << 20);
         },
         false},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }, false},
        {"a link to a device", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }, false},
        {"a folder", [](const std::string& p) { fs::create_directories(p); }, false},
    };
    // The folder is made here because the cases create their entry directly, through calls that
    // make no parent folders.
    fs::create_directories(PlatHostPath(u"\\StorageCard\\CarLogos"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logo->Reset();
        const std::string trap = PlatHostPath(kCardLogo);
        // Works for each kind of entry left by the case before: a link is removed itself, not what
        // it leads to.
        fs::remove_all(trap);
        c.make(trap);
        WriteLogoCfg(kLogoCfg, Entry(u"3"));
        Open();
        // Fifteen logos fill the first page, so a listed card entry is the first on a second page.
        // Unlisted, there is no second page, and the page button leaves all fifteen cells shown.
        SendTable(FirstLogos(15));  // a full first grid page
        Release(IDC_SETTING_LOGODOWN);
        if (c.listed) {
            EXPECT_EQ(ShownCells(), FirstShown(0));
            // Touching the empty cell must leave the selection on the first page, which is why no
            // frame shows here.
            TouchCell(0);
            EXPECT_EQ(Frame(), kNoFrame);
        } else {
            EXPECT_EQ(ShownCells(), FirstShown(15));
        }
        // The logo chosen before (built-in 3) is what OK saves.
        Release(IDC_SETTING_LOGOOK);
        EXPECT_TRUE(Calls(BootLogoOp::LoadLogoData).empty());
        EXPECT_FALSE(Exists(u"\\KVTFlash\\DefineLogo.bmp"));
        EXPECT_EQ(Bytes(kLogoCfg), Entry(u"3"));
        Switch(14);
        // Waiting no time at all shows that closing the page has already ended its thread.
        EXPECT_EQ(PlatWaitForThreads(0), 0);
    }
    fs::remove_all(PlatHostPath(kCardLogo));
}

TEST_F(LogoTest, ClosingThePageDuringTheSearchEndsItsThreadFirst) {
    // Two hundred folders give the search enough to do that it is likely still running when the
    // page closes.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(CKVTPageKit::WriteUnitFile(
            u"\\StorageCard\\CarLogos\\F" + PlatFromUtf8(std::to_string(i)) + u"\\p.bmp", "BM"));
    // Load instead of Open, which would wait for the search to end.
    ASSERT_NE(Load(u"SystemSetupView.dll", 12), nullptr);
    Switch(14);
    EXPECT_EQ(PlatWaitForThreads(0), 0);
    // An end of the search still waiting in the host must be harmless now that its page is gone.
    kit.Host().Pump();
}

TEST_F(LogoTest, ANullTableIsIgnored) {
    WriteLogoCfg(kLogoCfg, Entry(u"7"));
    Open();
    SendTable(Table({3, 7}));
    root->WindowProc(WM_KVTSETTINGINFO, WPARAM_SETTING_LOGOTABLE, 0);
    // Logo 7 is still framed in cell 1 and both logos still shown, so the null table was not taken
    // as an empty one.
    EXPECT_EQ(Frame(), CellFrame(1));
    EXPECT_EQ(ShownCells(), FirstShown(2));
}

}  // namespace
