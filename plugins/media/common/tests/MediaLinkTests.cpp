// A media parser's double as a page meets it: created the COM way only while
// registered, recording calls with their records, and its events handled by
// the page's WindowProc on the user-interface thread, also when a worker
// thread sends them.
#include <gtest/gtest.h>

#include "KVTComObject.h"
#include "KVTDvdNewDouble.h"
#include "KVTPageKit.h"
#include "TestPage.h"

namespace {

// The reference comes from a function the page module exports, and the handle taken here is given
// back at once. Call this only after the kit has loaded the page, and don't keep the result past
// the page's unloading.
TestPageEventLog& PageEvents() {
    HMODULE page = LoadLibraryW(u"KVTTestPage.dll");
    auto events = reinterpret_cast<PFN_TestPageEvents>(GetProcAddress(page, "TestPageEvents"));
    FreeLibrary(page);  // the host keeps it loaded
    return *events();
}

bool MakeDiscDoubleForTheTestPage() {
    return kvtparsers::RegisterParserDouble(
        CLSID_TestParser, []() -> IUnknown* { return static_cast<IKVTEventSource*>(new CKVTDvdNewDouble()); });
}

TEST(MediaLinkTest, ADoubleIsCreatedOnlyWhileRegistered) {
    plat::ComPtr<IKVTDvdNew> disc;
    // CreateComObject answers 0 for failure, so this first try shows that nothing is found before
    // the registration below.
    EXPECT_EQ(CreateComObject(disc.PutVoid(), nullptr, nullptr, &CLSID_KVTDvdNew, &IID_IKVTDvdNew), 0);
    ASSERT_TRUE(kvtparsers::RegisterParserDouble(CKVTDvdNewDouble::kClassId, []() -> IUnknown* {
        return static_cast<IKVTEventSource*>(new CKVTDvdNewDouble());
    }));
    ASSERT_NE(CreateComObject(disc.PutVoid(), nullptr, nullptr, &CLSID_KVTDvdNew, &IID_IKVTDvdNew), 0);
    DVDTIME at = {0, 3, 20};
    disc->SendData(DVDCMD_SEEK, reinterpret_cast<WPARAM>(&at), 0);
    // The double logs the record's contents, not its address: the 32-bit fields 0, 3 and 20 come
    // out as twelve little-endian bytes, and the pointer argument is logged as 0.
    EXPECT_EQ(kvtparsers::FindParsers(CLSID_KVTDvdNew).front()->Calls().back(),
              ParserCall("SendData", {13, 0, 0}, {{0, 0, 0, 0, 3, 0, 0, 0, 20, 0, 0, 0}}));
    // The pointer is emptied here so that the last expectation speaks of the failed creation and
    // not of the object made earlier.
    disc.Reset();
    EXPECT_TRUE(kvtparsers::UnregisterParserDouble(CLSID_KVTDvdNew));
    EXPECT_EQ(CreateComObject(disc.PutVoid(), nullptr, nullptr, &CLSID_KVTDvdNew, &IID_IKVTDvdNew), 0);
    EXPECT_FALSE(disc);
}

TEST(MediaLinkTest, EventsReachWindowProcOnTheUserInterfaceThreadAlsoFromAWorker) {
    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    CKVTPageKit::WriteFile(u"TestPage.xml", "<Layout/>");
    // Registration comes before the load because exactly one double must exist as soon as Load
    // returns.
    ASSERT_TRUE(MakeDiscDoubleForTheTestPage());
    ASSERT_NE(kit.Load(u"KVTTestPage.dll"), nullptr);
    ASSERT_EQ(kvtparsers::FindParsers(CLSID_KVTDvdNew).size(), 1u);
    CKVTRecordingParser* disc = kvtparsers::FindParsers(CLSID_KVTDvdNew).front();
    // Events logged while the page was loading would otherwise add to the two counted below.
    PageEvents().clear();

    // The record stays valid through the handler: the page reads it there.
    static DVDPLAYINFO info = {5, 12, {0, 48, 0}, {0, 1, 2}};
    EXPECT_EQ(disc->SendEvent(WM_KVTDVDINFO, WPARAM_DVD_PLAYINFO, reinterpret_cast<LPARAM>(&info)), 1);
    HANDLE worker = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            static_cast<CKVTRecordingParser*>(p)->SendEvent(WM_KVTDVDINFO, WPARAM_DVD_MEDIATYPE, 3);
            return 0;
        },
        disc, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    // The worker ends only once its SendEvent has returned. The limit of 5 seconds turns a send
    // that never returns into a failed test instead of a hang.
    EXPECT_EQ(WaitForSingleObject(worker, 5000), WAIT_OBJECT_0);
    CloseHandle(worker);

    TestPageEventLog& events = PageEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].msg, static_cast<UINT>(WM_KVTDVDINFO));
    // An equal address shows that the record itself reaches the page through the pointer.
    EXPECT_EQ(events[0].lParam, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(events[1].wParam, static_cast<WPARAM>(WPARAM_DVD_MEDIATYPE));
    EXPECT_EQ(events[1].lParam, 3);
    EXPECT_TRUE(events[0].onUiThread && events[1].onUiThread);
}

// The shared "DVD.lng" the build makes: every text from 0 to 39.
TEST(MediaLinkTest, TheSharedDiscTextsHoldTexts0To39) {
    ASSERT_TRUE(CKVTPageKit::InstallBuiltFiles({u"DVD.lng"}));
    CKVTPageKit kit{{u"CoreWidgets.dll"}};
    CKVTPageKit::WriteFile(u"TestPage.xml", "<Layout/>");
    CKVTPage* page = kit.Load(u"KVTTestPage.dll");
    ASSERT_NE(page, nullptr);
    for (int n = 0; n <= 39; ++n) EXPECT_STRNE(PlatToUtf8(page->GetLanguageFileText(u"DVD.lng", n)).c_str(), "") << n;
    // The loop only proves that the texts are not empty. These two fix their positions, since a
    // file shifted by one text would still pass it; 24 is also the number the music page uses for
    // its track counter.
    EXPECT_EQ(page->GetLanguageFileText(u"DVD.lng", 0), u"Disc");
    EXPECT_EQ(page->GetLanguageFileText(u"DVD.lng", 24), u"Track");
}

}  // namespace
