// The overlay page in the host with the core and image controls: its page
// objects, the binding of its own objects, the tip dispatcher, the volume and
// audio-setting bars, the status icon row, keys, touches and the screen.
#include "KVTPagePlugin.h"
#include "KVTScreen.h"
#include "OverlayViewFixture.h"

namespace {

using namespace overlaytest;

// ---- The page objects and their binding.

TEST_F(OverlayViewTest, EveryCreatePageWithAnEmptyOutMakesANewObject) {
    // The host keeps the plug-in loaded, as it keeps every plug-in: the pages
    // made here outlive the plug-in opened by itself until TearDown.
    ASSERT_TRUE(kit.Host().LoadPlugin(u"OverlayView.dll"));
    CKVTPagePlugin plugin(u"OverlayView.dll");
    ASSERT_TRUE(plugin.IsOpen());
    EXPECT_EQ(plugin.PageId(), 255);

    CKVTPage *first = nullptr, *second = nullptr;
    EXPECT_EQ(plugin.CreatePage(&first, 3), 0);
    EXPECT_EQ(plugin.CreatePage(&second, 1), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    m_made = {first, second};
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_uSubPageID, 3u);
    EXPECT_EQ(first->GetPageID(), 255u);
    CKVTPage* out = first;
    EXPECT_EQ(plugin.CreatePage(&out, 1), 1);
    EXPECT_EQ(out, first);
    EXPECT_EQ(plugin.CreatePage(nullptr, 1), 1);

    // Before InitPage has ended every message answers 0 and changes nothing.
    TIPSHOWINFO tip = Tips(1, 1, 0, 0, 0, 0);
    EXPECT_EQ(second->WindowProc(WM_KVTTIPINFO, 1, reinterpret_cast<LPARAM>(&tip)), 0);
    EXPECT_EQ(second->WindowProc(WM_KVTSTATUSICONHIDE, 0, 0), 0);
    EXPECT_EQ(second->GetCtrl(kBarBg), nullptr);
    EXPECT_EQ(second->OnLButtonDown(0, POINT{200, 20}), TRUE);

    // InitPage asks the head page for display mode 7.
    CHeadRecorder head;
    second->SetCallBackFunAndHWnd(nullptr, nullptr, kit.Host().Window());
    second->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    EXPECT_EQ(second->InitPage(), TRUE);
    EXPECT_EQ(head.modes, std::vector<int>{7});
    EXPECT_EQ(second->WindowProc(WM_KVTTIPINFO, 1, reinterpret_cast<LPARAM>(&tip)), 1);
    EXPECT_NE(second->GetCtrl(kBarBg), nullptr);
    second->ClearInterfacePointer(KVT_IFACE_HEADPAGE);
}

// InitPage: head mode 7, the icon row, then its own objects in order, each
// registered; the audio attributes and comm item 11 once at the end (its
// InitLanguage runs before the comm object exists; the host's InitLanguage
// asks again). A missing object is skipped.
TEST_F(OverlayViewTest, InitPageBindsItsOwnObjectsInOrderAndSkipsAMissingOne) {
    std::vector<std::string> made;
    auto add = [&made](const CLSID& clsid, const char* name, std::function<IUnknown*()> make) {
        kvtparsers::RegisterParserDouble(clsid, [&made, name, make]() -> IUnknown* {
            made.push_back(name);
            return make();
        });
    };
    auto as = [](CKVTRecordingParser* p) -> IUnknown* { return static_cast<IKVTEventSource*>(p); };
    add(CLSID_KVTCommParser, "comm", [&] { return as(new CCommDouble); });
    add(CLSID_KVTSetAudio, "audio", [&] { return as(new CAudioDouble); });
    add(CLSID_KVTBluetooth, "bluetooth", [&] { return as(new CBluetoothDouble); });
    add(CLSID_KVTDvdNew, "disc", []() -> IUnknown* { return nullptr; });
    add(CLSID_KVTDvdVirt, "virtual disc", [&] { return as(new CKVTDvdVirtDouble); });
    add(CLSID_KVTRadio, "radio", [&] { return as(new CKVTRadioDouble); });
    add(CLSID_KVTSatRadio, "satellite radio", [&] { return as(new CKVTSatRadioDouble); });
    add(CLSID_KVTIPodNew, "ipod", [&] { return as(new CKVTIPodNewDouble); });
    add(CLSID_KVTCdc, "changer", [&] { return as(new CKVTCdcDouble); });
    page = kit.Load(u"OverlayView.dll");
    ASSERT_NE(page, nullptr);
    m_made.push_back(page);

    // A failed creation is tried once more (after registering the DLL).
    EXPECT_EQ(made, (std::vector<std::string>{"comm", "audio", "bluetooth", "disc", "disc", "virtual disc", "radio",
                                              "satellite radio", "ipod", "changer"}));
    for (const CLSID* clsid : {&CLSID_KVTCommParser, &CLSID_KVTSetAudio, &CLSID_KVTBluetooth, &CLSID_KVTDvdVirt,
                               &CLSID_KVTRadio, &CLSID_KVTSatRadio, &CLSID_KVTIPodNew, &CLSID_KVTCdc})
        EXPECT_TRUE(kit.Parser(*clsid)->IsRegistered(page));
    EXPECT_EQ(g_asks, (std::vector<std::string>{"audio 224 0", "comm 11", "comm 11"}));
    EXPECT_TRUE(kit.CommCalls().empty());  // nothing of the host's object
    EXPECT_NE(kit.Ctrl(kRow), nullptr);
    EXPECT_NE(kit.Ctrl(kIconKey), nullptr);

    // The page goes: every object is unregistered.
    CKVTRecordingParser* radio = kit.Parser(CLSID_KVTRadio);
    ASSERT_NE(radio, nullptr);
    radio->AddRef();
    delete page;
    EXPECT_FALSE(radio->IsRegistered(page));
    radio->Release();
}

// ---- The tip dispatcher.

TEST_F(OverlayViewTest, TheDispatcherProcessesOnlyChangedSlots) {
    ASSERT_NE(Load(), nullptr);
    struct Step {
        const char* what;
        TIPSHOWINFO tip;
        WPARAM wParam;
        bool record;
        std::vector<std::string> asks;
        bool barShown;
    };
    const Step steps[] = {
        {"a volume bar in slot 0", Tips(1, 1, 0, 0, 0, 0), 1, true, {"comm 255", "audio 14 0", "comm 4"}, true},
        {"the same record does nothing", Tips(1, 1, 0, 0, 0, 0), 1, true, {}, true},
        {"a balance bar in slot 2", Tips(1, 1, 0, 0, 1, 8), 1, true, {"audio 12 0"}, true},
        // Slot 0 shown with type 0 ends the request: slot 1 is neither built
        // nor recorded...
        {"slot 0 shown with type 0", Tips(1, 0, 1, 9, 1, 8), 1, true, {}, true},
        // ... so the same record builds it next time.
        {"the same record again", Tips(1, 0, 1, 9, 1, 8), 1, true, {"audio 13 0"}, true},
        // wParam 0 builds the slot processed last (2) from the record.
        {"wParam 0", Tips(0, 0, 0, 0, 1, 4), 0, true, {"audio 0 0"}, true},
        {"wParam 0 and no record", Tips(0, 0, 0, 0, 1, 4), 0, false, {}, true},
        {"types above 38 build nothing", Tips(0, 0, 0, 0, 1, 39), 1, true, {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        g_asks.clear();
        EXPECT_EQ(kit.Send(WM_KVTTIPINFO, step.wParam, step.record ? reinterpret_cast<LPARAM>(&step.tip) : 0), 1);
        EXPECT_EQ(g_asks, step.asks);
        EXPECT_EQ(kit.Ctrl(kBarBg) != nullptr, step.barShown);
    }
    // A null record with wParam 1 builds nothing either.
    g_asks.clear();
    EXPECT_EQ(kit.Send(WM_KVTTIPINFO, 1, 0), 1);
    EXPECT_TRUE(g_asks.empty());
}

// Where a slot's overlay lies takes the touches: the bar preset of each slot,
// type 23 too; a hidden slot, or type 0, gives its rectangle up; wParam 0
// sets no rectangle.
TEST_F(OverlayViewTest, ASlotTakesItsPresetRectangle) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(1, 1, 0, 0, 0, 0));
    // The bar's top place lies right below the status bar's strip.
    EXPECT_FALSE(TakesTouch(170, 64));
    EXPECT_TRUE(TakesTouch(170, 65));
    EXPECT_TRUE(TakesTouch(630, 131));
    EXPECT_FALSE(TakesTouch(631, 131));
    EXPECT_FALSE(TakesTouch(200, 360));

    g_asks.clear();
    Tip(Tips(1, 1, 1, 23, 0, 0));  // the bar rectangle, nothing built
    EXPECT_TRUE(TakesTouch(200, 360));
    EXPECT_TRUE(g_asks.empty());
    EXPECT_EQ(kit.BoxOf(kBarBg), (Box{170, 65, 461, 67}));

    Tip(Tips(0, 1, 1, 23, 0, 0));
    EXPECT_FALSE(TakesTouch(200, 85));

    Tip(Tips(0, 0, 0, 0, 1, 4), 0);
    EXPECT_FALSE(TakesTouch(200, 440));
}

// Hiding a keypad slot (type 12 or 19) empties the keypad's text field;
// hiding another type leaves it.
TEST_F(OverlayViewTest, HidingAKeypadEmptiesItsTextField) {
    ASSERT_NE(Load(), nullptr);
    IKVTCtrlBase* field = nullptr;
    page->CreateCtrl(255, 1, nullptr, nullptr, kit.Host().Window(), &field, CLSID_KVTLable, kKeypadText,
                     RECT{0, 0, 10, 10}, u"", std::vector<int>{});
    ASSERT_NE(field, nullptr);
    for (int type : {12, 19, 13, 1}) {
        SCOPED_TRACE(type);
        field->SetWindowText(u"0123");
        Tip(Tips(1, type, 0, 0, 0, 0));
        Tip(Tips(0, type, 0, 0, 0, 0));
        EXPECT_EQ(kit.Text(kKeypadText), type == 12 || type == 19 ? u"" : u"0123");
    }
}

// A skin-colour change forgets what the slots show: the same record builds
// every shown slot again.
TEST_F(OverlayViewTest, AfterASkinColourChangeTheSameRecordRebuildsEveryShownSlot) {
    ASSERT_NE(Load(), nullptr);
    TIPSHOWINFO tip = Tips(1, 1, 0, 0, 1, 8);
    Tip(tip);
    g_asks.clear();
    Tip(tip);
    EXPECT_TRUE(g_asks.empty());
    EXPECT_EQ(kit.Send(WM_KVTCOMMINFO, WPARAM_COMM_SKINCOLOR, 3), 1);
    Tip(tip);
    EXPECT_EQ(g_asks, (std::vector<std::string>{"comm 255", "audio 14 0", "comm 4", "audio 12 0"}));
}

// A bar shown in two slots shares its controls; a rebuild of one slot deletes
// them, and the other slot forgets them (clean under ASan).
TEST_F(OverlayViewTest, ABarSharedByTwoSlotsIsForgottenByBothWhenDeleted) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(1, 1, 1, 1, 0, 0));
    EXPECT_EQ(kit.BoxOf(kBarBg), (Box{170, 340, 461, 67}));  // where the later slot put it
    Tip(Tips(1, 2, 1, 1, 0, 0));
    EXPECT_EQ(kit.Ctrl(kBarBg), nullptr);
    Tip(Tips(1, 2, 0, 1, 0, 0));
    Tip(Tips(0, 2, 0, 1, 0, 0));
    EXPECT_EQ(kit.Ctrl(kBarBg), nullptr);
    // Controls the framework deleted (the page closed) are not touched
    // either.
    Tip(Tips(1, 1, 0, 0, 0, 0));
    ASSERT_NE(kit.Ctrl(kBarBg), nullptr);
    page->DeleteAllCtrl();
    Tip(Tips(0, 1, 0, 0, 0, 0));
    Tip(Tips(1, 4, 0, 0, 0, 0));
    EXPECT_NE(kit.Ctrl(kBarBg), nullptr);
}

