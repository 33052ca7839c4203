// The GPS monitor page (sub page 6): the baud scan once in the plug-in's
// life, the monitor record shown, the reset and its progress, and the page
// without the host's system services.
#include <string>
#include <vector>

#include "GpsMonitorPage.h"
#include "KVTProcessorStub.h"
#include "SettingTestKit.h"
#include "plat/Testing.h"

namespace {

// System services that record the GPS calls and answer the port state set.
struct GpsProcessor : CKVTProcessorStub {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The counts are constants because the processor is a member of the fixture and lives exactly
    // as long as it does; no Release may destroy it.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    // The port number goes into the log, so a test sees which port was asked, while the answer is
    // the same portState for any port.
    int GetGpsPortState(int nPort) override {
        calls.push_back("GetGpsPortState " + std::to_string(nPort));
        return portState;
    }
    HRESULT ResetGpsMonitor() override {
        calls.push_back("ResetGpsMonitor");
        return S_OK;
    }
    // Only the name is logged, so call sequences compare as plain strings; the window, colours and
    // rectangle are kept aside for the one test that checks them.
    HRESULT StartGpsBaudScan(HWND hWnd, COLORREF crKey, COLORREF cr1, COLORREF cr2, COLORREF cr3, COLORREF cr4,
                             RECT rc) override {
        calls.push_back("StartGpsBaudScan");
        scanWindow = hWnd;
        scanColours = {crKey, cr1, cr2, cr3, cr4};
        scanRect = rc;
        return S_OK;
    }
    HRESULT GpsDisplayUpdated() override {
        calls.push_back("GpsDisplayUpdated");
        return S_OK;
    }
    // The calls since the last look.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    // With 0 the scan follows the port query; with 1, as the busy port test sets it, the page asks
    // and starts nothing.
    int portState = 0;
    std::vector<std::string> calls;
    HWND scanWindow = nullptr;
    std::vector<COLORREF> scanColours;
    RECT scanRect = {};
};

// Sequences are compared whole, so these fix the order, port query before scan, and also fail on
// an extra call.
const std::vector<std::string> kScan = {"GetGpsPortState 2", "StartGpsBaudScan"};
const std::vector<std::string> kPortOnly = {"GetGpsPortState 2"};

// A monitor record as the parser makes it.
stGpsMonDatas Record(const std::u16string& monitor, const std::u16string& hidden,
                     const std::vector<std::u16string>& values) {
    stGpsMonDatas record;
    record.strMonitor = monitor.c_str();
    record.strReserved = hidden.c_str();
    // Only as many values are set as are given: the single value of BadRecordsAreSafe fills
    // strValue[0] and leaves the others as constructed.
    for (size_t i = 0; i < values.size(); ++i) record.strValue[i] = values[i].c_str();
    return record;
}

// The plug-in keeps the system services it was handed and whether its baud
// scan started until its last page goes: each test's host closes the root,
// so the next test starts a plug-in life of its own.
class GpsMonitorTest : public SettingTest {
protected:
    // A fresh GPS monitor page on the recording services.
    void Open() {
        // The first call loads sub page 4 so that the root can be handed the recording services
        // before the GPS page exists. Later calls in the same test find the root set and only
        // switch to 6, which stays within the same plug-in life.
        if (!root) {
            ASSERT_NE(Load(u"SystemSetupView.dll", 4), nullptr);
            root->AddInterfacePointer(static_cast<IProcessor*>(&processor), KVT_IFACE_PROCESSOR);
        }
        Switch(6);
        ASSERT_NE(Shown(IDC_SETTING_MONITORBTNRESET), nullptr);
    }
    // The page of a plug-in never handed the host's system services.
    void OpenWithoutProcessor() {
        // This has to precede the load, which goes straight to sub page 6.
        kit.Host().WithholdProcessor();
        ASSERT_NE(Load(u"SystemSetupView.dll", 6), nullptr);
    }
    void Report(const stGpsMonDatas* pRecord) {
        // The record enters at the root's window procedure, so the way from the root to the sub
        // page is tested too. Only its address is passed, so the caller's record must outlive the
        // call.
        root->WindowProc(WM_KVTSETTINGINFO, WPARAM_SETTING_GPSMONITOR, reinterpret_cast<LPARAM>(pRecord));
    }
    void PressReset() { root->DefWindowProcW(WM_COMMAND, IDC_SETTING_MONITORBTNRESET, 0); }
    static std::u16string Text(UINT uCtrlID) { return CKVTPageKit::TextOf(Shown(uCtrlID)); }
    static std::vector<std::u16string> Values() {
        std::vector<std::u16string> texts;
        // The value controls are reached by counting up from the first, so their ids must stay
        // consecutive.
        for (UINT i = 0; i < SETTING_MONITOR_VALUES; ++i) texts.push_back(Text(IDC_SETTING_MONITORVALUE1 + i));
        return texts;
    }
    static int Progress() {
        // The slider writes its position through the pointer. If the control is missing, -1
        // remains and cannot pass for a real position such as 1 or 6.
        int nPos = -1;
        if (IKVTCtrlBase* pSlider = Shown(IDC_SETTING_MONITORPROGRESS))
            pSlider->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
        return nPos;
    }
    bool Resetting() {
        return Visible(Shown(IDC_SETTING_MONITOROVERLAY)) && Visible(Shown(IDC_SETTING_MONITORPROGRESS)) &&
               !Enabled(Shown(IDC_SETTING_MONITORBTNRESET));
    }

