// A probe page for every sub-page id of the factory's table: each says in the
// debug output what is asked of it ("probe 5: made", "probe 5: interface 0",
// "probe 5: InitPage", "probe 5: ShowPage 1", "probe 5: gone") and
// highlights its menu button from its InitPage, as every sub page does.
#include <utility>

#include "../KVTCanBusSubPages.h"

namespace {

template <UINT ID>
class CProbePage final : public CKVTCanBusBassPage {
public:
    CProbePage() { NKDbgPrintfW(u"probe %u: made\n", ID); }
    ~CProbePage() override { NKDbgPrintfW(u"probe %u: gone\n", ID); }

    BOOL AddInterfacePointer(void* pInterface, int nID) override {
        NKDbgPrintfW(u"probe %u: interface %d\n", ID, nID);
        return CKVTCanBusBassPage::AddInterfacePointer(pInterface, nID);
    }
    BOOL InitPage() override {
        NKDbgPrintfW(u"probe %u: InitPage\n", ID);
        CKVTCanBusBassPage::InitPage();
        HighLightOneBtn(canbus::MenuButtonOf(ID));
        return TRUE;
    }
    BOOL ShowPage(BOOL bShow) override {
        NKDbgPrintfW(u"probe %u: ShowPage %d\n", ID, bShow);
        return CKVTCanBusBassPage::ShowPage(bShow);
    }
};

template <UINT... IDs>
bool RegisterProbes(std::integer_sequence<UINT, IDs...>) {
    // Ids without a row (0, 1, 24) are refused by the factory.
    return (canbus::RegisterSubPage(IDs, &canbus::Make<CProbePage<IDs>>) | ...);
}

const bool s_registered = RegisterProbes(std::make_integer_sequence<UINT, canbus::kLastSubPage + 1>{});

}  // namespace
