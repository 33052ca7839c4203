// The host's own interfaces handed to every page: the communication object
// (IKVTCommNew, also the communication parser "KVTCommParser.dll"), the control
// manager and the system services. Each records what pages ask of it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "KVTCommItems.h"
#include "KVTFrameHost.h"
#include "KVTItem.h"
#include "KVTPage.h"
#include "KVTRecordingParser.h"
#include "KVTSkinManager.h"

// Keys, requests and commands are recorded and logged. The system state holds
// items as plain values or records, each as its declaration (kCommItems)
// allows. A request is answered with WM_KVTCOMMINFO at the next pump of the
// user-interface thread, from the item the state holds or else from the
// simulated device of the communication parser's class. A command is answered
// by its reply in the command table. Items go to every page registered with
// the object and to every page of the host (each once); a record's lParam
// points to the host's copy, valid while the pages handle it.
class CHostComm final : public CKVTRecordingParser, public IKVTCommNew {
public:
    CHostComm();

    HRESULT QueryInterface(REFIID riid, void** ppv) override { return CKVTRecordingParser::QueryInterface(riid, ppv); }
    ULONG AddRef() override { return CKVTRecordingParser::AddRef(); }
    ULONG Release() override { return CKVTRecordingParser::Release(); }

    HRESULT SetPageState(UINT uPageID, int nState) override;
    HRESULT OnKeyDown(UINT uKeyID) override;
    HRESULT OnKeyHold(UINT uKeyID) override;
    HRESULT OnKeyUp(UINT uKeyID) override;
    HRESULT RequestCommInfo(UINT uCode) override;
    HRESULT SendCommCmd(UINT uCmd, WPARAM wParam, LPARAM lParam) override;

    // The pages of the host, asked at every broadcast: the source calls the
    // visitor with each live page.
    using PageVisitor = std::function<void(CKVTPage*)>;
    void SetPageSource(std::function<void(const PageVisitor&)> pages) { m_pages = std::move(pages); }
    // Told every key pressed (OnKeyDown), after it is recorded, on the
    // pressing thread.
    void SetKeyListener(std::function<void(UINT uKeyID)> listener) { m_keyListener = std::move(listener); }
    // The skin's hue a person chose (command 16, 0-360 degrees; another
    // value is refused, said in the debug output): held as item 192,
    // answered, kept across a restart in the unit root
    // ("\SimDevices\skin.txt", `hue=N`) and told to the hue listener, on
    // the commanding thread.
    void SetHueListener(std::function<void(int nHue)> listener) { m_hueListener = std::move(listener); }
    // The kept hue as item 192 (kSkinOwnHue when none is kept, or the file
    // is refused, said on standard error); returns it.
    int RestoreKeptHue();
    // The skin hue that names the skins' own colour, the one "Blue" sends:
    // the skin hue at the first start, the pictures shown as drawn.
    static constexpr int kSkinOwnHue = 280;
    // The turn (0-359 degrees) the controls give the pictures for a skin
    // hue: a preset's hue turns the skins' navy ground to the colour it
    // names ("Red" 0, "Green" 150, "Cyan" 185), the skins' own leaves it,
    // and the hues between go evenly, so the slider goes round the colour
    // wheel once.
    static int ControlHueOf(int nHue);
    // Sets an item of the system state and tells every page at once; false
    // (said in the debug output, why tells) when its declaration refuses it.
    bool SetItem(UINT code, const KVTItem& item, std::string* why = nullptr);
    bool SetItem(UINT code, LPARAM value) { return SetItem(code, KVTItem::Value(value)); }
    // Sets an item without telling the pages.
    bool StoreItem(UINT code, const KVTItem& item, std::string* why = nullptr);
    bool GetItem(UINT code, KVTItem& item) const;
    // Tells every page the item at the next pump (the state's, else the
    // device's); false when neither has it.
    bool Answer(UINT code);
    // What a device's report does: sets the item and tells every page at the
    // next pump (StoreItem, then Answer, in one step).
    bool Report(UINT code, const KVTItem& item, std::string* why = nullptr);
    // The reports of one reading of a device, in order, each as Report makes
    // it, with the items' lock taken once for a few hundred of them; returns
    // how many were taken (a refused one is said in the debug output).
    struct ItemReport {
        UINT code;
        KVTItem item;
    };
    size_t Report(const ItemReport* reports, size_t count);
    // Hands WM_KVTCOMMINFO (code, value or record) to the registered pages and
    // the host's.
    void Broadcast(UINT code, LPARAM value) { SendEvent(WM_KVTCOMMINFO, code, value); }
    // A message of the object reaches the registered pages and every other
    // page of the host.
    int SendEvent(UINT msg, UINT wParam, LPARAM lParam) override;
    // A run of events: the pages are gathered once, and again only when a
    // page or a registration came or went.
    void SendEvents(const ParserEvent* events, size_t count) override;

