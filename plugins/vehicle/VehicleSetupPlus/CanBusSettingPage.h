// The setting-list sub page: rows of {label, minus, value display, plus},
// four to a tab, paged with previous and next. The car's support bits
// (CARSETSUBPAGEFUNS) say which rows it offers, in the page's list order; its
// value record fills the value displays' texts. Minus and plus are parser
// keys, sent by the base class with the sub-page id.
//
// One class runs every such page from a constant description
// (canbus::SettingPage). A page that is its description alone is a
// CKVTSettingListPage of it; a page that needs more has a class of its own
// that hands its description to the constructor and overrides only what a
// description cannot say:
//
//   using CKVTCanBusEscPage = CKVTSettingListPage<kEscPage>;
//   KVT_CANBUS_SUBPAGE(26, CKVTCanBusEscPage)
//
//   class CKVTCanBusTimeSetPage : public CKVTCanBusSettingPage {
//   public:
//       CKVTCanBusTimeSetPage() : CKVTCanBusSettingPage(kTimeSetPage) {}
//       ...
//   };
#pragma once

#include <climits>
#include <cstddef>
#include <utility>
#include <vector>

#include "CanBusInfoPage.h"

namespace canbus {

// How a row is admitted when its support bit is set: the control whose
// presence is tested (None: the bit alone admits it), and what admission
// disables.
enum class Tested : BYTE { Value, Label, None };
enum class Admit : BYTE {
    DisableTested,  // the tested control (a value display or a heading)
    DisableValue,   // the value display, when there is one
    KeepEnabled,    // nothing: the value position is a button to press
};

// One setting row: its four control ids and its support bit. A heading has
// only its label in the layout; a row may lack minus and plus.
struct SettingRow {
    UINT uLabel, uMinus, uValue, uPlus;
    UINT uBit;
    Tested tested;
    Admit admit;
};

// Rows of four consecutive ids from the label's.
constexpr SettingRow Row(UINT uFirst, UINT uBit, Tested tested = Tested::Value, Admit admit = Admit::DisableTested) {
    return {uFirst, uFirst + 1, uFirst + 2, uFirst + 3, uBit, tested, admit};
}
// A value row tested and disabled on its value display.
constexpr SettingRow ValueRow(UINT uFirst, UINT uBit) { return Row(uFirst, uBit); }
// A heading tested and disabled on its label.
constexpr SettingRow HeadingRow(UINT uFirst, UINT uBit) { return Row(uFirst, uBit, Tested::Label); }
// A row listed when its label exists, its value display (if any) disabled.
constexpr SettingRow LabelRow(UINT uFirst, UINT uBit) { return Row(uFirst, uBit, Tested::Label, Admit::DisableValue); }
// A row whose value position is a button, left enabled.
constexpr SettingRow ButtonRow(UINT uFirst, UINT uBit) { return Row(uFirst, uBit, Tested::Value, Admit::KeepEnabled); }

// Rows of four consecutive ids from uFirst + 4k, row k on bit k.
std::vector<SettingRow> BitRows(UINT uFirst, UINT uCount);

// Where the rows go: A every label in its slot; B a heading (a row without
// minus, value and plus) across the list in the heading font; C nowhere.
enum class Placing : BYTE { A, B, C };

// The paging controls, and what previous and next do on WM_COMMAND.
struct Paging {
    UINT uPrev, uNext, uIndicator;
};
constexpr Paging kTabIds1{0xC58D, 0xC58E, 0xC58F};
constexpr Paging kTabIds2{0xC2DD, 0xC2DE, 0xC2DF};
enum class PagingKeys : BYTE {
    None,           // the base's keys only
    Turn,           // the tab turned
    TurnAndEnable,  // the tab turned, then the pressed button's state set again
};

// The 3000 ms tip (background and text) shown by a WM_COMMAND of a trigger.
struct TimedTip {
    UINT uBackground = 0, uText = 0;
    std::vector<UINT> triggers;
};
constexpr UINT kTipBackground = 0xC3EE;
constexpr UINT kTipText = 0xC3EF;

// A tip that confirms an action: a trigger button opens it in a style; the
// confirm button's parser key is nKeyBase + style and the tip's text
// nTextBase + nTextStep x style of lpszFile; confirm and cancel close it.
struct ConfirmTrigger {
    UINT uButton;
    int nStyle;
};
struct ConfirmTip {
    UINT uText = 0, uConfirm = 0, uCancel = 0;
    int nKeyBase = 0, nTextBase = 0, nTextStep = 1;
    int nHiddenStyle = 0;
    LPCWSTR lpszFile = nullptr;
    std::vector<ConfirmTrigger> triggers;
};

// How wide a value's field in the record is (multi-byte fields little-endian).
enum class Field : BYTE { Byte, Int32, Float };

// How one offset of the value record becomes a display's text.
enum class ValueKind : BYTE {
    Texts,     // text texts[value] of the file; beyond them nOther (-1: left)
    Format,    // the value, then text texts[0] if any, formatted with
               // lpszFormat ("%d s", "%0.1f %s"); a value above nMax: left
    FontText,  // font height heights[value] and text texts[value]; beyond: left
    Duration,  // split at 60: "%d %s" of the larger part with text texts[0],
               // of the rest with texts[1], joined by a space, a zero part
               // left out; 0: text nOther
    Level,     // maximum at uOffset, level at uOffset2: "OFF" when either is
               // 0, "MAX" when they are equal, else level x 100 / maximum "%d%%"
};
struct ValueRule {
    UINT uOffset;
    UINT uCtrl;
    ValueKind kind;
    std::vector<int> texts = {};
    int nOther = -1;
    LPCWSTR lpszFormat = nullptr;
    std::vector<int> heights = {};
    Field field = Field::Byte;
    UINT uOffset2 = 0;
    int nMax = INT_MAX;
};

// Off / on: text nOff for 0, nOn for any other value.
inline ValueRule Switch(UINT uOffset, UINT uCtrl, int nOff, int nOn) {
    return {uOffset, uCtrl, ValueKind::Texts, {nOff, nOn}, nOn};
}
// Text nFirst + value for values below nCount; others leave the text.
ValueRule Choice(UINT uOffset, UINT uCtrl, int nFirst, int nCount);
// The texts of values 0, 1, ...; others give nOther (-1: leave the text).
inline ValueRule Texts(UINT uOffset, UINT uCtrl, std::vector<int> texts, int nOther = -1) {
    return {uOffset, uCtrl, ValueKind::Texts, std::move(texts), nOther};
}
// The value of a field formatted ("%d s"; "%0.0f" of a Field::Float).
inline ValueRule Formatted(UINT uOffset, UINT uCtrl, LPCWSTR lpszFormat, Field field = Field::Byte) {
    return {uOffset, uCtrl, ValueKind::Format, {}, -1, lpszFormat, {}, field};
}
// The value followed by "%" (30 gives "30%").
inline ValueRule Percent(UINT uOffset, UINT uCtrl) { return Formatted(uOffset, uCtrl, u"%d%%"); }
// The value as a number from 0 to nMax; a larger one leaves the text.
inline ValueRule Digit(UINT uOffset, UINT uCtrl, int nMax) {
    return {uOffset, uCtrl, ValueKind::Format, {}, -1, u"%d", {}, Field::Byte, 0, nMax};
}
// The value, a space and text nText ("%d %s"; lpszFormat "%0.1f %s" with a
// Field::Float).
inline ValueRule NumberAndText(UINT uOffset, UINT uCtrl, int nText, LPCWSTR lpszFormat = u"%d %s",
                               Field field = Field::Byte) {
    return {uOffset, uCtrl, ValueKind::Format, {nText}, -1, lpszFormat, {}, field};
}
// For value v: font height heights[v] (Tahoma of weight 600) and text texts[v].
inline ValueRule FontAndText(UINT uOffset, UINT uCtrl, std::vector<int> heights, std::vector<int> texts) {
    return {uOffset, uCtrl, ValueKind::FontText, std::move(texts), -1, nullptr, std::move(heights)};
}
// A duration in the smaller unit (an unsigned byte or a signed Field::Int32)
// split at 60 into texts nLarger and nSmaller; 0 shows text nZero.
inline ValueRule Duration(UINT uOffset, UINT uCtrl, int nLarger, int nSmaller, int nZero, Field field = Field::Byte) {
    return {uOffset, uCtrl, ValueKind::Duration, {nLarger, nSmaller}, nZero, nullptr, {}, field};
}
// A level of a maximum: "OFF", "MAX" or the share in percent.
inline ValueRule Level(UINT uMaxOffset, UINT uLevelOffset, UINT uCtrl) {
    return {uMaxOffset, uCtrl, ValueKind::Level, {}, -1, nullptr, {}, Field::Byte, uLevelOffset};
}

// What a setting-list page is.
struct SettingPage {
    UINT uSubPageID;
    UINT uMenuBtn;
    LPCWSTR lpszSkin, lpszLayout;
    LPCWSTR lpszLanguage;    // SetLanguagePath, or null
    LPCWSTR lpszValueTexts;  // the file the value texts come from
    UINT uSupportCode, uValueCode;
    size_t uRecordSize;      // the value record's size: a rule reads only within it
    std::vector<SettingRow> rows;  // in list order
    Placing placing = Placing::A;
    Paging paging = kTabIds1;
    PagingKeys keys = PagingKeys::TurnAndEnable;
    std::vector<ValueRule> values = {};
    bool bDisablePrevOnSupport = false;  // extra steps of a support record
    bool bHideTipOnSupport = false;
    TimedTip timedTip = {};
    ConfirmTip confirmTip = {};
    int nPerTabRows = 4;
};

// The slot places (x, y, width, height by slot s): label 179, 74 + 83 s,
// 200 x 75; minus 400, 84 + 83 s, 85 x 55; value 485, ..., 147 x 55; plus
// 632, ..., 85 x 55. A heading under placing B: x 210, width 400, format 4,
// Tahoma 30 of weight 600.
constexpr int kSlotRows = 6;
LOGFONTW HeadingFont();

}  // namespace canbus

