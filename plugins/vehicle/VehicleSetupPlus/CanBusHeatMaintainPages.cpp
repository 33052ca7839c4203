// Two setting-list pages with layouts of their own: engine pre-heating (sub
// page 18: a switch, a number and three timers, each timer's text opening a
// panel that shows it) and maintenance (sub page 34: the car's text and two
// reminders, three rows a tab, each a caption over three cells).
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "CanBusSettingPage.h"
#include "KVTBoundedText.h"
#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTRect.h"
#include "KVTString.h"

using namespace canbus;

namespace {

// ---- Engine pre-heating.

constexpr UINT kSwitchRow = 0xC601, kNumberRow = 0xC605;
constexpr LPCWSTR kHeatTexts = u"EngerHeatingPage.lng";

const SettingPage kEngineHeatPage{
    .uSubPageID = 18,
    .uMenuBtn = 0xC11D,
    .lpszSkin = u"EngerHeatPage.KSkin",
    .lpszLayout = u"EngerheatPage.Xml",
    .lpszLanguage = kHeatTexts,
    .lpszValueTexts = kHeatTexts,
    .uSupportCode = WPARAM_CANBUS_ENGINEHEATFUNS,
    .uValueCode = WPARAM_CANBUS_ENGINEHEATINFO,
    .uRecordSize = sizeof(CARENGINEHEATINFO),
    .rows = {LabelRow(kSwitchRow, 0), LabelRow(kNumberRow, 1), LabelRow(0xC609, 2), LabelRow(0xC60D, 3),
             LabelRow(0xC611, 4)},
    .paging = kTabIds2,
    .values = {Switch(0, 0xC603, 14, 15), NumberAndText(1, 0xC607, 16)},
    .bDisablePrevOnSupport = true,
};

constexpr int kTimers = 3;
// Each timer's row: its on/off image (the minus place) and its text (the
// plus place), which opens the panel for it.
constexpr UINT kTimerImage[kTimers] = {0xC60A, 0xC60E, 0xC612};
constexpr UINT kTimerText[kTimers] = {0xC60C, 0xC610, 0xC614};
enum emTimerImage { kTimerOn = 5, kTimerOff = 6 };
// The texts of a timer's day: value + 5; the panel's titles: 2-4.
constexpr int kFirstDayText = 5;
constexpr int kFirstPanelTitle = 2;

// The timer panel: 0xC615-0xC621.
constexpr UINT kPanelFirst = 0xC615, kPanelLast = 0xC621;
constexpr UINT kPanelBackground = 0xC615, kPanelTitle = 0xC616, kPanelClose = 0xC617;
constexpr UINT kPanelHour = 0xC61A, kPanelAmPm = 0xC61B, kPanelMinute = 0xC61E, kPanelDay = 0xC621;
// The panel's keys step the hour, minute and day of the timer it shows:
// each a minus or plus key of that value's offset in the record.
struct PanelKey {
    UINT uCtrl, uKind;
    size_t uField;  // the value's offset in a timer
};
constexpr PanelKey kPanelKeys[] = {
    {0xC618, KEY_CANBUS_MINUS, offsetof(CARENGINEHEATTIMER, byHour)},
    {0xC619, KEY_CANBUS_PLUS, offsetof(CARENGINEHEATTIMER, byHour)},
    {0xC61C, KEY_CANBUS_MINUS, offsetof(CARENGINEHEATTIMER, byMinute)},
    {0xC61D, KEY_CANBUS_PLUS, offsetof(CARENGINEHEATTIMER, byMinute)},
    {0xC61F, KEY_CANBUS_MINUS, offsetof(CARENGINEHEATTIMER, byDay)},
    {0xC620, KEY_CANBUS_PLUS, offsetof(CARENGINEHEATTIMER, byDay)},
};

// A row's label: plain text, not scrolled.
constexpr UINT kLabelTextMode = CTRLCMD_TEXTMODE;

// ---- Maintenance.

constexpr UINT kCarText = 0xCBE3;

// The days of the two reminders: "%d %s" with text 3 of "CarDriverData.lng".
constexpr int kDaysText = 3;

const SettingPage kMaintainPage{
    .uSubPageID = 34,
    .uMenuBtn = 0xC130,
    .lpszSkin = u"CarMainTainSysPage.KSkin",
    .lpszLayout = u"CarMainTainSysPage.Xml",
    .lpszLanguage = u"CarMainTainSys.lng",
    .lpszValueTexts = u"CarDriverData.lng",
    .uSupportCode = WPARAM_CANBUS_MAINTAINFUNS,
    .uValueCode = WPARAM_CANBUS_MAINTAININFO,
    .uRecordSize = sizeof(CARMAINTAININFO),
    // Caption, second, third and fourth cell; listed on the bit alone.
    .rows = {{0xCBE1, 0xCBE2, kCarText, 0xCBE4, 0, Tested::None, Admit::DisableValue},
             {0xCBE5, 0xCBE6, 0xCBE8, 0xCBE7, 1, Tested::None, Admit::DisableValue},
             {0xCBE9, 0xCBEA, 0xCBEC, 0xCBEB, 2, Tested::None, Admit::DisableValue}},
    .paging = Paging{0xCBED, 0xCBEE, 0xCBEF},
    .values = {NumberAndText(offsetof(CARMAINTAININFO, nDays1), 0xCBE7, kDaysText, u"%d %s", Field::Int32),
               NumberAndText(offsetof(CARMAINTAININFO, nDays2), 0xCBEB, kDaysText, u"%d %s", Field::Int32)},
    .bDisablePrevOnSupport = true,
    .nPerTabRows = 3,
};

// The cells of slot s: x, y of slot 0, width, height and text format; a slot
// is 113 high. The value cells are wide enough for any number with its unit
// ("-2147483648 days"), the car's text cell for three lines of it, down to
// the next slot's caption; the short second cell ("Due in") gives them room.
struct Cell {
    int x, y, cx, cy;
    UINT uFormat;
};
constexpr Cell kCaption{213, 59, 570, 34, 0};
constexpr Cell kSecond{213, 93, 150, 60, 4};
constexpr Cell kThird{373, 93, 200, 60, 6};
constexpr Cell kFourth{583, 93, 200, 60, 4};
constexpr Cell kCarTextCell{373, 93, 410, 76, 5};  // the car's text, wider and centred
constexpr int kMaintainSlotStep = 113;
// A cell's text keeps clear of its box's edges.
constexpr int kCellMargin = 10;

// The distance unit: texts 0, 1 and 16 of "Unit.lng".
const int kDistanceUnits[] = {0, 1, 16};

}  // namespace

