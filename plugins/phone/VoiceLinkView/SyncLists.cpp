// The screens with a list (voice commands, call history) and the phone call
// screen.
#include "CtrlData.h"
#include "KVTCtrlHelpers.h"
#include "KVTListItem.h"
#include "KVTListValues.h"
#include "KVTString.h"
#include "SyncScreens.h"

namespace {

// A list record as a screen sends it before it fills in kind and row.
SYNCLISTINFO FreshListInfo() {
    SYNCLISTINFO info = {};
    info.nKind = -1;
    info.nRow = -1;
    for (int i = 0; i < SYNC_ROW_COUNT; ++i) {
        info.rows[i].nRow = i;
        info.rows[i].nIcon1 = 255;
        info.rows[i].nIcon2 = 255;
    }
    info.nUnused = -1;
    return info;
}

// A list's column of that width and text format.
void AddColumn(IKVTCtrlBase& list, int nIndex, int nWidth, int nFormat) {
    KVTLISTCOLUMN column{nIndex, nWidth, nFormat};
    list.BaseMsgEx(LSTCMD_ADDCOLUMN, reinterpret_cast<WPARAM>(&column), KVT_LISTCOLUMN_SIZE);
}

// The settings both lists get after their columns.
void SetListBehaviour(IKVTCtrlBase& list) {
    list.BaseMsgEx(LSTCMD_BLINK, 0, 0);
    list.BaseMsgEx(LSTCMD_MARQUEE, 1, 0);
    list.BaseMsgEx(LSTCMD_DRAG, 0, 0);
}

using kvtphone::RowCount;

// Sets (or, bAdd, appends) a cell's text with data 0; the text stays the
// caller's.
void PutCell(IKVTCtrlBase& list, UINT uCmd, int nRow, int nColumn, const std::u16string& text) {
    CKVTListItem cell;
    cell.nRow = nRow;
    cell.nColumn = nColumn;
    cell.pszText = const_cast<WCHAR*>(text.c_str());
    cell.nData = 0;
    list.BaseMsgEx(uCmd, reinterpret_cast<WPARAM>(&cell), KVT_LISTITEM_SIZE);
    cell.pszText = nullptr;
}

// Column widths: the voice list's one column leaves 60 pixels of the list;
// the call history's text column follows a 40-pixel one and leaves 240.
const int kVoiceColumnMargin = 60, kHistoryIconColumn = 40, kHistoryColumnMargin = 240;

}  // namespace

int CKVTSyncScreen::SendTouchedRow(UINT uListID, int nKind, int nRememberedRow) {
    if (m_pIKVTCommNew) {
        m_pIKVTCommNew->OnKeyDown(0);
        m_pIKVTCommNew->OnKeyUp(0);
    }
    int nRow = 0;
    kvtpage::SendCtrlCmd(*this, uListID, LSTCMD_GETSEL, reinterpret_cast<WPARAM>(&nRow), sizeof(nRow));
    SYNCLISTINFO touched = FreshListInfo();
    touched.nKind = nKind;
    touched.nRow = nRow;
    if (nKind == SYNC_LIST_CALLHISTORY) touched.bReselect = nRow == nRememberedRow ? 1 : 0;
    if (m_sync) m_sync->SendData(WM_KVTSYNCINFO, WPARAM_SYNC_LIST, reinterpret_cast<LPARAM>(&touched));
    return nRow;
}

// The voice command list.

CKVTSyncVoicePage::CKVTSyncVoicePage()
    : CKVTSyncScreen(u"SyncVoicePage.xml", {{WPARAM_SYNC_LIST, SYNC_LIST_VOICE},
                                            {WPARAM_SYNC_TEXTLINES, 0},
                                            {WPARAM_SYNC_SCREEN, 0}}) {}

void CKVTSyncVoicePage::SetUp() {
    kvtpage::WithCtrl(*this, voicelink::kVoiceList, [](IKVTCtrlBase& list) {
        RECT rc = {};
        list.GetClientRect(&rc);
        AddColumn(list, 0, rc.right - rc.left - kVoiceColumnMargin, KVT_TEXT_LEFT);
        SetListBehaviour(list);
    });
}

LRESULT CKVTSyncVoicePage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg == WM_LISTITEMCLICK && wParam == voicelink::kVoiceList)
        SendTouchedRow(voicelink::kVoiceList, SYNC_LIST_VOICE, -1);
    return 0;
}

