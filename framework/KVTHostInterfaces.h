// The interfaces the host hands to every page with AddInterfacePointer, and the
// page framework's layout loader. Operations are declared in their fixed slot
// order after IUnknown's three; a slot that no page calls holds a placeholder
// (UnusedN, N its slot number) so that later operations keep their positions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "KVTEventSource.h"
#include "Platform.h"

struct IKVTImage;    // the skin manager's image
struct IKVTCtrlBase; // a control (KVTCtrlInterface.h)
struct stCtrlData;   // a control description of a layout file (CtrlData.h)

// A list of texts the host fills for a page (language, country and time-zone
// names, system information): the one type such lists cross the host/plug-in
// boundary in. The caller owns the list; the callee appends.
typedef std::vector<std::u16string> KVTTextList;
// The characters of a language name buffer (IProcessor::GetLanguage).
#define KVT_LANGUAGE_NAME_SIZE 255

// Interface ids of AddInterfacePointer.
#define KVT_IFACE_CTRLMANAGER 0      // ICtrlManger
#define KVT_IFACE_HEADPAGE 1         // the status bar page (a CKVTPage)
#define KVT_IFACE_COMMNEW 2          // IKVTCommNew
#define KVT_IFACE_PHONEBOOKSEARCH 4  // IPhonebookSearch
#define KVT_IFACE_PROCESSOR 255      // IProcessor

// The host's communication interface. Keys go to the host by key id; requests
// are answered with WM_KVTCOMMINFO (wParam the item code, lParam a value or a
// record valid during the call) to every page; it is also an IKVTEventSource.
// Also created as the communication parser "KVTCommParser.dll".
// {77AA647E-D118-40DF-8E9C-B080D7A3042E}
PLAT_GUID(IID_IKVTCommNew, 0x77AA647E, 0xD118, 0x40DF, 0x8E, 0x9C, 0xB0, 0x80, 0xD7, 0xA3, 0x04, 0x2E);
// {BB55B313-85C7-4163-AEAB-F11899A95171}
PLAT_GUID(CLSID_KVTCommParser, 0xBB55B313, 0x85C7, 0x4163, 0xAE, 0xAB, 0xF1, 0x18, 0x99, 0xA9, 0x51, 0x71);

struct IKVTCommNew : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    virtual HRESULT SetPageState(UINT uPageID, int nState) = 0;
    virtual HRESULT Unused5() { return E_NOTIMPL; }
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    virtual HRESULT Unused7() { return E_NOTIMPL; }
    virtual HRESULT Unused8() { return E_NOTIMPL; }
    virtual HRESULT Unused9() { return E_NOTIMPL; }
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused13() { return E_NOTIMPL; }
    virtual HRESULT Unused14() { return E_NOTIMPL; }
    virtual HRESULT Unused15() { return E_NOTIMPL; }
    virtual HRESULT RequestCommInfo(UINT uCode) = 0;
    virtual HRESULT SendCommCmd(UINT uCmd, WPARAM wParam, LPARAM lParam) = 0;
};

// The host's control manager: the drawing list (controls drawn and touched in
// list order) and image services.
// {4C1B7E21-6A0D-4F3B-9E52-7D8A1C3F5B60}
PLAT_GUID(IID_ICtrlManger, 0x4C1B7E21, 0x6A0D, 0x4F3B, 0x9E, 0x52, 0x7D, 0x8A, 0x1C, 0x3F, 0x5B, 0x60);