    // Replies to SendCommCmd: a command code's handler, run in the call; its
    // broadcasts go through Answer.
    using CommandReply = std::function<void(CHostComm& comm, WPARAM wParam, LPARAM lParam)>;
    void SetCommandReply(UINT cmd, CommandReply reply);

protected:
    bool QueryOwnInterface(REFIID riid, void** ppv) override;

private:
    // The registered callbacks as registered now, then every other page of
    // the host.
    kvtframe::CKVTEventTargets Targets() const;
    // The declaration of an item code in kCommItems, or null.
    const KVTItemDecl* Declaration(UINT code) const {
        return code < m_slots.size() && m_slots[code] ? &kCommItems.items[m_slots[code] - 1] : nullptr;
    }
    // The item held for the code, or null (m_itemsMutex held).
    const KVTItem* Held(UINT code) const;
    // The slot of an item its declaration allows, else null (said in the
    // debug output; why tells). A record is let in at once.
    std::optional<KVTItem>* Admit(UINT code, const KVTItem& item, std::string* why) {
        const KVTItemDecl* decl = Declaration(code);
        return item.IsRecordFor(decl) ? &m_items[decl - kCommItems.items] : AdmitOtherwise(code, item, why);
    }
    // Admit for a value or a text, and every refusal.
    std::optional<KVTItem>* AdmitOtherwise(UINT code, const KVTItem& item, std::string* why);
    // Records and logs a key call; what: "pressed", "held" or "released".
    HRESULT RecordKey(const char* call, UINT key, const WCHAR* what);
    void TakeHue(WPARAM hue);

    std::function<void(const PageVisitor&)> m_pages;
    std::function<void(UINT)> m_keyListener;
    std::function<void(int)> m_hueListener;
    mutable std::mutex m_itemsMutex;
    std::vector<std::optional<KVTItem>> m_items;  // one slot for each of kCommItems
    std::vector<BYTE> m_slots;                     // by item code: its slot + 1, or 0 (undeclared)
    CKVTPostedRuns m_answers{*this, m_itemsMutex};  // the items told at the next pump
    std::map<UINT, CommandReply> m_replies;
};

// Add and remove go to the framework's drawing list. Image services are
// answered by the skin manager (1 and null results without one).
class CHostCtrlManager final : public plat::Uncounted<ICtrlManger, IKVTSkinIndex> {
public:
    // ICtrlManger and IKVTSkinIndex.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    HRESULT AddCtrl(IKVTCtrlBase* pCtrl) override;
    HRESULT RemoveCtrl(IKVTCtrlBase* pCtrl) override;
    HRESULT LoadKSkinImage(LPCWSTR lpszSkin, int nIndex, IKVTImage** ppImage) override;
    HRESULT CreateImage(IKVTImage** ppImage, int nWidth, int nHeight, int nBitsPerPixel, int nFlag1,
                        COLORREF crKey, int nFlag2, int nSurfaceBits, int nFlag3) override;
    HRESULT CreateDIBImage(int nWidth, int nHeight, HBITMAP* phBitmap, IKVTImage** ppImage, void** ppBits) override;
    HRESULT GetKSkinImageCount(LPCWSTR lpszSkin, int* pnCount) override;
    // The id of the package's image of that name (the skin manager's
    // FindImage); -1 for none.
    int GetImageIndex(LPCWSTR lpszSkin, LPCWSTR lpszName, int nFlag) override;

private:
    IKSkinMager* SkinManager();
    plat::ComPtr<IKSkinMager> m_skinManager;
};

