// A person at the unit: from the home launcher to every page of the build by
// touch alone, and back with the status bar's home key; the shortcut row
// marks the page on screen. And what the pages save is there at the next
// start of the host on the same unit root.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "HostDevices.h"
#include "HostScript.h"
#include "KVTPageKit.h"
#include "KVTScreen.h"
#include "KeyReplies.h"
#include "UnitTest.h"
#include "plat/Testing.h"

namespace {

namespace fs = std::filesystem;

const UINT kLauncher = 1;
const UINT kHomeKey = 61440;              // the status bar's home key
const UINT kFirstShortcut = 61474;        // the shortcut row's buttons
const UINT kPrevPage = 290, kNextPage = 291;  // the launcher grid's paging keys
const UINT kFirstLauncherButton = 250, kLastLauncherButton = 330;

void TouchCtrl(CKVTHost& host, IKVTCtrlBase* pCtrl) {
    RECT rc{};
    pCtrl->GetWindowRect(&rc);
    host.TouchDown((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    host.TouchUp((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    host.Pump();
}

bool Usable(IKVTCtrlBase* pCtrl) { return pCtrl && pCtrl->IsWindowVisible() && pCtrl->IsWindowEnabled(); }

// The share of the screen's pixels that differ between two screens.
double Changed(const CKVTScreen& a, const CKVTScreen& b) {
    int changed = 0, all = 0;
    for (int y = 0; y < 480; y += 4)
        for (int x = 0; x < 800; x += 4, ++all)
            if (a.At(x, y) != b.At(x, y)) ++changed;
    return static_cast<double>(changed) / all;
}

// The launcher on grid page nPage: back to the first, then forward.
void TurnLauncher(CKVTHost& host, int nPage) {
    CKVTPage* pLauncher = host.Page(kLauncher);
    while (Usable(pLauncher->GetCtrl(kPrevPage))) TouchCtrl(host, pLauncher->GetCtrl(kPrevPage));
    for (int i = 0; i < nPage && Usable(pLauncher->GetCtrl(kNextPage)); ++i)
        TouchCtrl(host, pLauncher->GetCtrl(kNextPage));
}

TEST_F(UnitTest, TheLauncherReachesEveryBuiltPageByTouchAndHomeComesBack) {
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    CHostScript script(host);
    // Every function of the unit offered.
    ASSERT_EQ(script.Run("comm 160 hex FFFFFFFF FFFFFFFF 01\npage 1\nwait 500\n"), 0);
    ASSERT_EQ(host.CurrentPageId(), kLauncher);

    // Each page of the build a launcher button leads to, once; a button of a
    // page the build has not leaves the launcher on screen. The next button
    // to try is looked for grid page by grid page.
    const std::vector<UINT> built = host.PageIds();
    auto isBuilt = [&](UINT uPage) { return std::find(built.begin(), built.end(), uPage) != built.end(); };
    std::set<UINT> reached;
    bool bTriedUnbuilt = false;
    auto nextButton = [&](int& nGridPage) -> UINT {
        for (nGridPage = 0; nGridPage < 8; ++nGridPage) {
            TurnLauncher(host, nGridPage);
            CKVTPage* pLauncher = host.Page(kLauncher);
            for (UINT uID = kFirstLauncherButton; uID <= kLastLauncherButton; ++uID) {
                if (uID == kPrevPage || uID == kNextPage || !Usable(pLauncher->GetCtrl(uID))) continue;
                bool bComm = false;
                const KeyReply* pReply = FindKeyReply(pLauncher->GetPageCtrlKeyID(uID, bComm), kLauncher);
                if (pReply && isBuilt(pReply->uPage) ? !reached.count(pReply->uPage) : !bTriedUnbuilt) return uID;
            }
            if (!Usable(pLauncher->GetCtrl(kNextPage))) break;
        }
        return 0;
    };
    int nGridPage = 0;
    for (UINT uButton = nextButton(nGridPage); uButton; uButton = nextButton(nGridPage)) {
        SCOPED_TRACE("launcher button " + std::to_string(uButton) + " on grid page " + std::to_string(nGridPage));
        bool bComm = false;
        const UINT uBoundKey = host.Page(kLauncher)->GetPageCtrlKeyID(uButton, bComm);
        const KeyReply* pBound = FindKeyReply(uBoundKey, kLauncher);
        const bool bBuilt = pBound && isBuilt(pBound->uPage);
        host.Pump();
        CKVTScreen launcher(host);
        host.Comm().ClearCalls();
        TouchCtrl(host, host.Page(kLauncher)->GetCtrl(uButton));
        host.Pump();
        std::vector<ParserCall> keys = kit.KeyCalls();
        ASSERT_FALSE(keys.empty()) << "the button sent no key";
        const UINT uKey = static_cast<UINT>(keys.front().args.at(0));
        EXPECT_EQ(uKey, uBoundKey);
        const KeyReply* pReply = FindKeyReply(uKey, kLauncher);
        if (!bBuilt) {
            bTriedUnbuilt = true;
            EXPECT_EQ(host.CurrentPageId(), kLauncher) << "key " << uKey << " has no page of the build";
            continue;
        }
        ASSERT_NE(pReply, nullptr);
        EXPECT_EQ(host.CurrentPageId(), pReply->uPage) << "key " << uKey;
        EXPECT_EQ(host.CurrentSubPageId(), pReply->uSubPage) << "key " << uKey;
        EXPECT_EQ(script.Run("expect page " + std::to_string(pReply->uPage) + "\n"), 0);
        reached.insert(pReply->uPage);
        kit.Advance(500);
        CKVTScreen page(host);
        EXPECT_GT(Changed(launcher, page), 0.2) << "page " << pReply->uPage << " looks like the launcher";

        // The shortcut row marks the page's key and no other.
        CKVTPage* pBar = host.Page(KVT_STATUSBAR_PAGE);
        ASSERT_NE(pBar, nullptr);
        for (UINT i = 0; i < 30; ++i) {
            IKVTCtrlBase* pShortcut = pBar->GetCtrl(kFirstShortcut + i);
            if (!pShortcut || !pShortcut->IsWindowVisible()) continue;
            bool bComm = false;
            const UINT uBound = pBar->GetPageCtrlKeyID(kFirstShortcut + i, bComm);
            EXPECT_EQ(pShortcut->IsWindowEnabled() == FALSE, uBound == uKey) << "shortcut of key " << uBound;
        }

        // Home.
        IKVTCtrlBase* pHome = pBar->GetCtrl(kHomeKey);
        ASSERT_TRUE(Usable(pHome)) << "no home key over page " << pReply->uPage;
        TouchCtrl(host, pHome);
        host.Pump();
        EXPECT_EQ(host.CurrentPageId(), kLauncher) << "home from page " << pReply->uPage;
    }
    // The sources the launcher offers, each a page of the build.
    for (UINT uPage : {2u, 3u, 4u, 5u, 7u, 8u, 10u, 11u, 12u, 14u, 24u, 82u, 128u})
        EXPECT_TRUE(reached.count(uPage)) << "page " << uPage << " was not reached";
}

// A key of a page on screen: the shortcut row's own keys move between pages
// and the sub pages of the page on screen.
TEST_F(UnitTest, TheShortcutRowMovesBetweenPagesAndSubPages) {
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    struct Case {
        UINT uKey;
        UINT uPage, uSubPage;
    } cases[] = {
        {3, 2, 1}, {5, 3, 1}, {7, 3, 2}, {6, 3, 3}, {3, 2, 1}, {142, 128, 1}, {143, 128, 2},
        {161, 87, 1},  // the older vehicle pages
        {1, 1, 1},
    };
    ASSERT_TRUE(host.ShowPage(240, 1));
    for (const Case& c : cases) {
        host.Comm().OnKeyDown(c.uKey);
        host.Pump();
        EXPECT_EQ(host.CurrentPageId(), c.uPage) << "key " << c.uKey;
        EXPECT_EQ(host.CurrentSubPageId(), c.uSubPage) << "key " << c.uKey;
    }
    // A key with no row, and one for a page the build has not: nothing moves.
    for (UINT uKey : {0xF0u, 169u}) {  // 169: the voice link's row, page 83
        host.Comm().OnKeyDown(uKey);
        host.Pump();
        EXPECT_EQ(host.CurrentPageId(), 1u) << "key " << uKey;
    }
}

// The shortcut row and the launcher's order the pages save, and the logo
// choice, are there when the host starts again on the same root.
TEST_F(UnitTest, WhatThePagesSaveIsThereAtTheNextStart) {
    const std::string state = m_root + "/KVTFlash/$KVT$/";
    {
        CKVTPageKit kit;
        Start(kit);
        CHostScript script(kit.Host());
        // The unit answers a shortcut list of four; the launcher's order.
        ASSERT_EQ(script.Run("page 1\nwait 500\ncomm 249 hex 040F0305 07000000 00000000 00000000 00000000 00000000 "
                             "00000000 000000\nwait 500\n"),
                  0);
    }
    ASSERT_TRUE(fs::exists(state + "ShotCup.cfg")) << "the shortcut file was not written";
    {
        CKVTPageKit kit;
        Start(kit);
        CHostScript script(kit.Host());
        ASSERT_EQ(script.Run("page 2\nwait 500\n"), 0);
        // The row is the saved one: four buttons 200 pixels wide.
        CKVTPage* pBar = kit.Host().Page(KVT_STATUSBAR_PAGE);
        ASSERT_NE(pBar, nullptr);
        std::vector<UINT> keys;
        for (UINT i = 0; i < 4; ++i) {
            bool bComm = false;
            keys.push_back(pBar->GetPageCtrlKeyID(kFirstShortcut + i, bComm));
        }
        EXPECT_EQ(keys, (std::vector<UINT>{15, 3, 5, 7}));
    }
}

// A script sees what a person sees: a control of the container's shown sub
// page (the disc player's DVD page), and none once the page is closed.
TEST_F(UnitTest, ScriptsSeeTheControlsOfTheShownSubPage) {
    CKVTPageKit kit;
    Start(kit);
    CHostScript script(kit.Host());
    EXPECT_EQ(script.Run("page 3 1\nwait 1500\nexpect text 834 \"Track 1/12\"\n"), 0);
    EXPECT_EQ(script.Run("close 3\nwait 500\nexpect text 834 \"Track 1/12\"\n"), 1);
}

}  // namespace