// ---- The bars.

TEST_F(OverlayViewTest, AVolumeBarInSlot1StandsAtTheSlotsPreset) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 1, 0, 0));
    EXPECT_EQ(kit.BoxOf(kBarBg), (Box{170, 340, 461, 67}));
    EXPECT_EQ(kit.BoxOf(kVolume), (Box{590, 340, 30, 67}));
    EXPECT_EQ(kit.BoxOf(kSlider), (Box{308, 340, 280, 67}));
    EXPECT_EQ(kit.BoxOf(kCheck), (Box{259, 340, 49, 67}));
    EXPECT_EQ(kit.BoxOf(kBarIcon), (Box{194, 352, 42, 42}));
    EXPECT_TRUE(kit.Visible(kVolume));
    EXPECT_FALSE(kit.Visible(kBarText));
    EXPECT_TRUE(kit.Visible(kSlider));
    EXPECT_FALSE(kit.Enabled(kSlider));

    // A level bar shows its caption on the button and the number in 4891.
    Tip(Tips(0, 0, 1, 5, 0, 0));
    EXPECT_EQ(kit.Text(kBarIcon), u"Middle");
    EXPECT_FALSE(kit.Visible(kVolume));
    EXPECT_TRUE(kit.Visible(kBarText));

    // A text bar after it in the same slot: slider and check box hidden, the
    // text across the bar.
    Tip(Tips(0, 0, 1, 8, 0, 0));
    EXPECT_FALSE(kit.Visible(kSlider));
    EXPECT_FALSE(kit.Visible(kCheck));
    EXPECT_TRUE(kit.Visible(kBarText));
    EXPECT_EQ(kit.BoxOf(kBarText), (Box{170, 340, 461, 67}));
    EXPECT_EQ(kit.BoxOf(kBarIcon), (Box{0, 0, 0, 0}));
}

