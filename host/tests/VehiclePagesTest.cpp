// The vehicle pages on the unit, over the shipped layouts and texts, as a
// person meets them: what a touch sends on every sub page of the vehicle
// information and settings page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BindParser.h"
#include "CtrlData.h"
#include "KVTCanBusSetParser.h"
#include "KVTCtrlInterface.h"
#include "KVTFrameHost.h"
#include "KVTMcuCommParser.h"
#include "KVTPageKit.h"
#include "KVTRecordingParser.h"
#include "KVTScreen.h"
#include "KVTTirePresParser.h"
#include "UnitTest.h"

namespace {

constexpr UINT kVehiclePage = 94;
constexpr UINT kFirstSub = 2, kLastSub = 40;

// The function menu's buttons.
const std::set<UINT> kMenuButtons = {
    0xC102, 0xC10B, 0xC10C, 0xC10D, 0xC10E, 0xC113, 0xC10F, 0xC112, 0xC114, 0xC116, 0xC108, 0xC11C, 0xC119,
    0xC11A, 0xC11B, 0xC11D, 0xC11E, 0xC109, 0xC103, 0xC115, 0xC107, 0xC106, 0xC111, 0xC128, 0xC129, 0xC12A,
    0xC12B, 0xC12C, 0xC12D, 0xC12E, 0xC12F, 0xC130, 0xC131, 0xC132, 0xC133, 0xC134, 0xC135, 0xC136,
};

// A key as its receiver sees it: the host's, or the parser's (which gets the
// sub-page id with it).
using Key = std::pair<bool, UINT>;

std::string Describe(const Key& key) {
    return std::string(key.first ? "host key " : "parser key ") + std::to_string(key.second);
}

// On every sub page, a menu button sends a key no control of the sub page
// sends, and no two controls of the sub page send the same key: a touch of
// the menu never confirms a reset, and each function is told apart.
TEST_F(UnitTest, NoVehicleSubPageSharesAKeyWithItsMenuOrBetweenTwoOfItsControls) {
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    for (UINT uSub = kFirstSub; uSub <= kLastSub; ++uSub) {
        SCOPED_TRACE("sub page " + std::to_string(uSub));
        ASSERT_TRUE(host.ShowPage(kVehiclePage, uSub));
        host.Pump();
        CKVTPage* page = host.Page(kVehiclePage);
        ASSERT_NE(page, nullptr);
        std::map<Key, UINT> menuKeys, subKeys;  // the control that sends each
        for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(kVehiclePage)) {
            const UINT uCtrlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
            bool bComm = false;
            const UINT uKey = page->GetPageCtrlKeyID(uCtrlID, bComm);
            if (!uKey) continue;
            const Key key{bComm, uKey};
            std::map<Key, UINT>& keys = kMenuButtons.count(uCtrlID) ? menuKeys : subKeys;
            auto [at, bNew] = keys.emplace(key, uCtrlID);
            EXPECT_TRUE(bNew || at->second == uCtrlID)
                << Describe(key) << " sent by controls " << std::hex << at->second << " and " << uCtrlID;
        }
        EXPECT_FALSE(menuKeys.empty());
        for (const auto& [key, uCtrlID] : menuKeys) {
            auto same = subKeys.find(key);
            EXPECT_TRUE(same == subKeys.end()) << Describe(key) << " sent by menu button " << std::hex << uCtrlID
                                               << " and by control " << same->second;
        }
    }
}

// The function menu as a person uses it: from another sub page, the button
// each sub page highlights is paged to and touched, and shows that sub page
// (its key is the host's, made from the same scheme as the sub page's id).
TEST_F(UnitTest, EveryVehicleMenuButtonShowsTheSubPageThatHighlightsIt) {
    const UINT kMenuUp = 0xC117, kMenuDown = 0xC118;
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    auto touch = [&](IKVTCtrlBase* pCtrl) {
        const Box box = BoxOf(pCtrl);
        kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
        kit.Advance(100);
    };
    auto shown = [&](UINT uCtrlID) {
        IKVTCtrlBase* pCtrl = host.FindCtrl(uCtrlID);
        return pCtrl && pCtrl->IsWindowVisible() ? pCtrl : nullptr;
    };
    int nTouched = 0;
    const UINT kWithoutPage = 24;  // its id makes no page and has no button
    for (UINT uSub = kFirstSub; uSub <= kLastSub; ++uSub) {
        if (uSub == kWithoutPage) continue;
        SCOPED_TRACE("sub page " + std::to_string(uSub));
        ASSERT_TRUE(host.ShowPage(kVehiclePage, uSub));
        kit.Advance(100);
        UINT uButton = 0;
        for (UINT uCtrlID : kMenuButtons)
            if (shown(uCtrlID) && !shown(uCtrlID)->IsWindowEnabled()) uButton = uCtrlID;
        ASSERT_NE(uButton, 0u) << "no menu button highlighted";
        ASSERT_TRUE(host.ShowPage(kVehiclePage, uSub == kFirstSub ? kLastSub : kFirstSub));
        kit.Advance(100);
        if (!shown(uButton) && shown(kMenuUp)) touch(shown(kMenuUp));  // back to the first screen
        for (int nScreen = 0; !shown(uButton) && shown(kMenuDown) && nScreen < 8; ++nScreen) touch(shown(kMenuDown));
        ASSERT_NE(shown(uButton), nullptr) << "button " << std::hex << uButton << " not on any menu screen";
        touch(shown(uButton));
        ++nTouched;
        EXPECT_EQ(host.CurrentPageId(), kVehiclePage);
        EXPECT_EQ(host.CurrentSubPageId(), uSub) << "button " << std::hex << uButton;
        ASSERT_NE(host.FindCtrl(uButton), nullptr);
        EXPECT_FALSE(host.FindCtrl(uButton)->IsWindowEnabled()) << "the page shown highlights the button touched";
    }
    EXPECT_EQ(nTouched, static_cast<int>(kMenuButtons.size()));
}

// The older vehicle pages share the function menu's buttons: each one's key
// alone (pressed and released, as before its click) shows the page's own
// sub page the button stands for: the host's rows for the four host keys,
// the microcontroller's device rows for the control system and car key.
TEST_F(UnitTest, TheOlderVehiclePagesMenuKeysShowTheirOwnSubPages) {
    constexpr UINT kOlderVehiclePage = 87;
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    const struct {
        UINT uCtrlID, uSub;
    } cases[] = {{0xC102, 2}, {0xC103, 3}, {0xC104, 4}, {0xC105, 5}, {0xC106, 6}, {0xC107, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.uCtrlID));
        ASSERT_TRUE(host.ShowPage(kOlderVehiclePage, c.uSub == 3 ? 2 : 3));
        kit.Advance(300);
        SendMessageW(host.Window(), WM_BTNSTATE, c.uCtrlID, BTNSTATE_PRESSED);
        SendMessageW(host.Window(), WM_BTNSTATE, c.uCtrlID, BTNSTATE_RELEASED);
        kit.Advance(300);
        EXPECT_EQ(host.CurrentPageId(), kOlderVehiclePage);
        EXPECT_EQ(host.CurrentSubPageId(), c.uSub);
    }
}