void CKVTSyncVoicePage::OnSyncInfo(UINT uCode, const void* pRecord) {
    switch (uCode) {
    case WPARAM_SYNC_LIST: ShowList(*static_cast<const SYNCLISTINFO*>(pRecord)); break;
    case WPARAM_SYNC_TEXTLINES:
        ShowTitleAndLine4(*static_cast<const SYNCTEXTLINES*>(pRecord), voicelink::kVoiceLine4);
        break;
    case WPARAM_SYNC_SCREEN:
        LoadPicture(voicelink::kVoicePicture, m_szVoiceSkin,
                    static_cast<const SYNCSCREENINFO*>(pRecord)->nVoicePicture);
        break;
    default: break;
    }
}

// Rows 0-4 with a text replace the list's rows or are appended; none is
// removed.
void CKVTSyncVoicePage::ShowList(const SYNCLISTINFO& list) {
    if (list.nKind != SYNC_LIST_VOICE) return;
    kvtpage::WithCtrl(*this, voicelink::kVoiceList, [&](IKVTCtrlBase& c) {
        const int nCount = RowCount(c);
        for (int j = 0; j < voicelink::kListRows; ++j) {
            const std::u16string text = voicelink::RecordText(list.rows[j].szText);
            if (!text.empty()) PutCell(c, j < nCount ? LSTCMD_SETITEM : LSTCMD_ADDITEM, j, 0, text);
        }
        c.BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(list.nRow), 0);
    });
}

// The phone call screen: its layout is named at once, so the framework
// builds it on both runs of its InitPage.

CKVTSynPhonePage::CKVTSynPhonePage()
    : CKVTSyncScreen(u"SyncPhonePage.xml",
                     {{WPARAM_SYNC_STATE, 0}, {WPARAM_SYNC_TEXTLINES, 0}, {WPARAM_SYNC_PHONESCREEN, 0}}, true) {
    SetSkinPath(u"SyncPage.KSkin");
    SetXMLPath(u"SyncPhonePage.xml");
}

void CKVTSynPhonePage::OnSyncInfo(UINT uCode, const void* pRecord) {
    switch (uCode) {
    case WPARAM_SYNC_STATE: ShowKeyRow(*static_cast<const SYNCSOFTKEYS*>(pRecord), voicelink::kPhoneKey0); break;
    case WPARAM_SYNC_TEXTLINES:
        ShowTitleAndLine4(*static_cast<const SYNCTEXTLINES*>(pRecord), voicelink::kPhoneLine4);
        break;
    case WPARAM_SYNC_PHONESCREEN: ShowCall(*static_cast<const SYNCPHONEINFO*>(pRecord)); break;
    default: break;
    }
}

void CKVTSynPhonePage::ShowCall(const SYNCPHONEINFO& call) {
    // Minutes or seconds out of range (as unsigned numbers) hide the timer.
    const bool bTimer = static_cast<uint32_t>(call.nMinute) < 60 && static_cast<uint32_t>(call.nSecond) < 60;
    CKVTString timer;
    if (bTimer) timer.Format(u"%02d:%02d:%02d", call.nHour, call.nMinute, call.nSecond);
    else timer = u"00:00:00";
    kvtpage::WithCtrl(*this, voicelink::kPhoneTimer, [&](IKVTCtrlBase& c) {
        c.SetWindowText(timer.GetBuffer());
        c.ShowWindow(bTimer ? SW_SHOW : SW_HIDE);
    });

    if (call.nState == 0) {
        kvtpage::EnableCtrl(*this, voicelink::kPhoneCallKey2, false);
        kvtpage::EnableCtrl(*this, voicelink::kPhoneCallKey1, false);
        kvtpage::ShowCtrl(*this, voicelink::kPhonePicture, false);
        return;
    }
    if (call.nState < 1 || call.nState > 3) return;
    kvtpage::EnableCtrl(*this, voicelink::kPhoneCallKey2, true);
    kvtpage::EnableCtrl(*this, voicelink::kPhoneCallKey1, true);
    // The layout lists the three call pictures as 7048's first image ids.
    stCtrlData data;
    const int nPicture = call.nState - 1;
    if (!GetCtrl(voicelink::kPhonePicture) || !GetCtrlXmlData(u"SyncPhonePage.xml", voicelink::kPhonePicture, data) ||
        data.byImageNum <= nPicture || !data.szImageID[nPicture])
        return;
    LoadPicture(voicelink::kPhonePicture, m_szSkinPath, wcstol(data.szImageID[nPicture], nullptr, 10));
    kvtpage::ShowCtrl(*this, voicelink::kPhonePicture, true);
}

