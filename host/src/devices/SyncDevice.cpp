// The voice-link parser's simulated device (WM_KVTSYNCINFO, "voicelink"):
// the soft keys of the screens and the menu (codes 3 and 8: keys shown,
// active, icons and icon), the text lines (4: track, elapsed), the screen
// pictures (5: usbpicture, voicepicture), the list last asked for (2: rows,
// row; a touched row becomes the selected one), the call screen (6: call,
// calltime in seconds; muted, which text line 4 tells) and the vehicle
// alert's tip (7: a title and the four soft keys' labels, each key shown).
// The screens' soft keys (the menu's 1-4, the USB screen's 11-14, the
// phone's 21-24, the call history's 31-34: soft key 0-3 each) make that key
// the active one (the menu's, which are also the alert tip's, taking the
// tip down); the call screen's Mute (25) turns the microphone off or on
// again and End call (26) ends the call (call 0, its time 0).
#include <atomic>
#include <string>

#include "DeviceParser.h"
#include "KVTSyncDouble.h"

namespace {

class CSyncDevice final : public CParserDevice {
public:
    CSyncDevice();
    IUnknown* NewParser() override;
    void Key(UINT uKey);
    // The list kind of the next list answers (the last one asked for).
    void AskList(UINT uKind) {
        m_listKind = static_cast<int>(uKind);
        Request(WPARAM_SYNC_LIST);
    }

protected:
    bool Answer(UINT code, KVTItem& item) override;

private:
    SYNCSOFTKEYS SoftKeys() const;
    SYNCTEXTLINES TextLines() const;
    SYNCLISTINFO List() const;

    std::atomic<int> m_listKind{SYNC_LIST_VOICE};
};

class CSyncParser final : public CKeyParser<CKVTSyncDouble, CSyncDevice> {
public:
    using CKeyParser::CKeyParser;
    HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) override {
        CKVTSyncDouble::RequestInfo(uMsg, uCode, uParam);
        if (uMsg != WM_KVTSYNCINFO) return S_OK;
        if (uCode == WPARAM_SYNC_LIST) With([&](CSyncDevice& device) { device.AskList(uParam); });
        else Ask(uCode);
        return S_OK;
    }
    HRESULT SendData(UINT uMsg, UINT uCode, LPARAM lRecord) override {
        CKVTSyncDouble::SendData(uMsg, uCode, lRecord);
        const auto* pTouched = reinterpret_cast<const SYNCLISTINFO*>(lRecord);
        if (uMsg == WM_KVTSYNCINFO && uCode == WPARAM_SYNC_LIST && pTouched && pTouched->nRow >= 0 &&
            pTouched->nRow < SYNC_ROW_COUNT)
            Set("row", pTouched->nRow);
        return S_OK;
    }
};

const WCHAR* const kLabels[] = {u"Play", u"Pause", u"Browse", u"Menu"};
// The screens' soft key rows, by the key of their soft key 0; the call keys.
const UINT kSoftKeyRows[] = {1, 11, 21, 31};
const UINT kMuteKey = 25, kEndCallKey = 26;
// The vehicle alert's kind of the link's tip.
constexpr int kVoiceLinkTipKind = 26;

const char* const kListTexts[] = {"Call", "Play artist", "Play album", "Navigate to", "Help", "Radio", "Weather",
                                  "Cancel"};

CSyncDevice::CSyncDevice() : CParserDevice("voicelink", CLSID_CKVTSyncParser, WM_KVTSYNCINFO, kSyncItems) {
    AddField("keys", 1, 0, 1, {WPARAM_SYNC_STATE, WPARAM_SYNC_SOFTKEYS});
    AddField("active", 1, 0, 15, {WPARAM_SYNC_STATE, WPARAM_SYNC_SOFTKEYS});  // a bit per key
    AddField("icons", 0, 0, 15, {WPARAM_SYNC_STATE, WPARAM_SYNC_SOFTKEYS});   // a bit per key
    AddField("icon", 0, 0, 255, {WPARAM_SYNC_STATE, WPARAM_SYNC_SOFTKEYS});
    AddField("track", 1, 1, 99, {WPARAM_SYNC_TEXTLINES});
    AddField("elapsed", 0, 0, 5999, {WPARAM_SYNC_TEXTLINES});
    AddField("usbpicture", 0, 0, 255, {WPARAM_SYNC_SCREEN});
    AddField("voicepicture", 1, 0, 255, {WPARAM_SYNC_SCREEN});
    AddField("rows", 5, 0, SYNC_ROW_COUNT, {WPARAM_SYNC_LIST});
    AddField("row", 0, 0, SYNC_ROW_COUNT - 1, {WPARAM_SYNC_LIST});
    AddField("call", 2, 0, 3, {WPARAM_SYNC_PHONESCREEN});
    AddField("calltime", 65, 0, 359999, {WPARAM_SYNC_PHONESCREEN});
    AddField("muted", 0, 0, 1, {WPARAM_SYNC_TEXTLINES});
}

