/*
 * Stores the rows as parallel vectors, one text and one data vector per column, and changes them
 * together with m_vtSelFlags and m_uItemCount so that a valid row number fits them all. Row
 * changes send the scroll bar a new range through UpdateScrollRange, while paging and showing the
 * selection end in SetTopIndex, which sends the position through SyncScrollBar. Once a bar is
 * bound, these requests pass through AfterLock, which queues them while the calling thread holds a
 * CListLock. The row and scroll methods take no lock themselves.
 */
#include "KVTListData.h"

#include <algorithm>
#include <new>

#include "KVTSkin.h"
#include "KVTSlider.h"

namespace {

// Goes through UINT so that a negative value is not sign-extended in a 64-bit WPARAM: -1 becomes
// 0xFFFFFFFF.
WPARAM IntArg(long long v) { return static_cast<WPARAM>(static_cast<UINT>(v)); }

}  // namespace

CKVTListData::CKVTListData() {
    for (ImageDesc& desc : m_ImageDescs) ClearImageDesc(desc);
}

void CKVTListData::ClearImageDesc(ImageDesc& desc) {
    desc.szSkin[0] = 0;
    desc.nImageId = kNoImage;
    desc.bLoaded = 0;
}

// The id is kept even when the name is null or does not fit with its terminator; bLoaded then
// stays 0 and LoadFromDesc will not try it. The name must not point into desc, which is cleared
// first.
void CKVTListData::SetImageDesc(ImageDesc& desc, const WCHAR* lpstrKSkin, int nId) {
    ClearImageDesc(desc);
    desc.nImageId = nId;
    if (lpstrKSkin && wcslen(lpstrKSkin) < MAX_PATH) {
        wcscpy(desc.szSkin, lpstrKSkin);
        desc.bLoaded = 1;
    }
}

IKVTImage* CKVTListData::LoadFromDesc(ImageDesc& desc, plat::ComPtr<IKVTImage>& image) {
    if (!image && desc.bLoaded) {
        LoadSkinImage(desc.szSkin, desc.nImageId, image.Put());
        // Unmarking stops a failing load from being repeated at each draw; SetImageDesc marks the
        // descriptor again.
        if (!image) desc.bLoaded = 0;
    }
    return image.Get();
}

CKVTListData::CListLock::CListLock(CKVTListData* pList) : m_pList(pList) {
    m_pList->m_csLock.Lock();
    // Only the outermost hold records the thread; nested ones just raise the depth, which is safe
    // to touch because the lock is already held.
    if (m_pList->m_nLockDepth++ == 0) m_pList->m_idLockHolder = std::this_thread::get_id();
}

// Only the outermost hold takes the queue. It does so, and clears the holder, before unlocking;
// done later, it could wipe the id of the next thread. The calls run from a local vector after the
// unlock, so they may lock the list again and queue new work.
CKVTListData::CListLock::~CListLock() {
    std::vector<std::function<void()>> vtCalls;
    if (--m_pList->m_nLockDepth == 0) {
        vtCalls.swap(m_pList->m_vtAfterLock);
        m_pList->m_idLockHolder = std::thread::id();
    }
    m_pList->m_csLock.Unlock();
    for (std::function<void()>& fn : vtCalls) fn();
}

void CKVTListData::AfterLock(std::function<void()> fn) {
    // Readable without the lock: only this thread can have stored its own id, so a match proves
    // that it holds the lock and may touch the queue.
    if (m_idLockHolder.load() == std::this_thread::get_id())
        m_vtAfterLock.push_back(std::move(fn));
    else
        fn();
}

void CKVTListData::ScrollBarCmd(UINT uCmd, WPARAM wParam, LPARAM lParam) {
    // The bar is captured when the request is made, so a queued command still goes to that bar if
    // another is bound before the lock is released. The arguments have to stay valid until then.
    if (IKVTCtrlBase* pBar = m_pIScrollBar) AfterLock([=] { pBar->BaseMsgEx(uCmd, wParam, lParam); });
}

