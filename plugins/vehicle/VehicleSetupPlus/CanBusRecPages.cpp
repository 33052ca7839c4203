// The vehicle pages that list active messages: the warning and state record
// pages (sub pages 21, 22), one body over a table each, and the car state
// page (36): an overview and two lists behind it, one scroll bar serving the
// open one. Each record replaces a whole list (the record-list fill of
// kvtvehiclecommon).
#include <cstring>

#include "KVTCanBusSubPages.h"
#include "KVTCtrlHelpers.h"
#include "KVTRecList.h"

namespace {

// A record page: its table.
struct RecPage {
    UINT uMenuBtn;
    UINT uValueCode;
    LPCWSTR lpszLayout, lpszLanguage, lpszRowTexts;
    UINT uList, uUp, uDown, uBar;
    size_t uFirstByte;  // the first bitmap byte listed
};

const RecPage kWarnRecPage{0xC106, WPARAM_CANBUS_WARNREC, u"CarWarnRec.xml", u"WarningRec.lng",
                           u"WarningRec%d.lng", 0xC202, 0xC203, 0xC204, 0xC205, 0};
// The last number makes this list start at bitmap byte 1, where the warning list starts at byte 0.
const RecPage kStateRecPage{0xC107, WPARAM_CANBUS_STATEREC, u"CarStateInfo.xml", u"StateRec.lng",
                            u"StateRec%d.lng", 0xC207, 0xC208, 0xC209, 0xC20A, 1};

}  // namespace

// One body of both record pages.
class CKVTCanBusRecListPage : public CKVTCanBusBassPage {
public:
    // The page keeps a reference to its table, not a copy, so the table must outlive it; the two
    // tables above are namespace-scope constants and do.
    explicit CKVTCanBusRecListPage(const RecPage& page) : m_page(page) {
        SetSkinPath(u"CanBusRecPage.kskin");
        SetXMLPath(page.lpszLayout);
        SetLanguagePath(page.lpszLanguage);
    }

    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        HighLightOneBtn(m_page.uMenuBtn);
        // The bar and the list are each set up before they are bound to each other, and the record
        // is asked for last, so that a reply finds a list ready to be filled.
        kvtvehicle::SetUpRecScrollBar(*this, m_page.uBar);
        kvtvehicle::SetUpRecList(*this, m_page.uList);
        kvtvehicle::BindRecScrollBar(*this, m_page.uList, m_page.uBar);
        QueryCommInfo();
        return TRUE;
    }

    // The framework's: the texts the layout names.
    BOOL InitLanguage() override { return CKVTPage::InitLanguage(); }

    void QueryCommInfo() override {
        if (m_pIKVTCanBusSet) m_pIKVTCanBusSet->RequestInfo(m_page.uValueCode, 0);
    }

    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        // Only the page's own code is taken, so a warning record leaves the state page's list
        // alone. The record is copied out before it is used, and the message still goes on to the
        // base.
        if (uMsg == WM_KVTCANBUSSETINFO && wParam == m_page.uValueCode && lParam) {
            CARSETEX_STRUCT_CARINFOREC rec;
            std::memcpy(&rec, reinterpret_cast<const void*>(lParam), sizeof(rec));
            UpdateRecList(rec);
        }
        return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
    }

    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        // The two buttons turn the list by a page, 1 for down and 0 for up. Movements of the bar
        // come as WM_VSCROLL and are handled separately below; both messages are then passed to
        // the base as well.
        if (uMsg == WM_COMMAND && (wParam == m_page.uDown || wParam == m_page.uUp))
            kvtpage::SendCtrlCmd(*this, m_page.uList, LSTCMD_PAGE, wParam == m_page.uDown ? 1 : 0, 0);
        if (uMsg == WM_VSCROLL) kvtvehicle::OnRecScroll(*this, m_page.uBar, wParam);
        return CKVTCanBusBassPage::DefWindowProcW(uMsg, wParam, lParam);
    }

    void UpdateRecList(const CARSETEX_STRUCT_CARINFOREC& rec) {
        // The table index selects the file of row texts and the bitmap the rows to list, so the
        // two must come from the same record.
        kvtvehicle::FillRecList(*this, m_page.uList, kvtvehicle::RecFileName(m_page.lpszRowTexts, rec.byTableIndex),
                                kvtvehicle::CollectRecords(rec.byBitmap, m_page.uFirstByte));
    }