struct ICtrlManger : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    virtual HRESULT Unused4() { return E_NOTIMPL; }
    virtual HRESULT Unused5() { return E_NOTIMPL; }
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // Puts the control at the end of the drawing list (drawn above the others);
    // a control already listed moves there.
    virtual HRESULT AddCtrl(IKVTCtrlBase* pCtrl) = 0;
    virtual HRESULT Unused8() { return E_NOTIMPL; }
    // Takes the control off the drawing list: not drawn, not touched.
    virtual HRESULT RemoveCtrl(IKVTCtrlBase* pCtrl) = 0;
    virtual HRESULT Unused10() { return E_NOTIMPL; }
    virtual HRESULT Unused11() { return E_NOTIMPL; }
    virtual HRESULT Unused12() { return E_NOTIMPL; }
    virtual HRESULT Unused13() { return E_NOTIMPL; }
    virtual HRESULT Unused14() { return E_NOTIMPL; }
    virtual HRESULT Unused15() { return E_NOTIMPL; }
    virtual HRESULT Unused16() { return E_NOTIMPL; }
    virtual HRESULT Unused17() { return E_NOTIMPL; }
    virtual HRESULT Unused18() { return E_NOTIMPL; }
    virtual HRESULT Unused19() { return E_NOTIMPL; }
    virtual HRESULT Unused20() { return E_NOTIMPL; }
    virtual HRESULT Unused21() { return E_NOTIMPL; }
    virtual HRESULT Unused22() { return E_NOTIMPL; }
    virtual HRESULT Unused23() { return E_NOTIMPL; }
    virtual HRESULT Unused24() { return E_NOTIMPL; }
    // Image nIndex of a skin package (or a picture file with index 0) into
    // *ppImage with one reference; 0 loaded, non-zero not (then *ppImage null).
    virtual HRESULT LoadKSkinImage(LPCWSTR lpszSkin, int nIndex, IKVTImage** ppImage) = 0;
    // A blank image (the skin manager's CreateImage with the same values).
    virtual HRESULT CreateImage(IKVTImage** ppImage, int nWidth, int nHeight, int nBitsPerPixel, int nFlag1,
                                COLORREF crKey, int nFlag2, int nSurfaceBits, int nFlag3) = 0;
    // A device-independent bitmap of 16 bits per pixel and an image over it.
    virtual HRESULT CreateDIBImage(int nWidth, int nHeight, HBITMAP* phBitmap, IKVTImage** ppImage,
                                   void** ppBits) = 0;
    virtual HRESULT Unused28() { return E_NOTIMPL; }
    // The number of images of a skin package into *pnCount (0 when unreadable).
    virtual HRESULT GetKSkinImageCount(LPCWSTR lpszSkin, int* pnCount) = 0;
};

// The host's system services. A path that a page hands over is never run.
// {9D3E5A72-1B4C-4E8F-A6D0-2C7B9E1F3A84}
PLAT_GUID(IID_IProcessor, 0x9D3E5A72, 0x1B4C, 0x4E8F, 0xA6, 0xD0, 0x2C, 0x7B, 0x9E, 0x1F, 0x3A, 0x84);

