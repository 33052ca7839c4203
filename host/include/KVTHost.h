// The host program's core: loads page plug-ins, hands each page the parent
// window and the host's interfaces, drives the pages (InitPage, ShowPage,
// SwitchSubPage, ClosePage), routes touches, keys and control notifications,
// and composes the screen from the pages shown: the current page, the status
// bar (page 0) above it, the vehicle alerts (253) above that and the overlay
// page (255) on top.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HostServices.h"
#include "KVTCommRecords.h"
#include "KVTFrameHost.h"

struct KeyReply;

#define KVT_STATUSBAR_PAGE 0
#define KVT_OVERLAY_PAGE 255
// The vehicle alert page: a layer above the status bar, below the overlay.
#define KVT_VEHICLEALERT_PAGE 253
// The pages the host shows when the unit is left untouched: the screen
// saver, and the spectrum while sound plays.
#define KVT_SCREENSAVER_PAGE 240
#define KVT_SPECTRUM_PAGE 241

class CKVTHost {
public:
    CKVTHost();
    ~CKVTHost();
    CKVTHost(const CKVTHost&) = delete;
    CKVTHost& operator=(const CKVTHost&) = delete;

    // The host window (800 x 480) and the communication object as the
    // communication parser, the controls made in the skin hue kept (after
    // the framework's reset); false when the window cannot be made.
    bool Start();

    // Loads a plug-in ("MenuView.dll"); false (said in the debug output) when
    // it cannot be loaded or lacks QueryPageId or CreatePage.
    bool LoadPlugin(LPCWSTR moduleName);
    // Every plug-in of a host folder (shared objects exporting both entries).
    int LoadPlugins(const std::string& hostFolder);
    std::vector<UINT> PageIds() const;

    // Makes the page current, creating and initialising it when needed,
    // then ShowPage(1), SwitchSubPage and InitLanguage; then the pages learn
    // the page on screen (item 3). The former page gets ClosePage once the
    // new one is made: when no plug-in has the page or its plug-in makes none
    // for the sub page, it stays, and why tells.
    bool ShowPage(UINT pageId, UINT subPageId = 1, std::string* why = nullptr);
    // ShowPage, and false and why also when the page shows page objects of
    // its own for its sub pages (a container) and shows none for this one:
    // the page shown before is then shown again, with its sub page (a
    // script's `page` line).
    bool ShowOwnSubPage(UINT pageId, UINT subPageId, std::string* why);
    // The live page objects of the plug-in besides its page, that show:
    // the sub pages a container shows (none for a page that shows its sub
    // pages itself).
    std::vector<CKVTPage*> ShownSubPages(UINT pageId) const;
    // Creates and initialises a page and shows it in the same order as a layer
    // of its own (the status bar, the vehicle alerts and the overlay page);
    // false and why when no plug-in has it or its plug-in makes none. A layer
    // closed (ClosePage) is shown again with the next page shown. The status
    // bar shown or closed, the pages hear the status icons again (the
    // overlay's icon row stands only where the status bar does not); the
    // overlay page shown hears the overlays last asked for (WM_KVTTIPINFO),
    // so that one made anew shows them as the one closed did.
    bool ShowLayer(UINT pageId, std::string* why = nullptr);
    // The pages the host shows as layers over the current page.
    static bool IsLayer(UINT pageId);
    bool SwitchSubPage(UINT subPageId);
    // ClosePage on the page. Shown again, it is asked of its plug-in anew
    // (CreatePage): a page that only hid itself comes back as it was, a new
    // page object is set up (InitPage) and the closed one, which its plug-in
    // no longer hands out, ends.
    bool ClosePage(UINT pageId);
    // The live page object of a loaded plug-in, or null.
    CKVTPage* Page(UINT pageId) const;
    UINT CurrentPageId() const { return m_current; }
    UINT CurrentSubPageId() const { return m_currentSub; }
    bool HasCurrentPage() const { return m_hasCurrent; }
    // The control with that id on the shown page objects (sub pages
    // included), the topmost layer first; null when none has it.
    IKVTCtrlBase* FindCtrl(UINT ctrlId) const;

    // The unit left untouched for its idle time shows the screen saver, or
    // the spectrum while the audio device reports sound playing (a source
    // and a spectrum that is not 0); 0: never. Every touch starts the time
    // anew. Neither interrupts a layer, the two idle pages themselves, the
    // update pages (an update's progress and result stay in sight) or an
    // outside program's stand-in; the time then starts anew.
    static const DWORD kDefaultIdleTime = 300 * 1000;
    void SetIdleTime(DWORD milliseconds);
    DWORD IdleTime() const { return m_idleTime; }

