// The warning and state record pages (sub pages 6 and 7): one list row per
// active record, its text by record number from the page's language file.
// The warning bitmap has a bit per warning; the state bitmap two bits per
// state from byte 1 on. The rows go through the vehicle pages' record-list
// fill.
#include <cstring>

#include "KVTCtrlHelpers.h"
#include "KVTRecList.h"
#include "LegacyPages.h"

namespace {

// Warning 8j + k for bit k of byte j.
std::vector<int> WarningRecords(const STRUCT_CARINFOREC& rec) { return kvtvehicle::CollectRecords(rec.byBitmap, 0); }

// From byte 1 on, four fields of two bits a byte: field f = 4 (j - 1) + k of
// byte j is active with bit 2k; bit 2k + 1 picks text 2f + 1 over 2f. Field 4
// reads the other way: bit 1 alone text 8, bit 0 alone text 9.
std::vector<int> StateRecords(const STRUCT_CARINFOREC& rec) {
    constexpr int kInvertedField = 4;
    std::vector<int> texts;
    for (int j = 1; j < CARINFOREC_BYTES; ++j)
        for (int k = 0; k < 4; ++k) {
            const int nField = 4 * (j - 1) + k;
            const bool bActive = rec.byBitmap[j] >> (2 * k) & 1, bSecond = rec.byBitmap[j] >> (2 * k + 1) & 1;
            int nText = -1;
            if (nField == kInvertedField) {
                if (bActive != bSecond) nText = bSecond ? 2 * nField : 2 * nField + 1;
            } else if (bActive) {
                nText = bSecond ? 2 * nField + 1 : 2 * nField;
            }
            if (nText < 0) continue;
            if (texts.size() == kvtvehicle::kMaxRecRows) return texts;
            texts.push_back(nText);
        }
    return texts;
}

const legacy::SubPageDesc kWarnRecPage{u"CanBusRecPage.kskin", u"CarWarnRec.xml", u"WarningRec.lng", 0xC106,
                                       {WPARAM_MCUCOMM_WARNREC}};
const legacy::SubPageDesc kStateRecPage{u"CanBusRecPage.kskin", u"CarStateInfo.xml", u"StateRec.lng", 0xC107,
                                        {WPARAM_MCUCOMM_STATEREC}};

}  // namespace

void CKVTCanBusRecListPage::OnInit() {
    kvtvehicle::SetUpRecScrollBar(*this, m_list.uBar);
    kvtvehicle::SetUpRecList(*this, m_list.uList);
    kvtvehicle::BindRecScrollBar(*this, m_list.uList, m_list.uBar);
}

LRESULT CKVTCanBusRecListPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM) {
    if (uMsg == WM_COMMAND && (wParam == m_list.uDown || wParam == m_list.uUp))
        kvtpage::SendCtrlCmd(*this, m_list.uList, LSTCMD_PAGE, wParam == m_list.uDown ? 1 : 0, 0);
    if (uMsg == WM_VSCROLL) kvtvehicle::OnRecScroll(*this, m_list.uBar, wParam);
    return 0;
}

LRESULT CKVTCanBusRecListPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_KVTMCUCOMMINFO && wParam == m_list.uCode && lParam) {
        STRUCT_CARINFOREC rec;
        std::memcpy(&rec, reinterpret_cast<const void*>(lParam), sizeof(rec));
        UpdateRecList(rec);
    }
    return CKVTCanBusBassPage::WindowProc(uMsg, wParam, lParam);
}

void CKVTCanBusRecListPage::UpdateRecList(const STRUCT_CARINFOREC& rec) {
    kvtvehicle::FillRecList(*this, m_list.uList, m_szLanguagePath, m_list.pfnRecords(rec));
}

namespace {
const CKVTCanBusRecListPage::RecList kWarnList{WPARAM_MCUCOMM_WARNREC, 0xC202, 0xC203, 0xC204, 0xC205,
                                               &WarningRecords};
const CKVTCanBusRecListPage::RecList kStateList{WPARAM_MCUCOMM_STATEREC, 0xC207, 0xC208, 0xC209, 0xC20A,
                                                &StateRecords};
}  // namespace

CKVTCanBusWarnRecPage::CKVTCanBusWarnRecPage() : CKVTCanBusRecListPage(kWarnRecPage, kWarnList) {}

CKVTCanBusStateInfoPage::CKVTCanBusStateInfoPage() : CKVTCanBusRecListPage(kStateRecPage, kStateList) {}