// The vehicle alerts over the launcher, every kind 1-26 at position 0 as the
// simulated car's microcontroller asks for it: the tip shows within its
// kind's rectangle, clear of the status bar's strip; every control of it a
// finger can press is pressed and the unit goes on answering; taken away,
// the tip leaves no control shown and none swallowing the launcher's
// touches.
TEST_F(UnitTest, EveryVehicleAlertKindShowsOverTheLauncherAndAnswersTouches) {
    const UINT kLauncher = 1, kAlerts = KVT_VEHICLEALERT_PAGE;
    const int kStripBottom = 65;
    // The tip rectangle of each kind (x, y, width, height); the gas stations'
    // two buttons stand within their panel wherever the car's offer puts
    // them.
    const std::map<int, Box> kRects = {
        {1, {147, 188, 504, 202}},  {2, {135, 188, 529, 202}},  {3, {0, 396, 800, 84}},    {4, {0, 396, 800, 84}},
        {5, {147, 188, 504, 202}},  {6, {147, 188, 504, 202}},  {7, {147, 188, 504, 202}},  {8, {135, 188, 529, 202}},
        {9, {135, 188, 529, 202}},  {10, {135, 188, 529, 202}}, {11, {236, 94, 331, 316}},  {12, {210, 122, 380, 271}},
        {13, {135, 188, 529, 202}}, {14, {147, 188, 504, 202}}, {15, {135, 188, 529, 202}}, {16, {122, 90, 555, 294}},
        {17, {147, 188, 504, 202}}, {18, {113, 87, 576, 374}},  {19, {122, 90, 555, 294}},  {20, {135, 188, 529, 202}},
        {21, {135, 188, 529, 202}}, {22, {135, 188, 529, 202}}, {23, {135, 188, 529, 202}}, {24, {135, 188, 529, 202}},
        {25, {135, 188, 529, 202}}, {26, {160, 97, 478, 271}},
    };
    auto request = [](int nShow, int nKind) {
        char line[160];
        std::snprintf(line, sizeof(line),
                      "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex %02X000000 00000000 00000000 "
                      "%02X000000 00000000 00000000\nwait 300\n",
                      nShow, nKind);
        return std::string(line);
    };
    auto shown = [&] {
        std::vector<IKVTCtrlBase*> ctrls;
        for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(kAlerts))
            if (pCtrl->IsWindowVisible()) ctrls.push_back(pCtrl);
        return ctrls;
    };
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    for (const auto& [nKind, rect] : kRects) {
        SCOPED_TRACE("kind " + std::to_string(nKind));
        ASSERT_TRUE(host.ShowPage(kLauncher));
        ASSERT_EQ(kit.RunScript(request(1, nKind)), 0);
        const std::vector<IKVTCtrlBase*> ctrls = shown();
        ASSERT_FALSE(ctrls.empty()) << "no tip shown";
        std::vector<Box> pressable;
        for (IKVTCtrlBase* pCtrl : ctrls) {
            const Box box = BoxOf(pCtrl);
            EXPECT_TRUE(box.x >= rect.x && box.y >= rect.y && box.x + box.w <= rect.x + rect.w &&
                        box.y + box.h <= rect.y + rect.h)
                << "control " << pCtrl->GetDlgCtrlID() << " at " << box << " outside " << rect;
            EXPECT_GE(box.y, kStripBottom) << "control " << pCtrl->GetDlgCtrlID();
            if (pCtrl->IsWindowEnabled() && box.w > 0 && box.h > 0) pressable.push_back(box);
        }
        for (const Box& box : pressable) {
            kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
            kit.Advance(300);
        }
        ASSERT_TRUE(host.ShowPage(kLauncher));
        ASSERT_EQ(kit.RunScript(request(0, nKind)), 0);
        EXPECT_TRUE(shown().empty()) << "controls left shown";
        EXPECT_EQ(host.CurrentPageId(), kLauncher);
    }
    // The launcher still takes touches where the tips stood.
    ASSERT_TRUE(host.ShowPage(kLauncher));
    kit.Advance(300);
    EXPECT_EQ(host.CurrentPageId(), kLauncher);
}

// The timed tip over the comfort settings leaves nothing of itself on the
// rows when it hides: the screen is then as a whole repaint draws it.
TEST_F(UnitTest, TheComfortSettingsTimedTipLeavesNothingBehindWhenItHides) {
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    ASSERT_TRUE(host.ShowPage(kVehiclePage, 7));
    kit.Advance(100);
    IKVTCtrlBase* pTrigger = host.FindCtrl(0xC3E2);  // the minus key of the row with the tip
    ASSERT_TRUE(pTrigger && pTrigger->IsWindowVisible());
    const Box key = BoxOf(pTrigger);
    kit.Touch(key.x + key.w / 2, key.y + key.h / 2);
    kit.Advance(100);
    ASSERT_TRUE(host.FindCtrl(0xC3EE) && host.FindCtrl(0xC3EE)->IsWindowVisible());
    kit.Advance(3500);
    ASSERT_FALSE(host.FindCtrl(0xC3EE)->IsWindowVisible());
    const CKVTScreen shown(host);
    InvalidateRect(host.Window(), nullptr, FALSE);
    const CKVTScreen repainted(host);
    int nStale = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x) nStale += shown.At(x, y) != repainted.At(x, y);
    EXPECT_EQ(nStale, 0) << "pixels the tip left";
}

// A question of a vehicle setting page (the factory reset's, the more-function
// page's restore) covers what lies under its panel whole and takes the touch
// there: a key under the open question (beside its Yes and No, which answer
// it) sends nothing and the question stays; the same on every page that asks
// one.
TEST_F(UnitTest, AKeyUnderAnOpenQuestionLeavesTheTouchToTheQuestion) {
    const UINT kPanel = 0xC405, kYes = 0xC406, kNo = 0xC407;
    const struct {
        UINT uSub;
        std::vector<UINT> path;  // touched to open the question: paging, then its trigger
    } pages[] = {
        {8, {0xC403}},
        {32, {0xC58E, 0xC58E, 0xCB22}},
    };
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    const auto keysSent = [] {
        unsigned long long sent = 0;
        for (CKVTRecordingParser* parser : kvtparsers::LiveParsers())
            if (IsEqualGUID(parser->ClassId(), CLSID_KVTCanBusSet)) sent += parser->CallCounts()["OnKeyDown"];
        return sent;
    };
    for (const auto& page : pages) {
        SCOPED_TRACE("sub page " + std::to_string(page.uSub));
        ASSERT_TRUE(host.ShowPage(kVehiclePage, page.uSub));
        kit.Advance(300);
        for (UINT uCtrlID : page.path) {
            const Box box = BoxOf(host.FindCtrl(uCtrlID));
            ASSERT_GT(box.w, 0) << std::hex << uCtrlID;
            kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
            kit.Advance(300);
        }
        ASSERT_TRUE(Visible(host.FindCtrl(kPanel))) << "the question opens";
        const Box panel = BoxOf(host.FindCtrl(kPanel));
        const auto onAnswer = [&](int x, int y) {
            for (UINT uAnswer : {kYes, kNo}) {
                const Box b = BoxOf(host.FindCtrl(uAnswer));
                if (x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return true;
            }
            return false;
        };
        int nUnder = 0;
        for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(kVehiclePage)) {
            const UINT uCtrlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
            const Box box = BoxOf(pCtrl);
            if (uCtrlID == kPanel || uCtrlID == kYes || uCtrlID == kNo || !pCtrl->IsWindowVisible() ||
                box.x < panel.x || box.y < panel.y || box.x + box.w > panel.x + panel.w ||
                box.y + box.h > panel.y + panel.h || onAnswer(box.x + box.w / 2, box.y + box.h / 2))
                continue;
            SCOPED_TRACE("control " + std::to_string(uCtrlID));
            ++nUnder;
            const unsigned long long before = keysSent();
            kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
            kit.Advance(300);
            EXPECT_EQ(keysSent(), before) << "a key under the question sent";
            EXPECT_TRUE(Visible(host.FindCtrl(kPanel))) << "the question stays";
        }
        EXPECT_GT(nUnder, 0) << "nothing under the question";
        const Box no = BoxOf(host.FindCtrl(kNo));
        kit.Touch(no.x + no.w / 2, no.y + no.h / 2);
        kit.Advance(300);
        EXPECT_FALSE(Visible(host.FindCtrl(kPanel)));
    }
}

// The unit started with a sub page of the vehicle plug-in shown.
class VehicleUnitTest : public UnitTest {
protected:
    // The plug-in's page, or null.
    CKVTPage* ShowVehiclePage(CKVTPageKit& kit, UINT uSub) {
        Start(kit);
        return kit.Host().ShowPage(kVehiclePage, uSub) ? kit.Host().Page(kVehiclePage) : nullptr;
    }
};

