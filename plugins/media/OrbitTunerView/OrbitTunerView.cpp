#include "OrbitTunerView.h"

#include <string>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTKeyPump.h"
#include "KVTMediaText.h"
#include "KVTSinglePage.h"

namespace {

CKVTSinglePage<CKVTOrbitTunerView> s_page;

#define ORBIT_SKIN u"OrbitTunerView.KSkin"
#define ORBIT_LANGUAGE u"LauncherLang.lng"
#define ORBIT_LAYOUT u"OrbitTunerView.Xml"

const UINT kCentred = 37;  // DrawText: centred on one line
const int kPresetKeys = SATRADIO_PRESETS;

const kvtpage::KeyOps<IKVTSatRadio> kSatRadioKeys{&IKVTSatRadio::OnKeyDown, &IKVTSatRadio::OnKeyHold,
                                                  &IKVTSatRadio::OnKeyUp};

std::u16string Number(int n) {
    WCHAR sz[16];
    _snwprintf(sz, 16, u"%d", n);
    return sz;
}

}  // namespace

CKVTOrbitTunerView::CKVTOrbitTunerView() {
    m_uPageID = PAGEID_ORBITTUNER;
    m_uSubPageID = 1;
    SetSkinPath(ORBIT_SKIN);
    SetLanguagePath(ORBIT_LANGUAGE);
    SetXMLPath(ORBIT_LAYOUT);
}

CKVTOrbitTunerView::~CKVTOrbitTunerView() {
    if (m_satRadio) m_satRadio->Detach();
    m_satRadio.Unbind();
}

BOOL CKVTOrbitTunerView::CreateCtrls() {
    auto text = [](IKVTCtrlBase* pCtrl, LONG lHeight) {
        if (!pCtrl) return;
        if (lHeight) {
            LOGFONTW font = kvtpage::TahomaFont(lHeight);
            pCtrl->SetFonts(1, &font);
        }
        pCtrl->SetTextFormat(kCentred);
    };
    auto button = [&](UINT uCtrlID, int x, int y, int cx, int cy, std::vector<int> images, UINT uKeyID) {
        IKVTCtrlBase* pButton = kvtpage::MakeCtrl(*this, CLSID_KVTButton, uCtrlID, x, y, cx, cy, images);
        if (pButton) SetPageCtrlKeyID(uCtrlID, uKeyID, false);
        return pButton;
    };

    kvtpage::MakeCtrl(*this, CLSID_KVTPicture, IDC_SAT_BACKGROUND, 0, 62, 800, 204, {15});
    if (IKVTCtrlBase* pBand = button(IDC_SAT_BAND, 0, 397, 266, 83, {13, 12}, 15)) {
        pBand->SetTextRect(0, 0, 0, 0);
        text(pBand, 0);
    }
    text(button(IDC_SAT_BUTTON2, 266, 397, 266, 83, {20, 19}, 8), 0);
    text(button(IDC_SAT_BUTTON3, 532, 397, 268, 83, {26, 25}, 9), 0);
    for (int i = 0; i < kPresetKeys; ++i) {
        int x = 93 + 205 * (i % 3), y = 267 + 60 * (i / 3);
        IKVTCtrlBase* pPreset =
            button(IDC_SAT_PRESET1 + i, x, y, 205, 60, {2 * i + 1, 2 * i}, static_cast<UINT>(i + 1));
        if (pPreset) pPreset->SetTextRect(x, y, 205, 60);
        text(pPreset, 40);
    }
    IKVTCtrlBase* pChannel = kvtpage::MakeCtrl(*this, CLSID_KVTLable, IDC_SAT_CHANNEL, 77, 86, 653, 120, {});
    text(pChannel, 70);
    if (pChannel) pChannel->BaseMsgEx(CTRLCMD_TEXTMODE, 1, 0);
    text(kvtpage::MakeCtrl(*this, CLSID_KVTLable, IDC_SAT_BANDLABEL, 177, 207, 226, 40, {}), 30);
    text(kvtpage::MakeCtrl(*this, CLSID_KVTLable, IDC_SAT_STATE, 403, 207, 226, 40, {}), 30);
    return TRUE;
}