void CKVTListData::ShowScrollBar(int nShow) {
    if (IKVTCtrlBase* pBar = m_pIScrollBar) AfterLock([=] { pBar->ShowWindow(nShow); });
}

void CKVTListData::EnableScrollBar(BOOL bEnable) {
    if (IKVTCtrlBase* pBar = m_pIScrollBar) AfterLock([=] { pBar->EnableWindow(bEnable); });
}

CKVTListData::~CKVTListData() {
    ReleaseOwnScrollBar();
    CKVTSlider::ForgetList(this);
    m_vtColumns.clear();
    m_vtSelFlags.clear();
}

// A bar that the list does not own is left bound. The members are cleared before the release, and
// a release under the lock queues behind earlier commands, so the bar outlives them.
void CKVTListData::ReleaseOwnScrollBar() {
    if (!m_bOwnScrollBar) return;
    IKVTCtrlBase* pBar = m_pIScrollBar;
    m_pIScrollBar = nullptr;
    m_bOwnScrollBar = 0;
    if (pBar) AfterLock([pBar] { pBar->Release(); });
}

// Fails only when the base control does; without a slider the list is still created. The slider is
// deleted directly only while no interface to it has been obtained, after that it is given up
// through Release.
BOOL CKVTListData::Create(HWND hWndParent, UINT uID, const RECT* prc) {
    if (!CKVTCtrl::Create(hWndParent, uID, prc)) return FALSE;
    CKVTSlider* pSlider = new (std::nothrow) CKVTSlider;
    if (!pSlider) return TRUE;
    IKVTCtrlBase* pBar = nullptr;
    if (FAILED(pSlider->QueryInterface(IID_IKVTCtrlBase, reinterpret_cast<void**>(&pBar))) || !pBar) {
        delete pSlider;
        return TRUE;
    }
    const RECT rcNone = {};
    pBar->Create(hWndParent, 0, &rcNone);
    pBar->BaseMsgEx(SLDCMD_SETRANGE, 0, 0);
    pBar->BaseMsgEx(SLDCMD_SETPAGESTEP, 1, 0);
    // The slider binds this list and answers with LSTCMD_BINDSCROLLBAR.
    pBar->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(static_cast<IKVTCtrlBase*>(this)), 0);
    // Ownership is taken only after the binding has arrived, which keeps the reference from
    // QueryInterface for ReleaseOwnScrollBar to drop.
    if (m_pIScrollBar == pBar) {
        m_bOwnScrollBar = 1;
    } else {
        pBar->Release();  // the list is bound to another scroll bar meanwhile
    }
    return TRUE;
}

int CKVTListData::ReservedList1() { return 0; }
int CKVTListData::OnTopIndexChanged() { return 0; }
int CKVTListData::ReservedList2() { return 0; }
void CKVTListData::ReservedList3() {}
int CKVTListData::GetTopIndex() { return m_iTopIndex; }

void CKVTListData::UpdateScrollRange() {
    // The range ends at the first row of the last page: 25 rows with 10 to a page give 15, and
    // rows that fit give 0.
    ScrollBarCmd(SLDCMD_SETRANGE, 0, static_cast<LPARAM>(LastTop()));
}

void CKVTListData::SyncScrollBar(int nTop) {
    if (!m_pIScrollBar) return;
    // A top row stored past the last page is shown at its end: with 25 rows and a page of 10, row
    // 20 gives position 15. The stored row itself is not changed.
    long long nPos = Excess() > 0 ? std::min<long long>(nTop, Excess()) : nTop;
    ScrollBarCmd(SLDCMD_SETPOS, IntArg(nPos), 0);
    EnableScrollBar(Excess() > 0 ? TRUE : FALSE);
}

