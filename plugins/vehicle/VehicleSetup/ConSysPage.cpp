// The control-system settings page (sub page 4): five tapes of the car's
// settings, turned with previous and next; the units and the settings record
// as the parser reports them. A change is a key of the layout, which the
// root sends; the page only shows.
#include <cstring>

#include "KVTCtrlHelpers.h"
#include "KVTString.h"
#include "LegacyPages.h"

namespace {

enum : UINT { kPrevTape = 0xC1D5, kNextTape = 0xC1D6, kTapeIndicator = 0xC1D7 };
constexpr int kTapes = 5;

// Each tape's controls, in the order they are added.
const std::vector<UINT> kTapeCtrls[kTapes] = {
    {0xC1C1, 0xC1C2, 0xC1D8, 0xC1D9, 0xC1DA},
    {0xC1C7, 0xC1C8, 0xC1C3, 0xC1C4, 0xC1C5},
    {0xC1DB, 0xC1DC, 0xC1DD, 0xC1DE, 0xC1DF, 0xC1E0, 0xC1E1, 0xC1E2, 0xC1E3, 0xC1E4},
    {0xC1E5, 0xC1E6, 0xC1E7, 0xC1E8, 0xC1E9, 0xC1EA, 0xC1EB, 0xC1EC, 0xC1ED, 0xC1EE, 0xC1EF, 0xC1F0},
    {0xC1C9, 0xC1CA, 0xC1CB, 0xC1CD, 0xC1CE, 0xC1CF, 0xC1D0, 0xC1D1, 0xC1D2, 0xC1D3},
};

// Record bytes shown as a check state, with their controls, in the order shown.
const struct {
    int nByte;
    UINT uCtrl;
} kStateBytes[] = {{0, 0xC1C2}, {1, 0xC1C8}, {5, 0xC1D9}, {6, 0xC1DA}, {3, 0xC1C4}, {4, 0xC1C5}};

// The number bytes 17-21 and the image bytes 12-16 share controls
// 0xC1E7-0xC1EB; each image byte has its pair (non-zero, zero).
constexpr int kFirstNumberByte = 17, kFirstImageByte = 12, kNumberCtrls = 5;
constexpr UINT kFirstNumberCtrl = 0xC1E7;
const int kImagePairs[kNumberCtrls][2] = {{17, 18}, {21, 22}, {25, 26}, {29, 30}, {33, 34}};

const legacy::SubPageDesc kConSysPage{u"CanBusConSys.kSkin", u"CarConSys.xml", u"CarConSys.lng", 0xC104,
                                      {WPARAM_MCUCOMM_UINTFUEL, WPARAM_MCUCOMM_UINTMILE, WPARAM_MCUCOMM_UINTTEMP,
                                       WPARAM_CARCONTRLSYSINFO}};

}  // namespace

CKVTCanBusConSysPage::CKVTCanBusConSysPage() : CKVTCanBusSubPage(kConSysPage) {}

void CKVTCanBusConSysPage::OnInit() {
    InitCarSetCtrls();
    ShowFunTape(0);
}

void CKVTCanBusConSysPage::InitCarSetCtrls() {
    m_vecTapeCtrls.clear();
    for (int nTape = 0; nTape < kTapes; ++nTape)
        for (UINT uCtrl : kTapeCtrls[nTape]) AddCtrlToTapes(uCtrl, nTape);
    m_nTapeCount = kTapes;
    kvtpage::WithCtrl(*this, kTapeIndicator, [&](IKVTCtrlBase& indicator) {
        indicator.BaseMsgEx(SLDCMD_SETRANGE, 0, m_nTapeCount - 1);
        indicator.EnableWindow(FALSE);
    });
}

void CKVTCanBusConSysPage::AddCtrlToTapes(UINT nCtrlId, int nTape) {
    if (IKVTCtrlBase* pCtrl = GetCtrl(nCtrlId)) m_vecTapeCtrls.push_back({pCtrl, nTape});
}