private:
    const RecPage& m_page;
};

class CKVTCanBusWarnRecPage : public CKVTCanBusRecListPage {
public:
    CKVTCanBusWarnRecPage() : CKVTCanBusRecListPage(kWarnRecPage) {}
};
KVT_CANBUS_SUBPAGE(21, CKVTCanBusWarnRecPage)

class CKVTCanBusStateInfoPage : public CKVTCanBusRecListPage {
public:
    CKVTCanBusStateInfoPage() : CKVTCanBusRecListPage(kStateRecPage) {}
};
KVT_CANBUS_SUBPAGE(22, CKVTCanBusStateInfoPage)

namespace {

// The car state page's controls.
enum : UINT {
    kOverview = 0xCC21,   // shown in the overview
    kNoEntries = 0xCC22,  // list 1 without entries (but see the overview record)
    kOpenList1 = 0xCC23,
    kOpenList2 = 0xCC24,
    kListBack = 0xCC25,   // shown while a list is open
    kList1 = 0xCC26,
    kScrollUp = 0xCC27,
    kScrollBar = 0xCC28,
    kScrollDown = 0xCC29,
    kBack = 0xCC2A,
    kList2 = 0xCC2B,
};

}  // namespace

class CKVTCanBusCarStatePage : public CKVTCanBusBassPage {
public:
    CKVTCanBusCarStatePage() {
        // The member has no initialiser, so it is zeroed here: until the first state record both
        // lists count as empty and the overview offers no button to open one.
        std::memset(&m_stCarState, 0, sizeof(m_stCarState));
        SetSkinPath(u"CanBusCarStatePage.KSkin");
        SetXMLPath(u"CanBusCarStatePage.Xml");
    }

    BOOL InitPage() override {
        CKVTCanBusBassPage::InitPage();
        HighLightOneBtn(0xC132);
        // The one bar is set up here but bound to neither list; TurnCurTab binds it when a list
        // opens.
        kvtvehicle::SetUpRecScrollBar(*this, kScrollBar);
        kvtvehicle::SetUpRecList(*this, kList1);
        kvtvehicle::SetUpRecList(*this, kList2);
        QueryCommInfo();
        // Runs after the requests, so that a state record answered at once would already be in
        // m_stCarState when the overview is first laid out.
        TurnCurTab(0);
        return TRUE;
    }

    BOOL InitLanguage() override { return CKVTPage::InitLanguage(); }

    void QueryCommInfo() override {
        if (!m_pIKVTCanBusSet) return;
        for (UINT uCode : {WPARAM_CANBUS_CARSTATEINFO, WPARAM_CANBUS_CARSTATEREC1, WPARAM_CANBUS_CARSTATEREC2})
            m_pIKVTCanBusSet->RequestInfo(uCode, 0);
    }