// Each level's caption (Audio.lng's "Bass" to "Subwoofer") stands whole on
// its bar, drawn within the place it is given: the mute box, which only the
// volumes show, gives it room.
TEST_F(OverlayViewTest, EachLevelsCaptionShowsWhole) {
    ASSERT_NE(Load(), nullptr);
    for (int type = 4; type <= 7; ++type) {
        SCOPED_TRACE(type);
        Tip(Tips(1, type, 0, 0, 0, 0));
        const std::u16string caption = page->GetLanguageFileText(u"Audio.lng", type - 3);
        ASSERT_EQ(kit.Text(kBarIcon), caption);
        EXPECT_FALSE(kit.Visible(kCheck));
        PlatClearTextLog();
        PlatLogTexts(true);
        InvalidateRect(kit.Host().Window(), nullptr, FALSE);
        UpdateWindow(kit.Host().Window());
        PlatLogTexts(false);
        bool drawn = false;
        for (const PlatTextRecord& line : PlatTextLog()) {
            if (line.text != caption) continue;
            drawn = true;
            EXPECT_TRUE(line.box.left >= line.clip.left && line.box.right <= line.clip.right)
                << PlatToUtf8(caption) << " drawn " << line.box.left << "-" << line.box.right << " in "
                << line.clip.left << "-" << line.clip.right;
        }
        EXPECT_TRUE(drawn) << PlatToUtf8(caption);
    }
    Tip(Tips(1, 1, 0, 0, 0, 0));
    EXPECT_TRUE(kit.Visible(kCheck));
}

