// The vehicle alert page's positions: the request message, and the loading
// and removal of a tip's controls.
#include <algorithm>
#include <cstring>
#include <string>

#include "CtrlData.h"
#include "KVTCtrlHelpers.h"
#include "KVTHelpers.h"
#include "VehicleAlertView.h"

namespace {

// The first three entries of a tip layout give the tip's rectangle at each
// position; the controls follow.
constexpr size_t kFirstCtrlEntry = 3;

bool IsRectZero(const RECT& rc) { return !rc.left && !rc.top && !rc.right && !rc.bottom; }
bool IsFontZero(const LOGFONTW& font) {
    static const LOGFONTW kZero = {};
    return std::memcmp(&font, &kZero, sizeof(font)) == 0;
}

// Kinds whose hiding blanks the warning text.
constexpr uint32_t kBlankOnHide = kvtalert::KindMask({6, 7, 13, 14, 15});

}  // namespace

LRESULT CKVTVehicleAlertView::OnTipRequest(WPARAM wMode, LPARAM lParam) {
    if (wMode == 0 || !lParam) {
        OnTipInfo(lParam);
        RequestRedraw();
        return 1;
    }
    const TIPSHOWINFO& info = *reinterpret_cast<const TIPSHOWINFO*>(lParam);
    for (int pos = 0; pos < TIP_SLOTS; ++pos) {
        m_iPos = pos;
        const int nKind = info.m_nType[pos];
        m_byTipType[pos] = static_cast<BYTE>(nKind);
        m_iTipShow[pos] = info.m_bShow[pos];
        // A kind whose low byte is 0 counts as not shown.
        if (!m_byTipType[pos]) m_iTipShow[pos] = 0;
        // The fuel tip starts again on its first tab.
        if (m_byTipType[pos] == 1 && !m_iTipShow[pos]) m_byOilTab = 0;
        if (m_iTipShow[pos]) {
            // A kind without a tip takes no place: nothing is loaded there.
            if (const kvtalert::TipKind* kind = kvtalert::FindTipKind(nKind)) {
                m_rcTip[pos] = m_rcKindTip[kind->nRow][pos];
                m_ptLeftTop = POINT{m_rcTip[pos].left, m_rcTip[pos].top};
            } else {
                SetRectEmpty(&m_rcTip[pos]);
            }
            OnTipInfo(lParam);
        } else {
            if (kvtalert::InKinds(kBlankOnHide, nKind))
                kvtpage::SetCtrlWindowText(*this, IDC_CANBUSTIP_WARNTEXT, u"  ");
            SetRectEmpty(&m_rcTip[pos]);
            RemoveTip(pos);
        }
    }
    RequestRedraw();
    return 1;
}

void CKVTVehicleAlertView::OnTipInfo(LPARAM lParam) {
    if (!lParam) return;
    const TIPSHOWINFO& info = *reinterpret_cast<const TIPSHOWINFO*>(lParam);
    if (!info.m_bShow[m_iPos]) return;
    RemoveTip(m_iPos);
    const kvtalert::TipKind* kind = kvtalert::FindTipKind(info.m_nType[m_iPos]);
    if (!kind) return;
    AddTipWndFormxml(kind->lpszLayout, kind->bVisible);
    SendRequests(*kind);
}

void CKVTVehicleAlertView::SendRequests(const kvtalert::TipKind& kind) {
    for (const kvtalert::TipRequest& request : kind.requests) {
        switch (request.parser) {
        case kvtalert::TipParser::None: break;
        case kvtalert::TipParser::Mcu:
            if (m_pIKVTMcuComm) m_pIKVTMcuComm->RequestInfo(request.uCode);
            break;
        case kvtalert::TipParser::CanBusSet:
            if (m_pIKVTCanBusSet) m_pIKVTCanBusSet->RequestInfo(request.uCode, 0);
            break;
        case kvtalert::TipParser::CarBt:
            if (m_pIKVTCarBt) m_pIKVTCarBt->RequestInfo(request.uCode, 0);
            break;
        case kvtalert::TipParser::Sync:
            if (m_pIKVTSync) m_pIKVTSync->RequestInfo(WM_KVTSYNCINFO, request.uCode, 0);
            break;
        }
    }
}

// The controls leave the drawing list and stop their timer work; the page
// keeps them (GetCtrl finds them) until a control of the same id is made.
void CKVTVehicleAlertView::RemoveTip(int pos) {
    for (IKVTCtrlBase* pCtrl : m_vtTipCtrl[pos]) {
        if (m_pICtrlMgr) m_pICtrlMgr->RemoveCtrl(pCtrl);
        pCtrl->BaseMsgEx(CTRLCMD_ACTIVE, 0, CTRLCMD_ACTIVE_KEY);
    }
    m_vtTipCtrl[pos].clear();
}