    GpsProcessor processor;
};

// ---- The baud scan

TEST_F(GpsMonitorTest, TheScanStarts800msAfterTheControlsOnceInThePluginsLife) {
    Open();
    kit.Advance(799);
    EXPECT_TRUE(processor.Take().empty()) << "not at 799 ms";
    kit.Advance(1);
    EXPECT_EQ(processor.Take(), kScan);
    EXPECT_EQ(processor.scanWindow, kit.Host().Window());
    EXPECT_EQ(processor.scanColours, (std::vector<COLORREF>{0xFF00FF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    // The rectangle is given by its edges: 449 to 788 is 339 wide and 72 to 337 is 265 high.
    EXPECT_EQ(processor.scanRect.left, 449);
    EXPECT_EQ(processor.scanRect.top, 72);
    EXPECT_EQ(processor.scanRect.right, 788);
    EXPECT_EQ(processor.scanRect.bottom, 337);
    kit.Advance(5000);
    EXPECT_TRUE(processor.Take().empty()) << "one shot";

    Open();  // a second page object of the same plug-in life
    kit.Advance(800);
    EXPECT_EQ(processor.Take(), kPortOnly) << "the port asked again, no second scan";
}

TEST_F(GpsMonitorTest, TheRootsCloseEndsThePluginsLifeAndTheNextRootScansAgain) {
    Open();
    kit.Advance(800);
    EXPECT_EQ(processor.Take(), kScan);
    kit.Host().ClosePage(PAGEID_SYSTEMSETUP);  // the root, the menu and the GPS page go
    ASSERT_TRUE(kit.Host().ShowPage(PAGEID_SYSTEMSETUP, 4));
    // The old root pointer went with the closed page. Since Open skips its loading branch when
    // root is set, the services must be handed over here as well.
    root = kit.Host().Page(PAGEID_SYSTEMSETUP);
    ASSERT_NE(root, nullptr);
    root->AddInterfacePointer(static_cast<IProcessor*>(&processor), KVT_IFACE_PROCESSOR);
    // Calls logged during the close and reopening are dropped, so that the comparison below sees
    // the new scan alone.
    processor.Take();
    Open();
    kit.Advance(800);
    EXPECT_EQ(processor.Take(), kScan) << "a new plug-in life";
}

TEST_F(GpsMonitorTest, ABusyPortStartsNoScanAndTheNextPageTriesAgain) {
    processor.portState = 1;
    Open();
    // 2000 ms is well past the 800 ms mark, and the single query shows that a page does not retry
    // by itself. The refused attempt does not use up the one scan of the plug-in's life, as the
    // second Open proves.
    kit.Advance(2000);
    EXPECT_EQ(processor.Take(), kPortOnly);
    processor.portState = 0;
    Open();
    kit.Advance(800);
    EXPECT_EQ(processor.Take(), kScan);
}

TEST_F(GpsMonitorTest, APageThatGoesBeforeItsScanLeavesNoTimer) {
    Open();
    kit.Advance(500);
    Switch(4);
    // 500 and 2000 ms together pass the 800 ms mark; an empty log means not even the port was
    // asked.
    kit.Advance(2000);
    EXPECT_TRUE(processor.Take().empty());
}

// ---- The monitor record

TEST_F(GpsMonitorTest, ARecordShowsTheMonitorTextAndEachValueAfterItsCaption) {
    Open();
    // Read before any record arrives, the texts are the bare captions, the baseline to which the
    // values are appended.
    const std::vector<std::u16string> captions = Values();
    ASSERT_FALSE(captions[0].empty()) << "the captions of \"SettingLang.lng\"";
    processor.Take();

    const stGpsMonDatas record = Record(u"$GPGGA,1\r\n$GPRMC,2", u"never shown", {u"8", u"3D", u"31.20", u"121.47"});
    Report(&record);
    EXPECT_EQ(Text(IDC_SETTING_MONITORTEXT), u"$GPGGA,1\r\n$GPRMC,2");
    EXPECT_EQ(Values(), (std::vector<std::u16string>{captions[0] + u"8", captions[1] + u"3D", captions[2] + u"31.20",
                                                     captions[3] + u"121.47"}));
    EXPECT_EQ(processor.Take(), std::vector<std::string>{"GpsDisplayUpdated"});

    Report(&record);  // each record is an update
    EXPECT_EQ(processor.Take(), std::vector<std::string>{"GpsDisplayUpdated"});
}

TEST_F(GpsMonitorTest, BadRecordsAreSafe) {
    Open();
    const std::vector<std::u16string> captions = Values();
    processor.Take();
    Report(nullptr);
    EXPECT_EQ(Values(), captions) << "a null record is ignored";
    EXPECT_TRUE(processor.Take().empty());

    // A text is read to at most 1024 characters.
    const stGpsMonDatas record = Record(std::u16string(3000, u'x'), u"", {std::u16string(2000, u'7')});
    Report(&record);
    EXPECT_EQ(Text(IDC_SETTING_MONITORTEXT).size(), 1024u);
    // The limit applies to the value and not to the whole line: 2000 characters are cut to 1024
    // and the caption comes on top.
    EXPECT_EQ(Text(IDC_SETTING_MONITORVALUE1), captions[0] + std::u16string(1024, u'7'));
}

// ---- The reset

TEST_F(GpsMonitorTest, AResetRunsItsProgressInSixTicksAndRecordsStillShow) {
    Open();
    // This lets the baud scan happen first, so its calls cannot mix with those of the reset.
    kit.Advance(800);
    const std::vector<std::u16string> captions = Values();
    const stGpsMonDatas record = Record(u"fix", u"", {u"1", u"2", u"3", u"4"});
    Report(&record);
    processor.Take();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round ? "a second reset starts again at 1" : "the first reset");
        PressReset();
        EXPECT_TRUE(Resetting());
        EXPECT_EQ(Values(), captions) << "the values go";
        EXPECT_EQ(Progress(), 1);
        EXPECT_FALSE(GetUpdateRect(kit.Host().Window(), nullptr, FALSE)) << "redrawn at once";
        EXPECT_EQ(processor.Take(), std::vector<std::string>{"ResetGpsMonitor"});

        // The reset starts at 1 and each tick adds one: tick 1 shows 2, tick 5 shows 6, and the
        // overlay is still up.
        for (int tick = 1; tick <= 5; ++tick) {
            kit.Advance(GPS_RESET_TICK_MS);
            EXPECT_EQ(Progress(), std::min(tick + 1, 6)) << "tick " << tick << " (held at 6 by the range)";
            EXPECT_TRUE(Resetting());
        }
        // Besides showing that records get through, this refills the values, so the second round
        // again has something to clear.
        Report(&record);
        EXPECT_EQ(Text(IDC_SETTING_MONITORVALUE1), captions[0] + u"1") << "records show while resetting";
        kit.Advance(GPS_RESET_TICK_MS);  // 2400 ms: the seventh step
        EXPECT_FALSE(Visible(Shown(IDC_SETTING_MONITOROVERLAY)));
        EXPECT_FALSE(Visible(Shown(IDC_SETTING_MONITORPROGRESS)));
        EXPECT_TRUE(Enabled(Shown(IDC_SETTING_MONITORBTNRESET)));
        // Drops the display update logged by the record above, leaving the last check to later
        // calls only.
        processor.Take();
        kit.Advance(5000);
        EXPECT_EQ(Progress(), 6) << "the timer is gone";
        EXPECT_TRUE(processor.Take().empty());
    }
}

TEST_F(GpsMonitorTest, APageSwitchDuringAResetEndsItsTimers) {
    Open();
    PressReset();
    // One tick of six has passed, so the reset is still running when the page is switched away.
    kit.Advance(GPS_RESET_TICK_MS);
    Switch(4);
    processor.Take();
    kit.Advance(5000);  // a timer reaching the deleted page would show under the sanitizers
    EXPECT_TRUE(processor.Take().empty());
}

// ---- Without the host's system services

TEST_F(GpsMonitorTest, WithoutTheSystemServicesNothingIsCalledAndAResetKeepsTheButtonDisabled) {
    OpenWithoutProcessor();
    const std::vector<std::u16string> captions = Values();
    kit.Advance(1000);
    const stGpsMonDatas record = Record(u"fix", u"", {u"1", u"2", u"3", u"4"});
    Report(&record);
    EXPECT_EQ(Values(), captions) << "the record is dropped";
    EXPECT_TRUE(Text(IDC_SETTING_MONITORTEXT).empty());

    PressReset();
    // Longer than the 2400 ms of a whole reset, so the button's state is not just that of a reset
    // under way.
    kit.Advance(5000);
    EXPECT_FALSE(Enabled(Shown(IDC_SETTING_MONITORBTNRESET)));
    EXPECT_FALSE(Visible(Shown(IDC_SETTING_MONITOROVERLAY)));
    // The host's own processor is asked here, because the fixture's recording one was never handed
    // over and its log would prove nothing.
    EXPECT_TRUE(kit.Host().Processor().Requests().empty());
}

}  // namespace
