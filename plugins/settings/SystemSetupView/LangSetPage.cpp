/*
 * Lists the host's languages and makes the touched one the unit's after a short delay. InitPage
 * reads the names and must run before CreateCtrls, which makes one flag button for each of them
 * besides the six row buttons. MoveLangBtns lays one page of languages onto the rows, the page
 * being the one that holds m_nShowBtnsIdx. DefWindowProcW turns a touched row into its language's
 * flag id and handles that id in a second call, where ChooseLanguage arms the timer. The timer's
 * callback sets the language at the host and then sends its number to the microcontroller.
 */
#include "LangSetPage.h"

#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTHelpers.h"
#include "KVTIni.h"
#include "SetMenuView.h"
#include "SettingPages.h"
#include "KVTTextColours.h"

using kvtpage::CtrlRow;


namespace {

// Row position p of the list: 590 x 57 from (195, 66), 57 apart, between
// the status bar's top strip (y 65) and its shortcut row (y 414).
const int kListLeft = 195, kListTop = 66, kRowWidth = 590, kRowHeight = 57;
// Position 5, the last, gives the top 66 + 5 * 57 = 351 and the bottom 408.
RECT RowRect(size_t p) {
    const int top = kListTop + kRowHeight * static_cast<int>(p);
    return RECT{kListLeft, top, kListLeft + kRowWidth, top + kRowHeight};
}

// The fourth colour, like the fourth image of the rows, is for the disabled state: disabling the
// chosen language's row is what marks it.
const std::vector<COLORREF> kRowTextColours = {0xFEFEFE, 0xFFFFFF, 0xFEFEFE, kvtpage::kChosenText};
const CtrlRow kBackRow = {IDC_LANGSET_BACK, &CLSID_KVTPicture, 195, 65, 590, 346, {0}};
// The page keys: normal, pressed, normal and disabled (on the first page of
// rows the previous key, on the last the next key: nothing lies that way).
const CtrlRow kPageRows[] = {
    {IDC_LANGSET_PREV, &CLSID_KVTButton, 197, 67, 590, 57, {4, 3, 4, 9}},
    {IDC_LANGSET_NEXT, &CLSID_KVTButton, 197, 352, 590, 57, {2, 1, 2, 8}},
};

// Letter case does not count. Both names must end with a null, so callers close the host's buffers
// before they compare.
bool SameName(const std::u16string& a, const WCHAR* b) { return _wcsicmp(a.c_str(), b) == 0; }

// A reference of its own to an interface handed in.
template <class T>
plat::ComPtr<T> Kept(T* p) {
    // Adopt takes over a reference without adding one, so it is added here. The pointer must not
    // be null; both callers test it first.
    p->AddRef();
    return plat::ComPtr<T>::Adopt(p);
}

}  // namespace

CKVTLangSetPage::CKVTLangSetPage() { GetAllLanguage(); }

CKVTLangSetPage::~CKVTLangSetPage() {
    KillLangTimer();
    // The object registered with is used here, not the base's current pointer. It is set only
    // after a registration that succeeded, and its own reference keeps it alive until now.
    if (m_registeredComm) kvtpage::UnregisterEvents(m_registeredComm.Get(), this);
}

BOOL CKVTLangSetPage::AddInterfacePointer(void* pInterface, int nID) {
    if (nID == KVT_IFACE_CTRLMANAGER && pInterface) m_pCtrlManager = Kept(static_cast<ICtrlManger*>(pInterface));
    return CKVTSettingBase::AddInterfacePointer(pInterface, nID);
}

BOOL CKVTLangSetPage::InitPage() {
    // A second InitPage does not register again, because m_registeredComm is already set.
    if (m_pIKVTCommNew && !m_registeredComm && kvtpage::RegisterEvents(m_pIKVTCommNew, this))
        m_registeredComm = Kept(m_pIKVTCommNew);
    if (m_spProcessor) {
        plat::ComPtr<IKVTLangInfo> langInfo;
        plat::ComPtr<IKVTPageNotify> notify;
        if (SUCCEEDED(m_spProcessor->QueryInterface(IID_IKVTPageNotify, notify.PutVoid())) && notify)
            notify->NotifyPage(LANGSET_PAGE_NOTICE, 0, 0);
        // Emptied first, so a host without IKVTLangInfo leaves no names from an earlier call.
        m_vtLangName.clear();
        m_vtCountryName.clear();
        if (SUCCEEDED(m_spProcessor->QueryInterface(IID_IKVTLangInfo, langInfo.PutVoid())) && langInfo)
            langInfo->GetLanguageList(&m_vtLangName, m_szCurLanguage, &m_vtCountryName);
        // Whatever the host wrote, the name ends within the buffer.
        m_szCurLanguage[MAX_PATH - 1] = 0;
    }
    return CKVTSettingBase::InitPage();
}