struct IProcessor : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    virtual HRESULT Unused4() { return E_NOTIMPL; }
    virtual HRESULT Unused5() { return E_NOTIMPL; }
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    virtual HRESULT Unused7() { return E_NOTIMPL; }
    // Runs the navigation program and returns when it ends (10: it was
    // already running).
    virtual int RunNaviSoft() = 0;
    virtual HRESULT StartProgram(LPCWSTR lpszPath) = 0;
    virtual HRESULT Unused10() { return E_NOTIMPL; }
    virtual HRESULT Unused11() { return E_NOTIMPL; }
    virtual HRESULT Unused12() { return E_NOTIMPL; }
    virtual HRESULT Unused13() { return E_NOTIMPL; }
    // The navigation program's path (at most MAX_PATH characters with the
    // terminator) and a second text (at most 256); *pnType a kind number.
    virtual HRESULT GetNaviPath(int* pnType, LPWSTR lpszPath, LPWSTR lpszText) = 0;
    // Stores the navigation program's path the user chose (nKind 0).
    virtual HRESULT SetNaviPath(int nKind, LPWSTR lpszPath) = 0;
    virtual HRESULT Unused16() { return E_NOTIMPL; }
    virtual HRESULT Unused17() { return E_NOTIMPL; }
    virtual HRESULT Unused18() { return E_NOTIMPL; }
    // Appends the language names to *pNames and writes the current one into
    // lpszCurrent (a buffer of KVT_LANGUAGE_NAME_SIZE characters).
    virtual HRESULT GetLanguage(KVTTextList* pNames, LPWSTR lpszCurrent) = 0;
    virtual HRESULT SetLanguage(LPCWSTR lpszName) = 0;
    virtual HRESULT Unused21() { return E_NOTIMPL; }
    virtual HRESULT Unused22() { return E_NOTIMPL; }
    virtual HRESULT Unused23() { return E_NOTIMPL; }
    virtual HRESULT Unused24() { return E_NOTIMPL; }
    virtual HRESULT Unused25() { return E_NOTIMPL; }
    virtual HRESULT Unused26() { return E_NOTIMPL; }
    virtual HRESULT Unused27() { return E_NOTIMPL; }
    virtual HRESULT Unused28() { return E_NOTIMPL; }
    virtual HRESULT Unused29() { return E_NOTIMPL; }
    virtual HRESULT Unused30() { return E_NOTIMPL; }
    virtual HRESULT Unused31() { return E_NOTIMPL; }
    virtual HRESULT Unused32() { return E_NOTIMPL; }
    virtual HRESULT Unused33() { return E_NOTIMPL; }
    virtual HRESULT Unused34() { return E_NOTIMPL; }
    virtual HRESULT Unused35() { return E_NOTIMPL; }
    virtual HRESULT Unused36() { return E_NOTIMPL; }
    virtual HRESULT Unused37() { return E_NOTIMPL; }
    virtual HRESULT Unused38() { return E_NOTIMPL; }
    // The GPS port's state (pages pass 2); 0 lets a baud scan start.
    virtual int GetGpsPortState(int nPort) = 0;
    virtual HRESULT Unused40() { return E_NOTIMPL; }
    virtual HRESULT Unused41() { return E_NOTIMPL; }
    virtual HRESULT Unused42() { return E_NOTIMPL; }
    virtual HRESULT Unused43() { return E_NOTIMPL; }
    virtual HRESULT Unused44() { return E_NOTIMPL; }
    virtual HRESULT ResetGpsMonitor() = 0;
    virtual HRESULT Unused46() { return E_NOTIMPL; }
    // Starts the GPS baud scan, drawing its monitor into the page's window:
    // the key colour, four colours and the monitor's rectangle.
    virtual HRESULT StartGpsBaudScan(HWND hWnd, COLORREF crKey, COLORREF cr1, COLORREF cr2, COLORREF cr3,
                                     COLORREF cr4, RECT rcMonitor) = 0;
    virtual HRESULT GpsDisplayUpdated() = 0;
    virtual HRESULT Unused49() { return E_NOTIMPL; }
    // Appends one name per time zone to *pZones and sets *pCurrent to the
    // current zone's; non-zero when done.
    virtual BOOL RetrieveTimeDateOptionParam(KVTTextList* pZones, std::u16string* pCurrent) = 0;
    // The local date and time in zone nZone.
    virtual HRESULT GetTimeZoneTime(SYSTEMTIME* pResult, int nZone) = 0;
    // Moves the unit to zone nZone with the date and time `now`; *pResult the
    // new local time; 0 when done.
    virtual int ChangeTimeZone(SYSTEMTIME* pResult, int nZone, SYSTEMTIME now) = 0;
    // Appends the system information: device id, system version, two RAM
    // figures (kilobytes), two flash texts.
    virtual HRESULT GetSystemInfo(KVTTextList* pInfo) = 0;
};

// Reached from IProcessor by QueryInterface.
// {3EDAA40F-1039-41F5-AF44-B21D266B00A8}
PLAT_GUID(IID_IKVTRunState, 0x3EDAA40F, 0x1039, 0x41F5, 0xAF, 0x44, 0xB2, 0x1D, 0x26, 0x6B, 0x00, 0xA8);
struct IKVTRunState : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    // Non-zero while the navigation program runs.
    virtual int GetRunState() = 0;
};

// {6A58B29F-BAFF-44FF-97C2-82D101F7750F}
PLAT_GUID(IID_IKVTPageNotify, 0x6A58B29F, 0xBAFF, 0x44FF, 0x97, 0xC2, 0x82, 0xD1, 0x01, 0xF7, 0x75, 0x0F);
struct IKVTPageNotify : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    // Pages pass (code, 0, 0): 1002 the navigation page, 1003 the language page.
    virtual HRESULT NotifyPageEvent(UINT uCode, WPARAM wParam, LPARAM lParam) = 0;
    // The same operation under the name the settings pages use.
    HRESULT NotifyPage(UINT uCode, WPARAM wParam, LPARAM lParam) { return NotifyPageEvent(uCode, wParam, lParam); }
};

