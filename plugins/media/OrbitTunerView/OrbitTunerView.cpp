#include "OrbitTunerView.h"

#include <iterator>
#include <string>
#include <vector>

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlInterface.h"
#include "KVTCtrlTable.h"
#include "KVTKeyPump.h"
#include "KVTMediaText.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"

namespace {

CKVTSinglePage<CKVTOrbitTunerView> s_page;

const kvtpage::PageFiles kFiles{PAGEID_ORBITTUNER, u"OrbitTunerView.KSkin", u"LauncherLang.lng",
                                u"OrbitTunerView.Xml"};

}  // namespace

KVT_PAGE_EXPORTS(s_page, PAGEID_ORBITTUNER)

namespace {

// Texts of "LauncherLang.lng": the title, the state line for state 1 and for
// the others.
const int kTitleText = 226, kStateOneText = 79, kOtherStateText = 28;

const kvtpage::KeyOps<IKVTSatRadio> kSatRadioKeys{&IKVTSatRadio::OnKeyDown, &IKVTSatRadio::OnKeyHold,
                                                  &IKVTSatRadio::OnKeyUp};

std::u16string Number(int n) {
    WCHAR sz[16];
    _snwprintf(sz, 16, u"%d", n);
    return sz;
}

// The controls when the layout gives none, in creation order: the band and
// two more buttons, the presets in two rows of three, the channel and the
// two labels under it. Every text is centred on one line.
std::vector<kvtpage::CtrlRow> CtrlRows() {
    std::vector<kvtpage::CtrlRow> rows = {
        {IDC_SAT_BACKGROUND, &CLSID_KVTPicture, 0, 62, 800, 204, {15}},
        kvtpage::CtrlRow{IDC_SAT_BAND, &CLSID_KVTButton, 0, 397, 266, 83, {13, 12}}.Key(15),
        kvtpage::CtrlRow{IDC_SAT_BUTTON2, &CLSID_KVTButton, 266, 397, 266, 83, {20, 19}}.Key(8),
        kvtpage::CtrlRow{IDC_SAT_BUTTON3, &CLSID_KVTButton, 532, 397, 268, 83, {26, 25}}.Key(9),
    };
    for (int i = 0; i < SATRADIO_PRESETS; ++i) {
        const int x = 93 + 205 * (i % 3), y = 267 + 60 * (i / 3);
        const UINT uID = IDC_SAT_PRESET1 + static_cast<UINT>(i);
        rows.push_back(kvtpage::CtrlRow{uID, &CLSID_KVTButton, x, y, 205, 60, {2 * i + 1, 2 * i}}
                           .Key(static_cast<UINT>(i + 1))
                           .TextRect(x, y, 205, 60)
                           .Font(40));
    }
    const kvtpage::CtrlRow labels[] = {
        kvtpage::CtrlRow{IDC_SAT_CHANNEL, &CLSID_KVTLable, 77, 86, 653, 120, {}}.Font(70).TextMode(1),
        kvtpage::CtrlRow{IDC_SAT_BANDLABEL, &CLSID_KVTLable, 177, 207, 226, 40, {}}.Font(30),
        kvtpage::CtrlRow{IDC_SAT_STATE, &CLSID_KVTLable, 403, 207, 226, 40, {}}.Font(30),
    };
    rows.insert(rows.end(), std::begin(labels), std::end(labels));
    for (kvtpage::CtrlRow& row : rows)
        if (row.uID != IDC_SAT_BACKGROUND) row = row.Format(KVT_TEXT_CENTRED);
    return rows;
}

}  // namespace

CKVTOrbitTunerView::CKVTOrbitTunerView() {
    kvtpage::SetPageFiles(*this, kFiles);
    m_uSubPageID = 1;
}

CKVTOrbitTunerView::~CKVTOrbitTunerView() {
    if (m_satRadio) m_satRadio->Detach();
}

BOOL CKVTOrbitTunerView::CreateCtrls() {
    kvtpage::MakeCtrls(*this, CtrlRows());
    // The band button's text rectangle is empty, which a row cannot say.
    kvtpage::WithCtrl(*this, IDC_SAT_BAND, [](IKVTCtrlBase& c) { c.SetTextRect(0, 0, 0, 0); });
    return TRUE;
}

BOOL CKVTOrbitTunerView::InitPage() {
    m_satRadio.Bind(this, KVT_SATRADIO_DLL, CLSID_KVTSatRadio, IID_IKVTSatRadio);
    CKVTPage::InitPage();
    if (m_satRadio) m_satRadio->RequestInfo(WPARAM_SATRADIO_ALLITEMS);
    return TRUE;
}

// Unlike most pages: no framework closing, the page object only goes.
BOOL CKVTOrbitTunerView::ClosePage() { return s_page.DeleteOnly(); }

BOOL CKVTOrbitTunerView::InitLanguage() {
    SetTitleText(nullptr, kTitleText);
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
    SetCtrlText(nullptr, IDC_SAT_STATE, lState == 1 ? kStateOneText : kOtherStateText);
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
