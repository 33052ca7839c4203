/*
 * Turns list commands into calls on the list data and looks after the list's skin images, row
 * images and blink timer. LoadImage fills the list images and their descriptors, image 1 sets the
 * row height and page size, and RowCopy makes row images as wide as m_rcItems on demand. The row
 * images depend on that rectangle, so changing it drops them. Timer ticks arrive at a static
 * callback that finds the list in the registry by timer id.
 */
#include "KVTListCtrl.h"

#include <algorithm>

#include "KVTCtrlUtil.h"
#include "KVTSkin.h"

namespace {

const UINT kBlinkInterval = 600;


// Commands carry pointers as plain integers. Nothing checks the type, so the sender must pass
// exactly what the command expects.
template <class T>
T* PointerArg(WPARAM v) {
    return reinterpret_cast<T*>(v);
}
template <class T>
T* PointerArg(LPARAM v) {
    return reinterpret_cast<T*>(v);
}

}  // namespace

CKVTCtrlRegistry<CKVTListCtrl>& CKVTListCtrl::Registry() {
    static CKVTCtrlRegistry<CKVTListCtrl> registry;
    return registry;
}

// Lists keep the scroll bar as a plain pointer, so this has to run before the bar goes away;
// otherwise a list bound to it would be left with a dangling pointer.
void CKVTListCtrl::ForgetScrollBar(IKVTCtrlBase* pScrollBar) {
    Registry().ForEach([pScrollBar](CKVTListCtrl* p) {
        if (p->m_pIScrollBar == pScrollBar) p->m_pIScrollBar = nullptr;
    });
}

CKVTListCtrl::CKVTListCtrl() { Registry().Add(this); }

CKVTListCtrl::~CKVTListCtrl() {
    CListLock lock(this);
    // Out of the registry first, so that a timer tick still queued no longer finds this list.
    Registry().Remove(this);
    StopMarquee();
    KillBlinkTimer();
    ReleaseImages();
}

void CKVTListCtrl::ReleaseRowCopies() {
    for (plat::ComPtr<IKVTImage>& copy : m_pIRowImages) copy.Reset();
}

void CKVTListCtrl::ReleaseImages() {
    for (plat::ComPtr<IKVTImage>& image : m_pIListImages) image.Reset();
    // With the descriptors cleared as well, ListImage cannot bring the old images back.
    for (ImageDesc& desc : m_ImageDescs) ClearImageDesc(desc);
    // A row copy may be the list image itself, shared by RowCopy, so the copies go too.
    ReleaseRowCopies();
}

int CKVTListCtrl::MoveWindow(const RECT* prc) {
    int nResult = CKVTListData::MoveWindow(prc);
    // A null rectangle leaves the item area as it was. The copies are dropped either way and made
    // again when RowCopy is next called.
    if (prc) m_rcItems = *prc;
    ReleaseRowCopies();
    return nResult;
}

int CKVTListCtrl::LoadImage(const WCHAR* lpstrKSkin, const std::vector<int>& vtIds) {
    CListLock lock(this);
    ReleaseImages();
    // Ids beyond kListImages are ignored.
    const size_t nCount = std::min<size_t>(vtIds.size(), kListImages);
    for (size_t i = 0; i < nCount; ++i) {
        // A name too long for a descriptor loads once and is not kept.
        SetImageDesc(m_ImageDescs[i], lpstrKSkin, vtIds[i]);
        if (lpstrKSkin) LoadSkinImage(lpstrKSkin, vtIds[i], m_pIListImages[i].Put());
    }
    // The result only tells whether any id was given: 0 if so, 1 for an empty list. An image that
    // fails to load does not change it.
    int nResult = 1;
    if (nCount) {
        nResult = 0;
        Invalidate(FALSE, FALSE);
    }
    BuildRowCopies();
    return nResult;
}

