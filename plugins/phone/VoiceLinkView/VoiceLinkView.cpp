/*
 * Implements the container page the host holds and the base its screens derive from. The host's
 * SwitchSubPage call makes a screen through the creation table; button states then go to the
 * container's own parser or the host, and other notifications to the screen shown. Since screens
 * inherit these methods, ClosePage and SwitchSubPage first ask whether this page is the container.
 */
#include "VoiceLinkView.h"

#include "KVTHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTPhoneSubPages.h"
#include "KVTSinglePage.h"
#include "SyncScreens.h"

namespace {

// An existing container is handed out with 1.
CKVTContainerPage<CVoiceLinkView> s_container(CKVTSubPages::kReplace, kvtpage::CreateRules().Existing(1));

const kvtpage::PageFiles kFiles{PAGEID_VOICELINK, u"SyncPage.KSkin", nullptr, nullptr};

const kvtpage::KeyOps<IKVTSync> kSyncKeys{&IKVTSync::OnKeyDown, &IKVTSync::OnKeyHold, &IKVTSync::OnKeyUp};

// The creation table: the screen class of each sub page id.
template <class Screen>
constexpr auto Make = kvtphone::MakePage<CVoiceLinkView, Screen>;
// An id without a row here makes no screen, so SwitchSubPage then returns FALSE.
const kvtphone::SubPageRow<CVoiceLinkView> kScreenRows[] = {
    {SYNC_SCREEN_USB, Make<CKVTSyncUSBPage>},     {SYNC_SCREEN_CALLHISTORY, Make<CKVTSyncCallHistoryPage>},
    {SYNC_SCREEN_VOICE, Make<CKVTSyncVoicePage>}, {SYNC_SCREEN_PHONE, Make<CKVTSynPhonePage>},
    {SYNC_SCREEN_MENU, Make<CKVTSyncMenuView>},
};

CKVTPage* MakeScreen(UINT uSubPageID) { return kvtphone::MakeSubPage(kScreenRows, uSubPageID); }

}  // namespace

KVT_PAGE_EXPORTS(s_container, PAGEID_VOICELINK)

CVoiceLinkView::CVoiceLinkView() {
    // Runs for the container and for each screen, so every page holds its own copy of the skin
    // paths.
    kvtpage::SetPageFiles(*this, kFiles);
    GetAppPath(m_szKeySkin, MAX_PATH, u"Sync_Btn.KSkin");
    GetAppPath(m_szIconSkin, MAX_PATH, u"Sync_Icon.KSkin");
    GetAppPath(m_szVoiceSkin, MAX_PATH, u"Sync_Voice.KSkin");
    GetAppPath(m_szUSBSkin, MAX_PATH, u"Sync_USBIpod.KSkin");
}

CVoiceLinkView::~CVoiceLinkView() { m_sync.Unbind(); }

BOOL CVoiceLinkView::InitPage() {
    CKVTPage::InitPage();
    m_sync.Bind(this, KVT_SYNC_DLL, CLSID_CKVTSyncParser, IID_IKVTSync);
    return TRUE;
}

BOOL CVoiceLinkView::ClosePage() {
    // The host closes only the container; a screen's is the framework's.
    if (!s_container.IsContainer(this)) return CKVTPage::ClosePage();
    // The container is deleted in this call, so no member may be touched afterwards.
    return s_container.CloseAndDelete();
}

LRESULT CVoiceLinkView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpKey(*this, wParam, lParam, m_sync.Get(), kSyncKeys);
    // Screens override DefWindowProcW, so this forwarding does not come back here.
    CKVTPage* pScreen = s_container.SubPages().Shown();
    return pScreen ? pScreen->DefWindowProcW(uMsg, wParam, lParam) : 1;
}

BOOL CVoiceLinkView::SwitchSubPage(UINT uSubPageID) {
    if (!s_container.IsContainer(this)) return CKVTPage::SwitchSubPage(uSubPageID);
    return s_container.SubPages().Show(*this, uSubPageID, MakeScreen);
}
