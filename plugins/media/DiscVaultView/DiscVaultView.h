// The virtual disc plug-in (page id 4): discs copied into the unit, kept in
// five disc slots and a favourites slot, played back from there and recorded
// into them. The container page the host holds owns one sub page at a time,
// the play page (sub page 1) or the record page (sub page 2), and hands it
// every message and touch.
//
// Every page of the plug-in is a CKVTDVirtBase with its own parser object
// registered for its events. A sub page bound to its parser hears each report
// once, through that registration: the container forwards its own parser's
// reports (under the sub pages' lock) only to a sub page without one.
#pragma once

#include <vector>

#include "KVTCommRecords.h"
#include "KVTDvdVirtParser.h"
#include "KVTPage.h"
#include "KVTPageFiles.h"
#include "KVTParserLink.h"
#include "KVTRootPage.h"
#include "KVTTextColours.h"

#define PAGEID_DISCVAULT 4
#define DVDVIRT_SKIN u"DvdVirtDiscs.KSkin"
#define DVDVIRT_LANGUAGE u"DvdVirt.lng"
#define DVDVIRT_STATE_LANGUAGE u"DVD.lng"

// The disc column every page of the plug-in shows.
namespace dvirt {
constexpr UINT kDiscBtnFirst = 1043;  // slot 1-5 "n CD", 1048 slot 6 "6 FAV"
constexpr int kDiscSlots = 6;
// The sub-page id the disc column is made with, on every page.
constexpr UINT kColumnSubPage = 3;
// A disc button's first image (normal); pressed and current are one and two
// below it.
constexpr int kDiscFirstImages[kDiscSlots] = {16, 20, 24, 28, 32, 36};
// A disc button's text colours by state.
constexpr COLORREF kDiscColours[] = {0xCCCBCA, 0xFFFFFF, 0xCCCBCA, kvtpage::kChosenText};
// The files of the play and record pages.
inline const kvtpage::PageFiles kSubPageFiles{PAGEID_DISCVAULT, DVDVIRT_SKIN, DVDVIRT_LANGUAGE, nullptr};
}  // namespace dvirt

class CKVTDVirtBase : public CKVTRootPage {
public:
    CKVTDVirtBase();
    ~CKVTDVirtBase() override;

    // Binds the parser (registered for its events) and its second
    // interface, then the framework's InitPage: FALSE and no control
    // without the parser.
    BOOL InitPage() override;
    // On the container with a sub page: the sub page's; else key routing
    // (DefWindowProcW) or the framework's.
    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    // The container: the sub page's, under the lock, 1 while closing or
    // without one. A page of its own: 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Showing: the parser asked for the work status and the progress.
    BOOL ShowPage(BOOL bShow) override;
    // A sub page's disc column; the container makes none.
    BOOL CreateCtrls() override;
    // A parser report: 0.
    virtual long OnDVirtInfo(UINT uCode, LPARAM lValue);

    // Enables the six disc buttons, then disables the one of slot 1-6.
    void HighLightDiscBtn(int nDisc);

protected:
    // The container's close path: no report reaches a sub page from its
    // start; the sub page, the controls, the container go.
    BOOL CloseRoot() override;
    // Replaces the sub page: the record page for 2, the play page for any
    // other id; then asks the host for the prompt state (item 11) and has
    // the page area redrawn.
    BOOL ShowSubPage(UINT uSubPageID) override;
    // Lets go of the parser's second interface, then unregisters and releases
    // the parser; a sub page does so first thing in its destructor.
    void UnbindParser();
    // The disc button's text colours by state.
    static void SetDiscColours(IKVTCtrlBase& button);
    // A data item of the second interface into the buffer; false (buffer as
    // preset) without the interface or when it fails.
    bool ReadData(UINT uItem, void* pBuffer, UINT uLength);
    // The current disc slot read (preset nPreset).
    int ReadDisc(int nPreset);
    // Play-state text 12-17, 21 of "DVD.lng" for status 0-6, "X" and the
    // speed after it for 3 and 4 unless the speed is one of the plain
    // ones; false for another status.
    bool StateText(const DVDVIRTWORKSTATUS& status, bool bZeroSpeedPlain, WCHAR* pszText, size_t cchText);

    int m_bDeleteMode = 0;
    plat::ComPtr<IKVTDvdVirtEx> m_dvdVirtEx;
    CKVTParserLink<IKVTDvdVirt> m_dvdVirt;
};
