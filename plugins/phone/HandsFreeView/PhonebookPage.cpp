/*
 * Fills and searches two contacts lists from the reports of the Bluetooth module. Rows come singly
 * through OnListItem or all at once through OnBatch; list 1's rows also go to the search service
 * when there is one, and FindPhoneBook refills list 1 from it as the user types. A load sets
 * m_bLoadingList and disables controls, and OnLoadWatch gives them back once the load has ended or
 * gone quiet. Much of the state is read back from the controls, such as which list is visible and
 * how many rows it has, so lists must be shown, hidden and filled before the keys and the count
 * are updated.
 */
#include "PhonebookPage.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "BtKeyboard.h"
#include "BtListRows.h"
#include "KVTBoundedText.h"
#include "KVTCtrlExInterface.h"
#include "KVTCtrlHelpers.h"
#include "KVTCtrlTable.h"
#include "KVTListItem.h"
#include "KVTMessages.h"
#include "KVTSinglePage.h"

using namespace handsfree;
using namespace btlist;

namespace {

const WCHAR kLayout[] = u"PhoneBookPage.xml";
const WCHAR kLoadTexts[] = u"BluetoothPage_6000.lng";
const int kLoadingText = 29;  // of kLoadTexts
const int kNoContactsText = 30;

enum : UINT {
    kDialButton = 5184,
    kShowList2 = 5185,
    kShowList1 = 5186,
    kClearButton = 5187,
    kList2 = 5188,
    kList1 = 5189,  // IDC_BT_PHONEBOOK_SJLIST
    kScrollUp = 5242,
    kScrollBar = 5243,
    kScrollDown = 5244,
    kAnimFrames = 5249,
    kKeyboardBack = 5250,
    // Letter and digit IDs must stay consecutive, because OnKeyBdEvent computes the character from
    // the distance: 5253 - 5251 = 2 is C, and 5282 - 5277 = 5 is the digit 5.
    kLetterA = 5251,  // + k for the k-th Latin letter
    kLetterZ = 5276,
    kDigit0 = 5277,  // + d
    kDigit9 = 5286,
    kBackspace = 5287,
    kLayoutKey = 5288,
    kCaseKey = 5290,
    kSearchKey = 5291,
    kSearchLine = 5292,
    kSearchButton = 5293,
    kExtraKey1 = 5294,  // 5294-5297 and 5364: keys of layout 2 only
    kExtraKey5 = 5364,
    kComma = 5298,
    kQuestion = 5299,
    kFrame = 5340,
    kAnimFirst = 5346,
    kSidePanel = 5348,
    kAddButton = 5366,
    kCount = 5367,
    kLoadMessage = 5369,
    kTipBox = 5370,
};

const int kChooseContactText = 42;  // the tip box's, with no contact chosen to add
const CBtListPage::Ids kIds{kDialButton, kScrollUp,  kScrollBar, kScrollDown,
                            kAnimFirst,  kAnimFrames, kTipBox,   kChooseContactText};

// The list choice keys' images: normal, pressed, normal, disabled; the key
// of the list shown keeps its pressed look.
const std::vector<int> kList1Key = {4620, 4621, 4620, 4622}, kList1KeyMarked = {4621, 4621, 4621, 4622};
const std::vector<int> kList2Key = {4623, 4624, 4623, 4625}, kList2KeyMarked = {4624, 4624, 4624, 4625};

// Parser keys of the page's buttons.
const UINT kKeyDial = 1, kKeyClear = 7;

// Ticks in a row without a new list 1 row after which OnLoadWatch takes a load as over, even if no
// end was reported.
const int kQuietTicksToEnd = 12;

const int kModuleWithDisabledDial = 4;
const int kRowKindContact = 4;
// Must stay below the size of m_szSearch, 32, so that the text and its terminator fit.
const int kSearchMax = 17;  // characters of the search text

// The keyboard: the 46 keys in the order they are made and placed.
using Key = kvtpage::CKeyboard::Key;
const Key kKeys[] = {
    {5294, 203}, {5295, 203}, {5296, 203}, {5297, 203}, {5364, 203},
    {kBackspace, 222}, {5277, 203}, {kSearchKey, 210},
    {5267, 203}, {5273, 203}, {5255, 203}, {5268, 203}, {5270, 203},
    {5275, 203}, {5271, 203}, {5259, 203}, {5265, 203}, {5266, 203},
    {5278, 203}, {5279, 203}, {5280, 203},
    {5251, 203}, {5269, 203}, {5254, 203}, {5256, 203}, {5257, 203},
    {5258, 203}, {5260, 203}, {5261, 203}, {5262, 203}, {kComma, 203},
    {5281, 203}, {5282, 203}, {5283, 203},
    {kLayoutKey, 225, 118},
    {5276, 203}, {5274, 203}, {5253, 203}, {5272, 203}, {5252, 203},
    {5264, 203}, {5263, 203}, {kQuestion, 203},
    {5284, 203}, {5285, 203}, {5286, 203},
};
using btkeys::kRowY;
// The first number of each entry is an index into kKeys, so a key added or moved there shifts
// these starts. Index 5 is backspace, which opens a second stretch of the top row at x 609; 8, 21
// and 34 are the keys for Q, A and the layout switch.
const std::vector<kvtpage::CKeyboard::RowStart> kKeyRowStarts = {
    {0, 19, kRowY[0]}, {5, 609, kRowY[0]}, {8, 19, kRowY[1]}, {21, 19, kRowY[2]}, {34, 19, kRowY[3]}};
// The keys only layout 2 shows.
const std::vector<UINT> kLayout2OnlyKeys = {5294, 5295, 5296, 5297, kExtraKey5};

// The keys that carry a character in layout 2, in the order of kCyrillic.
const UINT kLayout2Keys[] = {5294, 5295, 5296, 5297, 5364, 5267, 5273, 5255, 5268, 5270, 5275,
                             5271, 5259, 5265, 5266, 5251, 5269, 5254, 5256, 5257, 5258, 5260,
                             5261, 5262, 5298, 5276, 5274, 5253, 5272, 5252, 5264, 5263, 5299};
const WCHAR kCyrillic[] = {0x0451, 0x0439, 0x0446, 0x0443, 0x043A, 0x0435, 0x043D, 0x0433, 0x0448, 0x0449, 0x0437,
                           0x0445, 0x044A, 0x0444, 0x044B, 0x0432, 0x0430, 0x043F, 0x0440, 0x043E, 0x043B, 0x0434,
                           0x0436, 0x044D, 0x044F, 0x0447, 0x0441, 0x043C, 0x0438, 0x0442, 0x044C, 0x0431, 0x044E};
// The two tables are matched by position: key 5267 stands at index 5 and so types 0x0435. This
// check catches a missing entry but not a swapped one.
static_assert(std::size(kLayout2Keys) == std::size(kCyrillic));
// Entry k (below 26) belongs to letter key kLetterA + k, then kQuestion, kComma.
const WCHAR kArabic[] = {0x0636, 0x0635, 0x0642, 0x0641, 0x063A, 0x0639, 0x0647, 0x062E, 0x062D, 0x062C,
                         0x0634, 0x0633, 0x064A, 0x0628, 0x0644, 0x0627, 0x062A, 0x0646, 0x0645, 0x0643,
                         0x0638, 0x0637, 0x0630, 0x062F, 0x0632, 0x0631, 0x0629, 0x0648};
// The two entries after the letters, at indexes 26 and 27, are captions for the question and comma
// keys, in that order.
constexpr size_t kArabicLetters = 26;
const std::u16string_view kLatin = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The page's controls in code after the tab bar (the keyboard follows the
// search line, the tip box comes last).
const COLORREF kWhite = 0xFFFFFF;
// Both lists share one place on the page and start hidden; SwitchToList or the list choice keys
// bring one into view.
kvtpage::CtrlRow List(UINT uID, std::vector<int> images) {
    return kvtpage::CtrlRow{uID, &CLSID_KVTListCtrl, 196, 112, 522, 294, std::move(images)}
        .Font(30)
        .TextColours(btlist::kListColours)
        .Hidden();
}
const kvtpage::CtrlRow kPageRows[] = {
    kvtpage::CtrlRow{kDialButton, &CLSID_KVTButton, 392, 65, 77, 48, {180, 90, 180, 182}}.Key(kKeyDial),
    kvtpage::CtrlRow{kSearchButton, &CLSID_KVTButton, 469, 65, 77, 48, {100, 99, 100, 101}}.Disabled(),
    kvtpage::CtrlRow{kAddButton, &CLSID_KVTButton, 546, 65, 77, 48, {83, 82, 83, 84}}.Disabled(),
    kvtpage::CtrlRow{kClearButton, &CLSID_KVTButton, 623, 65, 77, 48, {103, 102, 103, 104}}.Key(kKeyClear),
    {kFrame, &CLSID_KVTPicture, 195, 112, 590, 298, {81}},
    List(kList2, {10000, 262, 261, 10000, 86, 85}),
    List(kList1, {10000, 262, 261, 10000, 92, 91}),
    {kScrollUp, &CLSID_KVTButton, 721, 115, 61, 62, {273, 272}},
    kvtpage::CtrlRow{kScrollBar, &CLSID_KVTSlider, 721, 180, 61, 163, {276, 276, 276, 190, 190, 190}}
        .Cmd(SLDCMD_SETSTYLE, 1, 0)
        .Cmd(SLDCMD_LISTONRELEASE, 0)
        .Disabled(),
    {kScrollDown, &CLSID_KVTButton, 721, 345, 61, 62, {282, 281}},
    kvtpage::CtrlRow{kAnimFirst, &CLSID_KVTAnimation, 347, 163, 187, 186, {275}}.Hidden(),
    kvtpage::CtrlRow{kAnimFrames, &CLSID_KVTAnimation, 347, 163, 187, 186,
                     {143, 147, 148, 149, 150, 151, 152, 153, 154, 144, 145, 146}}
        .Hidden(),
    {kKeyboardBack, &CLSID_KVTPicture, 0, btkeys::kBackY, 800, btkeys::kBackHeight, {205}},
    kvtpage::CtrlRow{kSearchLine, &CLSID_KVTLable, 20, btkeys::kRowY[0], 584, 59, {}}.TextColour(kWhite).Format(KVT_TEXT_RIGHT).Font(30),
};
const kvtpage::CtrlRow kStatusRows[] = {
    kvtpage::CtrlRow{kSidePanel, &CLSID_KVTPicture, 0, 53, 191, 375, {263}}.Hidden(),
    kvtpage::CtrlRow{kCount, &CLSID_KVTLable, 710, 85, 80, 30, {}}.Font(22).Format(DT_CENTER | DT_VCENTER),
    kvtpage::CtrlRow{kLoadMessage, &CLSID_KVTLable, 196, 112, 522, 294, {}}.Font(50, 700).Format(DT_CENTER | DT_VCENTER).Hidden(),
};
const kvtpage::CtrlRow kTipRow = kvtpage::CtrlRow{kTipBox, &CLSID_KVTButton, 196, 161, 522, 196, {116, 116}}
                                     .Font(36, 600)
                                     .Format(DT_CENTER | DT_VCENTER)
                                     .Cmd(CTRLCMD_TEXTMODE, 0)
                                     .TextRect(206, 171, 502, 176)
                                     .Hidden();

// Widens byte by byte, which is right for ASCII only; the callers pass the digits of
// std::to_string.
std::u16string Utf16(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::u16string OneChar(WCHAR ch) { return std::u16string(1, ch); }

// The service's entries appended in order (null ones skipped).
void AppendEntries(IKVTCtrlBase& list, _pbinfo** ppEntries, int nCount, const std::u16string& prefix = u"") {
    if (!ppEntries) return;
    for (int i = 0; i < nCount; ++i) {
        if (!ppEntries[i]) continue;
        const std::u16string key = ReadBoundedField(ppEntries[i]->szKey);
        // An entry stays only if its key begins with the prefix, compared unit by unit with no
        // folding of case. The empty default prefix lets every entry through.
        if (key.size() < prefix.size() || key.compare(0, prefix.size(), prefix) != 0) continue;
        AppendRow(list, key, ReadBoundedField(ppEntries[i]->szNumber));
    }
}

}  // namespace

int CPhonebookPage::m_bPhoneBookQuit = 0;
int CPhonebookPage::m_bReceiveList = 0;

CPhonebookPage::CPhonebookPage()
    : CBtListPage(kIds, m_bPhoneBookQuit,
                  kvtpage::PageTimerProc<kLive<CPhonebookPage, kPhonebookPage>, &CPhonebookPage::OnListTimer>),
      m_keyboard({kKeyboardBack, kSearchLine}, {std::begin(kKeys), std::end(kKeys)}, {kLetterA, kDigit0}) {
    // The flag is static, so a new page must drop what an earlier page object left in it.
    m_bReceiveList = 0;
    SetXMLPath(kLayout);
}

CPhonebookPage::~CPhonebookPage() { Quit(); }

// ---- Controls.

BOOL CPhonebookPage::CreateCtrls() {
    CKVTAutoLock lock(&m_csPage);
    CBluetoothPage::CreateCtrls();
    kvtpage::MakeCtrls(*this, kPageRows);
    for (UINT uList : {kList2, kList1}) AddColumns(*this, uList, 235);
    kvtpage::MakeCtrls(*this, m_keyboard.Rows(btkeys::kStyle, kKeyRowStarts));
    kvtpage::MakeCtrls(*this, kStatusRows);
    // Both calls work on the keys made above, so they have to come after the keyboard's rows.
    ShowKeyBD(FALSE);
    SwitchBigCase(TRUE);
    m_bPhoneBookQuit = 0;
    kvtpage::MakeCtrl(*this, kTipRow);
    return TRUE;
}

// Puts the controls into the same starting state that CreateCtrls gives them: keyboard hidden,
// capitals on the keys, search and add disabled until there are rows, and no tip or load message
// in sight.
BOOL CPhonebookPage::InitPage() {
    CBluetoothPage::InitPage();
    kvtpage::EnableCtrl(*this, kSearchButton, false);
    kvtpage::EnableCtrl(*this, kAddButton, false);
    AddColumns(*this, kList2, 235);
    AddColumns(*this, kList1, 245);
    kvtpage::WithCtrl(*this, kScrollBar, [](IKVTCtrlBase& c) {
        c.BaseMsgEx(SLDCMD_SETSTYLE, 1, 0);
        c.BaseMsgEx(SLDCMD_LISTONRELEASE, 0, 0);
        c.EnableWindow(FALSE);
    });
    kvtpage::EnableCtrl(*this, kKeyboardBack, true);
    kvtpage::ShowCtrl(*this, kSidePanel, false);
    kvtpage::ShowCtrl(*this, kLoadMessage, false);
    ShowKeyBD(FALSE);
    SwitchBigCase(TRUE);
    m_bPhoneBookQuit = 0;
    kvtpage::ShowCtrl(*this, kTipBox, false);
    SetLoadLook(false);
    return TRUE;
}

void CPhonebookPage::InqInfo() {
    CBluetoothPage::InqInfo();
    kvtpage::ShowCtrl(*this, kTipBox, false);
    // The load state is asked for before the page names itself.
    if (m_bluetooth) m_bluetooth->RequestInfo(WPARAM_BT_PHONELOADSTATE);
    ShowAsCurrent(kTabPhonebook, SW_HIDE, 0, kPhonebookPage, {WPARAM_BT_MODULETYPE});
}

// ---- Messages.

void CPhonebookPage::OnCommand(WPARAM wParam) {
    const UINT uID = static_cast<UINT>(wParam);
    // The ranges cover 5251 to 5287 (letters, digits, backspace), 5294 to 5299 and 5364. The
    // layout, case and search keys, 5288, 5290 and 5291, lie in the gap between and get their own
    // branches below.
    if ((uID >= kLetterA && uID <= kBackspace) || (uID >= kExtraKey1 && uID <= kQuestion) || uID == kExtraKey5)
        OnKeyBdEvent(uID);
    else if (uID == kShowList2 || uID == kShowList1) {
        const UINT uShown = uID == kShowList2 ? kList2 : kList1;
        kvtpage::ShowCtrl(*this, uID == kShowList2 ? kList1 : kList2, false);
        kvtpage::ShowCtrl(*this, uShown, true);
        // The slider works on the list it is bound to, so it has to be bound again whenever the
        // other list comes into view. FollowShownList comes last because it reads which list is
        // visible.
        kvtpage::SendCtrlCmd(*this, kScrollBar, SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(GetCtrl(uShown)));
        FollowShownList();
    } else if (uID == kClearButton) {
        ClearSearch();
        // FindPhoneBook empties list 1 before it asks the service, so without a service the call
        // is left out and the rows stay.
        if (s_pPhonebookSearch) FindPhoneBook(m_szSearch);  // the empty search: every contact again
        // Hiding the keyboard also writes the search text, now empty, into the search line, so
        // ClearSearch has to run first.
        ShowKeyBD(FALSE);
    }
    else if (uID == kScrollUp || uID == kScrollDown)
        kvtpage::SendCtrlCmd(*this, kScrollBar, SLDCMD_PAGE, uID == kScrollUp ? 1 : 0);
    else if (uID == kLayoutKey)
        SetKeyboardLanguage(m_nKeyBDLayout > 1 ? 0 : static_cast<UINT>(m_nKeyBDLayout + 1));
    else if (uID == kCaseKey) SwitchBigCase(!m_bBigCase);
    else if (uID == kSearchKey) SearchKey();
    else if (uID == kSearchButton) ShowKeyBD(TRUE);
    else if (uID == kAddButton) AddToSpeedDial();
    else if (uID == kTipBox) kvtpage::ShowCtrl(*this, kTipBox, false);
}

LRESULT CPhonebookPage::OnBluetoothInfo(UINT uCode, LPARAM lValue) {
    const int nValue = static_cast<int>(lValue);
    switch (uCode) {
    case WPARAM_BT_STATE:
        FollowPhone(nValue);
        // Every state outside kConnected to kCallActive counts as having no phone, and the
        // contacts of the last phone leave both lists.
        if (nValue < kConnected || nValue > kCallActive) {
            for (UINT uList : {kList1, kList2}) kvtpage::WithCtrl(*this, uList, ClearRows);
            kvtpage::SetCtrlWindowText(*this, kCount, u"");  // no phone, no count
        }
        break;
    case WPARAM_BT_LISTITEM:
        // For this report lValue carries a pointer to the row, not a number, and null is dropped.
        // Rows are also ignored for the module type kModuleWithSearch.
        if (lValue && s_nModuleType != kModuleWithSearch) OnListItem(*reinterpret_cast<const BtListItem*>(lValue));
        break;
    case WPARAM_BT_SHOWKEYBD:
        ShowKeyBD(nValue != 0);
        break;
    case WPARAM_BT_LISTEND:
        // Only the flags change here. The disabled controls come back on a later tick, when
        // OnLoadWatch finds no load running.
        m_bLoadingList = FALSE;
        m_bReceiveList = 0;
        break;
    case WPARAM_BT_CLEARLIST:
        OnClearList(nValue);
        break;
    case WPARAM_BT_MODULETYPE:
        s_nModuleType = nValue;
        break;
    case WPARAM_BT_LISTLOADSTART:
        if (nValue) {
            // A start reported again during a load is ignored, so the keyboard and the controls
            // are not reset a second time.
            if (!m_bLoadingList) StartLoading();
        } else {
            m_bLoadingList = FALSE;
            m_bReceiveList = 0;
        }
        break;
    case WPARAM_BT_SPEEDDIALADD:
        m_tip.ShowResult(*this, nValue);
        break;
    case WPARAM_BT_PHONELOADSTATE:
        OnLoadState(nValue);
        break;
    case WPARAM_BT_PHONEBOOKBATCH:
        if (lValue) OnBatch(*reinterpret_cast<const PHONEBOOKBATCH*>(lValue));
        break;
    default:
        break;
    }
    return 0;
}

void CPhonebookPage::StartLoading() {
    m_bLoadingList = TRUE;
    ShowKeyBD(FALSE);
    // Besides disabling the controls this sets m_bReceiveList, so the load watch begins the new
    // load with a fresh quiet count.
    EnableCtrlsWhenLoadList(FALSE);
}

void CPhonebookPage::SwitchToList(int nList) {
    const UINT uShown = nList == BT_LIST_CONTACTS1 ? kList1 : kList2;
    kvtpage::ShowCtrl(*this, uShown, true);
    // Rows arriving one after another for the same list end here; the slider is bound and the keys
    // are redrawn only when the list changes.
    if (m_nCurList == nList) return;
    m_nCurList = nList;
    IKVTCtrlBase* pList = GetCtrl(uShown);
    IKVTCtrlBase* pSlider = GetCtrl(kScrollBar);
    if (pList && pSlider) {
        pSlider->BaseMsgEx(SLDCMD_BINDLIST, reinterpret_cast<WPARAM>(pList), 0);
        pSlider->EnableWindow(TRUE);
    }
    // The other list must be hidden before FollowShownList runs, because that method decides by
    // whether list 2 is visible.
    kvtpage::ShowCtrl(*this, nList == BT_LIST_CONTACTS1 ? kList2 : kList1, false);
    FollowShownList();
}

bool CPhonebookPage::List2Shown() {
    IKVTCtrlBase* pList2 = GetCtrl(kList2);
    return pList2 && pList2->IsWindowVisible();
}

// Goes by what is visible, not by m_nCurList. Over list 2 the add key is disabled. Over list 1 it
// follows the row count, except during a load, when it is left as EnableCtrlsWhenLoadList set it.
void CPhonebookPage::FollowShownList() {
    const bool bList2 = List2Shown();
    kvtpage::SetCtrlImages(*this, kShowList1, bList2 ? kList1Key : kList1KeyMarked);
    kvtpage::SetCtrlImages(*this, kShowList2, bList2 ? kList2KeyMarked : kList2Key);
    IKVTCtrlBase* pShown = GetCtrl(bList2 ? kList2 : kList1);
    if (!pShown) return;
    kvtpage::SetCtrlWindowText(*this, kCount, Utf16(std::to_string(RowCount(*pShown))).c_str());
    // The speed dial takes list 1's rows alone.
    if (bList2) kvtpage::EnableCtrl(*this, kAddButton, false);
    else if (!m_bLoadingList) kvtpage::EnableCtrl(*this, kAddButton, RowCount(*pShown) > 0);
}

void CPhonebookPage::OnListItem(const BtListItem& item) {
    if (item.m_CurList == BT_LIST_CONTACTS1) {
        // The first list 1 row starts a load by itself if none was announced. The message goes
        // away so that it does not cover the rows.
        if (!m_bLoadingList) {
            m_bLoadingList = TRUE;
            HideLoadMessage();
            ShowKeyBD(FALSE);
            EnableCtrlsWhenLoadList(FALSE);
        }
        // Tells the load watch that the load is alive. Rows of list 2 neither start a load nor set
        // this flag.
        m_bReceiveList = 1;
    } else if (item.m_CurList != BT_LIST_CONTACTS2) {
        return;
    }
    SwitchToList(item.m_CurList);
    IKVTCtrlBase* pList = GetCtrl(item.m_CurList == BT_LIST_CONTACTS1 ? kList1 : kList2);
    // The kind is tested after the switch, so an entry that is not a contact can still bring its
    // list into view but adds no row.
    if (!pList || item.m_nEntryKind != kRowKindContact) return;

    const std::u16string name = ReadBoundedField(item.m_szName);
    const std::u16string number = ReadBoundedField(item.m_szNumber);
    const std::u16string key = KeyOf(name, number);
    const int nCount = RowCount(*pList);
    // The search service is list 1's alone.
    const bool bList1 = item.m_CurList == BT_LIST_CONTACTS1;
    if (s_pPhonebookSearch) {
        if (bList1) s_pPhonebookSearch->AddEntry(key.c_str(), number.c_str());
        // Finds the first row that the new key does not sort after, which keeps the list in the
        // service's order. With rows Adam and Carl, Bea passes Adam, stops at Carl and goes in at
        // index 1. A key equal to a row's goes in before it, and one that sorts after every row
        // ends at nCount, the end of the list.
        int nAt = 0;
        while (nAt < nCount && s_pPhonebookSearch->Compare(key.c_str(), ReadCell(*pList, nAt, 0).c_str()) > 0) ++nAt;
        CKVTListItem row(nAt, 0, CellText(key).c_str());
        row.nData = 0;
        pList->BaseMsgEx(LSTCMD_INSERTITEM, reinterpret_cast<WPARAM>(&row), KVT_LISTITEM_SIZE);
        SetCell(*pList, nAt, 1, number);
    } else {
        EnterRow(*pList, item);
    }
    // Each list counts its own rows.
    kvtpage::SetCtrlWindowText(*this, kCount, Utf16(std::to_string(RowCount(*pList))).c_str());
}

// Replaces the whole of list 1 instead of adding to it. With the service, all entries are handed
// over first and the rows are then read back in its order; without it they keep the order of the
// batch.
void CPhonebookPage::OnBatch(const PHONEBOOKBATCH& batch) {
    if (IKVTCtrlBase* pList = GetCtrl(kList1)) {
        ClearRows(*pList);
        const uint32_t uCount = batch.m_uCount;  // its sender hands every entry counted
        int nShown = 0;
        if (s_pPhonebookSearch) {
            // The service keeps its entries between loads, so the old ones must go or GetAll would
            // return them along with the new batch.
            s_pPhonebookSearch->Clear();
            for (uint32_t i = 0; i < uCount; ++i) {
                const PHONEBOOKENTRY& entry = batch.Entry(i);
                const std::u16string number = ReadBoundedField(entry.szNumber);
                s_pPhonebookSearch->AddEntry(KeyOf(ReadBoundedField(entry.szName), number).c_str(), number.c_str());
            }
            s_pPhonebookSearch->Reset();
            _pbinfo** ppEntries = s_pPhonebookSearch->GetAll(&nShown);
            AppendEntries(*pList, ppEntries, nShown);
        } else {
            for (uint32_t i = 0; i < uCount; ++i) {
                const PHONEBOOKENTRY& entry = batch.Entry(i);
                const std::u16string number = ReadBoundedField(entry.szNumber);
                AppendRow(*pList, KeyOf(ReadBoundedField(entry.szName), number), number);
            }
            nShown = RowCount(*pList);
        }
        kvtpage::SetCtrlWindowText(*this, kCount, Utf16(std::to_string(nShown)).c_str());
        // An empty batch leaves list 1 empty with a count of 0, but does not bring it into view or
        // tell the load watch of new rows.
        if (uCount) {
            m_bReceiveList = 1;
            SwitchToList(BT_LIST_CONTACTS1);
        }
    }
    HideLoadMessage();
}

void CPhonebookPage::HideLoadMessage() {
    kvtpage::WithCtrl(*this, kLoadMessage, [](IKVTCtrlBase& c) {
        c.SetWindowText(u"");
        c.ShowWindow(SW_HIDE);
    });
}

void CPhonebookPage::ShowLoadMessageIfEmpty(int nText) {
    IKVTCtrlBase* pList = GetCtrl(kList1);
    // Rows already in list 1 take precedence over the message. If the list control does not exist,
    // it counts as empty and the message is shown.
    if (pList && RowCount(*pList) > 0) return;
    kvtpage::WithCtrl(*this, kLoadMessage, [&](IKVTCtrlBase& c) {
        c.SetWindowText(GetLanguageFileText(kLoadTexts, nText).c_str());
        c.ShowWindow(SW_SHOW);
    });
    FollowRows();  // the message in the animation's stead
}

void CPhonebookPage::OnLoadState(int nState) {
    m_nPhoneLoadState = nState;
    // States 0 and 1 start a load, 3 only shows the loading text, and 2 ends the load with the
    // text for no contacts. State 255, also the starting value of m_nPhoneLoadState, hides the
    // message and leaves a running load alone, while any other value ends the load too.
    switch (nState) {
    case 0:
    case 1:
        StartLoading();
        ShowLoadMessageIfEmpty(kLoadingText);
        break;
    case 2:
        if (GetCtrl(kLoadMessage)) {
            m_bLoadingList = FALSE;
            ShowLoadMessageIfEmpty(kNoContactsText);
        }
        break;
    case 3:
        ShowLoadMessageIfEmpty(kLoadingText);
        break;
    case 255:
        HideLoadMessage();
        break;
    default:
        HideLoadMessage();
        m_bLoadingList = FALSE;
        m_bReceiveList = 0;
        break;
    }
}

void CPhonebookPage::OnClearList(int nList) {
    if (nList == BT_LIST_CONTACTS1) {
        kvtpage::WithCtrl(*this, kList1, ClearRows);
        // The service must forget the entries along with the rows, or the next search would bring
        // the old contacts back into list 1.
        if (s_pPhonebookSearch) s_pPhonebookSearch->Clear();
        kvtpage::EnableCtrl(*this, kSearchButton, false);
        kvtpage::EnableCtrl(*this, kAddButton, false);
        kvtpage::SetCtrlWindowText(*this, kCount, u"");
    } else if (nList == BT_LIST_CONTACTS2) {
        kvtpage::WithCtrl(*this, kList2, ClearRows);
    }
}

void CPhonebookPage::EnableCtrlsWhenLoadList(BOOL bEnable) {
    // A load that has just begun counts as having received something, so the watch's next tick
    // resets the quiet count instead of adding to it.
    if (!bEnable) m_bReceiveList = 1;
    kvtpage::EnableCtrl(*this, kShowList2, bEnable);
    kvtpage::EnableCtrl(*this, kShowList1, bEnable);
    // With module type 4 the clear and dial keys are really disabled during a load, so the clear
    // key keeps its normal images. With other types the clear key stays usable and only changes
    // its images.
    const bool bModule4 = s_nModuleType == kModuleWithDisabledDial;
    if (bEnable || bModule4) kvtpage::SetCtrlImages(*this, kClearButton, {103, 102, 103, 104});
    else kvtpage::SetCtrlImages(*this, kClearButton, {88, 87, 88, 89});
    if (bModule4) {
        kvtpage::EnableCtrl(*this, kClearButton, bEnable);
        AllowDial(bEnable);
    }
    // The loading animation (or message) lies in the list area: the tab bar
    // stays to be touched while a list loads.
    SetLoadLook(!bEnable);
    kvtpage::EnableCtrl(*this, kSearchButton, bEnable);
    kvtpage::EnableCtrl(*this, kAddButton, bEnable);
    IKVTCtrlBase* pList = GetCtrl(kList1);
    // Giving the controls back is narrowed by the rows: with list 1 empty, search and add are
    // disabled again. With 120 rows in list 1 but list 2 in view, search is enabled and add is
    // not. The load watch repeats this call on idle ticks, so both keys follow later changes in
    // the lists.
    if (bEnable && GetCtrl(kSearchButton) && pList) {
        const bool bRows = RowCount(*pList) > 0;
        kvtpage::EnableCtrl(*this, kSearchButton, bRows);
        kvtpage::EnableCtrl(*this, kAddButton, bRows && !List2Shown());
    }
}

// ---- Dialling and the speed dial.

void CPhonebookPage::Dial() {
    IKVTCtrlBase* pList = GetCtrl(kList2);
    // Falls back to list 1 even when that list is hidden, unlike ShownList, which returns null
    // when neither list is visible.
    if (!pList || !pList->IsWindowVisible()) pList = GetCtrl(kList1);
    if (pList && m_bluetooth) DialSelected(*m_bluetooth.Get(), *pList, kPhonebookPage);
}

void CPhonebookPage::AddToSpeedDial() { AddChosenToSpeedDial(GetCtrl(kList1)); }

IKVTCtrlBase* CPhonebookPage::ShownList() {
    for (UINT uList : {kList2, kList1})
        if (IKVTCtrlBase* pList = GetCtrl(uList); pList && pList->IsWindowVisible()) return pList;
    return nullptr;
}

bool CPhonebookPage::LoadMessageShown() {
    IKVTCtrlBase* pMessage = GetCtrl(kLoadMessage);
    return pMessage && pMessage->IsWindowVisible();
}

// ---- The load watch.

void CPhonebookPage::OnLoadWatch() {
    // Outside a load the first tick only counts; from the second on, m_nIdleTicks is back at 1
    // after each tick, so every idle tick gives the controls back. That count is kept through a
    // load, so the first tick after one normally acts at once.
    if (!m_bLoadingList) {
        m_nQuietTicks = 0;
        m_bReceiveList = 0;
        if (m_nIdleTicks >= 1) {
            m_nIdleTicks = 0;
            EnableCtrlsWhenLoadList(TRUE);
        }
        ++m_nIdleTicks;
    } else if (m_bReceiveList) {
        // The flag is used up by each tick, so it tells whether anything came since the last one.
        // After the last row, one tick clears the flag and resets the count, and the following 12
        // quiet ticks end the load.
        m_bReceiveList = 0;
        m_nQuietTicks = 0;
    } else if (++m_nQuietTicks >= kQuietTicksToEnd) {
        m_bLoadingList = FALSE;
        EnableCtrlsWhenLoadList(TRUE);
    }
}

// ---- The keyboard and the search.

void CPhonebookPage::ShowKeyBD(BOOL bShow) {
    if (!bShow) kvtpage::SetCtrlWindowText(*this, kSearchLine, m_szSearch);
    // Layout 2 uses all the keys, so nothing is left out; layouts 0 and 1 leave out the five extra
    // keys. The choice depends on m_nKeyBDLayout, which must be set before this call.
    m_keyboard.Show(*this, bShow, m_nKeyBDLayout == 2 ? std::vector<UINT>{} : kLayout2OnlyKeys);
    // The case key changes the Latin letters of the open keyboard, nothing
    // a person sees otherwise.
    kvtpage::EnableCtrl(*this, kCaseKey, bShow && m_nKeyBDLayout == 0);
}

// The layout key passes in the next layout, going from 0 to 1 to 2 and back to 0. The new value is
// stored first because the closing ShowKeyBD picks the visible keys by it.
void CPhonebookPage::SetKeyboardLanguage(UINT uLayout) {
    m_nKeyBDLayout = static_cast<int>(uLayout);
    switch (uLayout) {
    case 0:
        m_keyboard.SetLetters(*this, kLatin);
        kvtpage::CKeyboard::SetCaptions(*this, {kComma, kQuestion}, u",?");
        break;
    case 1: {
        const std::u16string_view arabic(kArabic, std::size(kArabic));
        m_keyboard.SetLetters(*this, arabic);
        // The question key is named first here, unlike in layout 0, to match the order of the last
        // two entries of kArabic.
        kvtpage::CKeyboard::SetCaptions(*this, {kQuestion, kComma}, arabic.substr(kArabicLetters));
        break;
    }
    case 2:
        kvtpage::CKeyboard::SetCaptions(*this, kLayout2Keys, std::u16string_view(kCyrillic, std::size(kCyrillic)));
        break;
    default:
        break;
    }
    ShowKeyBD(TRUE);
}

void CPhonebookPage::SwitchBigCase(BOOL bBig) {
    m_bBigCase = bBig;
    m_keyboard.SetCase(*this, bBig);
    // The comma and question captions are the same in both cases and are written again only for
    // Latin, since the other layouts put letters on these two keys.
    if (m_nKeyBDLayout == 0) kvtpage::CKeyboard::SetCaptions(*this, {kComma, kQuestion}, u",?");
}

void CPhonebookPage::OnKeyBdEvent(UINT uCtrlID) {
    const size_t nLength = ReadBoundedField(m_szSearch).size();
    // At 17 characters only backspace still works; any other key returns before the text changes
    // or a search runs.
    if (uCtrlID != kBackspace && nLength >= kSearchMax) return;
    std::u16string typed;
    // Digits are tested before the layout, so they type the same in all three layouts.
    if (uCtrlID >= kDigit0 && uCtrlID <= kDigit9) {
        typed = OneChar(static_cast<WCHAR>(u'0' + (uCtrlID - kDigit0)));
    } else if (uCtrlID == kBackspace) {
        // Backspace on an empty text removes nothing, but the search below still runs.
        if (nLength) m_strSearch = m_strSearch.Left(m_strSearch.GetLength() - 1);
    } else if (uCtrlID >= kLetterA && uCtrlID <= kLetterZ && m_nKeyBDLayout == 0) {
        // Types a capital whichever case the captions show, so m_bBigCase has no effect on the
        // query.
        typed = OneChar(static_cast<WCHAR>(u'A' + (uCtrlID - kLetterA)));
    } else if (uCtrlID >= kLetterA && uCtrlID <= kLetterZ && m_nKeyBDLayout == 1) {
        // The range test keeps the index between 0 and 25. Key 5253 gives index 2 and types
        // 0x0642.
        typed = OneChar(kArabic[uCtrlID - kLetterA]);
    } else if (m_nKeyBDLayout == 2) {
        // The extra and letter keys have no common offset here, so the character is looked up by
        // the key's position in the table. A key not in the table types nothing.
        const UINT* pKey = std::find(std::begin(kLayout2Keys), std::end(kLayout2Keys), uCtrlID);
        if (pKey != std::end(kLayout2Keys)) typed = OneChar(kCyrillic[pKey - std::begin(kLayout2Keys)]);
    }
    if (!typed.empty()) m_strSearch += typed.c_str();
    // m_strSearch is the text being edited and m_szSearch the copy that is measured, shown and
    // searched, so the copy has to be refreshed before the two calls below.
    CopyField(m_szSearch, ReadBoundedText(m_strSearch.GetBuffer()));
    kvtpage::SetCtrlWindowText(*this, kSearchLine, m_szSearch);
    FindPhoneBook(m_szSearch);
}

void CPhonebookPage::FindPhoneBook(const WCHAR* lpszQuery) {
    IKVTCtrlBase* pList = GetCtrl(kList1);
    if (!pList) return;
    ClearRows(*pList);
    const std::u16string query = ReadBoundedText(lpszQuery);
    if (s_pPhonebookSearch) {
        s_pPhonebookSearch->Reset();
        int nCount = 0;
        // With the Arabic layout the service is asked for every entry and AppendEntries keeps
        // those whose key begins with the query. In the other layouts, and for an empty query, the
        // service does the matching itself.
        if (m_nKeyBDLayout == 1 && !query.empty()) {
            _pbinfo** ppAll = s_pPhonebookSearch->Find(u"", &nCount);
            AppendEntries(*pList, ppAll, nCount, query);
        } else {
            _pbinfo** ppFound = s_pPhonebookSearch->Find(query.c_str(), &nCount);
            AppendEntries(*pList, ppFound, nCount);
        }
    }
    const int nRows = RowCount(*pList);
    kvtpage::SetCtrlWindowText(*this, kCount, Utf16(std::to_string(nRows)).c_str());
}

void CPhonebookPage::ClearSearch() {
    // Both copies of the text are emptied together: OnKeyBdEvent takes the length from m_szSearch
    // but edits m_strSearch, and the two must agree.
    std::fill(std::begin(m_szSearch), std::end(m_szSearch), u'\0');
    m_strSearch = u"";
}

void CPhonebookPage::SearchKey() {
    if (IKVTCtrlBase* pList = GetCtrl(kList1)) {
        // If the text found nothing, it is dropped, so the search that follows asks for all
        // contacts instead of closing the keyboard over an empty list. Otherwise the same text is
        // searched again and stays in the search line.
        if (RowCount(*pList) == 0) ClearSearch();
        FindPhoneBook(m_szSearch);
    }
    ShowKeyBD(FALSE);
}

void CPhonebookPage::AddPBtoRecordList(_pbinfo** ppEntries, int nCount) {
    // A count below 1 or a null array returns before ClearRows, so the rows already in list 1
    // stay.
    if (ppEntries && nCount < 1) return;
    IKVTCtrlBase* pList = GetCtrl(kList1);
    if (!pList || !ppEntries) return;
    ClearRows(*pList);
    AppendEntries(*pList, ppEntries, nCount);
}
