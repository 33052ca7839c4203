// The page test kit: a page plug-in loaded into the host's core with recording
// host interfaces, on a fresh unit root, under the virtual clock.
//
//   CKVTPageKit kit({u"KVTTestCtrls.dll"});           // control libraries to use
//   kit.InstallBuiltFiles({u"ScreenPage.xml"});        // files the build made for a plug-in
//   kit.WriteFile(u"TestPage.xml", "<Layout>...");     // fixtures in the program folder
//   kit.WriteLanguage(u"TestPage.lng", u"0=Hello\r\n");
//   kit.AddParser(CLSID_X);                            // a recording parser double
//   kit.AddParser<CRadioDouble>();                     // a double of a parser interface
//   CKVTPage* page = kit.Load(u"KVTTestPage.dll");     // load, create, init, show
//   kit.Touch(100, 100); kit.Advance(500);             // inject, move the clock
//   kit.CommCalls(), kit.Parser(CLSID_X)->Calls(), kit.Ctrl(id)->...  // read back
//   kit.Visible(id), kit.Enabled(id), kit.BoxOf(id), kit.Text(id)      // a control's state
//   kit.Parser<CRadioDouble>()->SendEvent(...)
//
// Bare file names of layouts, language files and skins lie in the program
// folder (the host's, "\Windows" by default).
#pragma once

#include <string>
#include <vector>

#include "HostScript.h"
#include "KVTHost.h"
#include "KVTPageChecks.h"

class CKVTPageKit {
public:
    explicit CKVTPageKit(const std::vector<std::u16string>& ctrlLibraries = {u"CoreWidgets.dll", u"ExtraWidgets.dll"});
    ~CKVTPageKit();
    CKVTPageKit(const CKVTPageKit&) = delete;
    CKVTPageKit& operator=(const CKVTPageKit&) = delete;

    // A file in the program folder, written as given.
    static bool WriteFile(const std::u16string& name, const std::string& bytes);
    // A language file: the text written as UTF-16LE.
    static bool WriteLanguage(const std::u16string& name, const std::u16string& text);
    // A language file whose texts 0 to count - 1 are "T0", "T1", ...: a test
    // sees which text a control got.
    static bool WriteNumberedLanguage(const std::u16string& name, int count);
    // A unit file ("\KVTFlash\$KVT$\Logo.cfg") written as given, its folders
    // made first.
    static bool WriteUnitFile(const std::u16string& unitPath, const std::string& bytes);
    // A unit file's bytes; empty when it cannot be read.
    static std::string UnitFileBytes(const std::u16string& unitPath);
    // The UTF-16LE bytes of a text, as the unit's text files hold it.
    static std::string Utf16Bytes(const std::u16string& text);
    // A list file as the pages write it: each entry between "$|$" and "$|$",
    // CR LF after it, in UTF-16LE.
    static std::string ListFileBytes(const std::vector<std::u16string>& entries);
    // The host path of a file in the program folder.
    static std::string HostPathOf(const std::u16string& name);
    // Copies files the build made for the plug-ins (kvt_plugin: layouts,
    // language files, skins) into the test's program folder; false when one
    // of them is missing.
    static bool InstallBuiltFiles(const std::vector<std::u16string>& names);
    // The colour of a pixel of a PNG file (a screenshot); CLR_INVALID when
    // it cannot be read.
    static COLORREF PixelOfPng(const std::string& hostPath, int x, int y);

    CKVTHost& Host() { return m_host; }
    // Loads the plug-in and shows its page as the current one; the page, or
    // null when that failed.
    CKVTPage* Load(LPCWSTR plugin, UINT subPageId = 1);
    CKVTPage* Page() const;

    // A recording parser double for the class (answers IKVTEventSource).
    bool AddParser(REFCLSID clsid);
    // The newest live double of the class, or null.
    CKVTRecordingParser* Parser(REFCLSID clsid) const;
    // A double of a parser interface: T derives from CKVTRecordingParser and
    // the interface, is made with no arguments and names its class in
    // `static constexpr const CLSID& kClassId`.
    template <class T>
    bool AddParser() {
        return kvtparsers::RegisterParserDouble(T::kClassId, []() -> IUnknown* {
            return static_cast<IKVTEventSource*>(new T());
        });
    }
    // The newest live double of T's class as a T, or null.
    template <class T>
    T* Parser() const {
        return dynamic_cast<T*>(Parser(T::kClassId));
    }

    // Input as the host window gets it; notifications reach the page's
    // DefWindowProcW through the host.
    LRESULT Send(UINT msg, WPARAM wParam, LPARAM lParam);
    void Touch(int x, int y);
    void Advance(DWORD milliseconds);
    int RunScript(const std::string& text);

    // What the page asked of the host's IKVTCommNew.
    std::vector<ParserCall> CommCalls() { return m_host.Comm().Calls(); }
    // Only its keys: OnKeyDown, OnKeyHold and OnKeyUp, oldest first.
    std::vector<ParserCall> KeyCalls();
    // The page's control, or null.
    IKVTCtrlBase* Ctrl(UINT ctrlId) const;
    // The page's control's text; empty for none.
    std::u16string Text(UINT ctrlId) const;
    // Whether the page's control is there and shown, is there and enabled;
    // its rectangle (zeros for none).
    bool Visible(UINT ctrlId) const { return ::Visible(Ctrl(ctrlId)); }
    bool Enabled(UINT ctrlId) const { return ::Enabled(Ctrl(ctrlId)); }
    Box BoxOf(UINT ctrlId) const { return ::BoxOf(Ctrl(ctrlId)); }
    // A control's whole text; empty for null.
    static std::u16string TextOf(IKVTCtrlBase* pCtrl);

private:
    CKVTHost m_host;
    UINT m_pageId = 0;
    bool m_loaded = false;
};