// The layouts of the vehicle plug-ins as shipped: those of their data
// folders and those made from row descriptions.
std::vector<std::u16string> VehicleLayouts() {
    namespace fs = std::filesystem;
    std::vector<std::u16string> names;
    for (const auto& folder : fs::recursive_directory_iterator(KVT_SOURCE_DIR "/plugins/vehicle")) {
        const fs::path& path = folder.path();
        if (path.parent_path().filename() != "data") continue;
        const std::string ext = path.extension().string();
        if (ext == ".xml" || ext == ".Xml") names.push_back(path.filename().u16string());
        if (ext == ".rows") names.push_back(path.stem().u16string() + u".Xml");
    }
    return names;
}

bool IsZero(const LOGFONTW& font) {
    static const LOGFONTW kZero = {};
    return std::memcmp(&font, &kZero, sizeof(font)) == 0;
}

// Every caption a vehicle layout gives a control from its texts, in the
// layout's font, fits the control's text rectangle: across for a text on one
// line, and one line high.
TEST_F(VehicleUnitTest, EveryCaptionOfTheVehicleLayoutsFitsItsControl) {
    CKVTPageKit kit;
    CKVTPage* page = ShowVehiclePage(kit, 2);
    ASSERT_NE(page, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    const std::vector<std::u16string> layouts = VehicleLayouts();
    ASSERT_GT(layouts.size(), 40u);
    int nCaptions = 0;
    for (const std::u16string& layout : layouts) {
        SCOPED_TRACE(PlatToUtf8(layout));
        KVTCtrlDataList* pList = nullptr;
        ASSERT_EQ(page->m_pIXmlLoader->LoadCtrlList(layout.c_str(), &pList), S_OK);
        for (const stCtrlData* entry : *pList) {
            if (!entry->byTextNum || !entry->szLngFile || !*entry->szLngFile || IsZero(entry->lfFont)) continue;
            const std::u16string text = page->GetLanguageFileText(entry->szLngFile, entry->pTextIndex[0]);
            if (text.empty()) continue;
            ++nCaptions;
            const RECT rc = IsRectEmpty(&entry->rcText) ? entry->rcCtrl : entry->rcText;
            HFONT font = CreateFontIndirectW(&entry->lfFont);
            HGDIOBJ old = SelectObject(dc, font);
            SIZE size{};
            LONG cxWidest = 0;
            int nLines = 0;
            for (size_t from = 0; from <= text.size(); ++nLines) {
                const size_t end = std::min(text.find(u'\n', from), text.size());
                GetTextExtentPoint32W(dc, text.c_str() + from, static_cast<int>(end - from), &size);
                cxWidest = std::max(cxWidest, size.cx);
                from = end + 1;
            }
            SelectObject(dc, old);
            DeleteObject(font);
            const bool bOneLine = (entry->uTextFormat & DT_SINGLELINE) || !(entry->uTextFormat & DT_WORDBREAK);
            if (bOneLine) {
                EXPECT_LE(cxWidest, rc.right - rc.left)
                    << "control " << std::hex << entry->uCtrlID << std::dec << " \"" << PlatToUtf8(text) << "\"";
                EXPECT_EQ(nLines, 1) << "control " << std::hex << entry->uCtrlID << " shows one line of \""
                                     << PlatToUtf8(text) << "\"";
            }
            EXPECT_LE(size.cy * (bOneLine ? 1 : nLines), rc.bottom - rc.top)
                << "control " << std::hex << entry->uCtrlID << std::dec << " \"" << PlatToUtf8(text) << "\"";
        }
    }
    DeleteDC(dc);
    EXPECT_GT(nCaptions, 0);
}

// A fresh unit whose car offers the lights alone: sub page 1 (the first page
// the car offers) shows the lights, its menu button highlighted, though the
// function bitmap comes after the page first shows.
TEST_F(UnitTest, TheFirstVehiclePageShownIsTheFirstTheCarOffers) {
    const UINT kLights = 0xC10E, kAirSetupFirstRow = 0xC251;
    CKVTPageKit kit;
    Start(kit);
    ASSERT_EQ(kit.RunScript("set canbus funcs 0x8\nset canbus funcs2 0\npage 94 1\nwait 300\n"), 0);
    CKVTHost& host = kit.Host();
    std::vector<UINT> shownButtons;
    for (UINT uCtrlID : kMenuButtons)
        if (host.FindCtrl(uCtrlID) && host.FindCtrl(uCtrlID)->IsWindowVisible()) shownButtons.push_back(uCtrlID);
    EXPECT_EQ(shownButtons, std::vector<UINT>{kLights});
    ASSERT_NE(host.FindCtrl(kLights), nullptr);
    EXPECT_FALSE(host.FindCtrl(kLights)->IsWindowEnabled()) << "the lights' button highlighted";
    EXPECT_EQ(host.FindCtrl(kAirSetupFirstRow), nullptr) << "the air setup page shown";
}

// Every list of active messages names each message the car may report (0
// to 399): a name of its own in its file, never a number ("Warning message
// 12", "State 1 (2)") nor the heading above the list. Each numbered file is
// a table the car chooses; the older page set's files hold the heading at
// 400.
TEST_F(VehicleUnitTest, EveryMessageListNamesItsMessages) {
    CKVTPageKit kit;
    CKVTPage* page = ShowVehiclePage(kit, 21);
    ASSERT_NE(page, nullptr);
    const struct {
        const char16_t* file;
        int count;  // messages named
        const char16_t* heading;  // the file's text 400, or null
    } files[] = {
        {u"WarningRec.lng", 400, u"Active warnings"}, {u"StateRec.lng", 400, u"Active state messages"},
        {u"WarningRec0.lng", 400, nullptr},           {u"WarningRec1.lng", 400, nullptr},
        {u"StateRec0.lng", 400, nullptr},             {u"StateRec1.lng", 400, nullptr},
        {u"CarStateInfoRec0.lng", 400, nullptr},      {u"CarStateInfoRec1.lng", 400, nullptr},
        {u"CarComfotInfoRec0.lng", 400, nullptr},     {u"CarComfotInfoRec1.lng", 400, nullptr},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(PlatToUtf8(f.file));
        std::set<std::u16string> names;
        for (int n = 0; n < f.count; ++n) {
            const std::u16string name = page->GetLanguageFileText(f.file, n);
            const std::string text = PlatToUtf8(name);
            EXPECT_FALSE(name.empty()) << "message " << n;
            EXPECT_TRUE(name.empty() || (!std::isdigit(static_cast<unsigned char>(text.back())) && text.back() != ')'))
                << "message " << n << " is a number: " << text;
            EXPECT_TRUE(names.insert(name).second) << "message " << n << " named as another: " << text;
        }
        if (f.heading) {
            EXPECT_EQ(page->GetLanguageFileText(f.file, 400), f.heading);
            EXPECT_EQ(names.count(f.heading), 0u);
        }
    }
}

// The tyre view's panels: each covers a tyre's value and mark whole or
// not at all (none shows half beside it); each text wraps within its
// rectangle and runs under none of the panel's keys.
TEST_F(VehicleUnitTest, TheTyreViewPanelsCoverWholeValuesAndKeepTheirTextsClearOfTheirKeys) {
    CKVTPageKit kit;
    CKVTPage* page = ShowVehiclePage(kit, 37);
    ASSERT_NE(page, nullptr);
    KVTCtrlDataList* pList = nullptr;
    ASSERT_EQ(page->m_pIXmlLoader->LoadCtrlList(u"CanBusLuntaiViewPage.Xml", &pList), S_OK);
    std::map<UINT, const stCtrlData*> entries;
    for (const stCtrlData* entry : *pList) entries[entry->uCtrlID] = entry;
    const struct {
        UINT back;
        std::vector<UINT> texts, keys;
    } panels[] = {
        {0xCC5C, {0xCC5D}, {0xCC5E, 0xCC60, 0xCC5F}},
        {0xCC61, {0xCC62, 0xCC63, 0xCC64, 0xCC65}, {0xCC66}},
    };
    HDC dc = CreateCompatibleDC(nullptr);
    for (const auto& panel : panels) {
        ASSERT_EQ(entries.count(panel.back), 1u) << std::hex << panel.back;
        const RECT& back = entries[panel.back]->rcCtrl;
        for (UINT uTyre = 0xCC54; uTyre <= 0xCC5B; ++uTyre) {
            ASSERT_EQ(entries.count(uTyre), 1u) << std::hex << uTyre;
            const RECT& tyre = entries[uTyre]->rcCtrl;
            RECT both{};
            if (IntersectRect(&both, &back, &tyre)) {
                EXPECT_TRUE(EqualRect(&both, &tyre)) << "panel " << std::hex << panel.back << " covers part of " << uTyre;
            }
        }
        for (UINT uText : panel.texts) {
            ASSERT_EQ(entries.count(uText), 1u) << std::hex << uText;
            const stCtrlData& entry = *entries[uText];
            const RECT rc = IsRectEmpty(&entry.rcText) ? entry.rcCtrl : entry.rcText;
            const std::u16string text = page->GetLanguageFileText(entry.szLngFile, entry.pTextIndex[0]);
            ASSERT_FALSE(text.empty()) << std::hex << uText;
            HFONT font = CreateFontIndirectW(&entry.lfFont);
            HGDIOBJ old = SelectObject(dc, font);
            RECT drawn = rc;
            DrawTextW(dc, text.c_str(), -1, &drawn, entry.uTextFormat | DT_CALCRECT);
            SelectObject(dc, old);
            DeleteObject(font);
            EXPECT_LE(drawn.bottom, rc.bottom) << std::hex << uText << " \"" << PlatToUtf8(text) << "\"";
            for (UINT uKey : panel.keys) {
                ASSERT_EQ(entries.count(uKey), 1u) << std::hex << uKey;
                RECT both{};
                EXPECT_FALSE(IntersectRect(&both, &rc, &entries[uKey]->rcCtrl))
                    << "text " << std::hex << uText << " runs under key " << uKey;
            }
        }
    }
    DeleteDC(dc);
}

// A record as the hex words of a script's item.
template <class Record>
std::string HexOf(const Record& record) {
    std::string hex;
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    char byte[3];
    for (size_t i = 0; i < sizeof(record); ++i) {
        std::snprintf(byte, sizeof(byte), "%02X", p[i]);
        hex += byte;
        if (i % 4 == 3) hex += ' ';
    }
    return hex;
}

// The service page's cells hold whatever the car sends, in the layout's
// fonts: a car text of three lines within its box, and the widest numbers
// with their units on one line within their boxes, clear of the edges (the
// page keeps a margin of 10 on each side).
TEST_F(VehicleUnitTest, TheServicePagesCellsHoldTheCarsTextAndTheWidestNumbers) {
    const int kMargin = 10;
    CKVTPageKit kit;
    CKVTPage* page = ShowVehiclePage(kit, 34);
    ASSERT_NE(page, nullptr);
    CARMAINTAININFO info = {};
    const std::u16string carText =
        u"Oil service due in 300 km: brake fluid to change, wiper blades worn, front tyres near their wear limit, "
        u"see your dealer soon";
    std::copy(carText.begin(), carText.end(), info.szText);
    const struct {
        BYTE unit;
        int32_t distance1, days1, distance2, days2;
    } records[] = {{2, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), 99999, 2147483647},
                   {1, 2147483647, 45, -99999, -1}};
    ASSERT_EQ(kit.RunScript("wait 300\n"), 0);  // the car's own record first
    KVTCtrlDataList* pList = nullptr;
    ASSERT_EQ(page->m_pIXmlLoader->LoadCtrlList(u"CarMainTainSysPage.Xml", &pList), S_OK);
    HDC dc = CreateCompatibleDC(nullptr);
    for (const auto& r : records) {
        info.byDistanceUnit = r.unit;
        info.nDistance1 = r.distance1, info.nDays1 = r.days1, info.nDistance2 = r.distance2, info.nDays2 = r.days2;
        ASSERT_EQ(kit.RunScript("event {DD0281F2-FE26-452A-B82B-5006DEB3D036} 0xAB01 56 hex " + HexOf(info) +
                                "\nwait 100\n"),
                  0);
        for (const stCtrlData* entry : *pList) {
            const UINT uID = entry->uCtrlID;
            if (uID != 0xCBE3 && uID != 0xCBE7 && uID != 0xCBE8 && uID != 0xCBEB && uID != 0xCBEC) continue;
            IKVTCtrlBase* pCtrl = kit.Host().FindCtrl(uID);
            ASSERT_NE(pCtrl, nullptr) << std::hex << uID;
            WCHAR text[300] = {};
            pCtrl->GetWindowText(text, 300);
            const Box box = BoxOf(pCtrl);
            HFONT font = CreateFontIndirectW(&entry->lfFont);
            HGDIOBJ old = SelectObject(dc, font);
            RECT rc = {0, 0, box.w - 2 * kMargin, 0};
            const bool bCarText = uID == 0xCBE3;
            DrawTextW(dc, text, -1, &rc, DT_CALCRECT | (bCarText ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE));
            if (bCarText) {
                RECT rcLine = {0, 0, box.w, 0};
                DrawTextW(dc, u"A", -1, &rcLine, DT_CALCRECT | DT_SINGLELINE);
                EXPECT_GE(rc.bottom - rc.top, 3 * (rcLine.bottom - rcLine.top)) << "the car's text of three lines: \"" << PlatToUtf8(text) << "\"";
            }
            SelectObject(dc, old);
            DeleteObject(font);
            EXPECT_LE(rc.right - rc.left, box.w - 2 * kMargin) << std::hex << uID << " \"" << PlatToUtf8(text) << "\"";
            EXPECT_LE(rc.bottom - rc.top, box.h) << std::hex << uID << " \"" << PlatToUtf8(text) << "\"";
            EXPECT_NE(text[0], 0) << std::hex << uID;
        }
    }
    DeleteDC(dc);
}

