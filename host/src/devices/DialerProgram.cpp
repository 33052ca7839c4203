// The outside dialer program, simulated: its top-level window "KvtDialer"
// (hidden, in a process of its own), which the 3G network page tells to
// reload "RasInfo.ini" from the flash root (WM_KVTDIALERRELOAD). Each notice
// is logged with the key names the file holds; their values may be the
// operator's user name and password and are never logged.
#include <string>
#include <vector>

#include "HostDevices.h"
#include "KVTFlash.h"
#include "KVTIni.h"
#include "KVTMessages.h"
#include "plat/Debug.h"
#include "plat/Testing.h"
#include "plat/Window.h"

namespace {

const WCHAR kDialerWindow[] = u"KvtDialer";

LRESULT DialerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_KVTDIALERRELOAD) return DefWindowProcW(hwnd, msg, wParam, lParam);
    std::vector<CKVTString> keys;
    ReadIniKeys(keys, u"CurRas", FlashRootFile(u"RasInfo.ini"));
    std::u16string names;
    for (const CKVTString& key : keys) names += (names.empty() ? u"" : u", ") + std::u16string(key.GetBuffer());
    NKDbgPrintfW(u"KvtDialer: RasInfo.ini reloaded, keys: %s\r\n", keys.empty() ? u"none" : names.c_str());
    return 0;
}

}  // namespace

void OpenDialerProgram() {
    if (FindWindowW(nullptr, kDialerWindow)) return;
    HWND dialer = PlatOpenProgramWindow(kDialerWindow, nullptr, u"\\Windows\\KvtDialer.exe");
    if (!dialer) return;
    ShowWindow(dialer, SW_HIDE);
    SetWindowLongPtrW(dialer, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialerProc));
}