IUnknown* CSyncDevice::NewParser() { return NewParserOf<CSyncParser>(*this); }

void CSyncDevice::Key(UINT uKey) {
    // The menu's soft keys are also its tip's: the link acts on the one
    // chosen and takes its tip down.
    if (uKey >= kSoftKeyRows[0] && uKey < kSoftKeyRows[0] + SYNC_TIP_KEYS) TakeCarTipDown(kVoiceLinkTipKind);
    for (UINT uFirst : kSoftKeyRows)
        if (uKey >= uFirst && uKey < uFirst + 4) return SetOrSay(*this, "active", 1LL << (uKey - uFirst));
    if (uKey == kMuteKey) SetOrSay(*this, "muted", !Field("muted"));
    if (uKey == kEndCallKey) {
        SetOrSay(*this, "call", 0);
        SetOrSay(*this, "calltime", 0);
    }
}

SYNCSOFTKEYS CSyncDevice::SoftKeys() const {
    SYNCSOFTKEYS keys = {};
    for (int i = 0; i < SYNC_KEY_COUNT; ++i) {
        keys.bActive[i] = (Field("active") >> i) & 1;
        keys.bIcon[i] = (Field("icons") >> i) & 1;
        keys.nIcon[i] = static_cast<int32_t>(Field("icon"));
        if (i < 4) CopyText(keys.szLabel[i], kLabels[i]);
    }
    keys.bShow = static_cast<BYTE>(Field("keys"));
    return keys;
}

SYNCTEXTLINES CSyncDevice::TextLines() const {
    SYNCTEXTLINES lines = {};
    const long long elapsed = Field("elapsed");
    const std::string texts[SYNC_LINE_COUNT] = {"SYNC",
                                                "Track " + std::to_string(Field("track")),
                                                "The Artist",
                                                "The Album",
                                                Field("muted") ? "Microphone off" : "Say a command",
                                                std::to_string(elapsed / 60) + ":" + (elapsed % 60 < 10 ? "0" : "") +
                                                    std::to_string(elapsed % 60)};
    for (int i = 0; i < SYNC_LINE_COUNT; ++i) CopyText(lines.szLine[i], PlatFromUtf8(texts[i]));
    return lines;
}

SYNCLISTINFO CSyncDevice::List() const {
    SYNCLISTINFO list = {};
    list.nKind = m_listKind;
    list.nRow = static_cast<int32_t>(Field("row"));
    const int rows = static_cast<int>(Field("rows"));
    list.nScrollRange = rows;
    for (int i = 0; i < SYNC_ROW_COUNT; ++i) {
        SYNCLISTROW& row = list.rows[i];
        row.nRow = i;
        row.nIcon1 = i % 3;
        row.nIcon2 = 3 + i % 3;
        if (i >= rows) continue;
        const std::string text = m_listKind == SYNC_LIST_CALLHISTORY ? "Contact " + std::to_string(i + 1)
                                                                     : std::string(kListTexts[i]);
        CopyText(row.szText, PlatFromUtf8(text));
    }
    return list;
}

bool CSyncDevice::Answer(UINT code, KVTItem& item) {
    switch (code) {
    case WPARAM_SYNC_LIST: item = KVTItem::Record(List()); return true;
    case WPARAM_SYNC_STATE:
    case WPARAM_SYNC_SOFTKEYS: item = KVTItem::Record(SoftKeys()); return true;
    case WPARAM_SYNC_TEXTLINES: item = KVTItem::Record(TextLines()); return true;
    case WPARAM_SYNC_SCREEN:
        item = KVTItem::Record(SYNCSCREENINFO{static_cast<int32_t>(Field("usbpicture")),
                                              static_cast<int32_t>(Field("voicepicture"))});
        return true;
    case WPARAM_SYNC_PHONESCREEN: {
        const long long seconds = Field("calltime");
        item = KVTItem::Record(SYNCPHONEINFO{static_cast<int32_t>(Field("call")),
                                             static_cast<int32_t>(seconds / 3600),
                                             static_cast<int32_t>(seconds / 60 % 60),
                                             static_cast<int32_t>(seconds % 60)});
        return true;
    }
    case WPARAM_SYNC_TIPINFO: {
        // The alert tip: its title and the four soft keys, each shown.
        SYNCTIPWINDOWINFO tip = {};
        CopyText(tip.szText[0], u"Voice command");
        for (int i = 0; i < SYNC_TIP_KEYS; ++i) {
            CopyText(tip.szText[i + 1], kLabels[i]);
            tip.bShowKey[i] = 1;
        }
        item = KVTItem::Record(tip);
        return true;
    }
    default: return false;
    }
}

}  // namespace

std::shared_ptr<CKVTSimDevice> MakeSyncDevice() { return std::make_shared<CSyncDevice>(); }