// ---- Engine pre-heating (sub page 18).

class CKVTCarEngerHeatingPage : public CKVTCanBusSettingPage {
public:
    CKVTCarEngerHeatingPage() : CKVTCanBusSettingPage(kEngineHeatPage) {}

    // The engine's, with the panel closed.
    BOOL InitPage() override {
        CKVTCanBusSettingPage::InitPage();
        ShowTimeSet(FALSE, 0);
        return TRUE;
    }

    // A timer's text opens the panel for it, its close button closes it;
    // then the engine's paging and keys.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_COMMAND) {
            for (int i = 0; i < kTimers; ++i)
                if (wParam == kTimerText[i]) ShowTimeSet(TRUE, i + 1);
            if (wParam == kPanelClose) ShowTimeSet(FALSE, 0);
        }
        return CKVTCanBusSettingPage::DefWindowProcW(uMsg, wParam, lParam);
    }

    // The panel shown for timer 1-3 with its AM/PM mark, hour, minute and
    // day and its keys stepping that timer's values, or hidden and emptied
    // (0).
    void ShowTimeSet(BOOL bShow, int nTimer) {
        m_nCurTimeSet = nTimer;
        kvtpage::EnableCtrl(*this, kPanelBackground, true);
        for (UINT uCtrl = kPanelFirst; uCtrl <= kPanelLast; ++uCtrl) ShowCtrlById(uCtrl, bShow);
        if (nTimer >= 1 && nTimer <= kTimers) {
            const int i = nTimer - 1;
            const size_t uTimer = offsetof(CARENGINEHEATINFO, timers) + sizeof(CARENGINEHEATTIMER) * i;
            for (const PanelKey& key : kPanelKeys)
                SetPageCtrlKeyID(key.uCtrl, key.uKind + static_cast<UINT>(uTimer + key.uField), false);
            SetCtrlText(kHeatTexts, kPanelTitle, kFirstPanelTitle + i);
            ShowPanelTimer(i);
        } else if (nTimer == 0) {
            for (UINT uCtrl : {kPanelTitle, kPanelAmPm, kPanelHour, kPanelMinute, kPanelDay})
                kvtpage::SetCtrlWindowText(*this, uCtrl, u"");
        }
    }