// The tyre and door tips draw the car as it stands: each tyre's mark on
// the car's side where its wheel is, every door and lid below the tip's
// title band (the frame's top 36).
TEST_F(UnitTest, TheTyreAndDoorTipsPlaceTheirPicturesOnTheCar) {
    const int kTipTop = 188, kBand = 36;
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    ASSERT_TRUE(host.ShowPage(1));
    auto tip = [](int nKind) {
        char line[160];
        std::snprintf(line, sizeof(line),
                      "event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex 01000000 00000000 00000000 "
                      "%02X000000 00000000 00000000\nwait 300\n",
                      nKind);
        return std::string(line);
    };
    ASSERT_EQ(kit.RunScript("set mcu tyrelow 0xF\nset mcu doors 0x3F\n" + tip(6)), 0);
    const Box car = BoxOf(host.FindCtrl(0xC0A0));
    ASSERT_GT(car.w, 0);
    for (UINT uMark = 0xC0A1; uMark <= 0xC0A8; ++uMark) {
        IKVTCtrlBase* pMark = host.FindCtrl(uMark);
        ASSERT_TRUE(pMark && pMark->IsWindowVisible()) << std::hex << uMark;
        const Box mark = BoxOf(pMark);
        EXPECT_TRUE(mark.x < car.x + car.w && car.x < mark.x + mark.w && mark.y >= car.y &&
                    mark.y + mark.h <= car.y + car.h)
            << std::hex << uMark << std::dec << " at " << mark << " beside the car at " << car;
    }
    ASSERT_EQ(kit.RunScript(tip(7)), 0);
    int nPictures = 0;
    for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(KVT_VEHICLEALERT_PAGE)) {
        const UINT uID = pCtrl->GetDlgCtrlID();
        if (!pCtrl->IsWindowVisible() || uID < 0xC057 || uID > 0xC063) continue;
        ++nPictures;
        EXPECT_GE(BoxOf(pCtrl).y, kTipTop + kBand) << std::hex << uID << std::dec << " at " << BoxOf(pCtrl);
    }
    EXPECT_EQ(nPictures, 7) << "six doors and lids and the car";
}