IKVTImage* CKVTListCtrl::ListImage(int i) {
    if (i < 0 || i >= kListImages) return nullptr;
    return LoadFromDesc(m_ImageDescs[i], m_pIListImages[i]);
}

void CKVTListCtrl::BuildRowCopies() {
    ReleaseRowCopies();
    IKVTImage* pRow = ListImage(1);
    // Without image 1 the row height and page size keep their earlier values.
    if (!pRow) return;
    RECT rcRow{};
    pRow->GetImageSize(&rcRow);
    // A row image without height leaves the page as it was.
    if (RectHeight(rcRow) > 0) {
        // Whole rows only: an item area 240 high with rows of 50 gives a page of 4. The max turns
        // an inverted rectangle into 0.
        m_uPageSize = static_cast<UINT>(std::max<LONG>(RectHeight(m_rcItems), 0) / RectHeight(rcRow));
        ScrollBarCmd(SLDCMD_SETPAGESTEP, m_uPageSize, 0);
    }
    for (int k = 0; k < kRowCopies; ++k) RowCopy(k);
    // Replaces a height set through LSTCMD_ITEMHEIGHT, so that command has to come after the
    // images are loaded.
    m_uItemHeight = static_cast<UINT>(RectHeight(rcRow));
}

// Copy k is made from list image k + 1, but its height always comes from image 1. k is not checked
// and must be from 0 to kRowCopies - 1.
IKVTImage* CKVTListCtrl::RowCopy(int k) {
    if (m_pIRowImages[k]) return m_pIRowImages[k].Get();
    IKVTImage* pRow = ListImage(1);
    IKVTImage* pSource = ListImage(k + 1);
    if (!pRow || !pSource) return nullptr;
    RECT rcRow{};
    pRow->GetImageSize(&rcRow);
    // An image of the copy's size would be copied unchanged: it serves as it
    // is, and keeps what the skin manager knows of its transparent parts.
    const SIZE szSource = ImageSize(pSource);
    if (szSource.cx == RectWidth(m_rcItems) && szSource.cy == RectHeight(rcRow)) {
        m_pIRowImages[k] = m_pIListImages[k + 1];
        return pSource;
    }
    // If no image can be created, null is returned and the next call tries again.
    CreateSkinImage(m_pIRowImages[k].Put(), RectWidth(m_rcItems), RectHeight(rcRow));
    if (m_pIRowImages[k]) m_pIRowImages[k]->CopyFromImage(pSource, 0);
    return m_pIRowImages[k].Get();
}

int CKVTListCtrl::SetTextColor(const std::vector<COLORREF>& vtColors) {
    // At most three colours are taken; with fewer, the remaining ones keep their values.
    const size_t nCount = std::min<size_t>(vtColors.size(), 3);
    for (size_t i = 0; i < nCount; ++i) m_crItemText[i] = vtColors[i];
    return vtColors.empty() ? 1 : 0;
}

int CKVTListCtrl::GetClassFlag() { return 1; }

int CKVTListCtrl::OnSetFocus() {
    m_bFocus = 1;
    Invalidate(FALSE, FALSE);
    return 0;
}

int CKVTListCtrl::OnKillFocus() {
    m_bFocus = 0;
    Invalidate(FALSE, FALSE);
    return 0;
}

void CKVTListCtrl::KillBlinkTimer() {
    if (m_uTimerBlink) KillTimer(nullptr, m_uTimerBlink);
    m_uTimerBlink = 0;
}

void CKVTListCtrl::SetBlink(int bBlink) {
    // Values are compared as they are, so going from 1 to 2 restarts the timer although both mean
    // blinking.
    if (bBlink == m_bBlink) return;
    m_bBlink = bBlink;
    if (m_uTimerBlink) {
        KillBlinkTimer();
        Invalidate(FALSE, FALSE);
    }
    // Without a window the id 1 is ignored; the returned id is the one TimerProc looks for.
    if (m_bBlink) m_uTimerBlink = SetTimer(nullptr, 1, kBlinkInterval, TimerProc);
    // Until a blink rectangle is known, the whole list is redrawn.
    if (!IsRectEmpty(&m_rcBlink))
        InvalidatePart(&m_rcBlink);
    else
        Invalidate(FALSE, FALSE);
}