int CKVTListData::BandScrollBar(IKVTCtrlBase* pScrollBar) {
    if (!pScrollBar) return 0;
    // Binding the scroll bar already in use keeps it, and its ownership.
    if (pScrollBar != m_pIScrollBar) ReleaseOwnScrollBar();
    m_pIScrollBar = pScrollBar;
    // The range is sent before the position, which is counted within it.
    UpdateScrollRange();
    ScrollBarCmd(SLDCMD_SETPAGESTEP, 1, 0);
    ScrollBarCmd(SLDCMD_SETPOSNOW, IntArg(m_iTopIndex), 0);
    ShowScrollBar(0);
    ShowScrollBar(5);
    return 1;
}

int CKVTListData::SetTopIndex(int nIndex, int nOffset, int bSelect) {
    if (m_vtColumns.empty() || (nIndex == m_iTopIndex && nOffset == m_iScrollOffset)) return 0;
    if (nOffset == 0) {
        if (nIndex != m_iTopIndex) {
            // With 25 rows and a page of 10, row 14 is taken as it is, while 20 and -1 both give
            // 15. This branch leaves m_iScrollOffset alone, which is why PageUp and PageDown zero
            // it beforehand.
            m_iTopIndex = (nIndex < 0 || nIndex >= Excess()) ? LastTop() : nIndex;
            if (bSelect) SetSelection(m_iTopIndex);
            OnTopIndexChanged();
            Invalidate(FALSE, FALSE);
        }
    } else {
        // Row and offset are stored unchecked, with no redraw and no OnTopIndexChanged, and a
        // selection made here leaves m_iSelStart and m_iSelEnd as they were.
        m_iTopIndex = nIndex;
        m_iScrollOffset = nOffset;
        if (bSelect) m_iSelIndex = nIndex;
    }
    SyncScrollBar(m_iTopIndex);
    return 0;
}

// Stops at the ends: with a last top row of 15, going 10 down from 12 gives 15, and 10 up from 4
// gives 0. Going up also lands on 0 when the result is still at or past the last page. The sums
// are 64-bit so that a large step cannot overflow.
void CKVTListData::ScrollBy(int nDelta) {
    if (nDelta > 0 && m_iTopIndex < Excess()) {
        SetTopIndex(static_cast<int>(std::min<long long>(static_cast<long long>(m_iTopIndex) + nDelta, Excess())), 0, 0);
    } else if (nDelta < 0 && m_iTopIndex > 0) {
        long long nTop = static_cast<long long>(m_iTopIndex) + nDelta;
        if (nTop < 0 || nTop >= Excess()) nTop = 0;
        SetTopIndex(static_cast<int>(nTop), 0, 0);
    }
}

int CKVTListData::EnsureSelVisible() {
    if (m_vtColumns.empty()) return 0;
    const long long nSel = m_iSelIndex, nPage = m_uPageSize;
    if (nSel > m_iTopIndex + nPage - 1) {
        // Puts the selected row last on the page: with 10 rows to a page and top row 3, selecting
        // row 14 moves the top to 5.
        long long nTop = nSel - nPage + 1;
        // The unsigned comparison catches a negative row as well as one past the end.
        if (static_cast<UINT>(nTop) > m_uItemCount - 1u) nTop = Excess();
        SetTopIndex(static_cast<int>(nTop), 0, 0);
    } else if (nSel < m_iTopIndex) {
        SetTopIndex(m_iSelIndex, 0, 0);
        if (m_iTopIndex < 0) SetTopIndex(0, 0, 0);
    }
    return 0;
}

int CKVTListData::PageUp(int bSelect) {
    // Zeroed first so that the new top row starts flush. The selection then follows the top row
    // even when the list could not scroll.
    m_iScrollOffset = 0;
    ScrollBy(-static_cast<int>(m_uPageSize));
    if (bSelect) SetSelection(m_iTopIndex);
    return 0;
}

int CKVTListData::PageDown(int bSelect) {
    m_iScrollOffset = 0;
    ScrollBy(static_cast<int>(m_uPageSize));
    if (bSelect) SetSelection(m_iTopIndex);
    return 0;
}