// The skin description of a package of the vehicle plug-ins ("X.KSkin" is
// made from "X.txt" of a data folder), by the package's name in any case.
std::filesystem::path SkinSourceOf(const std::string& package) {
    namespace fs = std::filesystem;
    auto lower = [](std::string text) {
        for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return text;
    };
    const std::string stem = lower(fs::path(package).stem().string());
    for (const auto& file : fs::recursive_directory_iterator(KVT_SOURCE_DIR "/plugins/vehicle")) {
        const fs::path& path = file.path();
        if (path.parent_path().filename() == "data" && path.extension() == ".txt" && lower(path.stem().string()) == stem)
            return path;
    }
    return {};
}

// Every list of the vehicle layouts shows whole rows: its height is a whole
// number of its row picture's (the second image), so no row is cut at the
// bottom.
TEST(VehicleLayouts, EveryListShowsWholeRows) {
    namespace fs = std::filesystem;
    const std::string kList = "class=\"KVTListCtrl\" rect=\"", kSkin = "<Layout skin=\"";
    int nLists = 0;
    for (const auto& file : fs::recursive_directory_iterator(KVT_SOURCE_DIR "/plugins/vehicle")) {
        const fs::path& path = file.path();
        const std::string ext = path.extension().string();
        if (path.parent_path().filename() != "data" || (ext != ".xml" && ext != ".Xml")) continue;
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t skinAt = text.find(kSkin);
        if (skinAt == std::string::npos) continue;
        const std::string package = text.substr(skinAt + kSkin.size(), text.find('"', skinAt + kSkin.size()) - skinAt - kSkin.size());
        for (size_t at = text.find(kList); at != std::string::npos; at = text.find(kList, at + 1)) {
            int x = 0, y = 0, cx = 0, nHeight = 0, nBackground = 0, nRow = 0;
            ASSERT_EQ(std::sscanf(text.c_str() + at + kList.size(), "%d,%d,%d,%d\" images=\"%d,%d", &x, &y, &cx, &nHeight,
                                  &nBackground, &nRow),
                      6)
                << path.filename();
            const fs::path source = SkinSourceOf(package);
            ASSERT_FALSE(source.empty()) << path.filename() << ": no description of " << package;
            std::ifstream images(source);
            std::string line;
            int nRowHeight = 0;
            while (std::getline(images, line) && !nRowHeight) {
                std::istringstream words(line);
                std::string word;
                int id = 0, w = 0, h = 0;
                if (words >> word >> id >> w >> h && word == "image" && id == nRow) nRowHeight = h;
            }
            ASSERT_GT(nRowHeight, 0) << path.filename() << ": no image " << nRow << " in " << source.filename();
            ++nLists;
            EXPECT_EQ(nHeight % nRowHeight, 0) << path.filename() << ": a list " << nHeight << " high of rows "
                                               << nRowHeight << " high";
        }
    }
    EXPECT_GE(nLists, 4);
}

// The car state's overview says which list has no entries: its text for an
// empty list 1 names list 1 as the button opening it does, beside the
// button of list 2.
TEST(VehicleLayouts, TheCarStatesNoEntriesTextNamesList1) {
    std::ifstream in(SkinSourceOf("CanBusCarStatePage.KSkin"));
    std::map<int, std::string> captions;  // by image
    std::string line;
    int nImage = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "image") words >> nImage;
        if (word != "text") continue;
        size_t at = 0;
        for (int field = 0; field < 7 && at != std::string::npos; ++field) at = line.find(' ', at + 1);
        if (at != std::string::npos) captions[nImage] = line.substr(at + 1);
    }
    ASSERT_EQ(captions[3], "State messages 1") << "the button opening list 1";
    EXPECT_NE(captions[2].find(captions[3]), std::string::npos) << "\"" << captions[2] << "\"";
}

// Every key a control of the vehicle pages sends to the car is one the car
// answers, on every sub page: the vehicle settings' (94) to the car bus, the
// older pages' (87) to the microcontroller, the tyre monitor's (16) to the
// tyre-pressure system. The host says in its debug output of a key its
// device leaves unanswered, and a device of a key it takes on purpose
// without a change why it does nothing. The function menus' keys are the
// host's.
TEST_F(VehicleUnitTest, TheCarAnswersEveryKeyOfTheVehiclePages) {
    constexpr UINT kOlderVehiclePage = 87, kTyrePage = 16;
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    const PFN_KVTEVENTCALLBACK ignore = [](UINT, UINT, LPARAM, void*) -> LRESULT { return 0; };
    auto canbus = BindParser<IKVTCanBusSet>(CLSID_KVTCanBusSet, IID_IKVTCanBusSet, ignore, nullptr);
    auto mcu = BindParser<IKVTMcuComm>(CLSID_KVTMcuComm, IID_IKVTMcuComm, ignore, nullptr);
    auto tyres = BindParser<IKVTTirePres>(CLSID_KVTTirePresParser, IID_IKVTTirePres, ignore, nullptr);
    ASSERT_TRUE(canbus && mcu && tyres);
    // Page 94's menu, and the older pages' buttons of the layout it shares
    // (hidden on page 94).
    std::set<UINT> olderMenu = kMenuButtons;
    for (UINT uCtrlID = 0xC102; uCtrlID <= 0xC107; ++uCtrlID) olderMenu.insert(uCtrlID);
    const struct {
        UINT uPage, uFirstSub, uLastSub;
        std::set<UINT> menu;  // the function menu's buttons
        std::function<void(UINT uSub, UINT uKey)> press;
    } pages[] = {
        {kVehiclePage, kFirstSub, kLastSub, olderMenu, [&](UINT uSub, UINT uKey) { canbus->OnKeyDown(uSub, uKey); }},
        {kOlderVehiclePage, 2, 7, {0xC102, 0xC103, 0xC104, 0xC105, 0xC106, 0xC107, 0xC117, 0xC118},
         [&](UINT, UINT uKey) { mcu->OnKeyDown(uKey); }},
        {kTyrePage, 1, 6, {}, [&](UINT, UINT uKey) { tyres->OnKeyDown(uKey); }},
    };
    int nKeys = 0;
    std::vector<std::string> unanswered;
    for (const auto& page : pages) {
        for (UINT uSub = page.uFirstSub; uSub <= page.uLastSub; ++uSub) {
            if (!host.ShowPage(page.uPage, uSub)) continue;  // an id that makes no page
            kit.Advance(300);
            std::set<UINT> keys;
            for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(page.uPage)) {
                const UINT uCtrlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
                bool bComm = false;
                const UINT uKey = host.Page(page.uPage)->GetPageCtrlKeyID(uCtrlID, bComm);
                if (uKey && !bComm && !page.menu.count(uCtrlID)) keys.insert(uKey);
            }
            for (UINT uKey : keys) {
                ++nKeys;
                PlatClearDebugLog();
                page.press(uSub, uKey);
                kit.Advance(100);
                if (PlatDebugLogContains(u"leaves key") && !PlatDebugLogContains(u"does nothing: "))
                    unanswered.push_back(std::to_string(page.uPage) + "/" + std::to_string(uSub) + " key " +
                                         std::to_string(uKey));
            }
        }
    }
    EXPECT_GT(nKeys, 0);
    std::string list;
    for (const std::string& key : unanswered) list += "\n  " + key;
    EXPECT_TRUE(unanswered.empty()) << "keys the car leaves unanswered:" << list;
}

// ---- The car's answers, as the vehicle pages show them.

