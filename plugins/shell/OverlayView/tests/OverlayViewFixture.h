// The overlay page's test fixture: the page in the host with doubles of its
// own objects, what it asked of them in order, and helpers for its slots,
// controls and redraw requests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "KVTBluetoothDouble.h"
#include "KVTCdcDouble.h"
#include "KVTCommDouble.h"
#include "KVTCommRecords.h"
#include "KVTCtrlInterface.h"
#include "KVTDvdNewDouble.h"
#include "KVTDvdVirtDouble.h"
#include "KVTHeadRecorder.h"
#include "KVTIpodDouble.h"
#include "KVTPageChecks.h"
#include "KVTPageKit.h"
#include "KVTRedrawCounter.h"
#include "KVTRadioDouble.h"
#include "KVTSatRadioDouble.h"
#include "KVTSetAudioDouble.h"
#include "plat/Testing.h"

namespace overlaytest {

// The row itself is 4900 and its icons follow from 4901. Status byte 0 drives kIcon0 and byte 1
// drives kIconKey, which also acts as a key.
inline constexpr UINT kRow = 4900, kIcon0 = 4901, kIconKey = 4902;
// One set of ids serves the bars of every slot, so two slots showing a bar share these controls
// and the later slot decides where they stand.
inline constexpr UINT kBarBg = 4887, kVolume = 4880, kBarText = 4891, kBarIcon = 4890, kSlider = 4888, kCheck = 4889;
inline constexpr UINT kKeypadText = 4867;

// What the page asked of its own objects, in the order asked, across them.
inline std::vector<std::string> g_asks;

// Joins the name and the numbers with single spaces: Ask("audio", {14, 0}) records "audio 14 0".
// Tests compare these strings exactly, so a change of format breaks their expectations.
inline std::string Ask(const char* who, std::initializer_list<long long> args) {
    std::string text = who;
    for (long long a : args) text += " " + std::to_string(a);
    g_asks.push_back(text);
    return text;
}

// The page's own communication object (in place of the host's).
class CCommDouble : public CKVTCommDouble {
public:
    // The request is logged before the base class handles it, so anything asked during that
    // handling comes after it in the list.
    HRESULT RequestCommInfo(UINT uCode) override {
        Ask("comm", {uCode});
        return CKVTCommDouble::RequestCommInfo(uCode);
    }
};

class CAudioDouble : public CKVTSetAudioDouble {
public:
    HRESULT RequestInfo(UINT uCode, UINT uParam) override {
        Ask("audio", {uCode, uParam});
        return CKVTSetAudioDouble::RequestInfo(uCode, uParam);
    }
};

class CBluetoothDouble : public CKVTBluetoothDouble {
public:
    HRESULT RequestInfo(UINT uCode) override {
        Ask("bluetooth", {uCode});
        return CKVTBluetoothDouble::RequestInfo(uCode);
    }
};

// Takes show/type pairs slot by slot, while the record keeps two arrays: Tips(1, 1, 0, 0, 1, 8)
// gives shows {1, 0, 1} and types {1, 0, 8}.
inline TIPSHOWINFO Tips(int show0, int type0, int show1, int type1, int show2, int type2) {
    return TIPSHOWINFO{{show0, show1, show2}, {type0, type1, type2}};
}

using CRedrawCounter = CKVTRedrawCounter;

class OverlayViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skins and language files must be in place before a page loads. A fatal failure here
        // makes gtest skip the test body.
        ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"OverlayView.KSkin", u"TelsoOverlayView.KSkin", u"VOICE.KSkin",
                                                     u"UUIDTip.KSkin", u"Audio.lng", u"LauncherLang.lng", u"DVD.lng",
                                                     u"TV.lng", u"TeleService.lng", u"TelSoTipInfo.lng",
                                                     u"UUIDInfo.lng"}));
        g_asks.clear();
    }
    void TearDown() override {
        // A test may already have deleted its page, so only pages still live are deleted. This
        // runs before the kit member is destroyed.
        for (CKVTPage* page : m_made)
            if (kvtframe::IsLivePage(page)) delete page;
    }

    // The page with doubles of its own objects (the comm object unless
    // withheld).
    CKVTPage* Load(bool withComm = true) {
        // The doubles must be registered before the page loads, because the page creates its
        // objects while it initialises. The factory returning null stands for a creation that
        // fails.
        if (withComm) kit.AddParser<CCommDouble>();
        else kvtparsers::RegisterParserDouble(CLSID_KVTCommParser, []() -> IUnknown* { return nullptr; });
        kit.AddParser<CAudioDouble>();
        kit.AddParser<CBluetoothDouble>();
        kit.AddParser<CKVTDvdNewDouble>();
        kit.AddParser<CKVTDvdVirtDouble>();
        kit.AddParser<CKVTRadioDouble>();
        kit.AddParser<CKVTSatRadioDouble>();
        kit.AddParser<CKVTIPodNewDouble>();
        kit.AddParser<CKVTCdcDouble>();
        page = kit.Load(u"OverlayView.dll");
        m_made.push_back(page);
        // Pending messages are handled first, then both logs are emptied, so a test sees only what
        // it causes itself and not the requests made by loading, such as "comm 11".
        kit.Host().Pump();
        g_asks.clear();
        ClearCalls();
        return page;
    }
    // Empties the calls recorded by the doubles but leaves g_asks alone. An object that was never
    // made, such as a withheld comm object, is skipped.
    void ClearCalls() {
        for (const CLSID* clsid : {&CLSID_KVTCommParser, &CLSID_KVTSetAudio, &CLSID_KVTBluetooth, &CLSID_KVTDvdNew,
                                   &CLSID_KVTDvdVirt, &CLSID_KVTRadio, &CLSID_KVTSatRadio, &CLSID_KVTIPodNew,
                                   &CLSID_KVTCdc})
            if (CKVTRecordingParser* parser = kit.Parser(*clsid)) parser->ClearCalls();
    }
    CCommDouble* Comm() { return kit.Parser<CCommDouble>(); }
    CKVTSetAudioDouble* Audio() { return kit.Parser<CKVTSetAudioDouble>(); }
    CKVTBluetoothDouble* Bluetooth() { return kit.Parser<CKVTBluetoothDouble>(); }

    // The record is passed by address and is often a temporary, so it lives only until the call
    // ends. With wParam 1 changed slots are processed; 0 rebuilds the slot processed last.
    LRESULT Tip(const TIPSHOWINFO& tip, WPARAM wParam = 1) {
        return kit.Send(WM_KVTTIPINFO, wParam, reinterpret_cast<LPARAM>(&tip));
    }
    LRESULT CommInfo(UINT code, const void* record) {
        return kit.Send(WM_KVTCOMMINFO, code, reinterpret_cast<LPARAM>(record));
    }
    LRESULT AudioInfo(UINT code, LPARAM value) { return kit.Send(WM_KVTSETAUDIOINFO, code, value); }
    // Every other field of the record is zero. The maximum is cut to a byte, so keep it within 0
    // to 255: 300 would arrive as 44.
    void VolumeMax(int max) {
        AUDIOSTATEINFO state = {};
        state.byVolumeMax = static_cast<BYTE>(max);
        CommInfo(WPARAM_COMM_AUDIOSTATE, &state);
    }

    // Whether the overlay layer keeps a touch-down at the point.
    bool TakesTouch(int x, int y) { return page->OnLButtonDown(0, POINT{x, y}) == FALSE; }

    CKVTPageKit kit;
    // Null until Load, or until a test that loads through the kit sets it; such a test must also
    // add the page to m_made.
    CKVTPage* page = nullptr;
    std::vector<CKVTPage*> m_made;
};

}  // namespace overlaytest