void CKVTVehicleAlertView::ForgetTipCtrl(IKVTCtrlBase* pCtrl) {
    for (std::vector<IKVTCtrlBase*>& list : m_vtTipCtrl) list.erase(std::remove(list.begin(), list.end(), pCtrl), list.end());
}

void CKVTVehicleAlertView::AddTipWndFormxml(LPCWSTR lpszLayoutFile, int nShow) {
    WCHAR szPath[MAX_PATH];
    // A path longer than the buffer loads nothing.
    if (!GetAppPath(szPath, MAX_PATH, lpszLayoutFile) || !m_pIXmlLoader) return;
    KVTCtrlDataList* pList = nullptr;
    if (m_pIXmlLoader->LoadCtrlList(szPath, &pList) != S_OK || !pList) return;
    for (size_t i = kFirstCtrlEntry; i < pList->size(); ++i)
        if (IKVTCtrlBase* pOld = GetCtrl((*pList)[i]->uCtrlID))
            if (m_pICtrlMgr) m_pICtrlMgr->RemoveCtrl(pOld);
    std::vector<IKVTCtrlBase*>& tip = m_vtTipCtrl[m_iPos];
    for (size_t i = kFirstCtrlEntry; i < pList->size(); ++i) {
        const stCtrlData& entry = *(*pList)[i];
        CreateCanBusCtrlFromXml(&entry);
        IKVTCtrlBase* pCtrl = GetCtrl(entry.uCtrlID);
        if (!pCtrl) continue;
        if (std::find(tip.begin(), tip.end(), pCtrl) == tip.end()) tip.push_back(pCtrl);
        const RECT& rc = entry.rcCtrl;
        const RECT& rt = entry.rcText;
        pCtrl->MoveWindow(rc.left + m_ptLeftTop.x, rc.top + m_ptLeftTop.y, rc.right - rc.left, rc.bottom - rc.top);
        pCtrl->SetTextRect(rt.left + m_ptLeftTop.x, rt.top + m_ptLeftTop.y, rt.right - rt.left, rt.bottom - rt.top);
        if (m_pICtrlMgr) m_pICtrlMgr->AddCtrl(pCtrl);
        pCtrl->ShowWindow(nShow ? SW_SHOW : SW_HIDE);
    }
}

BOOL CKVTVehicleAlertView::CreateCanBusCtrlFromXml(const stCtrlData* pEntry) {
    if (!pEntry || !m_hWndParent || !m_pICtrlManager) return FALSE;
    WCHAR szSkin[MAX_PATH];
    // A skin path longer than the buffer makes no control.
    if (!pEntry->szSkinFile || !GetAppPath(szSkin, MAX_PATH, pEntry->szSkinFile)) return FALSE;
    std::vector<int> vtImages;
    const int nImages = std::min<int>(pEntry->byImageNum, KVT_CTRL_IMAGE_MAX);
    for (int i = 0; i < nImages; ++i)
        vtImages.push_back(pEntry->szImageID[i] ? static_cast<int>(wcstol(pEntry->szImageID[i], nullptr, 10)) : 0);
    if (IKVTCtrlBase* pOld = GetCtrl(pEntry->uCtrlID)) {
        // The control leaves every position's list before it is deleted (one
        // kind at two positions, or kinds sharing an id).
        ForgetTipCtrl(pOld);
        DeleteCtrl(pEntry->uCtrlID);
    }
    IKVTCtrlBase* pCtrl = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pFnCreateCallBack, m_lpVoid, m_hWndParent, &pCtrl, pEntry->clsidCtrl,
               pEntry->uCtrlID, pEntry->rcCtrl, szSkin, vtImages);
    if (!pCtrl) return FALSE;
    pCtrl->ShowWindow(SW_HIDE);
    if (pEntry->byColorNum)
        pCtrl->SetTextColor(std::vector<COLORREF>(pEntry->pTextColor, pEntry->pTextColor + pEntry->byColorNum));
    if (pEntry->byTextNum && pEntry->szLngFile && *pEntry->szLngFile)
        SetCtrlText(pEntry->szLngFile, pEntry->uCtrlID, pEntry->pTextIndex[0]);
    if (!IsRectZero(pEntry->rcText)) pCtrl->SetTextRect(&pEntry->rcText);
    if (!IsFontZero(pEntry->lfFont)) pCtrl->SetFonts(1, &pEntry->lfFont);
    if (pEntry->uTextFormat) pCtrl->SetTextFormat(pEntry->uTextFormat);
    for (int i = 0; i < pEntry->byMsgNum; ++i) {
        const stCtrlMsg& msg = pEntry->pCtrlMsg[i];
        if (msg.uMsg == KVT_CTRLMSG_NONE) continue;
        if (msg.uMsg == KVT_CTRLMSG_KEY)
            SetPageCtrlKeyID(pEntry->uCtrlID, static_cast<UINT>(msg.wParam), msg.lParam != 0);
        else
            pCtrl->BaseMsgEx(msg.uMsg, msg.wParam, msg.lParam);
    }
    return TRUE;
}