// The text a control shows; "(none)" for a control the unit lacks.
std::string TextOf(CKVTHost& host, UINT uCtrlID) {
    IKVTCtrlBase* pCtrl = host.FindCtrl(uCtrlID);
    if (!pCtrl) return "(none)";
    WCHAR text[300] = {};
    pCtrl->GetWindowText(text, 300);
    return PlatToUtf8(text);
}

// A finger on the middle of a shown control, and the unit's answer after it.
void TouchCtrl(CKVTPageKit& kit, UINT uCtrlID) {
    IKVTCtrlBase* pCtrl = kit.Host().FindCtrl(uCtrlID);
    ASSERT_TRUE(Visible(pCtrl)) << "control " << std::hex << uCtrlID << " is not shown";
    const Box box = BoxOf(pCtrl);
    kit.Touch(box.x + box.w / 2, box.y + box.h / 2);
    kit.Advance(300);
}

// The texts the shown controls of a page show.
std::set<std::string> ShownTexts(UINT uPageID) {
    std::set<std::string> texts;
    for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(uPageID)) {
        if (!pCtrl->IsWindowVisible()) continue;
        WCHAR text[300] = {};
        pCtrl->GetWindowText(text, 300);
        if (text[0]) texts.insert(PlatToUtf8(text));
    }
    return texts;
}

// The tyre settings page as a person uses it: each row's minus and plus
// change what the row shows, its value cells stand in their boxes, and the
// calibrate question leads, through its answers (each a picture of its own
// size), to the car's message.
TEST_F(VehicleUnitTest, TheTyreSettingsRowsAndCalibrationAnswer) {
    CKVTPageKit kit;
    PlatClearDebugLog();
    ASSERT_NE(ShowVehiclePage(kit, 27), nullptr);
    kit.Advance(300);
    CKVTHost& host = kit.Host();
    EXPECT_FALSE(PlatDebugLogContains(u"did not take its images")) << "a value cell without its box";
    const struct {
        const char* what;
        UINT uTouched, uValue;
        const char* before;
        const char* after;
    } rows[] = {
        {"the pressure warning off", 0xC83B, 0xC83A, "On", "Off"},
        {"and on again", 0xC839, 0xC83A, "Off", "On"},
        {"the warning a degree higher", 0xC83F, 0xC83E, "40 °C", "41 °C"},
        {"and lower", 0xC83D, 0xC83E, "41 °C", "40 °C"},
        {"and lower", 0xC83D, 0xC83E, "40 °C", "39 °C"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(TextOf(host, row.uValue), row.before);
        TouchCtrl(kit, row.uTouched);
        EXPECT_EQ(TextOf(host, row.uValue), row.after);
    }
    const UINT kAsk = 0xC841, kWhich = 0xC846, kMessage = 0xC84C;
    const struct {
        const char* what;
        UINT uTouched;
        std::vector<UINT> shown;  // of the three dialogues' texts
    } steps[] = {
        {"Calibrate asks", 0xC832, {kAsk}},
        {"Yes asks which tyres", 0xC844, {kWhich}},
        {"the front tyres: the car's message", 0xC847, {kMessage}},
        {"OK closes it", 0xC84D, {}},
    };
    // Where the question's panel shows between and under its answers: its own
    // colour, as beside them, not an answer's picture running over.
    const auto panelBetweenAnswers = [&] {
        const CKVTScreen screen(host);
        const COLORREF panel = screen.At(197, 215);
        for (const auto& [x, y] : {std::pair{333, 215}, {465, 215}, {260, 243}, {530, 243}})
            EXPECT_EQ(screen.At(x, y), panel) << x << ", " << y;
    };
    // The car's message lies clear of every row: no control of the page
    // meets its panel but its own text and OK.
    const UINT kMessagePanel = 0xC84B, kMessageOk = 0xC84D;
    const auto messageClearOfRows = [&] {
        const Box panel = BoxOf(host.FindCtrl(kMessagePanel));
        for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(kVehiclePage)) {
            const UINT uCtrlID = static_cast<UINT>(pCtrl->GetDlgCtrlID());
            if (!Visible(pCtrl) || uCtrlID == kMessagePanel || uCtrlID == kMessage || uCtrlID == kMessageOk) continue;
            const Box box = BoxOf(pCtrl);
            EXPECT_TRUE(box.x >= panel.x + panel.w || panel.x >= box.x + box.w || box.y >= panel.y + panel.h ||
                        panel.y >= box.y + box.h)
                << "control " << std::hex << uCtrlID << " under the car's message";
        }
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        TouchCtrl(kit, step.uTouched);
        if (Visible(host.FindCtrl(kWhich))) panelBetweenAnswers();
        if (Visible(host.FindCtrl(kMessage))) messageClearOfRows();
        for (UINT uText : {kAsk, kWhich, kMessage})
            EXPECT_EQ(Visible(host.FindCtrl(uText)),
                      std::find(step.shown.begin(), step.shown.end(), uText) != step.shown.end())
                << std::hex << uText;
    }
    EXPECT_EQ(TextOf(host, kMessage), "Calibration started.");
    EXPECT_TRUE(Visible(host.FindCtrl(0xC834))) << "the heading the message hid, back";
}