BOOL CKVTLangSetPage::ShowPage(BOOL bShow) {
    if (bShow) SetTitleText(SETTING_LANGUAGE, SETTING_TITLE_TEXT);
    return CKVTSettingBase::ShowPage(bShow);
}

BOOL CKVTLangSetPage::CreateCtrls() {
    HighLightOneBtn(IDC_SETMENU_LANGUAGE);
    SetSkinPath(LANGSET_SKIN);
    // Set before the loop below, where GetCountryNameIndex and the flag buttons use this path.
    if (!GetAppPath(m_szFlagSkin, MAX_PATH, LANGSET_FLAG_SKIN)) m_szFlagSkin[0] = 0;

    kvtpage::MakeCtrl(*this, kBackRow);
    // All six rows are made however few the languages are. MoveLangBtns shows those it needs.
    for (size_t p = 0; p < kRows; ++p) {
        const RECT rc = RowRect(p);
        kvtpage::MakeCtrl(*this, CtrlRow{IDC_LANGSET_ROW0 + static_cast<UINT>(p), &CLSID_KVTButton, rc.left, rc.top,
                                         kRowWidth, kRowHeight, {7, 5, 7, 6}}
                                     .Font(24, 500)
                                     .TextColours(kRowTextColours)
                                     .Format(KVT_TEXT_CENTRED));
    }
    m_vtPCtrlFlags.clear();
    for (size_t j = 0; j < m_vtLangName.size(); ++j) {
        // A language the host gave no country name has no flag.
        const int k = j < m_vtCountryName.size() ? GetCountryNameIndex(m_vtCountryName[j].c_str()) : -1;
        IKVTCtrlBase* pFlag = kvtpage::MakeCtrl(*this, CLSID_KVTButton, IDC_LANGSET_FLAG0 + static_cast<UINT>(j),
                                                kBackRow.x, kBackRow.y, kBackRow.w, kBackRow.h, {k, k}, m_szFlagSkin);
        // The host's current language becomes both the marked one and the one whose page opens
        // first. Without a match both indexes keep their values, 0 at the start.
        if (SameName(m_vtLangName[j], m_szCurLanguage)) m_nSelLangIdx = m_nShowBtnsIdx = static_cast<int>(j);
        if (pFlag) m_vtPCtrlFlags.push_back(pFlag);
    }
    for (const CtrlRow& row : kPageRows)
        if (IKVTCtrlBase* pBtn = kvtpage::MakeCtrl(*this, row); pBtn && m_vtLangName.size() <= kRows)
            pBtn->ShowWindow(SW_HIDE);
    MoveLangBtns();
    ShowOnePage(IDC_SETMENU_LANGUAGE);
    return TRUE;
}