BOOL CKVTOrbitTunerView::InitPage() {
    m_satRadio.Bind(this, KVT_SATRADIO_DLL, CLSID_KVTSatRadio, IID_IKVTSatRadio);
    CKVTPage::InitPage();
    if (m_satRadio) m_satRadio->RequestInfo(WPARAM_SATRADIO_ALLITEMS);
    return TRUE;
}

BOOL CKVTOrbitTunerView::ClosePage() { return s_page.Delete(); }

BOOL CKVTOrbitTunerView::InitLanguage() {
    SetTitleText(nullptr, 226);
    kvtpage::SetCtrlWindowText(*this, IDC_SAT_BAND, u"BAND");
    return TRUE;
}

LRESULT CKVTOrbitTunerView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpKey(*this, wParam, lParam, m_satRadio.Get(), kSatRadioKeys);
    return CKVTPage::DefWindowProcW(uMsg, wParam, lParam);
}

LRESULT CKVTOrbitTunerView::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg != WM_KVTSATRADIOINFO) return 1;
    switch (wParam) {
    case WPARAM_SATRADIO_WORKSTATE: OnSatRadioWorkState(lParam); break;
    case WPARAM_SATRADIO_CURCHANNEL: OnSatRadioInfo(reinterpret_cast<const SATRADIOINFO*>(lParam)); break;
    case WPARAM_SATRADIO_PRESETNAMES: OnSatRadioYcInfo(reinterpret_cast<const SATRADIOPRESETS*>(lParam)); break;
    default: break;
    }
    return 1;
}

// State 1 and the others each have their text; 2 and 3 keep the one shown.
void CKVTOrbitTunerView::OnSatRadioWorkState(LPARAM lState) {
    if (!GetCtrl(IDC_SAT_STATE) || lState == 2 || lState == 3) return;
    SetCtrlText(nullptr, IDC_SAT_STATE, lState == 1 ? 79 : 28);
}

void CKVTOrbitTunerView::OnSatRadioInfo(const SATRADIOINFO* pInfo) {
    if (!pInfo) return;
    std::u16string channel = Number(pInfo->nChannel);
    kvtpage::SetCtrlWindowText(*this, IDC_SAT_BANDLABEL, (u"BAND" + Number(pInfo->nBand + 1)).c_str());
    kvtpage::SetCtrlWindowText(*this, IDC_SAT_NUMBER, (u"NUM:" + channel).c_str());
    // A channel without a name shows its number alone.
    kvtpage::SetCtrlWindowText(*this, IDC_SAT_CHANNEL,
                               (channel + u"  " + kvtmedia::PointerText(pInfo->pszName)).c_str());
    for (int i = 0; i < SATRADIO_PRESETS; ++i) kvtpage::EnableCtrl(*this, IDC_SAT_PRESET1 + i, true);
    if (pInfo->nPreset >= 1 && pInfo->nPreset <= SATRADIO_PRESETS)
        kvtpage::EnableCtrl(*this, IDC_SAT_PRESET1 + pInfo->nPreset - 1, false);
}

// A preset without a name keeps its button's text.
void CKVTOrbitTunerView::OnSatRadioYcInfo(const SATRADIOPRESETS* pPresets) {
    if (!pPresets) return;
    for (int i = 0; i < SATRADIO_PRESETS; ++i)
        if (const WCHAR* pszName = pPresets->presets[i].pszName)
            kvtpage::SetCtrlWindowText(*this, IDC_SAT_PRESET1 + i, kvtmedia::PointerText(pszName).c_str());
}

KVT_EXPORT int QueryPageId(int* pnPageID) {
    if (pnPageID) *pnPageID = PAGEID_ORBITTUNER;
    return 0;
}

KVT_EXPORT int CreatePage(CKVTPage** ppPage, UINT uSubPageID) { return s_page.Create(ppPage, uSubPageID); }