// The tyre monitor's pressure limits read in the unit chosen, number and
// word alike (3.0 bar is about 44 psi, 300 kPa), and each minus or plus
// moves the number shown by one step of that unit; the high limit stays
// above the low one (the step refused, said in the status line).
TEST_F(UnitTest, TheTyreLimitsFollowThePressureUnitChosen) {
    constexpr UINT kTyrePage = 16, kHigh = 0x1020, kHighMinus = 0x1021, kHighPlus = 0x1022, kLow = 0x1024,
                   kLowMinus = 0x1025, kLowPlus = 0x1026, kNextUnit = 0x1029;
    const struct {
        const char* what;
        const char* script;
        int nexts;  // touches of the unit's Next
        UINT uTouched, uValue;
        const char* before;
        const char* after;
    } cases[] = {
        {"bar: the high limit up", "", 0, kHighPlus, kHigh, "3.0 bar", "3.1 bar"},
        {"bar: the low limit down", "", 0, kLowMinus, kLow, "1.8 bar", "1.7 bar"},
        {"psi: the high limit up", "", 1, kHighPlus, kHigh, "44 psi", "45 psi"},
        {"psi: the high limit down", "", 1, kHighMinus, kHigh, "44 psi", "43 psi"},
        {"psi: the low limit up", "", 1, kLowPlus, kLow, "26 psi", "27 psi"},
        {"psi: the low limit down", "", 1, kLowMinus, kLow, "26 psi", "25 psi"},
        {"kPa: the high limit down", "", 2, kHighMinus, kHigh, "300.0 kPa", "290.0 kPa"},
        {"kPa: the low limit up", "", 2, kLowPlus, kLow, "180.0 kPa", "190.0 kPa"},
        {"the low limit up to the high one: refused", "set tyre highpres 190\n", 0, kLowPlus, kLow, "1.8 bar",
         "1.8 bar"},
        {"the high limit down to the low one: refused", "set tyre highpres 190\n", 0, kHighMinus, kHigh, "1.9 bar",
         "1.9 bar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CKVTPageKit kit;
        Start(kit);
        ASSERT_EQ(kit.RunScript(c.script), 0);
        CKVTHost& host = kit.Host();
        ASSERT_TRUE(host.ShowPage(kTyrePage, 2));
        kit.Advance(300);
        for (int i = 0; i < c.nexts; ++i) TouchCtrl(kit, kNextUnit);
        EXPECT_EQ(TextOf(host, c.uValue), c.before);
        TouchCtrl(kit, c.uTouched);
        EXPECT_EQ(TextOf(host, c.uValue), c.after);
    }
}

// At the ends of their ranges a row's keys still answer as the car's own
// menu does: a choice of named options goes round from its last to its
// first, a two-way choice flips, a timer's minute and day go round as a
// clock's, the dashboard light's delay steps by half a second; the park
// alarm page's rear camera shows its picture on the unit's screen (the
// host's stand-in).
TEST_F(VehicleUnitTest, TheCarAnswersEveryRowKeyAtTheEndsOfItsRange) {
    const struct {
        const char* what;
        UINT uSub;
        std::vector<UINT> before;  // touched first: a tab, a timer's panel
        UINT uTouched, uValue;
        const char* shown;
        const char* after;
    } cases[] = {
        {"the seat heating's last choice", 2, {0xC2DE}, 0xC268, 0xC267, "All seats", "Off"},
        {"the unlock's two doors", 4, {}, 0xC350, 0xC34F, "All doors", "Driver only"},
        {"and back", 4, {}, 0xC34E, 0xC34F, "All doors", "Driver only"},
        {"the dashboard light's delay", 5, {0xC2DE}, 0xC3A9, 0xC3A8, "2.5 s", "3.0 s"},
        {"and shorter", 5, {0xC2DE}, 0xC3A7, 0xC3A8, "2.5 s", "2.0 s"},
        {"the window mode's last choice", 31, {}, 0xC973, 0xC972, "Comfort", "Manual"},
        {"timer 2's day before Once", 18, {0xC610}, 0xC61F, 0xC621, "Once", "Daily"},
        {"timer 3's minute before 00", 18, {0xC2DE, 0xC614}, 0xC61C, 0xC61E, "00", "59"},
        {"timer 3's day after Daily", 18, {0xC2DE, 0xC614}, 0xC620, 0xC621, "Daily", "Once"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", sub page " + std::to_string(c.uSub));
        std::filesystem::remove_all(PlatGetRoot() + "/SimDevices");  // the car's settings as it left the works
        CKVTPageKit kit;
        ASSERT_NE(ShowVehiclePage(kit, c.uSub), nullptr);
        kit.Advance(300);
        for (UINT uCtrl : c.before) TouchCtrl(kit, uCtrl);
        EXPECT_EQ(TextOf(kit.Host(), c.uValue), c.shown);
        TouchCtrl(kit, c.uTouched);
        EXPECT_EQ(TextOf(kit.Host(), c.uValue), c.after);
    }
    CKVTPageKit kit;
    ASSERT_NE(ShowVehiclePage(kit, 10), nullptr);
    kit.Advance(300);
    TouchCtrl(kit, 0xC4FE);  // the second tab: the rear camera's row
    EXPECT_EQ(kit.Host().ProgramOnScreen(), u"");
    TouchCtrl(kit, 0xC4FB);
    EXPECT_EQ(kit.Host().ProgramOnScreen(), u"Rear Camera") << "the rear camera's picture on the unit's screen";
}

// The car reports its numbers in the units chosen on the unit page: the
// fuel and trip page, the driving data and the speed warning show the same
// values in kilometres and litres, in miles and mpg, in nautical miles and
// kWh; a record without the unit chosen keeps its own (the fuel and trip
// page has no nmi or kWh), and a missing value stays missing.
TEST_F(VehicleUnitTest, TheCarsNumbersFollowTheUnitsChosen) {
    const struct {
        const char* what;
        int distance, consumption, speed;  // the unit page's choices
        UINT uSub;
        std::vector<std::string> shown, gone;
    } cases[] = {
        {"metric", 0, 0, 0, 19, {"412", "7.4", "1250", "6.8", "54", "km", "L/100km", "km/h", "--"}, {}},
        {"miles, mpg and mph", 1, 1, 1, 19, {"256", "31.8", "777", "34.6", "34", "mls", "mpg(US)", "mls/h", "--"},
         {"412", "7.4", "1250", "54"}},
        {"nmi and kWh: the record's own units", 2, 2, 0, 19, {"412", "7.4", "km", "L/100km"}, {}},
        {"metric", 0, 0, 0, 33, {"6.40 L/100km", "38 km", "1250 km", "52 km/h"}, {}},
        {"miles, mpg and mph", 1, 1, 1, 33, {"36.80 mpg", "24 mile", "777 mile", "32 mph"}, {"38 km", "1250 mile"}},
        {"nmi and kWh", 2, 2, 0, 33, {"57.00 kWh/100km", "21 nmi", "675 nmi"}, {"6.40 kWh/100km"}},
        {"km/h", 0, 0, 0, 20, {"30", "50", "70", "90", "110"}, {}},
        {"mph", 0, 0, 1, 20, {"19", "31", "43", "56", "68"}, {"110"}},
        {"km", 0, 0, 0, 34, {"2300 km", "8100 km"}, {}},
        {"miles", 1, 0, 0, 34, {"1429 mile", "5033 mile"}, {"2300 mile"}},
    };
    CKVTPageKit kit;
    ASSERT_NE(ShowVehiclePage(kit, 2), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", sub page " + std::to_string(c.uSub));
        ASSERT_EQ(kit.RunScript("set canbus units0 " + std::to_string(c.distance) + "\nset canbus units1 " +
                                std::to_string(c.consumption) + "\nset canbus units5 " + std::to_string(c.speed) + "\n"),
                  0);
        ASSERT_TRUE(kit.Host().ShowPage(kVehiclePage, c.uSub));
        kit.Advance(300);
        const std::set<std::string> texts = ShownTexts(kVehiclePage);
        std::string all;
        for (const std::string& text : texts) all += " \"" + text + "\"";
        for (const std::string& text : c.shown) EXPECT_EQ(texts.count(text), 1u) << text << " among" << all;
        for (const std::string& text : c.gone) EXPECT_EQ(texts.count(text), 0u) << text << " among" << all;
    }
}

// Each row of the unit page offers the units of its own quantity only:
// stepping up and down through it shows each of them, and nothing else.
TEST_F(VehicleUnitTest, EachUnitRowOffersItsOwnQuantitysUnits) {
    const UINT kNextScreen = 0xC58E;
    const struct {
        const char* what;
        UINT uMinus, uValue, uPlus;
        bool bSecondScreen;
        std::set<std::string> units;
    } rows[] = {
        {"distance", 0xC551, 0xC552, 0xC553, false, {"km", "mile", "nmi"}},
        {"consumption", 0xC555, 0xC556, 0xC557, false, {"L/100km", "mpg", "kWh/100km"}},
        {"temperature", 0xC559, 0xC55A, 0xC55B, false, {"°C", "°F"}},
        {"pressure", 0xC55D, 0xC55E, 0xC55F, false, {"kPa", "psi"}},
        {"volume", 0xC561, 0xC562, 0xC563, true, {"L", "gal"}},
        {"speed", 0xC565, 0xC566, 0xC567, true, {"km/h", "mph"}},
    };
    CKVTPageKit kit;
    ASSERT_NE(ShowVehiclePage(kit, 12), nullptr);
    kit.Advance(300);
    CKVTHost& host = kit.Host();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.bSecondScreen && !Visible(host.FindCtrl(row.uValue))) TouchCtrl(kit, kNextScreen);
        std::set<std::string> seen = {TextOf(host, row.uValue)};
        for (UINT uKey : {row.uMinus, row.uMinus, row.uMinus, row.uPlus, row.uPlus, row.uPlus, row.uPlus}) {
            TouchCtrl(kit, uKey);
            seen.insert(TextOf(host, row.uValue));
        }
        EXPECT_EQ(seen, row.units);
    }
}

// The cluster lighting's row has only plus: each touch moves the level bar
// a step and the number beside it with it; from the top it wraps to 0.
TEST_F(VehicleUnitTest, TheClusterLightingsNumberFollowsItsBarAndWrapsAtTheTop) {
    const UINT kPlus = 0xC3F4, kNumber = 0xC3F3, kBar = 0xC3F7;
    CKVTPageKit kit;
    ASSERT_NE(ShowVehiclePage(kit, 14), nullptr);
    kit.Advance(300);
    CKVTHost& host = kit.Host();
    const auto bar = [&] {
        int nPos = -1;
        if (IKVTCtrlBase* pBar = host.FindCtrl(kBar)) pBar->BaseMsgEx(SLDCMD_GETPOS, reinterpret_cast<WPARAM>(&nPos), 0);
        return nPos;
    };
    const struct {
        const char* number;
        int nBar;
    } steps[] = {{"6", 60}, {"7", 70}, {"8", 80}, {"9", 90}, {"10", 100}, {"0", 0}, {"1", 10}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " touches");
        if (i > 0) TouchCtrl(kit, kPlus);
        EXPECT_EQ(TextOf(host, kNumber), steps[i].number);
        EXPECT_EQ(bar(), steps[i].nBar);
    }
}