// Program starts and page notices are logged and recorded; nothing is ever run
// from a path that a page hands over. The run state and the navigation path
// it answers are its state, which scripts set (`processor FIELD VALUE`).
// RunNaviSoft comes from a page's worker thread: the state is locked.
class CHostProcessor final : public plat::Uncounted<IProcessor, IKVTRunState, IKVTPageNotify, IKVTLangInfo> {
public:
    // IKVTRunState, IKVTPageNotify and IKVTLangInfo unless withheld.
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    // Returns the navigation result (0 unless released with another), at once
    // or, while held, when the test releases it.
    int RunNaviSoft() override;
    // Logs the start; a program given a window (SetProgramWindow) gets that
    // window opened, or brought to the front when a window of its name is open.
    HRESULT StartProgram(LPCWSTR lpszPath) override;
    // The path into a buffer of MAX_PATH characters, the text into one of 256.
    HRESULT GetNaviPath(int* pnType, LPWSTR lpszPath, LPWSTR lpszText) override;
    int GetRunState() override;
    HRESULT NotifyPageEvent(UINT uCode, WPARAM wParam, LPARAM lParam) override;
    // The settings pages' services: each recorded (Requests) and answered
    // with nothing known yet (no lists) but the languages; the GPS port's
    // state is the "gpsport" field's (0 at start: free). StartGpsBaudScan
    // binds the GPS monitor's satellite view (window, key colour, four
    // colours, rectangle) and GpsDisplayUpdated draws the satellites in view
    // there as a sky plot (GpsSky.h): the rectangle's centre the zenith, the
    // horizon 16 pixels inside its nearer edges (room for "N"), north up; the horizon and the
    // 45-degree circle in the first colour, "N" in the second, each satellite
    // a dot in the third with its number in the fourth, over the page's
    // ground (the key colour left out). For 3 seconds after ResetGpsMonitor
    // the receiver has no satellites to draw. SetNaviPath keeps
    // the path (GetNaviPath's from then on; the host never runs it);
    // GetSystemInfo appends the "sysinfo" strings. The time zones are the
    // "zones" field's (from the start the unit's 33, "(GMT) London" current;
    // none: FALSE): a zone's time is the platform's local
    // time moved by the difference of the UTC offsets its name and the
    // current zone's start with ("(GMT)",
    // "(GMT+08:00)"; none: 0); a change makes the zone current and the
    // platform's local time its time (0), a zone of no place or a refused
    // change changes nothing (1).
    HRESULT SetNaviPath(int nKind, LPWSTR lpszPath) override;
    HRESULT GetLanguage(KVTTextList* pNames, LPWSTR lpszCurrent) override;
    HRESULT SetLanguage(LPCWSTR lpszName) override;
    int GetGpsPortState(int nPort) override;
    HRESULT ResetGpsMonitor() override;
    HRESULT StartGpsBaudScan(HWND hWnd, COLORREF crKey, COLORREF cr1, COLORREF cr2, COLORREF cr3, COLORREF cr4,
                             RECT rcMonitor) override;
    HRESULT GpsDisplayUpdated() override;
    BOOL RetrieveTimeDateOptionParam(KVTTextList* pZones, std::u16string* pCurrent) override;
    HRESULT GetTimeZoneTime(SYSTEMTIME* pResult, int nZone) override;
    int ChangeTimeZone(SYSTEMTIME* pResult, int nZone, SYSTEMTIME now) override;
    HRESULT GetSystemInfo(KVTTextList* pInfo) override;
    // The languages: GetLanguage and GetLanguageList append the names (and
    // the countries' names) and write the current name, cut to its buffer;
    // SetLanguage makes a language of the list (compared without case)
    // current and tells the language listener its position; another name
    // changes nothing.
    HRESULT GetLanguageList(KVTTextList* pNames, LPWSTR lpszCurrent, KVTTextList* pCountries) override;
    // Told the position of the language SetLanguage made current (the host
    // reports it as item 16, WPARAM_COMM_LANGUAGE); called without the lock.
    void SetLanguageListener(std::function<void(int nLanguage)> listener) { m_languageListener = std::move(listener); }
    // The zone, language and navigation program (SetNaviPath) a person
    // chose, kept across a restart in the unit root
    // ("\SimDevices\processor.txt", written at each change):
    // taken back as the host starts, the unit's clock moved on to the kept
    // zone's time as the unit's own clock kept it; a zone or language the
    // unit does not offer, or a path past MAX_PATH - 1 characters, refuses
    // the file (said on standard error).
    // Returns the language's position.
    int RestoreKept();