    // A unit root where the settings cannot be kept (read-only, or a file
    // where the devices' folder goes) is said on screen as the host starts:
    // a notice in the status strip, over the page's title and the outside
    // temperature, clear of the home key, the clock and the volume bar, for
    // kNotKeptNoticeMs.
    static constexpr RECT kNotKeptNoticeBox{245, 2, 590, 42};
    static const DWORD kNotKeptNoticeMs = 10 * 1000;
    static constexpr const char16_t* kNotKeptNotice = u"Settings are not kept:\nthe unit's memory cannot be written";

    // Touches and keys as the window gets them (screen coordinates).
    void TouchDown(int x, int y);
    void TouchMove(int x, int y);
    void TouchUp(int x, int y);
    void Key(UINT key);

    // Handles every queued message and due paint.
    void Pump();
    // Brings the screen up to date and writes it as a PNG file; false and
    // why (naming the path) when it cannot be written.
    bool Screenshot(const std::string& hostPath, std::string* why = nullptr);
    // Why a screenshot cannot be written there, known before it is taken (a
    // name that does not end in .png, a folder, a folder that is missing or
    // not writable), naming the path; empty when nothing is known against it.
    static std::string ScreenshotProblem(const std::string& hostPath);
    // Says on standard error what is wrong with the files of a page shown (a
    // damaged layout, a damaged or missing skin package), each once a host.
    void TellPageFileProblems(UINT pageId);
    // The composed screen (16 bits per pixel, rows bottom-up).
    kvtframe::CKVTBackBuffer& Screen() { return *m_screen; }

    HWND Window() const { return m_window; }
    CHostComm& Comm() { return *m_comm.Get(); }
    CHostCtrlManager& CtrlManager() { return m_ctrlManager; }
    CHostProcessor& Processor() { return m_processor; }
    CHostPhonebookSearch& PhonebookSearch() { return m_phonebookSearch; }
    // The outside program whose stand-in is on screen (a launcher key
    // started it); empty: none.
    std::u16string ProgramOnScreen() const;
    // Tests: the pages opened from now on are not handed the system services
    // (IProcessor), as on a unit without them; or are again.
    void WithholdProcessor(bool bWithhold = true) { m_withholdProcessor = bWithhold; }

private:
    struct Plugin {
        std::u16string name;
        HMODULE module = nullptr;
        PFN_QueryPageId queryPageId = nullptr;
        PFN_CreatePage createPage = nullptr;
        UINT pageId = 0;
        CKVTPage* page = nullptr;
        unsigned long long serial = 0;  // the page object's (kvtframe::PageSerial)
        bool shown = false;
        bool closed = false;  // ClosePage was called on the page object kept
        bool layer = false;   // shown as a layer: shown again with the next page after its ClosePage
        // How many page objects of its own its page shows for its sub page
        // 1 (a container's sub page, and a menu that stands beside every
        // one; none for a page that shows its sub pages itself), once known.
        std::optional<size_t> ownPagesOfFirst;
    };
    // The plug-in's page while that very object lives (not one made later at
    // its address), or null.
    static CKVTPage* LiveOf(const Plugin& plugin);

