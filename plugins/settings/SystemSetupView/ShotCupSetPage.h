// The shortcut-key page (sub page 17): every function the unit offers (the
// host's function-enable block, item 160) as an icon button of a grid of
// seven columns; the user drags an icon onto a slot of the shortcut bar, the
// 66-pixel strip along the bottom of the screen. A drop writes the function's
// key into that slot of the page's copy of the bar (item 249) and sends the
// whole bar to the host (COMMCMD_SHOTCUPSTATE). The page stores nothing.
#pragma once

#include <array>
#include <vector>

#include "KVTCommRecords.h"
#include "SetMenuView.h"
#include "SystemSetupView.h"

enum : UINT {
    IDC_SHOTCUP_GRIDBACK = 1936,  // the grid's background
    IDC_SHOTCUP_LABLE = 1938,     // below the grid, no text
    IDC_SHOTCUP_DRAG = 1939,      // the image following the finger, ignoring touches
    IDC_SHOTCUP_FIRSTFUNC = 1940, // the function buttons' ids lie in 1940-1980
};
#define SHOTCUP_SKIN u"ShotCupSet.kskin"
#define SHOTCUP_LANGUAGE u"ShotCupLang.lng"

// One function of the table: offered (non-zero), its button, key, text of
// "ShotCupLang.lng" and images (the button shows the first two, normal and
// pressed; the drag image the second).
struct stShotCupBtnInfo {
    int bEnable;
    UINT uCtrlID;  // 0: no button (an unconfigured entry)
    BYTE byKey;
    int nText;
    int nImage[4];
};

class CKVTShotCupSetPage : public CKVTSettingSubPage {
public:
    CKVTShotCupSetPage();

    // The base's, the function table, then the host is asked for the
    // functions offered and the bar.
    BOOL InitPage() override;
    // Shown: highlights the menu's shortcut button and asks for the functions
    // again (the grid is rebuilt at every show). Hidden: ends a drag.
    BOOL ShowPage(BOOL bShow) override;
    BOOL InitLanguage() override;
    // The functions offered (160) and the bar (249); settings items to
    // OnSettingInfo. 1.
    LRESULT WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // A press on a function button picks it; a move drags its image; the
    // release drops it on a slot of the bar.
    BOOL OnLButtonDown(UINT uFlags, POINT pt) override;
    BOOL OnLButtonUp(UINT uFlags, POINT pt) override;
    BOOL OnMouseMove(UINT uFlags, POINT pt) override;

private:
    // The drop slots of the bar (the first seven of its buttons).
    static constexpr int kSlots = 7;
    // The picked function: key, text, image.
    struct PickedBtn {
        BYTE byKey;
        int nText;
        int nImage;
    };

    // The table of the functions the unit has, with their defaults.
    void InitButtons();
    // The functions offered by the block (bits apply when its valid byte is
    // set); then the grid.
    void OnFuncEnableInfo(const FUNCENABLEINFO& info);
    // The grid's background, label, the offered functions' buttons (the
    // others hidden) and the drag image; then their places.
    void CreateMainButtons();
    // Button i at column i % 7, row i / 7.
    void MoveShotCupCtrls();
    // The bar: its keys and the slot rectangles.
    void OnShotCupState(const SHOTCUPSTATE& state);
    // A press at pt on a shown function button starts a drag of it.
    bool IsPickOneBtn(POINT pt);
    // The function of a button id (key 0, text and image none when no entry
    // has it).
    void GetPickedBtnIfo(UINT uCtrlID);
    // A drop at pt: the slot under it takes the picked key and the bar goes
    // to the host; outside every slot nothing.
    void OnSetShotCupState(POINT pt);
    // Ends a drag: the drag image hidden and back beneath the layers.
    void EndDrag();

    std::array<stShotCupBtnInfo, 43> m_stBtnInfo;
    std::vector<IKVTCtrlBase*> m_vtMainBtns;  // the offered functions' buttons, in table order
    SHOTCUPSTATE m_stShotCupState;
    bool m_bPickedBtn = false;
    UINT m_nPickedBtnID = 0;
    PickedBtn m_stPickedBtn = {0, 0, 10000};
    std::array<RECT, kSlots> m_rcShotCupSlots = {};
};