protected:
    // Slots of the rows: a label and a value display as usual; a timer's
    // image 46 x 46 and its text 258 wide; the switch's and the number's
    // buttons beside their value display.
    void MoveSubCtrlFuns() override {
        for (int s = 0; s < m_nPerTabRows; ++s) {
            SetRectXYWH(&m_rcLabel[s], 179, 74 + 83 * s, 200, 75);
            SetRectXYWH(&m_rcMinus[s], 400, 89 + 83 * s, 46, 46);
            SetRectXYWH(&m_rcValue[s], 485, 84 + 83 * s, 147, 55);
            SetRectXYWH(&m_rcPlus[s], 460, 84 + 83 * s, 258, 55);
        }
        for (size_t i = 0; i < m_vecSubCtrls.size(); ++i) {
            const SettingRow& row = m_vecSubCtrls[i];
            const size_t s = i % static_cast<size_t>(m_nPerTabRows);
            const RECT& rcValue = m_rcValue[s];
            kvtpage::WithCtrl(*this, row.uLabel, [&](IKVTCtrlBase& c) {
                c.MoveWindow(&m_rcLabel[s]);
                c.BaseMsgEx(kLabelTextMode, 0, 0);
            });
            kvtpage::WithCtrl(*this, row.uValue, [&](IKVTCtrlBase& c) {
                c.MoveWindow(&rcValue);
                c.SetTextRect(&rcValue);
            });
            if (row.uLabel == kSwitchRow || row.uLabel == kNumberRow) {
                kvtpage::WithCtrl(*this, row.uMinus,
                                  [&](IKVTCtrlBase& c) { c.MoveWindow(rcValue.left - 85, rcValue.top, 85, 55); });
                kvtpage::WithCtrl(*this, row.uPlus,
                                  [&](IKVTCtrlBase& c) { c.MoveWindow(rcValue.left + 147, rcValue.top, 85, 55); });
            } else {
                kvtpage::WithCtrl(*this, row.uMinus, [&](IKVTCtrlBase& c) { c.MoveWindow(&m_rcMinus[s]); });
                kvtpage::WithCtrl(*this, row.uPlus, [&](IKVTCtrlBase& c) {
                    c.MoveWindow(&m_rcPlus[s]);
                    c.SetTextRect(&m_rcPlus[s]);
                });
            }
        }
    }

    // The switch and the number by the engine's rules; then each timer's
    // image, its texts kept for the panel, its row's text and, while the
    // panel shows it, the panel's.
    void ShowValues(const BYTE* pRecord) override {
        CKVTCanBusSettingPage::ShowValues(pRecord);
        CARENGINEHEATINFO info;
        std::memcpy(&info, pRecord, sizeof(info));
        for (int i = 0; i < kTimers; ++i) {
            const CARENGINEHEATTIMER& timer = info.timers[i];
            const int nImage = timer.byOn ? kTimerOn : kTimerOff;
            kvtpage::SetCtrlImages(*this, kTimerImage[i], {nImage, nImage});
            int nHour = timer.byHour;
            m_strTimerAmPm[i] = u"";
            if (!info.by24Hour) {
                m_strTimerAmPm[i] = nHour < 12 ? u"AM " : u"PM ";
                nHour = nHour == 0 || nHour == 12 ? 12 : nHour % 12;
            }
            m_strTimerHour[i].Format(u"%d", nHour);
            m_strTimerMinute[i].Format(u"%02d", timer.byMinute);
            m_strTimerDay[i].Format(u"%s", GetLanguageFileText(kHeatTexts, timer.byDay + kFirstDayText).c_str());
            CKVTString text;
            text.Format(u"%s%s:%s %s", m_strTimerAmPm[i].GetBuffer(), m_strTimerHour[i].GetBuffer(),
                        m_strTimerMinute[i].GetBuffer(), m_strTimerDay[i].GetBuffer());
            kvtpage::SetCtrlWindowText(*this, kTimerText[i], text.GetBuffer());
        }
        if (m_nCurTimeSet >= 1 && m_nCurTimeSet <= kTimers) ShowPanelTimer(m_nCurTimeSet - 1);
    }