// The call history: its layout is named only before the framework's second
// InitPage.

CKVTSyncCallHistoryPage::CKVTSyncCallHistoryPage()
    : CKVTSyncScreen(u"SyncCallHistory.Xml",
                     {{WPARAM_SYNC_LIST, SYNC_LIST_CALLHISTORY}, {WPARAM_SYNC_STATE, 0}, {WPARAM_SYNC_TEXTLINES, 0}},
                     true) {}

void CKVTSyncCallHistoryPage::SetUp() {
    kvtpage::WithCtrl(*this, voicelink::kHistoryList, [](IKVTCtrlBase& list) {
        RECT rc = {};
        list.GetClientRect(&rc);
        // Column 0 never gets a text.
        AddColumn(list, 0, kHistoryIconColumn, KVT_TEXT_LEFT);
        AddColumn(list, 1, rc.right - rc.left - kHistoryColumnMargin, KVT_TEXT_LEFT);
        SetListBehaviour(list);
    });
    // Nothing shows the scroll bar again.
    kvtpage::ShowCtrl(*this, voicelink::kHistoryScroll, false);
}

LRESULT CKVTSyncCallHistoryPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    CKVTSyncScreen::WindowProc(uMsg, wParam, lParam);
    return CKVTPage::WindowProc(uMsg, wParam, lParam);
}

LRESULT CKVTSyncCallHistoryPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg == WM_LISTITEMCLICK && wParam == voicelink::kHistoryList)
        SendTouchedRow(voicelink::kHistoryList, SYNC_LIST_CALLHISTORY, m_nSelectedRow);
    return 0;
}

void CKVTSyncCallHistoryPage::OnSyncInfo(UINT uCode, const void* pRecord) {
    switch (uCode) {
    case WPARAM_SYNC_LIST: ShowList(*static_cast<const SYNCLISTINFO*>(pRecord)); break;
    case WPARAM_SYNC_STATE: ShowKeyRow(*static_cast<const SYNCSOFTKEYS*>(pRecord), voicelink::kHistoryKey0); break;
    case WPARAM_SYNC_TEXTLINES: ShowTitle(*static_cast<const SYNCTEXTLINES*>(pRecord), false); break;
    default: break;
    }
}

// Rows 0-4 from the first: a row after an empty one is not shown.
void CKVTSyncCallHistoryPage::ShowList(const SYNCLISTINFO& list) {
    if (list.nKind != SYNC_LIST_CALLHISTORY) return;
    kvtpage::WithCtrl(*this, voicelink::kHistoryList, [&](IKVTCtrlBase& c) {
        c.BaseMsgEx(LSTCMD_DELETEITEM, static_cast<WPARAM>(-1), 0);
        for (int i = 0; i < voicelink::kListRows; ++i) {
            const std::u16string text = voicelink::RecordText(list.rows[i].szText);
            if (text.empty()) continue;
            const int nCount = RowCount(c);
            if (i == nCount) {
                CKVTListItem empty;
                c.BaseMsgEx(LSTCMD_ADDITEM, reinterpret_cast<WPARAM>(&empty), KVT_LISTITEM_SIZE);
            }
            if (i <= nCount) PutCell(c, LSTCMD_SETITEM, i, 1, text);
        }
        // A row outside the list (or none, below 0) selects nothing.
        if (list.nRow >= 0 && list.nRow < RowCount(c)) {
            m_nSelectedRow = list.nRow;
            c.BaseMsgEx(LSTCMD_SETSEL, static_cast<WPARAM>(list.nRow), 0);
        }
    });
    kvtpage::WithCtrl(*this, voicelink::kHistoryScroll, [&](IKVTCtrlBase& c) {
        c.BaseMsgEx(SLDCMD_SETRANGE, 0, list.nScrollRange);
        c.BaseMsgEx(SLDCMD_SETPOS, static_cast<WPARAM>(list.nScrollPos), list.nScrollPos);
    });
    for (int i = 0; i < voicelink::kListRows; ++i) {
        LoadPicture(voicelink::kHistoryIcon1 + i, m_szIconSkin, list.rows[i].nIcon1);
        LoadPicture(voicelink::kHistoryIcon2 + i, m_szIconSkin, list.rows[i].nIcon2);
    }
}