    static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    Plugin* Find(UINT pageId);
    const Plugin* Find(UINT pageId) const;
    // The plug-in's live page (once closed, asked of the plug-in again), or a
    // new one: CreatePage, SetCallBackFunAndHWnd,
    // AddInterfacePointer with ids 0, 1 (the status bar page, created first
    // when its plug-in is loaded), 2, 4 and 255, then InitPage.
    CKVTPage* Open(Plugin& plugin, UINT subPageId);
    CKVTPage* HeadPage();
    // After the plug-in's page, on screen, was asked for a sub page: false
    // and why when it is a container that shows fewer page objects of its
    // own for it than for its sub page 1 (only the menu that stands beside
    // every one, or none). What it shows for sub page 1 is learnt when it
    // first shows it, or by asking for it and then for this one again.
    bool ShowsSubPage(Plugin& plugin, UINT subPageId, std::string* why);
    void Present(CKVTPage* page, UINT subPageId);
    // The layers closed since they were shown, shown again over the page.
    void ShowClosedLayers();
    // The host's system state follows the page on screen: item 248 answers
    // it, and item 3 tells every page when it changed.
    void OnPageOnScreen(UINT pageId, UINT subPageId);
    // A key a page pressed, or a device's report, with its row
    // (KeyReplies.h): the page the row names is shown (the one on screen
    // switches its sub page), the page shown before the screen saver or the
    // spectrum, or the outside program's stand-in.
    void AnswerKey(UINT key, const KeyReply* reply);
    // A key to the host that switches a simulated device (KeyReplies.h's
    // KeyField) sets the device's field, as the unit's microcontroller does.
    void SetKeyField(UINT key);
    // Sets a simulated device's field for a key (kSwitchField: turns it
    // between 0 and 1); a refusal is said in the debug output.
    static void SetDeviceField(UINT key, const char* device, const char* field, long long value);
    // A key of an overlay a slot shows (KeyReplies.h's TipKeyReply): the
    // overlay taken down, a page shown or a device switched; false when no
    // shown overlay has the key.
    bool AnswerTipKey(UINT key);
    // The overlays last asked for, told again with the slot hidden.
    void TakeDownTip(int slot);
    // The overlays the unit shows for those asked: the call panel and the
    // call keypad only while the hands-free phone holds a call (with no
    // simulated phone, as asked).
    static TIPSHOWINFO OfferedTips(const TIPSHOWINFO& asked);
    static bool PhoneHoldsCall();
    // The hands-free phone's state changed, or a page showed: a call ringing
    // over a page other than the hands-free's puts the call panel up; the
    // hands-free page, which shows the call itself, takes it down; the call
    // over takes the call's overlays down.
    void FollowPhoneState();
    // The call panel in the first free slot (with none free, the first),
    // unless it shows or the hands-free page, which shows the call, does.
    void PutUpCallPanel();
    // A key of the keypad overlay with its text field, while a slot shows
    // it (KeyReplies.h's KeypadTyped): the typed text, item 14, told to the
    // pages; the text is emptied when no slot shows the keypad. A key of the
    // call keypad, while a slot shows it, goes to the hands-free module as
    // its tone (KeyReplies.h's CallKeypadTone, HostDevices.h's SendCallTone).
    // The call key of the keypad with its field calls the number typed
    // (HostDevices.h's DialNumber): the call panel takes the keypad's place.
    void AnswerKeypadKey(UINT key);
    // Whether a slot shows an overlay of that type.
    bool TipShown(int type) const;
    // The idle time passed: the screen saver or the spectrum, where the page
    // on screen may be hidden.
    void OnIdle();
    // A minute began: every page hears the unit's date and time (item 6), as
    // the unit's system tells it each minute, under the virtual clock and the
    // real one alike.
    void OnMinute();
    // Whether the audio device reports sound playing.
    static bool SoundPlays();
    // The disc player's mode for the mode a key asks for: the one of the same
    // pair for the kind of disc the disc device holds (the host's choice).
    static UINT DiscMode(UINT mode);
    // The stand-in of an outside program a key started: a plain window
    // named after it over the page on screen, below the status bar, whose
    // home key (any key that shows a page) closes it. It takes the page's
    // touches while it is up.
    void ShowProgram(UINT key, LPCWSTR name);
    // Closes the stand-in; false when none was up.
    bool CloseProgram();
    // Paints the stand-in's window into the region.
    void PaintProgram(HDC dc, const RECT& region) const;
    // Paints the notice that the settings are not kept, while it shows.
    void PaintNotKept(HDC dc) const;
    // Shows or hides that notice.
    void ShowNotKept(bool show);
    // A skin hue chosen: every control made from now on takes it, the shell's
    // pages are told the colour and the page on screen is made anew.
    void TakeHue(int nHue);
    // Whether the page on screen may be left for pageId: not an update page
    // that only hid when closed (its update runs), which is shown again.
    bool LeaveUpdatePage(UINT pageId);
    // Shown page objects, top first (the order host information reaches them).
    std::vector<CKVTPage*> LayersTopFirst() const;
    std::vector<UINT> LayerIdsBottomFirst() const;
    // The shown pages drawn and touched, bottom first: the status bar not
    // over the screen saver.
    std::vector<UINT> OnScreenIdsBottomFirst() const;
    // The pages of the ids, in the opposite order (touch order).
    std::vector<CKVTPage*> TopFirst(const std::vector<UINT>& idsBottomFirst) const;
    // Calls visit with each live page of the plug-ins.
    void VisitLivePages(const CHostComm::PageVisitor& visit) const;
    void Paint();
    // A control notification to the DefWindowProcW of the page that owns the
    // control (the current page when no page does); dropped when that page is
    // gone.
    LRESULT RouteNotification(UINT ctrlId, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    plat::ComPtr<CHostComm> m_comm;
    CHostCtrlManager m_ctrlManager;
    CHostProcessor m_processor;
    CHostPhonebookSearch m_phonebookSearch;
    bool m_withholdProcessor = false;
    std::vector<Plugin> m_plugins;
    UINT m_current = 0;
    UINT m_currentSub = 0;  // the sub page of the page on screen
    bool m_hasCurrent = false;
    std::set<std::string> m_toldProblems;
    // The overlays last asked of the pages (WM_KVTTIPINFO), if any.
    std::optional<TIPSHOWINFO> m_lastTips;
    HWND m_program = nullptr;  // the outside program's stand-in window
    bool m_notKeptShown = false;  // the notice that the settings are not kept
    DWORD m_idleTime = kDefaultIdleTime;
    // The page and sub page shown before the screen saver or the spectrum
    // came, which their wake keys bring back; none: the launcher.
    std::optional<std::pair<UINT, UINT>> m_pageBefore;
    // The composed screen, which the pages draw on directly (the region
    // repainted alone): also the platform's screen.
    std::unique_ptr<kvtframe::CKVTBackBuffer> m_screen;
};