TEST_F(OverlayViewTest, AudioReportsUpdateTheBarOfTheirOwnType) {
    ASSERT_NE(Load(), nullptr);
    CRedrawCounter redraws(kit.Host().Window());
    Tip(Tips(1, 1, 0, 0, 0, 0));
    VolumeMax(40);
    redraws.Reset();
    AudioInfo(WPARAM_AUDIO_VOLUME, 12);
    EXPECT_EQ(kit.Text(kVolume), u"12");
    int lo = -1, hi = -1, pos = -1;
    ASSERT_NE(kit.Ctrl(kSlider), nullptr);
    kit.Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    kit.Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 40);
    EXPECT_EQ(pos, 12);
    EXPECT_EQ(redraws.Count(), 1);

    // The later of the audio attributes and comm 255 sets the maximum.
    STAUDIOATBU attributes = {};
    attributes.byVolumeMax = 30;
    AudioInfo(WPARAM_AUDIO_ALLATBU, reinterpret_cast<LPARAM>(&attributes));
    AudioInfo(WPARAM_AUDIO_VOLUME, 5);
    kit.Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(hi, 30);
    VolumeMax(35);
    AudioInfo(WPARAM_AUDIO_VOLUME, 5);
    kit.Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(hi, 35);
    AudioInfo(WPARAM_AUDIO_ALLATBU, 0);  // a null record is ignored
    CommInfo(WPARAM_COMM_AUDIOSTATE, nullptr);

    // A level report is taken only by a slot of its own type.
    Tip(Tips(1, 4, 0, 0, 0, 0));
    redraws.Reset();
    AudioInfo(2, 7);
    EXPECT_EQ(redraws.Count(), 0);
    EXPECT_NE(kit.Text(kBarText), u"7");
    AudioInfo(0, 7);
    EXPECT_EQ(kit.Text(kBarText), u"7");
    EXPECT_EQ(redraws.Count(), 1);

    // Texts of the text bars; an effect preset out of range changes no
    // text but is still redrawn.
    struct TextCase {
        int type;
        UINT code;
        int value;
        std::u16string text;
    } cases[] = {
        {14, WPARAM_AUDIO_EQPRESET, 2, u"Rock"},
        {14, WPARAM_AUDIO_EQPRESET, 6, u"Rock"},
        {8, WPARAM_AUDIO_BALANCE, 3, u"Balance:3"},
        {9, WPARAM_AUDIO_FADER, -2, u"Fader:-2"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.value);
        Tip(Tips(1, c.type, 0, 0, 0, 0));
        redraws.Reset();
        AudioInfo(c.code, c.value);
        EXPECT_EQ(kit.Text(kBarText), c.text);
        EXPECT_EQ(redraws.Count(), 1);
    }
}

