// The simulated dialer program: its window, opened once with the devices,
// and the reload notices it logs, by key name only.
#include <gtest/gtest.h>

#include "HostDevices.h"
#include "KVTMessages.h"
#include "KVTPageKit.h"
#include "KVTRecordingParser.h"
#include "plat/Debug.h"
#include "plat/File.h"
#include "plat/Window.h"

namespace {

// The top-level windows named "KvtDialer".
int Dialers() {
    int n = 0;
    for (HWND w = GetWindow(nullptr, GW_HWNDLAST); w; w = GetWindow(w, GW_HWNDPREV)) {
        WCHAR name[16] = {};
        GetWindowTextW(w, name, 16);
        n += std::u16string(name) == u"KvtDialer";
    }
    return n;
}

TEST(DialerProgram, OneHiddenWindowLogsEachNoticeWithTheKeyNamesOnly) {
    // No host here lets go of the devices when it ends: the test does, so
    // that a later test finds none it did not register.
    struct DevicesLetGo {
        ~DevicesLetGo() { kvtparsers::UnregisterParserDoubles(); }
    } letGo;
    RegisterHostDevices();
    const HWND dialer = FindWindowW(nullptr, u"KvtDialer");
    ASSERT_NE(dialer, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialer));
    RegisterHostDevices();
    EXPECT_EQ(Dialers(), 1);

    struct Case {
        const char* name;
        std::u16string file;  // "\NANDFlash\RasInfo.ini"; empty: none
        std::u16string logged;
    };
    const Case cases[] = {
        {"no file", u"", u"KvtDialer: RasInfo.ini reloaded, keys: none\r\n"},
        {"the page's file",
         u"[CurRas]\r\nCOUNTRY=中国\r\nPASSWORD=pw-51d0-secret\r\nUSER=user-77ab\r\nOPERATOR=Carrier One\r\n[-CurRas-]\r\n",
         u"KvtDialer: RasInfo.ini reloaded, keys: COUNTRY, PASSWORD, USER, OPERATOR\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.file.empty()) {
            ASSERT_TRUE(CKVTPageKit::WriteUnitFile(u"\\NANDFlash\\RasInfo.ini", CKVTPageKit::Utf16Bytes(c.file)));
        }
        PlatClearDebugLog();
        EXPECT_EQ(SendMessageW(dialer, WM_KVTDIALERRELOAD, 0, 0), 0);
        EXPECT_EQ(PlatDebugLog(), std::vector<std::u16string>{c.logged});
    }
}

}  // namespace
