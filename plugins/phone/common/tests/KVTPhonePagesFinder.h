// What the phone plug-ins' tests share to find their page objects: every
// page object binds its parser and registers with the double it bound, so
// the doubles of the parser class know the live pages and what they asked.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "KVTFrameHost.h"
#include "KVTItems.h"
#include "KVTPage.h"
#include "KVTPageKit.h"
#include "KVTRecordingParser.h"

namespace kvtphonetest {

// The live page objects registered with a double of the class, in the order
// they registered: the root first, then the sub pages as made (found by the
// doubles' calls: ClearParserCalls forgets them).
inline std::vector<CKVTPage*> Pages(REFCLSID clsid) {
    std::vector<CKVTPage*> pages;
    for (CKVTRecordingParser* parser : kvtparsers::FindParsers(clsid))
        for (const ParserCall& call : parser->Calls("RegisterCallBack")) {
            auto* page = reinterpret_cast<CKVTPage*>(call.args[1]);
            if (kvtframe::IsLivePage(page) && parser->IsRegistered(page)) pages.push_back(page);
        }
    return pages;
}

// The sub page shown (a registered page other than the root), or null.
inline CKVTPage* ShownSubPage(REFCLSID clsid, const CKVTPage* root) {
    for (CKVTPage* page : Pages(clsid))
        if (page != root && page->m_bShowPage) return page;
    return nullptr;
}

// Calls of that name of every double of the class, oldest first.
inline std::vector<ParserCall> ParserCalls(REFCLSID clsid, const std::string& name) {
    std::vector<ParserCall> calls;
    for (CKVTRecordingParser* parser : kvtparsers::FindParsers(clsid))
        for (const ParserCall& call : parser->Calls(name)) calls.push_back(call);
    return calls;
}

inline void ClearParserCalls(REFCLSID clsid) {
    for (CKVTRecordingParser* parser : kvtparsers::FindParsers(clsid)) parser->ClearCalls();
}

// Where the status bar's shortcut row starts and where its top strip ends:
// nothing of a page a person touches may reach either.
constexpr LONG kShortcutRowTop = 414;
constexpr LONG kTopStripBottom = 65;

// The shown, enabled controls of a page (its sub pages' too) that reach into
// the shortcut row, by id.
inline std::vector<UINT> TouchableUnderShortcutRow(UINT pageId) {
    std::vector<UINT> ids;
    for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(pageId)) {
        RECT rc = {};
        ctrl->GetWindowRect(&rc);
        if (ctrl->IsWindowEnabled() && rc.bottom > kShortcutRowTop && rc.top < rc.bottom) ids.push_back(ctrl->GetDlgCtrlID());
    }
    return ids;
}

// The shown, enabled controls of a page that take touches (the real
// controls' buttons, check boxes, lists) and reach under the top strip, by id.
inline std::vector<UINT> TouchableUnderTopStrip(UINT pageId) {
    std::vector<UINT> ids;
    for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(pageId)) {
        plat::ComPtr<IKVTCtrlEvent> events;
        ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
        RECT rc = {};
        ctrl->GetWindowRect(&rc);
        if (events && events->GetClassFlag() == 1 && ctrl->IsWindowEnabled() && rc.top < kTopStripBottom &&
            rc.top < rc.bottom)
            ids.push_back(ctrl->GetDlgCtrlID());
    }
    return ids;
}

// The shown controls of a page (its sub pages' too) that a person sees or
// touches (they take touches or carry a text) and that an open dialog,
// panel or keyboard cuts: they meet its frame without lying wholly within it.
// The frame's own controls (ids first to last) are left out.
inline std::vector<UINT> CutBy(UINT pageId, IKVTCtrlBase* frame, UINT ownFirst, UINT ownLast) {
    std::vector<UINT> ids;
    if (!frame) return ids;
    RECT rcFrame = {}, rc = {}, rcBoth = {};
    frame->GetWindowRect(&rcFrame);
    for (IKVTCtrlBase* ctrl : kvtframe::ShownCtrls(pageId)) {
        const UINT id = ctrl->GetDlgCtrlID();
        if (!ctrl->IsWindowVisible() || (id >= ownFirst && id <= ownLast)) continue;
        plat::ComPtr<IKVTCtrlEvent> events;
        ctrl->QueryInterface(IID_IKVTCtrlEvent, events.PutVoid());
        const bool bTouched = events && events->GetClassFlag() == 1;
        if (!bTouched && CKVTPageKit::TextOf(ctrl).empty()) continue;
        ctrl->GetWindowRect(&rc);
        if (!IntersectRect(&rcBoth, &rcFrame, &rc) || EqualRect(&rcBoth, &rc)) continue;
        ids.push_back(id);
    }
    return ids;
}

// Every item the message declares a plain value, sent from every double of
// the class with extreme values (an odd number that is no address among
// them): a page reads each as a value and bounds it before any loop.
inline void SendPlainValues(REFCLSID clsid, UINT msg, const KVTItemTable& items) {
    for (size_t i = 0; i < items.count; ++i) {
        if (items.items[i].kind != KVTItemKind::Value) continue;
        for (LPARAM value : {LPARAM{9999}, LPARAM{INT_MAX}, LPARAM{INT_MIN}, LPARAM{-1}})
            kvtparsers::SendClassEvent(clsid, msg, items.items[i].code, value);
    }
}

// A caption a sub page shows: its text of a shipped language file, what
// that text says, and what brings the caption up on the shown sub page (a
// report, a click; none: the page as shown).
struct Caption {
    UINT subPage, ctrl;
    const char16_t* file;
    int text;
    const char16_t* meaning;
    std::function<void(CKVTPage*)> bring = {};
};

// Each caption checked on its sub page, shown by the root: the shipped text
// says what the caption means, and the control shows it.
inline void ExpectShippedCaptions(REFCLSID clsid, CKVTPage* root, const std::vector<Caption>& captions) {
    for (const Caption& c : captions) {
        ASSERT_TRUE(root->SwitchSubPage(c.subPage));
        CKVTPage* shown = ShownSubPage(clsid, root);
        ASSERT_NE(shown, nullptr) << c.subPage;
        if (c.bring) c.bring(shown);
        const std::u16string shipped = root->GetLanguageFileText(c.file, c.text);
        EXPECT_EQ(shipped, c.meaning) << c.ctrl;
        EXPECT_EQ(std::u16string(CKVTPageKit::TextOf(shown->GetCtrl(c.ctrl))), shipped)
            << "sub page " << c.subPage << ", control " << c.ctrl;
    }
}

}  // namespace kvtphonetest
