/*
 * Starts each voice link screen, routes the parser's records to it, and holds the drawing helpers
 * the screens share, plus the menu and USB screens themselves. InitPage builds the layout and
 * binds the parser, runs SetUp, then sends the requests. Records come back through WindowProc to
 * the screen's OnSyncInfo, which casts them by code and writes them to controls.
 */
#include "SyncScreens.h"

#include <climits>

#include "KVTBoundedText.h"
#include "KVTCtrlHelpers.h"

namespace {

const WCHAR kPageSkin[] = u"SyncPage.KSkin";
// A COLORREF keeps blue in its high byte, so 0xFF0000 is blue, not red.
const COLORREF kActiveLabel = 0xFF0000, kInactiveLabel = 0, kWhite = 0xFFFFFF;

}  // namespace

// A text that fills its array without a zero gives exactly SYNC_TEXT_LEN characters, so the read
// stays inside the record.
std::u16string voicelink::RecordText(const WCHAR (&text)[SYNC_TEXT_LEN]) {
    return ReadBoundedText(text, SYNC_TEXT_LEN);
}

// Takes a long long so that callers can multiply first and have the range checked afterwards: -1
// and INT_MAX both give kNoImage, 0 stays 0.
int voicelink::ImageId(long long nNumber) {
    return nNumber >= 0 && nNumber < INT_MAX ? static_cast<int>(nNumber) : kNoImage;
}

CKVTSyncScreen::CKVTSyncScreen(LPCWSTR lpszLayout, std::vector<Request> requests, bool bLayoutLate)
    : m_lpszLayout(lpszLayout), m_requests(std::move(requests)), m_bLayoutLate(bLayoutLate) {}

// The base destructor calls Unbind again, so Unbind has to accept a link that is already released.
CKVTSyncScreen::~CKVTSyncScreen() { m_sync.Unbind(); }

BOOL CKVTSyncScreen::InitPage() {
    if (m_bLayoutLate) {
        // This run binds the parser; the later call goes straight to CKVTPage so that the layout
        // is built without binding a second time.
        CVoiceLinkView::InitPage();
        SetSkinPath(kPageSkin);
        SetXMLPath(m_lpszLayout);
        // A control made again replaces the one of the first run.
        CKVTPage::InitPage();
    } else {
        SetSkinPath(kPageSkin);
        SetXMLPath(m_lpszLayout);
        CVoiceLinkView::InitPage();
    }
    // SetUp adds the list columns, so it has to come after the layout is built and before the
    // requests whose answers fill those lists.
    SetUp();
    QueryCommInfo();
    return TRUE;
}

// Requests go out in the order the constructor listed them. Without a parser the screen stays as
// its layout and SetUp left it.
void CKVTSyncScreen::QueryCommInfo() {
    if (!m_sync) return;
    for (const Request& request : m_requests) m_sync->RequestInfo(WM_KVTSYNCINFO, request.first, request.second);
}

// The code in wParam alone decides which record type a handler casts to, so the two must agree. A
// null record is dropped here, which lets handlers dereference without a check.
LRESULT CKVTSyncScreen::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTSYNCINFO && lParam) OnSyncInfo(static_cast<UINT>(wParam), reinterpret_cast<const void*>(lParam));
    return 0;
}

LRESULT CKVTSyncScreen::DefWindowProcW(UINT, WPARAM, LPARAM) { return 0; }

// Both branches set draw mode, images and text, because one button can change between icon and
// label from one record to the next. Hidden keys are drawn too, so they are current once shown.
void CKVTSyncScreen::ShowKeyRow(const SYNCSOFTKEYS& keys, UINT uFirstKey) {
    for (int i = 0; i < voicelink::kKeyCount; ++i) {
        kvtpage::WithCtrl(*this, uFirstKey + i, [&](IKVTCtrlBase& c) {
            c.ShowWindow(keys.bShow ? SW_SHOW : SW_HIDE);
            // Each key has its own images in the key skin: key 0 uses 8, 9 and 10, key 2 uses 16,
            // 17 and 18. An active key swaps the roles of b and d.
            const int b = 4 * i + 8, k = 4 * i + 9, d = 4 * i + 10;
            const bool bActive = keys.bActive[i] != 0;
            if (keys.bIcon[i]) {
                // Widened before multiplying: icon 0x7FFFFFFF times 4 would overflow an int, but
                // here it passes INT_MAX and becomes kNoImage. Icon 3 gives images 12, 13 and 14.
                const long long n = keys.nIcon[i];
                const int i0 = voicelink::ImageId(4 * n), i1 = voicelink::ImageId(4 * n + 1),
                          i2 = voicelink::ImageId(4 * n + 2);
                c.BaseMsgEx(BTNCMD_DRAWMODE, 2, 2);
                c.LoadImage(m_szKeySkin, bActive ? std::vector<int>{b, k, b, d, i1, i0, i1, i2}
                                                 : std::vector<int>{d, k, d, b, i2, i0, i2, i1});
                c.SetWindowText(u"");
            } else {
                c.BaseMsgEx(BTNCMD_DRAWMODE, 0, 0);
                c.LoadImage(m_szKeySkin, bActive ? std::vector<int>{b, k, b, d} : std::vector<int>{d, k, d, b});
                const std::u16string label = voicelink::RecordText(keys.szLabel[i]);
                c.SetWindowText(label.empty() ? u"-" : label.c_str());
            }
        });
    }
}

