// The buttons of a page that an open dialog or keyboard lies over: hidden
// while it is open, so a touch meant for it reaches none of them, and shown
// again when it closes.
#pragma once

#include <utility>
#include <vector>

#include "KVTCtrlHelpers.h"
#include "KVTPage.h"

namespace kvtpage {

class CoveredButtons {
public:
    // Shows again what the last call hid; then, when bCover, hides the
    // shown buttons of the page's ranges (first and last id) that the frame
    // (a control of this page or another) meets; a control holding the whole
    // frame that takes no touch (a ground it lies on) stays. With bRows a
    // control that takes touches is hidden too when it lies beside the frame
    // in the rows it spans or below it: a row the frame lies across keeps no
    // live key, nor does one below, whose keys would change what the frame
    // hides (a pad's last row typing into the number line under it).
    void Cover(CKVTPage& page, bool bCover, IKVTCtrlBase* pFrame, const std::vector<std::pair<UINT, UINT>>& buttons,
               bool bRows = false) {
        for (UINT uID : m_hidden) ShowCtrl(*m_page, uID, true);
        m_hidden.clear();
        m_page = &page;
        if (!bCover || !pFrame) return;
        RECT rcFrame = {}, rcButton = {}, rcBoth = {};
        pFrame->GetWindowRect(&rcFrame);
        const RECT rcRows = {0, rcFrame.top, KVT_PAGE_WIDTH, KVT_PAGE_HEIGHT};
        for (const auto& [uFirst, uLast] : buttons)
            for (UINT uID = uFirst; uID <= uLast; ++uID) {
                IKVTCtrlBase* pButton = page.GetCtrl(uID);
                if (!pButton || !pButton->IsWindowVisible()) continue;
                pButton->GetWindowRect(&rcButton);
                const bool bTouched = TakesTouches(*pButton);
                if (bRows && bTouched) {
                    if (!IntersectRect(&rcBoth, &rcRows, &rcButton)) continue;
                } else {
                    if (!IntersectRect(&rcBoth, &rcFrame, &rcButton)) continue;
                    if (EqualRect(&rcBoth, &rcFrame) && !bTouched) continue;
                }
                pButton->ShowWindow(SW_HIDE);
                m_hidden.push_back(uID);
            }
    }

private:
    static bool TakesTouches(IKVTCtrlBase& ctrl) {
        plat::ComPtr<IKVTCtrlEvent> events;
        ctrl.QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
        return events && events->GetClassFlag() == 1;
    }

    CKVTPage* m_page = nullptr;  // whose buttons m_hidden are
    std::vector<UINT> m_hidden;
};

}  // namespace kvtpage
