// Every key a page gives a control it shows gets an answer: a key to the
// host a row of the host's key table, a key to the page's parser the
// simulated device's (a field it sets, an item it sends) or the host's (a
// device key row), or the page's own (its screen changes), as a person
// pressing it expects; unless a table below names it with its reason.
// The keys are read from the pages as the build ships them: each page and
// sub page of the plug-ins is shown on the unit with every function offered,
// and each control it shows and offers (enabled) bound to a key (its
// layout's <Key>, or bound by the page) is pressed as its button tells its
// page.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTSimDevice.h"
#include "KeyReplies.h"
#include "UnitPages.h"
#include "UnitTest.h"

namespace {

using namespace unitpages;

// A key no device, host row or page answers, and why that is right.
struct Unanswered {
    UINT page;
    UINT key;
    bool comm;  // a key to the host (else to the page's parser)
    const char* why;
};
const std::vector<Unanswered> kLeftToTheUnit = {
    {3, 68, true, "the disc's own menu: the unit's video system draws it, the host draws no video"},
    {5, 68, true, "the TV's AV input: the unit's video system switches it, the host draws no video"},
    {5, 5, false, "the TV tuner's own menu: the unit's video system draws it over the picture, the host draws no video"},
    {7, 68, true, "the iPod's number keys outside its keypad mode: the unit's system gives them their meaning"},
    {3, 24, false, "the disc list's key one page back, with the list at its top (each source's list starts there): no page lies before it"},
    {5, 88, true, "a touch on the video: the unit's video system takes it, the host draws no video"},
    {8, 88, true, "a touch on the video: the unit's video system takes it, the host draws no video"},
    {10, 88, true, "a touch on the video: the unit's video system takes it, the host draws no video"},
};

const Unanswered* Listed(UINT page, UINT key, bool comm) {
    for (const Unanswered& u : kLeftToTheUnit)
        if (u.page == page && u.key == key && u.comm == comm) return &u;
    return nullptr;
}

// A page's key: on which page, which key, to whom; the controls bound to it.
using PageKey = std::tuple<UINT, UINT, bool>;

class PageKeysTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        StartUnit();
    }
    void StartUnit() {
        m_kit.reset();
        m_kit = std::make_unique<CKVTPageKit>();
        Start(*m_kit);
        ASSERT_EQ(m_kit->RunScript("comm 160 hex FFFFFFFF FFFFFFFF 01\nwait 300\n"), 0);
    }
    CKVTHost& Host() { return m_kit->Host(); }
    bool Show(UINT page, UINT sub) {
        if (Host().HasCurrentPage() && Host().CurrentPageId() == page && Host().CurrentSubPageId() == sub &&
            Host().ProgramOnScreen().empty())
            return true;
        if (!Host().ShowPage(page, sub)) return false;
        m_kit->Advance(300);
        return Host().CurrentPageId() == page;
    }
    // What the devices have done so far.
    static unsigned long long DeviceAnswers() {
        unsigned long long answers = 0;
        for (const auto& device : kvtparsers::SimDevices()) answers += device->Answers();
        return answers;
    }
    std::string ScreenNow() {
        Host().Pump();
        InvalidateRect(Host().Window(), nullptr, FALSE);
        Host().Pump();
        return std::string(static_cast<const char*>(Host().Screen().Bits()),
                           size_t{KVT_PAGE_WIDTH} * KVT_PAGE_HEIGHT * 2);
    }
    // Presses the control as its button tells its page, on the page and sub
    // page shown; whether anything answered the key. The clock stands
    // still meanwhile: nothing that moves by itself is taken for an answer.
    bool Answered(UINT page, UINT sub, UINT ctrlId, UINT key, bool comm) {
        if (comm && (FindKeyReply(key, page) || FindKeyField(key, page))) return true;
        const std::string before = ScreenNow();
        const unsigned long long answers = DeviceAnswers();
        SendMessageW(Host().Window(), WM_BTNSTATE, ctrlId, BTNSTATE_PRESSED);
        SendMessageW(Host().Window(), WM_BTNSTATE, ctrlId, BTNSTATE_RELEASED);
        bool answered = ScreenNow() != before || DeviceAnswers() != answers;
        for (const auto& device : kvtparsers::SimDevices())
            answered = answered || FindDeviceKeyReply(device->Name().c_str(), key, page);
        answered = answered || Host().CurrentPageId() != page || Host().CurrentSubPageId() != sub ||
                   !Host().ProgramOnScreen().empty();
        return answered;
    }

    std::unique_ptr<CKVTPageKit> m_kit;
};

TEST_F(PageKeysTest, EveryKeyAPageShowsIsAnsweredOrListedWithItsReason) {
    const Catalogue cat = ReadCatalogue(*m_kit);
    std::map<PageKey, std::set<UINT>> unanswered;
    std::set<PageKey> answered;
    for (UINT page : cat.pages) {
        if (IsLayer(page)) continue;
        std::vector<UINT> subs = {1};
        if (cat.subPages.count(page)) {
            subs.clear();
            for (const auto& [sub, shown] : cat.subPages.at(page)) subs.push_back(sub);
        }
        StartUnit();  // each page on a unit of its own, as it starts
        for (UINT sub : subs) {
            if (!Show(page, sub)) continue;
            CKVTPage* root = Host().Page(page);
            ASSERT_NE(root, nullptr) << page;
            std::vector<std::pair<UINT, PageKey>> keyed;
            for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(page)) {
                // A disabled key is none a person can press: its page shows
                // it greyed where it would do nothing.
                if (!ctrl->IsWindowVisible() || !ctrl->IsWindowEnabled()) continue;
                bool comm = false;
                const UINT id = ctrl->GetDlgCtrlID();
                if (const UINT key = root->GetPageCtrlKeyID(id, comm)) keyed.emplace_back(id, PageKey{page, key, comm});
            }
            for (const auto& [id, pageKey] : keyed) {
                if (answered.count(pageKey)) continue;
                if (!Show(page, sub)) break;
                const auto& [p, key, comm] = pageKey;
                IKVTCtrlBase* ctrl = Host().FindCtrl(id);
                if (!ctrl || !ctrl->IsWindowVisible()) continue;  // gone with an earlier press
                if (Answered(page, sub, id, key, comm)) {
                    answered.insert(pageKey);
                    unanswered.erase(pageKey);
                } else {
                    unanswered[pageKey].insert(id);
                }
            }
        }
    }
    std::ostringstream faults, stale;
    for (const auto& [pageKey, ids] : unanswered) {
        const auto& [page, key, comm] = pageKey;
        if (Listed(page, key, comm)) continue;
        faults << "page " << page << ": " << (comm ? "host" : "parser") << " key " << key << " (control";
        for (UINT id : ids) faults << " " << id;
        faults << "): nothing answers it\n";
    }
    for (const Unanswered& u : kLeftToTheUnit)
        if (!unanswered.count(PageKey{u.page, u.key, u.comm}))
            stale << "page " << u.page << " key " << u.key << " is answered or not shown: take it out of its table\n";
    EXPECT_TRUE(faults.str().empty()) << faults.str();
    if (!stale.str().empty()) std::printf("%s", stale.str().c_str());
}

}  // namespace