private:
    // The panel's texts of timer i (0-2), as the last record gave them.
    void ShowPanelTimer(int i) {
        kvtpage::SetCtrlWindowText(*this, kPanelAmPm, m_strTimerAmPm[i].GetBuffer());
        kvtpage::SetCtrlWindowText(*this, kPanelHour, m_strTimerHour[i].GetBuffer());
        kvtpage::SetCtrlWindowText(*this, kPanelMinute, m_strTimerMinute[i].GetBuffer());
        kvtpage::SetCtrlWindowText(*this, kPanelDay, m_strTimerDay[i].GetBuffer());
    }

    CKVTString m_strTimerHour[kTimers];
    CKVTString m_strTimerMinute[kTimers];
    CKVTString m_strTimerDay[kTimers];
    CKVTString m_strTimerAmPm[kTimers];  // "AM ", "PM " or empty (24-hour clock)
    int m_nCurTimeSet = 0;               // the timer the panel shows, 1-3; 0 closed
};

KVT_CANBUS_SUBPAGE(18, CKVTCarEngerHeatingPage)

// ---- Maintenance (sub page 34).

class CKVTCarMainTainPage : public CKVTCanBusSettingPage {
public:
    CKVTCarMainTainPage() : CKVTCanBusSettingPage(kMaintainPage) {}

protected:
    // A row's days only inform, as its distance does: its fourth cell takes
    // no touch either.
    void RowsListed() override {
        for (const SettingRow& row : m_vecSubCtrls) kvtpage::EnableCtrl(*this, row.uPlus, FALSE);
    }

    // Each row's caption over its three cells in its slot of the tab, each
    // with its text format; the car's text wider and centred.
    void MoveSubCtrlFuns() override {
        const auto place = [](RECT& rc, const Cell& cell, int s) {
            SetRectXYWH(&rc, cell.x, cell.y + kMaintainSlotStep * s, cell.cx, cell.cy);
        };
        for (int s = 0; s < m_nPerTabRows; ++s) {
            place(m_rcLabel[s], kCaption, s);
            place(m_rcMinus[s], kSecond, s);
            place(m_rcValue[s], kThird, s);
            place(m_rcPlus[s], kFourth, s);
        }
        for (size_t i = 0; i < m_vecSubCtrls.size(); ++i) {
            const SettingRow& row = m_vecSubCtrls[i];
            const int s = static_cast<int>(i % static_cast<size_t>(m_nPerTabRows));
            const std::pair<UINT, Cell> cells[] = {{row.uLabel, kCaption},
                                                   {row.uMinus, kSecond},
                                                   {row.uValue, row.uValue == kCarText ? kCarTextCell : kThird},
                                                   {row.uPlus, kFourth}};
            for (const auto& [uCtrl, cell] : cells) {
                kvtpage::WithCtrl(*this, uCtrl, [&, cell = cell](IKVTCtrlBase& c) {
                    RECT rc;
                    place(rc, cell, s);
                    c.MoveWindow(&rc);
                    InflateRect(&rc, -kCellMargin, 0);
                    c.SetTextRect(&rc);
                    c.SetTextFormat(cell.uFormat);
                });
            }
        }
    }

    // The days by the engine's rules; the distances with the unit the record
    // names, then the car's text (to its first NUL, never past its field).
    void ShowValues(const BYTE* pRecord) override {
        CKVTCanBusSettingPage::ShowValues(pRecord);
        CARMAINTAININFO info;
        std::memcpy(&info, pRecord, sizeof(info));
        const std::u16string unit = info.byDistanceUnit < std::size(kDistanceUnits)
                                        ? GetLanguageFileText(u"Unit.lng", kDistanceUnits[info.byDistanceUnit])
                                        : u"";
        for (const auto& [uCtrl, nDistance] : {std::pair{0xCBE8u, info.nDistance1}, std::pair{0xCBECu, info.nDistance2}}) {
            CKVTString text;
            text.Format(u"%d %s", nDistance, unit.c_str());
            kvtpage::SetCtrlWindowText(*this, uCtrl, text.GetBuffer());
        }
        kvtpage::SetCtrlWindowText(*this, kCarText, ReadBoundedField(info.szText).c_str());
    }
};

KVT_CANBUS_SUBPAGE(34, CKVTCarMainTainPage)
