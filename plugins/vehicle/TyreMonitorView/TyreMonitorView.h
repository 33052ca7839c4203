// The tyre-pressure monitor (page id 16): the four tyres' pressures and
// temperatures, the alarm limits, the pairing of the wheel sensors, the
// exchange of tyre positions and the assist function, all from the
// tyre-pressure parser.
//
// CKVTTireBassPage is both the root page the host holds and the base class
// of the six sub pages, each of which makes its own copy of the base layout
// "TireBass.Xml" (the menu, whose buttons are keys the root routes). The
// root shows no control of its own (its host switches to a sub page right
// after its InitPage): it makes one sub page at a time on SwitchSubPage. Every page object binds and registers its own parser
// link, so a sub page gets the parser's reports directly; the root answers
// them with 1 and nothing else.
//
// A sub page shows the outcome of what it started (a result kind) in a tip
// for 5 seconds, on a one-shot multimedia timer whose callback runs on the
// timer thread and gets the page as its user value: the timer's id and the
// tip's end are guarded by the page's tip lock; the callback acts only while
// its id is still the page's, and the page, stopping the timer (and always
// in its destructor), forgets the id under the lock and kills the timer
// outside it (timeKillEvent waits for a running callback), so no callback
// reaches a page that is gone.
#pragma once

#include <mutex>
#include <string>

#include "KVTPage.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"
#include "KVTTirePresParser.h"

#define PAGEID_TYREMONITOR 16

namespace tire {
// Controls of the base layout: the menu buttons (texts 0-5) and the others
// deleted with them.
enum : UINT {
    kPresMenu = 0x1001,
    kTempMenu = 0x1002,
    kPairMenu = 0x1003,
    kChangeMenu = 0x1004,
    kAssistMenu = 0x1005,
    kViewMenu = 0x1006,
    kBassFrame = 0x1010,
    kBassFirstDecor = 0x10C8,  // 0x10C8-0x10CC
};
// The overview.
enum : UINT {
    kPresValue = 0x10B0,  // tyres 1-4: 0x10B0-0x10B3
    kTempValue = 0x10B5,  // 0x10B5-0x10B8
    kPresUnit = 0x10BC,   // 0x10BC-0x10BF
    kTempUnit = 0x10C0,   // 0x10C0-0x10C3
    kWarning = 0x10BA,
    kViewTip = 0x10BB,
};
// The limit pages.
enum : UINT {
    kHighPres = 0x1020,
    kHighPresCaption = 0x1023,
    kLowPres = 0x1024,
    kLowPresCaption = 0x1027,
    kPresUnitValue = 0x1028,
    kPresUnitCaption = 0x102D,
    kPresTip = 0x102E,
    kPresTipCaption = 0x102F,
    kTempLimit = 0x1040,
    kTempLimitCaption = 0x1043,
    kTempUnitValue = 0x1044,
    kTempUnitCaption = 0x1047,
    kTempTip = 0x1048,
    kTempTipCaption = 0x1049,
};
// The pairing and exchange pages.
enum : UINT {
    kFirstTire = 0x1060,  // tyre buttons 1-5: 0x1060-0x1064
    kLastTire = 0x1064,
    kDigit1 = 0x1065,  // the id's digits, the most significant first
    kDigit2 = 0x1068,
    kDigit3 = 0x106B,
    kDigit4 = 0x106E,
    kPairTip = 0x1071,
    kPairTipCaption = 0x1072,
    kFirstId = 0x1075,  // id labels of tyres 1-5: 0x1075-0x1079
    kFirstPlace = 0x1080,  // position labels 0x1080-0x1083
    kChangeTip = 0x108F,
    kChangeTipCaption = 0x1090,
};
// The assist page.
enum : UINT {
    kAssistCaption = 0x10A0,
    kAssistLine = 0x10A2,
    kAssistImage = 0x10A4,
    kAssistTip = 0x10A5,
};
// Texts of "Tire.lng" the pages name.
enum : int {
    kFailedText = 10,
    kSavedText = 11,
    kAssistRestText = 21,
    kAssistFailText = 22,
    kAssistOkText = 23,
    kAssistImageText = 24,
    kFirstWarningText = 25,
    kTipCaptionText = 37,
};
// Images of "TirePage.KSkin".
enum : int { kAssistOnImage = 2, kAssistOffImage = 3 };
// The tip's texts by result kind 0-7: a text of "Tire.lng", kNoText (an
// empty tip) or kKeepText (the tip's text left as it is).
enum : int { kNoText = -1, kKeepText = -2 };
using TipTexts = int[8];
}  // namespace tire

#define TIRE_SKIN u"TirePage.KSkin"
#define TIRE_LANGUAGE u"Tire.lng"

class CKVTTireBassPage : public CKVTRootPage {
public:
    CKVTTireBassPage();
    ~CKVTTireBassPage() override;

    // Binds and registers the page's parser, makes the base layout (a sub
    // page's; its texts are set with the page's own) and readies the menu
    // buttons; TRUE, with or without a parser.
    BOOL InitPage() override;
    // The menu texts 0-5.
    BOOL InitLanguage() override;
    // The root: WM_BTNSTATE as a key (0, or 1 for key 0), then the sub page's
    // answer when there is one. A sub page: 0.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // The root: 1, nothing else.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;

    // Sends the page's parser requests; none here.
    virtual void QueryCommInfo();

    // The menu button of the page disabled, the others enabled; the title.
    void HighLightOneBtn(UINT nCtrlId);

protected:
    // The sub page, what the host handed the root, the framework's close, the
    // root itself; the framework's result.
    BOOL CloseRoot() override;
    // Replaces the sub page with the one of the id (1 and 7 the overview,
    // 2-6); another id leaves none. FALSE.
    BOOL ShowSubPage(UINT uSubPageID) override;
    // A sub page's InitPage: the base steps, then its own layout made.
    void InitSubPage(LPCWSTR lpszLayout);
    // Asks the parser for an item, when bound.
    void Request(UINT uCode);

    // The label the tip shows on. Set by a sub page's constructor.
    void SetTip(UINT uTipLabel);
    // The text of the kind (a text of "Tire.lng", or none) on the tip label,
    // which is shown, and the 5-second timer restarted; nothing without the
    // label.
    void ShowResultTip(const tire::TipTexts& texts, LPARAM lKind);
    // The tip's timer stopped (the tip left as it is).
    void StopTipTimer();
    // The timer stopped and the tip hidden.
    void HideTip();
    // The assist page's tip: its end empties the tip instead of hiding it
    // and sets the rest text on another label.
    void KeepTipShownWithLine(UINT uLine, int nRestText);
    // Whether the tip's timer runs.
    bool TipTimerRunning() const;

    CKVTParserLink<IKVTTirePres> m_pIKVTTirePres;  // this page's own binding
    RECT m_rcChangeLab = {};                          // the exchange page's

private:
    static void TipTimerProc(UINT uID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);
    // The timer started for the shown tip (none running).
    void StartTipTimer();
    // What the timer's end does, on the timer thread.
    void TipDue();

    mutable std::mutex m_tipLock;  // the tip's timer and end, shared with the callback
    UINT m_uTipTimerID = 0;        // the tip's timer; 0: none. Under the tip lock.

    UINT m_uTipLabel = 0;
    UINT m_uRestLine = 0;          // the assist page's status line; 0: none
    int m_nRestText = -1;
    std::u16string m_strRestText;  // its text, read on the user-interface thread
    IKVTCtrlBase* m_pTipCtrl = nullptr;   // the tip's controls while the timer runs
    IKVTCtrlBase* m_pLineCtrl = nullptr;
};