void CKVTSyncScreen::ShowTitle(const SYNCTEXTLINES& lines, bool bBlankWhenEmpty) {
    const std::u16string title = voicelink::RecordText(lines.szLine[0]);
    SetTitleText(title.empty() && bBlankWhenEmpty ? u" " : title.c_str());
}

void CKVTSyncScreen::ShowTitleAndLine4(const SYNCTEXTLINES& lines, UINT uLine4) {
    ShowTitle(lines, false);
    kvtpage::SetCtrlWindowText(*this, uLine4, voicelink::RecordText(lines.szLine[4]).c_str());
}

void CKVTSyncScreen::LoadPicture(UINT uCtrlID, LPCWSTR lpszSkin, long long nNumber) {
    kvtpage::SetCtrlImages(*this, uCtrlID, {voicelink::ImageId(nNumber)}, lpszSkin);
}

// The menu.

CKVTSyncMenuView::CKVTSyncMenuView() : CKVTSyncScreen(u"SyncMenuView.xml", {{WPARAM_SYNC_SOFTKEYS, 0}}) {}

// InitPage calls this last, when the layout's controls exist, so the heading can be found and
// disabled.
void CKVTSyncMenuView::QueryCommInfo() {
    kvtpage::EnableCtrl(*this, voicelink::kMenuHeading, false);
    CKVTSyncScreen::QueryCommInfo();
}

void CKVTSyncMenuView::OnSyncInfo(UINT uCode, const void* pRecord) {
    if (uCode != WPARAM_SYNC_SOFTKEYS) return;
    const auto& keys = *static_cast<const SYNCSOFTKEYS*>(pRecord);
    for (int i = 0; i < voicelink::kKeyCount; ++i) {
        kvtpage::WithCtrl(*this, voicelink::kMenuKey0 + i, [&](IKVTCtrlBase& c) {
            c.ShowWindow(keys.bShow ? SW_SHOW : SW_HIDE);
            if (keys.bIcon[i]) return;  // an icon key keeps its colours
            const COLORREF cr = keys.bActive[i] ? kActiveLabel : kInactiveLabel;
            c.SetTextColor(std::vector<COLORREF>{cr, kWhite, cr, kWhite});
        });
    }
}

// The USB media screen.

CKVTSyncUSBPage::CKVTSyncUSBPage()
    : CKVTSyncScreen(u"SyncUSBPage.xml",
                     {{WPARAM_SYNC_STATE, 0}, {WPARAM_SYNC_TEXTLINES, 0}, {WPARAM_SYNC_SCREEN, 0}}) {}

void CKVTSyncUSBPage::OnSyncInfo(UINT uCode, const void* pRecord) {
    switch (uCode) {
    case WPARAM_SYNC_STATE: ShowKeyRow(*static_cast<const SYNCSOFTKEYS*>(pRecord), voicelink::kUSBKey0); break;
    case WPARAM_SYNC_TEXTLINES: {
        const auto& lines = *static_cast<const SYNCTEXTLINES*>(pRecord);
        ShowTitle(lines, true);
        // Line 4 is not shown.
        const std::pair<int, UINT> shown[] = {
            {1, voicelink::kUSBLine1}, {2, voicelink::kUSBLine2}, {3, voicelink::kUSBLine3}, {5, voicelink::kUSBLine5}};
        for (const auto& line : shown) {
            const std::u16string text = voicelink::RecordText(lines.szLine[line.first]);
            kvtpage::SetCtrlWindowText(*this, line.second, text.empty() ? u" " : text.c_str());
        }
        break;
    }
    case WPARAM_SYNC_SCREEN:
        LoadPicture(voicelink::kUSBPicture, m_szUSBSkin, static_cast<const SYNCSCREENINFO*>(pRecord)->nUSBPicture);
        break;
    default: break;
    }
}