// A text bar's plate stands only under a text: no empty plate over the page
// (in slot 0 over the status bar's keys) for an effect preset without a text
// (7: none chosen), nor for the source label and the media line before any
// source is reported. A text shows it, and so does a volume bar after.
TEST_F(OverlayViewTest, ATextBarsPlateStandsOnlyUnderAText) {
    ASSERT_NE(Load(), nullptr);
    auto plate = [&] { return kit.Ctrl(kBarBg) && kit.Ctrl(kBarBg)->IsWindowVisible(); };
    const struct {
        int type;
        UINT code;  // 0: no report
        int value;
        bool plate;
    } cases[] = {
        {14, 0, 0, false},
        {14, WPARAM_AUDIO_EQPRESET, 7, false},
        {14, WPARAM_AUDIO_EQPRESET, 2, true},
        {33, 0, 0, false},
        {34, 0, 0, false},
        {8, WPARAM_AUDIO_BALANCE, 3, true},
        {1, WPARAM_AUDIO_VOLUME, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", value " + std::to_string(c.value));
        Tip(Tips(0, 0, 0, 0, 0, 0));
        Tip(Tips(1, c.type, 0, 0, 0, 0));
        if (c.code) AudioInfo(c.code, c.value);
        EXPECT_EQ(plate(), c.plate);
    }
}

// Each bar's slider takes the range of its own code: levels 0-2 the level
// maximum, level 3 its own, the volumes the volume maximum.
TEST_F(OverlayViewTest, EachAudioCodeSetsTheSliderRangeOfItsKind) {
    ASSERT_NE(Load(), nullptr);
    STAUDIOATBU attributes = {};
    attributes.byLevel6Max = 9;
    attributes.byLevelMax = 20;
    attributes.byVolumeMax = 40;
    attributes.byLevel3Max = 14;
    AudioInfo(WPARAM_AUDIO_ALLATBU, reinterpret_cast<LPARAM>(&attributes));
    struct Case {
        UINT code;
        int type;  // the slot type that takes the code
        int max;
    } cases[] = {
        {WPARAM_AUDIO_LEVEL0, 4, 20},  {WPARAM_AUDIO_LEVEL1, 5, 20},  {WPARAM_AUDIO_LEVEL2, 6, 20},
        {WPARAM_AUDIO_LEVEL3, 7, 14},  {WPARAM_AUDIO_VOLUME, 1, 40},  {WPARAM_AUDIO_LEVEL15, 16, 40},
        {WPARAM_AUDIO_LEVEL16, 15, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Tip(Tips(1, c.type, 0, 0, 0, 0));
        AudioInfo(c.code, 3);
        int lo = -1, hi = -1, pos = -1;
        kit.Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        kit.Ctrl(kSlider)->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&pos), 0);
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, c.max);
        EXPECT_EQ(pos, 3);
    }
}