    // Fields: "runstate" and "navitype" (numbers), "navipath" and "navitext"
    // (texts); the time zones: "zones" (their names, separated by '|'), "zone"
    // (the name of the one in force) and "zonefails" (1: ChangeTimeZone
    // refuses every change); the languages: "languages" and "countries"
    // (names separated by '|', a country for each language) and "language"
    // (the current one's name); the system information: "sysinfo" (the six
    // strings GetSystemInfo appends, separated by '|'); "gpsport" (a number,
    // GetGpsPortState's answer); false and why for an unknown field or a
    // value it cannot take.
    bool Set(const std::string& field, const std::u16string& value, std::string& why);
    // Whether a zone or language given for Set ("zone", "language") is one
    // the unit offers (compared without case) and keeps, the next start
    // taking it back (with the other, within the kept file's size); false
    // and why when not. Other fields: true. A script's line is refused
    // then; the processor answers any state Set makes, but keeps only such
    // a zone and language.
    bool Keeps(const std::string& field, const std::u16string& value, std::string& why);

    // Tests: from HoldNaviSoft on, RunNaviSoft blocks until ReleaseNaviSoft,
    // which makes the blocked calls and later ones return `result`.
    void HoldNaviSoft();
    void ReleaseNaviSoft(int result);
    // How many RunNaviSoft calls block now.
    int BlockedNaviSoftCalls() const;
    // QueryInterface refuses the interface (IKVTRunState, IKVTPageNotify,
    // IKVTLangInfo), or
    // answers it again.
    void Withhold(REFIID riid, bool bWithhold = true);
    // The top-level window (named `window`) that StartProgram opens for the
    // program file `path` (compared without case), a simulated program.
    void SetProgramWindow(const std::u16string& path, const std::u16string& window);