// The engine pre-heating timers read in the clock the car's time page sets:
// 24-hour, then, once the clock is turned there, with AM and PM.
TEST_F(VehicleUnitTest, ThePreHeatingTimersFollowTheCarsClock) {
    const UINT kClockPlus = 0xC523, kTimer1 = 0xC60C, kTimer2 = 0xC610;
    const struct {
        const char* clock;
        const char* timer1;
        const char* timer2;
    } clocks[] = {{"24H", "6:30", "17:45"}, {"12H", "AM 6:30", "PM 5:45"}, {"24H", "6:30", "17:45"}};
    CKVTPageKit kit;
    ASSERT_NE(ShowVehiclePage(kit, 11), nullptr);
    kit.Advance(300);
    CKVTHost& host = kit.Host();
    for (size_t i = 0; i < std::size(clocks); ++i) {
        SCOPED_TRACE(clocks[i].clock);
        ASSERT_TRUE(host.ShowPage(kVehiclePage, 11));
        kit.Advance(300);
        if (i > 0) TouchCtrl(kit, kClockPlus);
        EXPECT_EQ(TextOf(host, 0xC522), clocks[i].clock);
        ASSERT_TRUE(host.ShowPage(kVehiclePage, 18));
        kit.Advance(300);
        EXPECT_EQ(TextOf(host, kTimer1).rfind(std::string(clocks[i].timer1) + " ", 0), 0u) << TextOf(host, kTimer1);
        EXPECT_EQ(TextOf(host, kTimer2).rfind(std::string(clocks[i].timer2) + " ", 0), 0u) << TextOf(host, kTimer2);
    }
}

// The older pages' control-system switches show only their state: a touch
// turns one (the car reports it) and a second turns it back, and the page
// is then as it was, with no focus frame left round the caption.
TEST_F(UnitTest, AControlSystemSwitchTouchedTwiceLeavesThePageAsItWas) {
    constexpr UINT kOlderVehiclePage = 87, kLockWhenDriving = 0xC1C2;
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    ASSERT_TRUE(host.ShowPage(kOlderVehiclePage, 4));
    kit.Advance(300);
    const CKVTScreen before(host);
    TouchCtrl(kit, kLockWhenDriving);
    const CKVTScreen turned(host);
    TouchCtrl(kit, kLockWhenDriving);
    const CKVTScreen after(host);
    const Box box = BoxOf(host.FindCtrl(kLockWhenDriving));
    int nTurned = 0, nLeft = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            nTurned += turned.At(x, y) != before.At(x, y);
            nLeft += after.At(x, y) != before.At(x, y);
        }
    EXPECT_GT(nTurned, 0) << "the switch shows its new state";
    EXPECT_EQ(nLeft, 0) << "pixels of the switch changed by two touches";
}

// The comfort electronics page's massage row reads as one: its minus and
// plus side by side (the car shows the level on the bar below), the bar's
// "0" and "1/4" under its start and its quarter, and no unit beside the bar
// for a level that is a number of steps.
TEST_F(VehicleUnitTest, TheSeatMassageRowReadsAsOne) {
    const UINT kMinus = 0xCC02, kPlus = 0xCC04, kBar = 0xCC06, kUnit = 0xCC07, kQuarter = 0xCC0A, kZero = 0xCC0C;
    CKVTPageKit kit;
    ASSERT_NE(ShowVehiclePage(kit, 35), nullptr);
    kit.Advance(300);
    CKVTHost& host = kit.Host();
    for (UINT uCtrlID : {kMinus, kPlus, kBar, kQuarter, kZero}) ASSERT_TRUE(Visible(host.FindCtrl(uCtrlID))) << std::hex << uCtrlID;
    const Box minus = BoxOf(host.FindCtrl(kMinus)), plus = BoxOf(host.FindCtrl(kPlus)), bar = BoxOf(host.FindCtrl(kBar));
    EXPECT_LE(plus.x - (minus.x + minus.w), 10) << "a gap between minus and plus";
    const struct {
        UINT uCtrlID;
        const char* text;
        int nAt;  // the bar's share, in quarters, its text stands under
    } marks[] = {{kZero, "0", 0}, {kQuarter, "1/4", 1}};
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.text);
        EXPECT_EQ(TextOf(host, mark.uCtrlID), mark.text);
        const Box box = BoxOf(host.FindCtrl(mark.uCtrlID));
        EXPECT_GE(box.y, bar.y + bar.h);
        EXPECT_LE(box.y, bar.y + bar.h + 10);
        EXPECT_NEAR(box.x + box.w / 2, bar.x + bar.w * mark.nAt / 4, 12);
    }
    EXPECT_EQ(TextOf(host, kUnit), "");
}

// Two tips that ask the driver in one rectangle: the car's question under
// its message. OK on the message takes the message alone down, and the
// question, which the person had not seen, then shows for its own answer.
TEST_F(UnitTest, OneOKTakesDownOnlyTheTipThePersonSaw) {
    const UINT kAlerts = KVT_VEHICLEALERT_PAGE;
    CKVTPageKit kit;
    Start(kit);
    CKVTHost& host = kit.Host();
    ASSERT_TRUE(host.ShowPage(1));
    ASSERT_EQ(kit.RunScript("event {7B308710-1564-4103-85B8-69DFE25E4EB6} 0xAB00 1 hex 00000000 01000000 01000000 "
                            "00000000 15000000 16000000\nwait 300\n"),
              0);
    const auto shown = [&](const char* text) { return ShownTexts(kAlerts).count(text) == 1; };
    ASSERT_TRUE(shown("Service due"));
    IKVTCtrlBase* pOK = nullptr;
    for (IKVTCtrlBase* pCtrl : kvtframe::ShownCtrls(kAlerts)) {
        bool bComm = false;
        if (pCtrl->IsWindowVisible() && host.Page(kAlerts)->GetPageCtrlKeyID(pCtrl->GetDlgCtrlID(), bComm) == 1)
            pOK = pCtrl;
    }
    ASSERT_NE(pOK, nullptr);
    TouchCtrl(kit, static_cast<UINT>(pOK->GetDlgCtrlID()));
    kit.Advance(300);
    EXPECT_FALSE(shown("Service due"));
    EXPECT_TRUE(shown("Reset the trip data?")) << "the question the message covered";
}

// The captions the vehicle pictures carry begin with a capital, as every key
// of the unit's does ("Back", not "back").
TEST_F(UnitTest, EveryVehiclePictureCaptionBeginsWithACapital) {
    namespace fs = std::filesystem;
    int nCaptions = 0;
    for (const auto& file : fs::recursive_directory_iterator(KVT_SOURCE_DIR "/plugins/vehicle")) {
        const fs::path& path = file.path();
        if (path.extension() != ".txt" || path.string().find("/data") == std::string::npos) continue;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            // text x y width height colour size caption
            if (line.rfind("text ", 0) != 0) continue;
            size_t at = 0;
            for (int field = 0; field < 7 && at != std::string::npos; ++field) at = line.find(' ', at + 1);
            if (at == std::string::npos) continue;
            ++nCaptions;
            EXPECT_FALSE(std::islower(static_cast<unsigned char>(line[at + 1])))
                << path.filename() << ": \"" << line.substr(at + 1) << "\"";
        }
    }
    EXPECT_GT(nCaptions, 20);
}

}  // namespace