// ---- The status icon row.

TEST_F(OverlayViewTest, TheIconRowLaysOutTheFlaggedIconsFromTheRight) {
    ASSERT_NE(Load(), nullptr);
    CRedrawCounter redraws(kit.Host().Window());
    EXPECT_EQ(kit.Send(WM_KVTSTATUSICONHIDE, 0, 0), 1);
    EXPECT_EQ(g_asks, (std::vector<std::string>{"comm 4"}));
    EXPECT_EQ(redraws.Count(), 1);

    STATUSICONINFO icons = {};
    icons.byIcons[1] = icons.byIcons[0] = 1;
    EXPECT_EQ(CommInfo(WPARAM_COMM_STATUSICONS, &icons), 1);
    EXPECT_EQ(kit.BoxOf(kIconKey), (Box{642, -10, 38, 62}));
    EXPECT_EQ(kit.BoxOf(kIcon0), (Box{599, -10, 38, 62}));
    EXPECT_EQ(kit.BoxOf(kRow), (Box{409, 0, 271, 62}));
    EXPECT_EQ(kit.BoxOf(4903), (Box{0, 0, 0, 0}));
    EXPECT_TRUE(kit.Visible(kIcon0));

    STATUSICONINFO none = {};
    CommInfo(WPARAM_COMM_STATUSICONS, &none);
    for (UINT id = kIcon0; id <= 4907; ++id) EXPECT_EQ(kit.BoxOf(id), (Box{0, 0, 0, 0})) << id;
    EXPECT_TRUE(kit.Visible(kRow));

    // Hidden: the row goes, 4900 too; a record moves nothing but still sets
    // the bar's check box and asks for the redraw.
    Tip(Tips(1, 1, 0, 0, 0, 0));
    kit.Send(WM_KVTSTATUSICONHIDE, 0, 1);
    EXPECT_FALSE(kit.Visible(kRow));
    redraws.Reset();
    CommInfo(WPARAM_COMM_STATUSICONS, &icons);
    EXPECT_EQ(kit.BoxOf(kIcon0), (Box{0, 0, 0, 0}));
    int checked = 0;
    ASSERT_NE(kit.Ctrl(kCheck), nullptr);
    kit.Ctrl(kCheck)->BaseMsgEx(CHKCMD_GETCHECK, reinterpret_cast<WPARAM>(&checked), 0);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(redraws.Count(), 1);
    EXPECT_EQ(CommInfo(WPARAM_COMM_STATUSICONS, nullptr), 1);

    // Shown again: laid out from the stored record.
    kit.Send(WM_KVTSTATUSICONHIDE, 0, 0);
    EXPECT_EQ(kit.BoxOf(kIcon0), (Box{599, -10, 38, 62}));
}

// While its head page, the status bar, shows (its own icons where the row
// would stand), the row stays hidden; once the status bar is gone, the next
// status record or request to show lays it out.
TEST_F(OverlayViewTest, TheIconRowGivesWayToTheStatusBar) {
    ASSERT_NE(Load(), nullptr);
    CHeadRecorder head;
    head.m_bShowPage = TRUE;
    page->AddInterfacePointer(&head, KVT_IFACE_HEADPAGE);
    STATUSICONINFO icons = {};
    icons.byIcons[1] = icons.byIcons[0] = 1;
    CommInfo(WPARAM_COMM_STATUSICONS, &icons);
    kit.Send(WM_KVTSTATUSICONHIDE, 0, 0);
    for (UINT id = kRow; id <= 4907; ++id) EXPECT_FALSE(kit.Visible(id)) << id;

    head.m_bShowPage = FALSE;
    CommInfo(WPARAM_COMM_STATUSICONS, &icons);
    EXPECT_TRUE(kit.Visible(kRow));
    EXPECT_EQ(kit.BoxOf(kIconKey), (Box{642, -10, 38, 62}));
    EXPECT_TRUE(kit.Visible(kIcon0));

    head.m_bShowPage = TRUE;
    CommInfo(WPARAM_COMM_STATUSICONS, &icons);
    EXPECT_FALSE(kit.Visible(kRow));
    EXPECT_FALSE(kit.Visible(kIcon0));
    page->AddInterfacePointer(nullptr, KVT_IFACE_HEADPAGE);
}