    // "StartProgram <path>", "RunNaviSoft", "NotifyPageEvent <code>", and the
    // settings services by name with their numbers or texts ("SetNaviPath 0
    // <path>", "GetLanguage", "SetLanguage <name>", "GetGpsPortState 2",
    // "ResetGpsMonitor", "StartGpsBaudScan", "GpsDisplayUpdated",
    // "RetrieveTimeDateOptionParam", "GetTimeZoneTime <zone>",
    // "ChangeTimeZone <zone>", "GetSystemInfo", "GetLanguageList").
    std::vector<std::u16string> Requests() const;

private:
    void Request(std::u16string request);
    // Zone nZone's local time; false for a zone of no place (m_mutex held).
    bool ZoneTime(int nZone, SYSTEMTIME& st) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_naviReleased;
    std::vector<std::u16string> m_requests;
    int m_runState = 0;
    int m_naviType = 0;
    std::u16string m_naviPath, m_naviText;
    bool m_naviHeld = false;
    // The time zones: their names (the unit's, one for each UTC offset it
    // knows), the current one's, changes refused.
    KVTTextList m_zones = {u"(GMT-12:00) International Date Line West", u"(GMT-11:00) Midway Island, Samoa",
                           u"(GMT-10:00) Hawaii", u"(GMT-09:00) Alaska", u"(GMT-08:00) Pacific Time (US & Canada)",
                           u"(GMT-07:00) Mountain Time (US & Canada)", u"(GMT-06:00) Central Time (US & Canada)",
                           u"(GMT-05:00) Eastern Time (US & Canada)", u"(GMT-4:30) Caracas",
                           u"(GMT-04:00) Atlantic Time (Canada)", u"(GMT-3:30) Newfoundland", u"(GMT-03:00) Brasilia",
                           u"(GMT-02:00) Mid-Atlantic", u"(GMT-01:00) Azores", u"(GMT) London",
                           u"(GMT+01:00) Berlin, Paris, Rome", u"(GMT+02:00) Athens, Cairo", u"(GMT+03:00) Moscow",
                           u"(GMT+04:00) Dubai", u"(GMT+04:30) Kabul", u"(GMT+05:00) Karachi",
                           u"(GMT+05:30) New Delhi", u"(GMT+05:45) Kathmandu", u"(GMT+06:00) Dhaka",
                           u"(GMT+06:30) Yangon", u"(GMT+07:00) Bangkok", u"(GMT+08:00) Beijing", u"(GMT+09:00) Tokyo",
                           u"(GMT+09:30) Adelaide", u"(GMT+10:00) Sydney", u"(GMT+11:00) Solomon Islands",
                           u"(GMT+12:00) Auckland", u"(GMT+13:00) Nuku'alofa"};
    std::u16string m_zone = u"(GMT) London";
    bool m_zoneFails = false;
    // GetSystemInfo's strings: device id, system version, RAM in kilobytes
    // (the second figure, then the first), flash (first, second).
    KVTTextList m_sysInfo = {u"KVT-7F3A-0042", u"CE 6.0 R3", u"262144", u"131072", u"4 GB", u"8 GB"};
    int m_gpsPortState = 0;
    // The satellite view StartGpsBaudScan bound (no window: none); when the
    // receiver was reset last (0: never).
    struct GpsView {
        HWND hWnd = nullptr;
        COLORREF crKey = 0;
        COLORREF crView[4] = {};
        RECT rc = {};
    } m_gpsView;
    DWORD m_gpsResetAt = 0;
    bool m_gpsReset = false;
    int m_naviBlocked = 0;
    int m_naviResult = 0;
    std::vector<GUID> m_withheld;
    std::map<std::u16string, std::u16string> m_programWindows;  // folded path: window name
    // The languages the unit offers, their countries and the current one.
    KVTTextList m_languages = {u"English", u"Deutsch", u"Francais", u"Espanol", u"Italiano", u"Nederlands",
                               u"Portugues"};
    KVTTextList m_countries = {u"UK", u"Germany", u"France", u"Spain", u"Italy", u"Netherlands", u"Portugal"};
    std::u16string m_language = u"English";
    std::function<void(int)> m_languageListener;
    // Writes the zone, the language and the navigation path to their file;
    // called with m_mutex held.
    void KeepChoices() const;
    // Why the next start would refuse that zone and language, naming the
    // field (a script's) at fault; "" when it takes them. With m_mutex held.
    std::string UnkeptWhy(const std::string& field, const std::u16string& zone, const std::u16string& language) const;
};

// The phonebook search service the hands-free pages fill and search. Order
// (Compare): the keys compared without case for Latin and Cyrillic letters,
// then exactly. Find("") answers every entry; another query the entries of
// which a word of the key begins with it, without case, and for a query of
// digits also those whose number holds it. Keys are kept to 95 characters,
// numbers to 131; a null text counts as empty.
class CHostPhonebookSearch final : public plat::Uncounted<IPhonebookSearch> {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    void AddEntry(LPCWSTR lpszKey, LPCWSTR lpszNumber) override;
    void Clear() override;
    void Reset() override;
    _pbinfo** GetAll(int* pnCount) override;
    _pbinfo** Find(LPCWSTR lpszQuery, int* pnCount) override;
    int Compare(LPCWSTR lpszKey, LPCWSTR lpszText) override;

private:
    // The entries in display order, sorted again when one came since.
    const std::vector<_pbinfo*>& Ordered();
    // m_answer as the service's array (null when empty), its size in *pnCount.
    _pbinfo** Answer(int* pnCount);

    std::deque<_pbinfo> m_entries;  // never moved while kept
    std::vector<_pbinfo*> m_order;
    bool m_sorted = true;
    std::vector<_pbinfo*> m_answer;  // the array handed out last
};