void CKVTLangSetPage::MoveLangBtns() {
    const size_t n = m_vtPCtrlFlags.size();
    const size_t perPage = Paged() ? kPagedRows : kRows;
    // The flags take no room on the page. They stay as controls because their ids stand for the
    // languages.
    for (IKVTCtrlBase* pFlag : m_vtPCtrlFlags) pFlag->MoveWindow(0, 0, 0, 0);
    // With 10 languages a page has 4 rows, so index 9 gives page 2, which shows languages 8 and 9.
    m_nCurPage = m_nShowBtnsIdx < 1 ? 0 : m_nShowBtnsIdx / static_cast<int>(perPage);
    // Every row is cleared first, so rows that a short last page does not fill stay hidden.
    for (size_t p = 0; p < kRows; ++p)
        kvtpage::WithCtrl(*this, IDC_LANGSET_ROW0 + static_cast<UINT>(p), [](IKVTCtrlBase& c) {
            c.ShowWindow(SW_HIDE);
            c.SetTextRect(0, 0, 0, 0);
        });
    if (Paged()) {
        kvtpage::EnableCtrl(*this, IDC_LANGSET_PREV, m_nCurPage > 0);
        // With 8 languages the last page is 7 / 4 = 1, with 9 it is 8 / 4 = 2. Paged means n is
        // above 6, so n - 1 cannot wrap.
        kvtpage::EnableCtrl(*this, IDC_LANGSET_NEXT, static_cast<size_t>(m_nCurPage) < (n - 1) / kPagedRows);
    }
    const size_t first = static_cast<size_t>(m_nCurPage) * perPage;
    for (size_t l = first; l < first + perPage && l < n; ++l) {
        // Paged, the first and last row positions hold the page buttons.
        const size_t p = Paged() ? l % perPage + 1 : l % perPage;
        kvtpage::WithCtrl(*this, IDC_LANGSET_ROW0 + static_cast<UINT>(p), [&](IKVTCtrlBase& c) {
            const RECT rc = RowRect(p);
            c.SetTextRect(&rc);
            // Rows are reused from page to page, so this one may still be disabled from marking a
            // language on another page.
            c.EnableWindow(TRUE);
            c.ShowWindow(SW_SHOW);
            if (static_cast<int>(l) == m_nSelLangIdx) c.EnableWindow(FALSE);
            if (l < m_vtLangName.size()) c.SetWindowText(m_vtLangName[l].c_str());
        });
    }
}

LRESULT CKVTLangSetPage::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_COMMAND) {
        const UINT uCtrlID = static_cast<UINT>(wParam);
        const size_t n = m_vtPCtrlFlags.size();
        if (uCtrlID == IDC_LANGSET_PREV) {
            // The bound keeps the index from going below 0.
            if (Paged() && m_nShowBtnsIdx >= static_cast<int>(kPagedRows)) {
                m_nShowBtnsIdx -= kPagedRows;
                MoveLangBtns();
            }
        } else if (uCtrlID == IDC_LANGSET_NEXT) {
            if (Paged() && static_cast<size_t>(m_nCurPage) < (n - 1) / kPagedRows) {
                // The index may pass the last language, since just its page counts. With 9
                // languages, 7 becomes 11, and 11 / 4 is page 2, which holds language 8.
                m_nShowBtnsIdx += kPagedRows;
                MoveLangBtns();
            }
        } else if (uCtrlID >= IDC_LANGSET_FLAG0 && uCtrlID <= IDC_LANGSET_FLAGLAST) {
            // Reached through the call made for a touched row below. The index is not checked
            // against the list here; the timer's callback does that.
            ChooseLanguage(static_cast<int>(uCtrlID - IDC_LANGSET_FLAG0));
        } else if (uCtrlID >= IDC_LANGSET_ROW0 && uCtrlID < IDC_LANGSET_ROW0 + kRows) {
            const size_t perPage = Paged() ? kPagedRows : kRows;
            const size_t firstRow = IDC_LANGSET_ROW0 + (Paged() ? 1 : 0);
            // The reverse of the placing in MoveLangBtns. Paged, row 1886 on page 1 gives 1886 -
            // 1885 + 4 = language 5.
            const size_t e = uCtrlID - firstRow + static_cast<size_t>(m_nCurPage) * perPage;
            // (A touch on the row before the first, paged, wraps above n.)
            if (e < n) {
                DefWindowProcW(WM_COMMAND, m_vtPCtrlFlags[e]->GetDlgCtrlID(), 0);
                // The row marked before is freed by enabling each filled row of the page, and then
                // the touched one is disabled.
                for (size_t r = 0; r < perPage; ++r)
                    if (static_cast<size_t>(m_nCurPage) * perPage + r < n)
                        kvtpage::EnableCtrl(*this, static_cast<UINT>(firstRow + r), true);
                kvtpage::EnableCtrl(*this, uCtrlID, false);
            }
        }
    }
    return CKVTSettingBase::DefWindowProcW(uMsg, wParam, lParam);
}

void CKVTLangSetPage::ChooseLanguage(int j) {
    m_nSelLangIdx = j;
    // A new touch replaces the waiting timer, so of several quick touches only the last reaches
    // the host.
    KillLangTimer();
    m_uLangTimer = SetTimer(nullptr, 0, LANGSET_TIMER_MS,
                           kvtpage::PageTimerProc<s_settingPage<CKVTLangSetPage>, &CKVTLangSetPage::OnSetLanguageTimer>);
}