void CKVTCanBusConSysPage::ShowFunTape(int nTape) {
    m_nCurTape = nTape;
    kvtpage::SendCtrlCmd(*this, kTapeIndicator, SLDCMD_SETPOSNOW, static_cast<WPARAM>(nTape), 0);
    for (const TapeCtrl& ctrl : m_vecTapeCtrls) ctrl.pCtrl->ShowWindow(ctrl.nTape == nTape ? SW_SHOW : SW_HIDE);
    kvtpage::EnableCtrl(*this, kPrevTape, nTape != 0);
    kvtpage::EnableCtrl(*this, kNextTape, nTape + 1 != m_nTapeCount);
}

LRESULT CKVTCanBusConSysPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg == WM_COMMAND && wParam == kPrevTape && m_nCurTape > 0) ShowFunTape(m_nCurTape - 1);
    if (uMsg == WM_COMMAND && wParam == kNextTape && m_nCurTape < m_nTapeCount - 1) ShowFunTape(m_nCurTape + 1);
    return 0;
}

LRESULT CKVTCanBusConSysPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTMCUCOMMINFO) {
        switch (wParam) {
        case WPARAM_MCUCOMM_UINTMILE:
            if (lParam == 0 || lParam == 1) CheckOneOf({0xC1D2, 0xC1D3}, static_cast<int>(lParam) + 1);
            break;
        case WPARAM_MCUCOMM_UINTFUEL:
            // mpg of either gallon marks the one button.
            if (lParam >= 0 && lParam <= 3) CheckOneOf({0xC1CE, 0xC1CF, 0xC1D0}, lParam == 0 ? 1 : lParam == 3 ? 3 : 2);
            break;
        case WPARAM_MCUCOMM_UINTTEMP: CheckOneOf({0xC1CA, 0xC1CB}, lParam == 0 ? 1 : 2); break;
        case WPARAM_CARCONTRLSYSINFO:
            if (lParam) {
                QORC4CARSETINFO info;
                std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
                OnC4CarInfo(info);
            }
            break;
        default: break;
        }
    }
    return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTCanBusConSysPage::CheckOneOf(std::initializer_list<UINT> ids, int nChoice) {
    int nPlace = 1;
    for (UINT uCtrl : ids) kvtpage::SendCtrlCmd(*this, uCtrl, CHKCMD_SETCHECK, nPlace++ == nChoice ? 1 : 0, 0);
}

void CKVTCanBusConSysPage::OnC4CarInfo(QORC4CARSETINFO info) {
    const BYTE* pValue = info.byValue;
    for (const auto& state : kStateBytes) kvtpage::SendCtrlCmd(*this, state.uCtrl, CHKCMD_SETCHECK, pValue[state.nByte], 0);
    // Byte 7, 8, 9, 10, 11 in turn: an image, a choice, an image, a choice, an image.
    kvtpage::SetCtrlImages(*this, 0xC1DB, {pValue[7] ? 0 : 1});
    CheckOneOf({0xC1DD, 0xC1DE, 0xC1DF}, pValue[8]);
    kvtpage::SetCtrlImages(*this, 0xC1E0, {pValue[9] ? 0 : 1});
    CheckOneOf({0xC1E2, 0xC1E3, 0xC1E4}, pValue[10]);
    kvtpage::SetCtrlImages(*this, 0xC1E5, {pValue[11] ? 0 : 1});
    for (int i = 0; i < kNumberCtrls; ++i) {
        CKVTString text;
        text.Format(u"%d", pValue[kFirstNumberByte + i]);
        kvtpage::SetCtrlWindowText(*this, kFirstNumberCtrl + i, text.GetBuffer());
    }
    for (int i = 0; i < kNumberCtrls; ++i)
        kvtpage::SetCtrlImages(*this, kFirstNumberCtrl + i, {kImagePairs[i][pValue[kFirstImageByte + i] ? 0 : 1]});
}