void CALLBACK CKVTListCtrl::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD) {
    // Both timers share this callback. The id picks the list here and the timer in OnTimer.
    Registry().ForFirst([idEvent](CKVTListCtrl* p) { return p->m_uTimerBlink == idEvent || p->m_uTimerMarquee == idEvent; },
                        [idEvent](CKVTListCtrl* p) {
                            if (p->IsActive()) p->OnTimer(idEvent);
                        });
}

void CKVTListCtrl::OnTimer(UINT_PTR uTimer) {
    if (uTimer == m_uTimerBlink) {
        if (IsRectEmpty(&m_rcBlink))
            Invalidate(FALSE, FALSE);
        else if (m_nShow)
            InvalidatePart(&m_rcBlink);
    }
    if (uTimer == m_uTimerMarquee) OnMarqueeTick();
}

// The result is not a uniform success code: several commands, such as LSTCMD_PAGE, LSTCMD_BLINK
// and LSTCMD_GETTOP, return 1 after doing their work.
LRESULT CKVTListCtrl::BaseMsgEx(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    CListLock lock(this);
    const int nValue = ArgInt(wParam);
    const int nSize = ArgInt(lParam);
    switch (uCmd) {
    case LSTCMD_INSERTCOLUMN:
    case LSTCMD_ADDCOLUMN: {
        const KVTLISTCOLUMN* pColumn = PointerArg<const KVTLISTCOLUMN>(wParam);
        // lParam must carry the expected structure size, so a caller built with another layout is
        // turned away before any field is read.
        if (!pColumn || nSize != KVT_LISTCOLUMN_SIZE) return 1;
        if (uCmd == LSTCMD_INSERTCOLUMN) return InsertColumn(pColumn->nIndex, pColumn->nWidth, pColumn->nFormat);
        return AddColumn(pColumn->nWidth, pColumn->nFormat);
    }
    case LSTCMD_INSERTITEM:
    case LSTCMD_ADDITEM: {
        CKVTListItem* pItem = PointerArg<CKVTListItem>(wParam);
        if (!pItem) return 1;
        return uCmd == LSTCMD_INSERTITEM ? InsertItem(pItem, nSize) : AddItem(pItem, nSize);
    }
    // Each side is judged by itself: with 2 and 7 only the mark icon's side is stored and the
    // result is 0. It is 1 when neither value is 0 or 2.
    case LSTCMD_ICONSIDES: {
        bool bStored = false;
        if (nValue == 0 || nValue == 2) {
            m_iMarkIconSide = nValue;
            bStored = true;
        }
        if (nSize == 0 || nSize == 2) {
            m_iIconSide = nSize;
            bStored = true;
        }
        return bStored ? 0 : 1;
    }
    case LSTCMD_SETMARK:
        // Stored without a range check; LSTCMD_GETMARK reports -1 while the index is not a row.
        m_iMarkIndex = nValue;
        Invalidate(FALSE, FALSE);
        if (lParam) EnsureSelVisible();
        return 0;
    case LSTCMD_GETSEL:
        if (!wParam) return 1;
        *PointerArg<int>(wParam) = GetSelection();
        return 0;
    case LSTCMD_GETMARK:
        if (!wParam) return 1;
        *PointerArg<int>(wParam) = IsRow(m_iMarkIndex) ? m_iMarkIndex : -1;
        return 0;
    case LSTCMD_SETSEL:
        SetSelection(nValue);
        if (lParam) EnsureSelVisible();
        return 0;
    case LSTCMD_DELETEITEM:
        return nValue == -1 ? DeleteAllItems() : DeleteItem(nValue);
    case LSTCMD_SETDATA:
        // Row data lives in the first column, so a list without columns cannot hold any.
        if (!IsRow(nValue) || m_vtColumns.empty()) return 1;
        m_vtColumns.front().vtData[nValue] = nSize;
        return 0;
    case LSTCMD_GETDATA:
        if (!IsRow(nValue) || m_vtColumns.empty() || !lParam) return 1;
        *PointerArg<int>(lParam) = m_vtColumns.front().vtData[nValue];
        return 0;
    // The pointer is handed out without adding a reference.
    case LSTCMD_GETSCROLLBAR:
        if (!wParam) return 1;
        *PointerArg<IKVTCtrlBase*>(wParam) = m_pIScrollBar;
        return 0;
    case LSTCMD_PAGE:
        if (nValue == 0)
            PageUp(0);
        else
            PageDown(0);
        return 1;
    case LSTCMD_SETTOP: {
        // Through the cast a negative index becomes a huge one: -1 turns into 4294967295, which is
        // no row.
        if (Excess() <= 0 || !IsRow(static_cast<UINT>(nValue))) return 1;
        // The top stops at Excess(): with an excess of 12, asking for row 15 gives 12.
        const int nTop = static_cast<int>(std::min<long long>(static_cast<UINT>(nValue), Excess()));
        if (nTop == m_iTopIndex) return 1;
        // Clears any partial scroll so that the new top row starts flush.
        m_iScrollOffset = 0;
        m_iTopIndex = nTop;
        SyncScrollBar(nTop);
        Invalidate(FALSE, FALSE);
        return 0;
    }
    case LSTCMD_SCROLLBARMODE:
        if (nValue != 0 && nValue != 1 && nValue != 2) return 1;
        // Only mode 1 shows and enables the bar; 0 and 2 both hide and disable it and differ just
        // in the stored mode.
        ShowScrollBar(nValue == 1 ? 5 : 0);
        EnableScrollBar(nValue == 1 ? TRUE : FALSE);
        m_iScrollBarMode = nValue;
        return 0;
    case LSTCMD_SETITEM:
        return SetItem(PointerArg<CKVTListItem>(wParam), nSize);
    case LSTCMD_GETITEM:
        return GetItem(PointerArg<CKVTListItem>(wParam), nSize);
    case LSTCMD_GETCOUNT:
        if (!wParam) return 1;
        *PointerArg<int>(wParam) = static_cast<int>(m_uItemCount);
        return 0;
    case LSTCMD_BLINK:
        SetBlink(nValue);
        return 1;
    case LSTCMD_ITEMHEIGHT:
        m_uItemHeight = static_cast<UINT>(nValue);
        // lParam 0 empties the list, rows and all.
        if (lParam == 0) DeleteAllItems();
        return 1;
    case LSTCMD_ITEMSRECT:
        if (wParam) {
            m_rcItems = *PointerArg<const RECT>(wParam);
            // The copies were made for the old width.
            ReleaseRowCopies();
        }
        return 1;
    case LSTCMD_MARKLIKEFOCUS:
        m_bMarkLikeFocus = nValue;
        return 1;
    case LSTCMD_GETTOP:
        if (wParam) *PointerArg<int>(wParam) = m_iTopIndex;
        return 1;
    case LSTCMD_DRAG:
        m_bDragEnable = nValue;
        m_bSnapRows = nSize;
        return 1;
    case LSTCMD_MARQUEE:
        m_iMarqueeMode = nValue;
        return 1;
    case LSTCMD_GETSELRANGE:
        // Either pointer may be null to skip that end of the range.
        if (wParam) *PointerArg<int>(wParam) = m_iSelStart;
        if (lParam) *PointerArg<int>(lParam) = m_iSelEnd;
        return 1;
    case LSTCMD_BINDSCROLLBAR:
        BandScrollBar(PointerArg<IKVTCtrlBase>(wParam));
        return 1;
    default:
        return CKVTListData::BaseMsgEx(uCmd, wParam, lParam);
    }
}