// A row outside the list is ignored and the old selection stays; a valid one also shrinks the
// selection range to that row.
void CKVTListData::SetSelection(int nIndex) {
    if (!IsRow(nIndex)) return;
    m_iSelIndex = m_iSelStart = m_iSelEnd = nIndex;
    Invalidate(FALSE, FALSE);
}

int CKVTListData::GetSelection() { return m_vtColumns.empty() ? -1 : m_iSelIndex; }

// Gives the new column as many cells as there are rows, so that any valid row can index it.
void CKVTListData::FillColumn(Column& column) {
    column.vtTexts.assign(m_uItemCount, CKVTString());
    column.vtData.assign(m_uItemCount, -1);
}

void CKVTListData::RedrawForColumn() {
    // With top row 0 and a page of 10, 8 rows cause a redraw and 25 do not, unless the top row is
    // at least 15.
    if (m_iTopIndex + 1LL <= m_uItemCount && m_uItemCount <= m_iTopIndex + static_cast<long long>(m_uPageSize))
        Invalidate(FALSE, FALSE);
}

int CKVTListData::InsertColumn(int nIndex, int nWidth, int nFormat) {
    if (m_vtColumns.empty()) return nIndex == 0 ? AddColumn(nWidth, nFormat) : 1;
    // Only positions before an existing column are accepted; AddColumn appends.
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_vtColumns.size()) return 1;
    Column column{{}, {}, nIndex, nWidth, nFormat};
    FillColumn(column);
    auto it = m_vtColumns.insert(m_vtColumns.begin() + nIndex, std::move(column));
    // Later columns move up by one so that each index stays unique for FindColumn.
    for (++it; it != m_vtColumns.end(); ++it) ++it->nIndex;
    RedrawForColumn();
    return 0;
}

int CKVTListData::AddColumn(int nWidth, int nFormat) {
    Column column{{}, {}, m_vtColumns.empty() ? 0 : m_vtColumns.back().nIndex + 1, nWidth, nFormat};
    FillColumn(column);
    m_vtColumns.push_back(std::move(column));
    RedrawForColumn();
    return 0;
}

// Returns 0 whether or not a row was added; success shows in the row number written back to the
// record. Text and data go to the first column only, and the others start empty with -1 until
// SetItem fills them.
int CKVTListData::AddItem(CKVTListItem* pItem, int nSize) {
    if (pItem && nSize == KVT_LISTITEM_SIZE && !m_vtColumns.empty()) {
        const int nRow = static_cast<int>(m_uItemCount);
        for (Column& column : m_vtColumns) {
            const bool bFirst = &column == &m_vtColumns.front();
            column.vtTexts.emplace_back(bFirst && pItem->pszText ? pItem->pszText : u"");
            column.vtData.push_back(bFirst ? pItem->nData : -1);
        }
        m_vtSelFlags.push_back(0);
        pItem->nRow = nRow;
        ++m_uItemCount;
        UpdateScrollRange();
        if (nRow == 0) m_iSelStart = m_iSelEnd = 0;
        if (NearTop(nRow, m_uPageSize)) Invalidate(FALSE, FALSE);
    }
    // Done even when the record is refused, and ends the -1 that DeleteAllItems leaves.
    if (m_iTopIndex < 0) m_iTopIndex = 0;
    return 0;
}

int CKVTListData::InsertItem(CKVTListItem* pItem, int nSize) {
    if (!pItem || nSize != KVT_LISTITEM_SIZE) return 0;
    // A row number outside the list appends, so inserting at the row count works like AddItem.
    if (!IsRow(pItem->nRow)) return AddItem(pItem, nSize);
    const int nRow = pItem->nRow;
    for (Column& column : m_vtColumns) {
        const bool bFirst = &column == &m_vtColumns.front();
        column.vtTexts.insert(column.vtTexts.begin() + nRow, CKVTString(bFirst && pItem->pszText ? pItem->pszText : u""));
        column.vtData.insert(column.vtData.begin() + nRow, bFirst ? pItem->nData : -1);
    }
    m_vtSelFlags.insert(m_vtSelFlags.begin() + nRow, 0);
    ++m_uItemCount;
    UpdateScrollRange();
    if (NearTop(nRow, m_uPageSize)) Invalidate(FALSE, FALSE);
    return 0;
}