// ---- Keys and commands.

TEST_F(OverlayViewTest, KeysGoToThePagesOwnObjects) {
    ASSERT_NE(Load(), nullptr);
    for (LPARAM state : {1, 2, 0}) EXPECT_EQ(kit.Send(WM_BTNSTATE, kIconKey, state), 0);
    EXPECT_EQ(Comm()->Calls(),
              (std::vector<ParserCall>{{"OnKeyDown", {14}}, {"OnKeyHold", {14}}, {"OnKeyUp", {14}}}));
    EXPECT_TRUE(kit.KeyCalls().empty());

    // A Bluetooth key: pressed and released, never held.
    page->SetPageCtrlKeyID(4893, 1, false);
    for (LPARAM state : {1, 2, 0}) EXPECT_EQ(kit.Send(WM_BTNSTATE, 4893, state), 0);
    EXPECT_EQ(kit.Send(WM_BTNSTATE, 4893, 7), 1);
    EXPECT_EQ(Bluetooth()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {1}}, {"OnKeyUp", {1}}}));

    // The slider's volume and the identity prompt's buttons.
    Tip(Tips(1, 1, 0, 0, 0, 0));
    VolumeMax(40);
    AudioInfo(WPARAM_AUDIO_VOLUME, 17);
    ClearCalls();
    EXPECT_EQ(kit.Send(WM_HSCROLL, (kSlider << 16) | 5, 0), 1);
    EXPECT_EQ(kit.Send(WM_COMMAND, 5032, 0), 1);
    EXPECT_EQ(kit.Send(WM_COMMAND, 5033, 0), 1);
    EXPECT_EQ(Audio()->Calls(), (std::vector<ParserCall>{{"SetValue", {14, 17}}}));
    EXPECT_EQ(Comm()->Calls(), (std::vector<ParserCall>{{"SendCommCmd", {244, 1, 1}}, {"SendCommCmd", {244, 0, 0}}}));
}

TEST_F(OverlayViewTest, WithoutItsCommObjectCommKeysVanishAndBluetoothKeysPass) {
    ASSERT_NE(Load(false), nullptr);
    EXPECT_EQ(kit.Send(WM_BTNSTATE, kIconKey, 1), 0);
    EXPECT_EQ(kit.Send(WM_BTNSTATE, kIconKey, 0), 0);
    EXPECT_EQ(kit.Send(WM_COMMAND, 5032, 0), 1);
    EXPECT_TRUE(kit.KeyCalls().empty());
    EXPECT_TRUE(kit.CommCalls().empty());
    page->SetPageCtrlKeyID(4894, 3, false);
    kit.Send(WM_BTNSTATE, 4894, 1);
    EXPECT_EQ(Bluetooth()->Calls(), (std::vector<ParserCall>{{"OnKeyDown", {3}}}));
    // Showing the icon row without it uses the stored record.
    EXPECT_EQ(kit.Send(WM_KVTSTATUSICONHIDE, 0, 0), 1);
    EXPECT_TRUE(kit.Visible(kRow));
}

// ---- Touches, with a page beneath.

const char kBeneath[] = R"(<Layout>
  <Ctrl id="100" class="KVTButton" rect="10,400,100,50"><Key id="70" comm="1"/></Ctrl>
  <Ctrl id="101" class="KVTButton" rect="180,345,100,50"><Key id="71" comm="1"/></Ctrl>
</Layout>)";