class CKVTCanBusSettingPage : public CKVTCanBusInfoPage {
public:
    explicit CKVTCanBusSettingPage(const canbus::SettingPage& page);
    ~CKVTCanBusSettingPage() override;

    // The base's (menu button, requests: the support code, then the value
    // code); a confirm tip starts hidden. TRUE.
    BOOL InitPage() override;
    // Paging and tips on WM_COMMAND, then the base's (keys to the parser).
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // Lists the offered rows, places them and shows the current tab (the
    // last one when there are fewer now; tab 0 without rows).
    void InitSubPageFuns(CARSETSUBPAGEFUNS funs);
    // Shows the rows of one tab and sets the paging controls.
    void TurnCurTab(int nTab);
    // The timed tip shown or hidden.
    void ShowTipBk(BOOL bShow);
    // The confirm tip shown in a style (its key and text) or hidden.
    void ShowConfirmTip(BOOL bShow, int nStyle);

protected:
    // The support bits list the rows; the value record writes their texts.
    void OnSupport(const CARSETSUBPAGEFUNS& funs) override { InitSubPageFuns(funs); }
    void OnValues(const BYTE* pRecord) override { ShowValues(pRecord); }
    // Whether the support bits offer a row: its bit set.
    virtual bool RowOffered(const canbus::SettingRow& row, const CARSETSUBPAGEFUNS& funs);
    // A support record's own steps after the rows are listed (and the
    // description's extra steps done), before they are placed and shown.
    virtual void RowsListed() {}
    // Places every row's controls in its slot of the tab.
    virtual void MoveSubCtrlFuns();
    // The slot places MoveSubCtrlFuns uses (a page may change a slot's).
    virtual void SetSlotRects();
    // Writes the value texts of a record of the page's value code.
    virtual void ShowValues(const BYTE* pRecord);

    const canbus::SettingPage& m_page;
    RECT m_rcLabel[canbus::kSlotRows] = {};
    RECT m_rcMinus[canbus::kSlotRows] = {};
    RECT m_rcValue[canbus::kSlotRows] = {};
    RECT m_rcPlus[canbus::kSlotRows] = {};
    int m_nPerTabRows;
    int m_nTabCount = 0;
    int m_nCurTab = 0;
    std::vector<canbus::SettingRow> m_vecSubCtrls;

private:
    bool Has(UINT uCtrlID) { return uCtrlID && GetCtrl(uCtrlID); }
    void ShowRow(const canbus::SettingRow& row, BOOL bShow);
    void ShowValue(const canbus::ValueRule& rule, const BYTE* pRecord);
    void StartTip();
    // The tip's timer, reaching the page while the root shows it.
    void OnTipTimer(UINT_PTR uTimer);

    UINT_PTR m_uTipTimer = 0;
};

// A setting-list page that is its description alone.
template <const canbus::SettingPage& Description>
class CKVTSettingListPage final : public CKVTCanBusSettingPage {
public:
    CKVTSettingListPage() : CKVTCanBusSettingPage(Description) {}
};