// The selected, marked and top row numbers are not shifted: after deleting row 2, a selection of 5
// stands for what was row 6.
int CKVTListData::DeleteItem(int nRow) {
    if (!IsRow(nRow)) return 0;
    for (Column& column : m_vtColumns) {
        column.vtTexts.erase(column.vtTexts.begin() + nRow);
        column.vtData.erase(column.vtData.begin() + nRow);
    }
    m_vtSelFlags.erase(m_vtSelFlags.begin() + nRow);
    --m_uItemCount;
    Invalidate(FALSE, FALSE);
    UpdateScrollRange();
    // When the remaining rows fit on one page, the list returns to its start.
    if (Excess() <= 0) m_iTopIndex = 0;
    return 0;
}

// The columns stay with their widths and formats; only their cells go.
int CKVTListData::DeleteAllItems() {
    for (Column& column : m_vtColumns) {
        column.vtTexts.clear();
        column.vtData.clear();
    }
    m_vtSelFlags.clear();
    m_iTopIndex = m_iSelIndex = m_iMarkIndex = -1;
    m_uItemCount = 0;
    m_iScrollOffset = 0;
    m_iSelStart = m_iSelEnd = -1;
    ScrollBarCmd(SLDCMD_SETPOSNOW, 0, 0);
    ScrollBarCmd(SLDCMD_SETRANGE, 0, 0);
    Invalidate(FALSE, FALSE);
    return 0;
}

CKVTListData::Column* CKVTListData::FindColumn(int nIndex) {
    for (Column& column : m_vtColumns)
        if (column.nIndex == nIndex) return &column;
    return nullptr;
}

// Returns a valid pointer in every case. One into the list holds only until the rows or columns
// change.
const CKVTString* CKVTListData::RowText(int nRow) {
    static const CKVTString kEmpty;
    return IsRow(nRow) && !m_vtColumns.empty() ? &m_vtColumns.front().vtTexts[nRow] : &kEmpty;
}

int CKVTListData::RowData(int nRow) {
    return IsRow(nRow) && !m_vtColumns.empty() ? m_vtColumns.front().vtData[nRow] : -1;
}

// The record gets its own new[] copy and its old text is deleted, so pszText must be null or come
// from new[] on entry. A failed check returns 1 and leaves the record untouched.
int CKVTListData::GetItem(CKVTListItem* pItem, int nSize) {
    if (!pItem || nSize != KVT_LISTITEM_SIZE || !IsRow(pItem->nRow)) return 1;
    Column* pColumn = FindColumn(pItem->nColumn);
    if (!pColumn) return 1;
    const CKVTString& text = pColumn->vtTexts[pItem->nRow];
    const int nLength = text.GetLength();
    WCHAR* pCopy = new WCHAR[nLength + 1];
    for (int i = 0; i < nLength; ++i) pCopy[i] = text.GetAt(i);
    pCopy[nLength] = 0;
    delete[] pItem->pszText;
    pItem->pszText = pCopy;
    pItem->nData = pColumn->vtData[pItem->nRow];
    return 0;
}

int CKVTListData::SetItem(CKVTListItem* pItem, int nSize) {
    if (!pItem || nSize != KVT_LISTITEM_SIZE || !IsRow(pItem->nRow) || !pItem->pszText) return 1;
    Column* pColumn = FindColumn(pItem->nColumn);
    if (!pColumn) return 1;
    pColumn->vtTexts[pItem->nRow] = pItem->pszText;
    pColumn->vtData[pItem->nRow] = pItem->nData;
    // Covers exactly the rows of the page: top 3 and page 10 give 3 to 12. The cast keeps a page
    // size of 0 from wrapping when 1 is taken off.
    if (NearTop(pItem->nRow, static_cast<long long>(m_uPageSize) - 1)) Invalidate(FALSE, FALSE);
    return 0;
}
