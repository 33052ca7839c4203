// A sub page's split of the messages its root hands it on: a command to
// OnCommand and then the base, a button state to OnButtonState alone, a
// refresh answered 0 without the base, every other message to the base.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KVTSubPage.h"

namespace {

// The plug-in's page class: notes what reaches it, answers 7.
class CBasePage : public CKVTPage {
public:
    LRESULT DefWindowProcW(UINT uMsg, WPARAM, LPARAM) override {
        calls.push_back("base " + std::to_string(uMsg));
        return 7;
    }
    std::vector<std::string> calls;
};

class CSplitPage : public CKVTSubPage<CBasePage> {
protected:
    void OnCommand(WPARAM wParam) override { calls.push_back("command " + std::to_string(wParam)); }
    LRESULT OnButtonState(WPARAM wParam, LPARAM lParam) override {
        calls.push_back("state " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 3;
    }
};

// A page that keeps the split's own answers.
class CPlainSplitPage : public CKVTSubPage<CBasePage> {};

TEST(SubPageSplit, EachMessageReachesItsHandlerAndTheBaseAsItSays) {
    const UINT kOther = WM_USER + 5;
    const struct {
        UINT uMsg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT split, plain;  // the answers of CSplitPage and CPlainSplitPage
        std::vector<std::string> splitCalls, plainCalls;
    } cases[] = {
        {WM_COMMAND, 42, 0, 7, 7, {"command 42", "base " + std::to_string(WM_COMMAND)},
         {"base " + std::to_string(WM_COMMAND)}},
        {WM_BTNSTATE, 42, 1, 3, 0, {"state 42 1"}, {}},
        {WM_KVTPAGEREFRESH, 0, 0, 0, 0, {}, {}},
        {kOther, 1, 2, 7, 7, {"base " + std::to_string(kOther)}, {"base " + std::to_string(kOther)}},
    };
    for (const auto& c : cases) {
        CSplitPage split;
        CPlainSplitPage plain;
        EXPECT_EQ(split.DefWindowProcW(c.uMsg, c.wParam, c.lParam), c.split) << "message " << c.uMsg;
        EXPECT_EQ(plain.DefWindowProcW(c.uMsg, c.wParam, c.lParam), c.plain) << "message " << c.uMsg;
        EXPECT_EQ(split.calls, c.splitCalls) << "message " << c.uMsg;
        EXPECT_EQ(plain.calls, c.plainCalls) << "message " << c.uMsg;
    }
}

}  // namespace