TEST_F(OverlayViewTest, ATouchThatStartsInAnOverlayStaysWithItUntilTheNextOutside) {
    kit.AddParser<CCommDouble>();
    ASSERT_TRUE(kit.Host().LoadPlugin(u"OverlayView.dll"));
    ASSERT_TRUE(CKVTPageKit::WriteFile(u"TestPage.xml", kBeneath));
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    ASSERT_TRUE(kit.Host().ShowLayer(255));
    page = kit.Host().Page(255);
    m_made.push_back(page);
    kit.Host().Pump();
    Tip(Tips(0, 0, 1, 1, 0, 0));

    // Over the bar: the overlay keeps the touch, the button beneath gets none.
    kit.Touch(200, 360);
    EXPECT_TRUE(kit.KeyCalls().empty());
    // Its moves and release stay with the overlay outside the bar too.
    EXPECT_EQ(page->OnMouseMove(0, POINT{20, 20}), FALSE);
    EXPECT_EQ(page->OnLButtonUp(0, POINT{20, 20}), FALSE);
    // A touch-down outside every overlay reaches the page beneath.
    kit.Touch(50, 420);
    EXPECT_EQ(kit.KeyCalls(), (std::vector<ParserCall>{{"OnKeyDown", {70}}, {"OnKeyUp", {70}}}));
    EXPECT_EQ(page->OnMouseMove(0, POINT{20, 20}), TRUE);
    EXPECT_EQ(page->OnLButtonUp(0, POINT{20, 20}), TRUE);
    EXPECT_EQ(page->OnLButtonUp(0, POINT{200, 360}), FALSE);
}

// ---- The screen.


TEST_F(OverlayViewTest, TheHostShowsTheVolumeBarAndTheIconRow) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 1, 0, 0));
    VolumeMax(40);
    AudioInfo(WPARAM_AUDIO_VOLUME, 20);
    kit.Send(WM_KVTSTATUSICONHIDE, 0, 0);
    STATUSICONINFO icons = {};
    icons.byIcons[0] = 1;
    CommInfo(WPARAM_COMM_STATUSICONS, &icons);
    CKVTScreen screen(kit.Host());
    ASSERT_TRUE(screen.Read());
    EXPECT_TRUE(screen.Near(178, 345, RGB(0x20, 0x28, 0x30)));  // the bar
    EXPECT_TRUE(screen.Near(318, 373, RGB(0x2E, 0x8B, 0xFF)));  // slider, filled
    EXPECT_TRUE(screen.Near(580, 373, RGB(0x46, 0x56, 0x6A)));  // slider, empty
    // The icon of byte 0, a muted speaker: its body, and its cell's ground
    // between the speaker and the stroke across it.
    EXPECT_TRUE(screen.Near(654, 24, RGB(0x2E, 0x8B, 0xFF)));
    EXPECT_TRUE(screen.Near(660, 14, RGB(0x14, 0x1C, 0x24)));
}

// The volume bar's box mirrors the sound muted (status byte 0): in either
// state it shows a mark, readable on the bar, where an empty frame would
// stand for a missing picture: ink in the middle of the box's picture.
TEST_F(OverlayViewTest, TheVolumeBarsBoxShowsAMarkMutedOrNot) {
    ASSERT_NE(Load(), nullptr);
    Tip(Tips(0, 0, 1, 1, 0, 0));
    for (BYTE muted : {0, 1}) {
        SCOPED_TRACE(muted ? "muted" : "not muted");
        STATUSICONINFO icons = {};
        icons.byIcons[0] = muted;
        CommInfo(WPARAM_COMM_STATUSICONS, &icons);
        kit.Host().Pump();
        CKVTScreen screen(kit.Host());
        ASSERT_TRUE(screen.Read());
        const Box box = kit.BoxOf(kCheck);
        ASSERT_EQ(box, (Box{259, 340, 49, 67}));
        const COLORREF bar = screen.At(box.x + 2, box.y + 4);
        const int middleX = box.x + box.w / 2, middleY = box.y + box.h / 2;
        EXPECT_GE(screen.ContrastIn(middleX - 7, middleY - 7, 15, 15, bar), 3.0);
    }
}

}  // namespace
