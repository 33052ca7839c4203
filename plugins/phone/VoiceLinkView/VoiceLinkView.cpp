#include "VoiceLinkView.h"

#include <new>

#include "KVTHelpers.h"
#include "KVTKeyPump.h"
#include "KVTPageExports.h"
#include "KVTPageFiles.h"
#include "KVTSinglePage.h"
#include "SyncScreens.h"

namespace {

// An existing container is handed out with 1.
CKVTContainerPage<CVoiceLinkView> s_container(CKVTSubPages::kReplace, kvtpage::CreateRules().Existing(1));

const kvtpage::PageFiles kFiles{PAGEID_VOICELINK, u"SyncPage.KSkin", nullptr, nullptr};

const kvtpage::KeyOps<IKVTSync> kSyncKeys{&IKVTSync::OnKeyDown, &IKVTSync::OnKeyHold, &IKVTSync::OnKeyUp};

CKVTPage* MakeScreen(UINT uSubPageID) {
    CKVTPage* pScreen = nullptr;
    switch (uSubPageID) {
    case SYNC_SCREEN_USB: pScreen = new (std::nothrow) CKVTSyncUSBPage(); break;
    case SYNC_SCREEN_CALLHISTORY: pScreen = new (std::nothrow) CKVTSyncCallHistoryPage(); break;
    case SYNC_SCREEN_VOICE: pScreen = new (std::nothrow) CKVTSyncVoicePage(); break;
    case SYNC_SCREEN_PHONE: pScreen = new (std::nothrow) CKVTSynPhonePage(); break;
    case SYNC_SCREEN_MENU: pScreen = new (std::nothrow) CKVTSyncMenuView(); break;
    default: break;
    }
    if (pScreen) pScreen->m_uSubPageID = uSubPageID;
    return pScreen;
}

}  // namespace

KVT_PAGE_EXPORTS(s_container, PAGEID_VOICELINK)

CVoiceLinkView::CVoiceLinkView() {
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
    return s_container.CloseAndDelete();
}

LRESULT CVoiceLinkView::DefWindowProcW(UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_BTNSTATE) return kvtpage::PumpKey(*this, wParam, lParam, m_sync.Get(), kSyncKeys);
    CKVTPage* pScreen = s_container.SubPages().Shown();
    return pScreen ? pScreen->DefWindowProcW(uMsg, wParam, lParam) : 1;
}

BOOL CVoiceLinkView::SwitchSubPage(UINT uSubPageID) {
    if (!s_container.IsContainer(this)) return CKVTPage::SwitchSubPage(uSubPageID);
    return s_container.SubPages().Show(*this, uSubPageID, MakeScreen);
}
