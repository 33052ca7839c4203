// The list control fixture: a list of the test package's images on the
// test window, and helpers that speak its commands.
#pragma once

#include <string>

#include "KVTListCtrl.h"
#include "KVTSlider.h"
#include "ListSkinTest.h"

inline constexpr UINT kId = 9;
inline constexpr RECT kListRect = {100, 50, 400, 250};  // 300 x 200: five 36 px rows, a top margin of 10
inline constexpr UINT kLeftFormat = DT_VCENTER | DT_SINGLELINE;

inline WPARAM Arg(int v) { return static_cast<WPARAM>(static_cast<LPARAM>(v)); }

template <class T>
inline WPARAM Ptr(T* p) {
    return reinterpret_cast<WPARAM>(p);
}

// A list control whose touch state tests can read.
class CListProbe : public CKVTListCtrl {
public:
    int ScrollOffset() const { return m_iScrollOffset; }
    bool Focused() const { return m_bFocus != 0; }
    RECT BlinkRect() const { return m_rcBlink; }
    RECT MarqueeRect() const { return m_rcMarquee; }
};

// A list control of class T on the test window (T derives from CKVTListCtrl).
template <class T>
class ListFixture : public ListSkinTest {
protected:
    void TearDown() override {
        m_pList.Reset();
        ListSkinTest::TearDown();
    }
    T* Make(RECT rc = kListRect) {
        m_pList = MakeCtrl<T>();
        Place(m_pList.Get(), kId, rc);
        return m_pList.Get();
    }
    // Background, row, selected and focused rows, and with bIcons the icons 4 and 5.
    int LoadImages(bool bIcons = true) {
        std::vector<int> ids = {10, 11, 12, 13};
        if (bIcons) ids.insert(ids.end(), {14, 15});
        return m_pList->LoadImage(LIST_TEST_SKIN, ids);
    }
    LRESULT Cmd(UINT uCmd, WPARAM wParam = 0, LPARAM lParam = 0) { return m_pList->BaseMsgEx(uCmd, wParam, lParam); }
    void AddColumn(int nWidth = 0, int nFormat = kLeftFormat) {
        KVTLISTCOLUMN column = {0, nWidth, nFormat};
        ASSERT_EQ(Cmd(LSTCMD_ADDCOLUMN, Ptr(&column), KVT_LISTCOLUMN_SIZE), 0);
    }
    void AddRow(const WCHAR* pText, int nData = -1) {
        CKVTListItem item(-1, 0, pText);
        item.nData = nData;
        ASSERT_EQ(Cmd(LSTCMD_ADDITEM, Ptr(&item), KVT_LISTITEM_SIZE), 0);
    }
    void AddRows(int nCount) {
        for (int i = 0; i < nCount; ++i) AddRow(u"row");
    }
    int Query(UINT uCmd) {
        int n = -12345;
        Cmd(uCmd, Ptr(&n));
        return n;
    }
    std::u16string Cell(int nRow, int nColumn = 0) {
        CKVTListItem item(nRow, nColumn, nullptr);
        if (Cmd(LSTCMD_GETITEM, Ptr(&item), KVT_LISTITEM_SIZE) != 0) return u"<none>";
        return item.pszText;
    }
    IKVTCtrlBase* ScrollBar() {
        IKVTCtrlBase* pBar = nullptr;
        Cmd(LSTCMD_GETSCROLLBAR, Ptr(&pBar));
        return pBar;
    }
    std::pair<int, int> BarRange() {
        int nMin = -1, nMax = -1;
        ScrollBar()->BaseMsgEx(SLDCMD_GETRANGE, Ptr(&nMin), Ptr(&nMax));
        return {nMin, nMax};
    }
    void UseTestFont() {
        LOGFONTW lf = TestFont();
        m_pList->SetFonts(1, &lf);
    }
    void Redraw() {
        Clear();
        DrawCtrl(m_pList.Get());
    }

    IKVTCtrlEvent* Events() { return m_pList.Get(); }
    void Tap(POINT pt) {
        Events()->OnLButtonDown(0, pt);
        Events()->OnLButtonUp(0, pt);
    }

    plat::ComPtr<T> m_pList;
};

using ListTest = ListFixture<CListProbe>;