// Reached from IProcessor by QueryInterface: the languages the unit offers.
// {2C9C8DDF-9B7A-4B33-905A-84C72FBF5B0C}
PLAT_GUID(IID_IKVTLangInfo, 0x2C9C8DDF, 0x9B7A, 0x4B33, 0x90, 0x5A, 0x84, 0xC7, 0x2F, 0xBF, 0x5B, 0x0C);
struct IKVTLangInfo : IUnknown {
    // Appends the language names and their countries' names (one each) and
    // writes the current language's name into lpszCurrent (260 characters
    // with the terminator).
    virtual HRESULT GetLanguageList(KVTTextList* pNames, LPWSTR lpszCurrent, KVTTextList* pCountries) = 0;
};

// Reached from ICtrlManger by QueryInterface: images of a skin package by name.
// {BD509D9C-3A08-4B3D-AE66-A320973AA601}
PLAT_GUID(IID_IKVTSkinIndex, 0xBD509D9C, 0x3A08, 0x4B3D, 0xAE, 0x66, 0xA3, 0x20, 0x97, 0x3A, 0xA6, 0x01);
struct IKVTSkinIndex : IUnknown {
    // The number of the image of that name in the skin package (pages pass 0
    // as nFlag).
    virtual int GetImageIndex(LPCWSTR lpszSkin, LPCWSTR lpszName, int nFlag) = 0;
};

// One entry of the host's phonebook search service: its key as added (cut to
// 95 characters) and its number, each zero-terminated.
#define PBINFO_KEY_CHARS 96
#define PBINFO_NUMBER_CHARS 132
struct _pbinfo {
    WCHAR szKey[PBINFO_KEY_CHARS];
    WCHAR szNumber[PBINFO_NUMBER_CHARS];
};
static_assert(offsetof(_pbinfo, szNumber) == 192 && sizeof(_pbinfo) == 456);

// The host's phonebook search service (interface id 4, handed by the host,
// never queried). Entries stay until Clear. An array GetAll or Find hands out
// belongs to the service and stays valid until its next call; the entries it
// points to until Clear.
// {5F0C2B4D-8E61-4A37-9D2A-6B3E71C4F085}
PLAT_GUID(IID_IPhonebookSearch, 0x5F0C2B4D, 0x8E61, 0x4A37, 0x9D, 0x2A, 0x6B, 0x3E, 0x71, 0xC4, 0xF0, 0x85);
struct IPhonebookSearch : IUnknown {
    // Adds an entry: its key (the name, or the number when the name is
    // empty) and its number.
    virtual void AddEntry(LPCWSTR lpszKey, LPCWSTR lpszNumber) = 0;
    virtual HRESULT Unused4() { return E_NOTIMPL; }
    // Removes every entry.
    virtual void Clear() = 0;
    // Called after a batch of AddEntry and before every Find: GetAll and Find
    // then answer over all entries.
    virtual void Reset() = 0;
    // Every entry in display order (Compare's); *pnCount their number. Null
    // when there is none.
    virtual _pbinfo** GetAll(int* pnCount) = 0;
    // The entries that match the query, in display order ("" matches all);
    // null when none does.
    virtual _pbinfo** Find(LPCWSTR lpszQuery, int* pnCount) = 0;
    // Above 0 when the key sorts after the text, below 0 before it, 0 equal.
    virtual int Compare(LPCWSTR lpszKey, LPCWSTR lpszText) = 0;
};

// The page framework's layout loader (every page's m_pIXmlLoader). The lists
// it hands out belong to the loader and stay valid while the loader lives;
// loading the same file again hands out the same list.
typedef std::vector<stCtrlData*> KVTCtrlDataList;
// {E2A4C6B8-3D5F-4A71-8C93-B5D7F1E3A9C2}
PLAT_GUID(IID_IKVTXmlLoader, 0xE2A4C6B8, 0x3D5F, 0x4A71, 0x8C, 0x93, 0xB5, 0xD7, 0xF1, 0xE3, 0xA9, 0xC2);
struct IKVTXmlLoader : IUnknown {
    // A bare file name is taken from the program folder. S_OK with *ppList
    // set; a missing or damaged file gives E_FAIL and a null *ppList.
    virtual HRESULT LoadCtrlList(LPCWSTR lpszXmlFile, KVTCtrlDataList** ppList) = 0;
};