    // View 0 the overview, 1 and 2 a list.
    void TurnCurTab(int nTab) {
        // OnCarState reads the first of these and the page buttons the second, so they change
        // together, and only here.
        m_bShowList = nTab != 0;
        m_byCurTab = static_cast<BYTE>(nTab);
        const bool bOverview = !m_bShowList;
        // With byList1 set, view 0 shows kOpenList1 and kOverview. View 1 hides both and shows
        // kListBack, kList1, the scroll controls and kBack instead.
        ShowCtrlById(kNoEntries, !List1HasEntries() && bOverview);
        ShowCtrlById(kOpenList1, List1HasEntries() && bOverview);
        ShowCtrlById(kOpenList2, List2HasEntries() && bOverview);
        ShowCtrlById(kOverview, bOverview);
        ShowCtrlById(kListBack, !bOverview);
        ShowCtrlById(kList1, nTab == 1);
        // The bar serves whichever list is open, so it is bound again at each opening; otherwise
        // it would stay with the list opened before.
        if (nTab == 1) kvtvehicle::BindRecScrollBar(*this, kList1, kScrollBar);
        ShowCtrlById(kList2, nTab == 2);
        if (nTab == 2) kvtvehicle::BindRecScrollBar(*this, kList2, kScrollBar);
        for (UINT uCtrl : {kScrollUp, kScrollDown, kScrollBar, kBack}) ShowCtrlById(uCtrl, !bOverview);
    }

    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_KVTCANBUSSETINFO && lParam) {
            const void* pRecord = reinterpret_cast<const void*>(lParam);
            if (wParam == WPARAM_CANBUS_CARSTATEINFO) {
                OnCarState(pRecord);
            } else if (wParam == WPARAM_CANBUS_CARSTATEREC1 || wParam == WPARAM_CANBUS_CARSTATEREC2) {
                CARSTATEREC rec;
                std::memcpy(&rec, pRecord, sizeof(rec));
                // A list is filled whether or not it is open, so opening one needs no new request.
                // Each code has its own list, and a record for one does not touch the other.
                kvtvehicle::FillRecList(*this, wParam == WPARAM_CANBUS_CARSTATEREC1 ? kList1 : kList2,
                                        kvtvehicle::RecFileName(u"CarStateInfoRec%d.lng", rec.byTableIndex),
                                        kvtvehicle::CollectRecords(rec.byBitmap, 0));
            }
        }
        return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
    }

    LRESULT DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_COMMAND) {
            const UINT uCtrl = static_cast<UINT>(wParam);
            if (uCtrl == kOpenList1) TurnCurTab(1);
            if (uCtrl == kOpenList2) TurnCurTab(2);
            if (uCtrl == kBack) TurnCurTab(0);
            // In the overview m_byCurTab is 0 and the page buttons do nothing; otherwise 1 means
            // kList1 and any other view kList2. The comparison with kScrollDown passes 1 for down
            // and 0 for up.
            if ((uCtrl == kScrollUp || uCtrl == kScrollDown) && m_byCurTab != 0)
                kvtpage::SendCtrlCmd(*this, m_byCurTab == 1 ? kList1 : kList2, LSTCMD_PAGE, uCtrl == kScrollDown, 0);
        }
        if (uMsg == WM_VSCROLL) kvtvehicle::OnRecScroll(*this, kScrollBar, wParam);
        return CKVTCanBusBassPage::DefWindowProcW(uMsg, wParam, lParam);
    }

private:
    // Either byte is enough: 0 and 1 count as entries, only 0 and 0 as none. The same goes for
    // list 2.
    bool List1HasEntries() const { return m_stCarState.byList1 || m_stCarState.byList1Again; }
    bool List2HasEntries() const { return m_stCarState.byList2 || m_stCarState.byList2Again; }

    // Kept; the overview's buttons follow it only while it is shown, the
    // "no entries" text on the opposite test of kOpenList1, as TurnCurTab
    // shows it (never both).
    void OnCarState(const void* pRecord) {
        // The record is stored even while a list is open; only the display is put off, and
        // TurnCurTab(0) shows the new state on the way back. Without the early return the
        // overview's buttons would appear beside the open list.
        std::memcpy(&m_stCarState, pRecord, sizeof(m_stCarState));
        if (m_bShowList) return;
        ShowCtrlById(kNoEntries, !List1HasEntries());
        ShowCtrlById(kOpenList1, List1HasEntries());
        ShowCtrlById(kOpenList2, List2HasEntries());
    }

    // True exactly when m_byCurTab is not 0.
    BOOL m_bShowList = FALSE;
    CARSTATEINFO m_stCarState;
    BYTE m_byCurTab = 0;
};
KVT_CANBUS_SUBPAGE(36, CKVTCanBusCarStatePage)