void CKVTLangSetPage::KillLangTimer() {
    if (m_uLangTimer) KillTimer(nullptr, m_uLangTimer);
    m_uLangTimer = 0;
}

void CKVTLangSetPage::OnSetLanguageTimer(UINT_PTR idEvent) {
    if (!idEvent || idEvent != m_uLangTimer) return;
    KillLangTimer();
    // Flag ids allow an index up to 49, so it is checked against the names before use.
    if (!m_spProcessor || m_nSelLangIdx < 0 || static_cast<size_t>(m_nSelLangIdx) >= m_vtLangName.size()) return;
    m_spProcessor->SetLanguage(m_vtLangName[m_nSelLangIdx].c_str());
    // Must follow SetLanguage: it asks the host for the current language instead of taking the
    // chosen index.
    SendLangIndexToMcu();
}

int CKVTLangSetPage::SendLangIndexToMcu() {
    if (!m_spProcessor) return 0;
    KVTTextList names;
    WCHAR szName[KVT_LANGUAGE_NAME_SIZE] = {};
    m_spProcessor->GetLanguage(&names, szName);
    szName[KVT_LANGUAGE_NAME_SIZE - 1] = 0;
    // The position in the list is the number sent. The loop does not stop at a match, so a name
    // listed twice sends both its numbers.
    for (size_t i = 0; i < m_vtMcuLang.size(); ++i)
        if (SameName(m_vtMcuLang[i], szName) && m_pIKVTCommNew)
            m_pIKVTCommNew->SendCommCmd(COMMCMD_LANGUAGENUMBER, i, static_cast<LPARAM>(i));
    return 0;
}

LRESULT CKVTLangSetPage::WindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    // A repeated code is ignored, so it does not pull the user back from a page turned to by hand.
    if (uMsg == WM_KVTCOMMINFO && wParam == WPARAM_COMM_LANGUAGE && lParam != m_nLastLangCode) {
        m_nLastLangCode = lParam;
        WCHAR szName[KVT_LANGUAGE_NAME_SIZE] = {};
        if (m_spProcessor) {
            KVTTextList names;
            m_spProcessor->GetLanguage(&names, szName);
            szName[KVT_LANGUAGE_NAME_SIZE - 1] = 0;
        }
        // The code itself selects nothing; the host's language name does. Only the shown page
        // follows it, while the marked row stays with m_nSelLangIdx.
        for (size_t i = 0; i < m_vtLangName.size(); ++i)
            if (SameName(m_vtLangName[i], szName)) m_nShowBtnsIdx = static_cast<int>(i);
        MoveLangBtns();
    } else if (uMsg == WM_KVTSETTINGINFO) {
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    }
    return 1;
}

int CKVTLangSetPage::GetCountryNameIndex(const WCHAR* lpszCountry) {
    plat::ComPtr<IKVTSkinIndex> skinIndex;
    if (!m_pCtrlManager || FAILED(m_pCtrlManager->QueryInterface(IID_IKVTSkinIndex, skinIndex.PutVoid())) ||
        !skinIndex)
        return -1;
    return skinIndex->GetImageIndex(m_szFlagSkin, lpszCountry, 0);
}

void CKVTLangSetPage::GetAllLanguage() {
    m_vtMcuLang.clear();
    WCHAR szFile[MAX_PATH] = {};
    if (!GetAppPath(szFile, MAX_PATH, LANGSET_NUMBER_FILE)) return;
    // The file is read once for all its keys.
    const CKVTIniFile numbers(szFile);
    std::vector<CKVTString> keys;
    numbers.KeysToEnd(keys, LANGSET_NUMBER_SECTION);
    // An entry's place is the number SendLangIndexToMcu sends, so a key without a value still
    // takes its place. Skipping one would shift all the numbers after it.
    for (const CKVTString& key : keys) {
        const CKVTString value = numbers.Value(LANGSET_NUMBER_SECTION, key, key);
        m_vtMcuLang.push_back(value.GetBuffer() ? value.GetBuffer() : u"");
    }
}
