// CKVTListData: what the list controls share besides drawing and touch: the
// rows and columns, the selected, marked and first visible rows, per-row
// selection flags, the page and row height, and a vertical slider used as
// scroll bar that the list makes at Create and keeps in step with its first
// visible row. Pages exchange rows through CKVTListItem records.
//
// The selected, marked and top rows are stored as given and may lie outside
// the list (after deletions, or a top row set with an offset); whatever is
// read through them is checked against the row count, and a row outside
// counts as none.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "KVTCtrl.h"
#include "KVTListItem.h"

class CKVTListData : public CKVTCtrl {
public:
    // Deferred image loading of the derived classes: where image i comes from.
    struct ImageDesc {
        WCHAR szSkin[MAX_PATH];
        int nImageId;  // kNoImage: none
        BYTE bLoaded;
    };
    static const int kImageDescs = 20;
    static const int kNoImage = 0xFFFF;

    CKVTListData();
    ~CKVTListData() override;

    BOOL Create(HWND hWndParent, UINT uID, const RECT* prc) override;

    virtual int ReservedList1();
    virtual int OnTopIndexChanged();
    virtual int ReservedList2();
    // Uses pScrollBar as the scroll bar (no reference is taken; an own scroll
    // bar replaced by another is released). 1 when bound, 0 for null.
    virtual int BandScrollBar(IKVTCtrlBase* pScrollBar);
    // Offset 0: a checked first row (below 0 or beyond the last page: the last
    // page); otherwise row and offset stored as given.
    virtual int SetTopIndex(int nIndex, int nOffset, int bSelect);
    virtual int GetTopIndex();
    virtual void ReservedList3();
    virtual int EnsureSelVisible();
    virtual int PageUp(int bSelect);
    virtual int PageDown(int bSelect);

protected:
    // Holds the list's lock for a scope. A list never calls its scroll bar
    // while it holds its lock, since the scroll bar holds its own while it
    // calls the list: what the list asks of its scroll bar meanwhile waits,
    // in order, and goes out once the outermost hold has released the lock.
    class CListLock {
    public:
        explicit CListLock(CKVTListData* pList);
        ~CListLock();
        CListLock(const CListLock&) = delete;
        CListLock& operator=(const CListLock&) = delete;

    private:
        CKVTListData* m_pList;
    };

    struct Column {
        std::vector<CKVTString> vtTexts;  // one per row
        std::vector<int> vtData;          // one per row
        int nIndex;
        int nWidth;
        int nFormat;
    };

    int InsertColumn(int nIndex, int nWidth, int nFormat);
    int AddColumn(int nWidth, int nFormat);
    int InsertItem(CKVTListItem* pItem, int nSize);
    int AddItem(CKVTListItem* pItem, int nSize);
    int DeleteItem(int nRow);
    int DeleteAllItems();
    int GetItem(CKVTListItem* pItem, int nSize);
    int SetItem(CKVTListItem* pItem, int nSize);
    void SetSelection(int nIndex);
    int GetSelection();
    void ScrollBy(int nDelta);
    void SyncScrollBar(int nTop);
    // What the list asks of the scroll bar in use (none: nothing): at once,
    // or after the lock when the calling thread holds it.
    void ScrollBarCmd(UINT uCmd, WPARAM wParam, LPARAM lParam);
    void ShowScrollBar(int nShow);
    void EnableScrollBar(BOOL bEnable);

    bool IsRow(long long nRow) const { return nRow >= 0 && nRow < static_cast<long long>(m_uItemCount); }
    // Rows beyond one page, signed: negative when the rows fit.
    long long Excess() const { return static_cast<long long>(m_uItemCount) - m_uPageSize; }
    // The first row of the last page.
    int LastTop() const { return static_cast<int>(Excess() > 0 ? Excess() : 0); }
    // Whether row lies within top .. top + span.
    bool NearTop(long long nRow, long long nSpan) const { return nRow >= m_iTopIndex && nRow <= m_iTopIndex + nSpan; }
    // The column with that index, or null.
    Column* FindColumn(int nIndex);
    // The first column's text or data word of a row (empty / -1 for no row).
    const CKVTString* RowText(int nRow);
    int RowData(int nRow);
    void UpdateScrollRange();
    // Image descriptors: the id, and the skin file kept for reloading when
    // its name fits the descriptor.
    static void SetImageDesc(ImageDesc& desc, const WCHAR* lpstrKSkin, int nId);
    static void ClearImageDesc(ImageDesc& desc);
    // image, loaded again from its descriptor when it is missing (the
    // descriptor is unmarked when that fails).
    static IKVTImage* LoadFromDesc(ImageDesc& desc, plat::ComPtr<IKVTImage>& image);
    // Fills a new column with a cell for every row.
    void FillColumn(Column& column);
    // The redraw of a column change: only when the last row is on the page.
    void RedrawForColumn();

    // The list record.
    std::vector<Column> m_vtColumns;
    int m_iSelIndex = -1;
    int m_iMarkIndex = -1;
    int m_iTopIndex = -1;
    std::vector<int> m_vtSelFlags;
    UINT m_uPageSize = 1;
    int m_iScrollOffset = 0;
    UINT m_uItemHeight = 20;
    UINT m_uItemCount = 0;

    IKVTCtrlBase* m_pIScrollBar = nullptr;  // referenced only while m_bOwnScrollBar
    int m_iSelStart = -1;
    int m_iSelEnd = -1;
    int m_bOwnScrollBar = 0;
    ImageDesc m_ImageDescs[kImageDescs];

private:
    void ReleaseOwnScrollBar();
    // Runs fn at once, or once the lock is released when this thread holds it.
    void AfterLock(std::function<void()> fn);

    // Who holds the lock, how deeply, and what waits for its release; the
    // last two are touched only by the holder.
    std::atomic<std::thread::id> m_idLockHolder{};
    int m_nLockDepth = 0;
    std::vector<std::function<void()>> m_vtAfterLock;
};
