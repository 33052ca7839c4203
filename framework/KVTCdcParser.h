// The CD changer parser "ChangerParser.dll". One object answers IKVTCdc,
// IKVTCdcInfo and IKVTEventSource; it reports with WM_KVTCHANGERINFO (wParam
// the item code, lParam a pointer to the code's record, valid only while the
// handler runs). Operations in their fixed slot order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {DBF1BD6F-BE63-4B70-9E4E-347A48D778DB}
PLAT_GUID(CLSID_KVTCdc, 0xDBF1BD6F, 0xBE63, 0x4B70, 0x9E, 0x4E, 0x34, 0x7A, 0x48, 0xD7, 0x78, 0xDB);
// {F8E68C47-BB05-43E0-8191-BE1926EFD421}
PLAT_GUID(IID_IKVTCdc, 0xF8E68C47, 0xBB05, 0x43E0, 0x81, 0x91, 0xBE, 0x19, 0x26, 0xEF, 0xD4, 0x21);
// {DF5E6530-A5E7-43E3-B05E-9A91C8C8E342}
PLAT_GUID(IID_IKVTCdcInfo, 0xDF5E6530, 0xA5E7, 0x43E3, 0xB0, 0x5E, 0x9A, 0x91, 0xC8, 0xC8, 0xE3, 0x42);

#define KVT_CDC_DLL u"ChangerParser.dll"

struct IKVTCdc : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    // Asks for item uCode: pages pass WM_KVTCHANGERINFO as uMsg and 0 as
    // uParam; answered later with WM_KVTCHANGERINFO of that code.
    virtual HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) = 0;
};

// The changer's second interface: pages hold it and release it, never call it.
struct IKVTCdcInfo : IUnknown {};

// Item codes of WM_KVTCHANGERINFO.
#define WPARAM_CHANGER_PLAYSTATE 1   // CHANGERPLAYSTATE
#define WPARAM_CHANGER_PLAYINFO 3    // CHANGERPLAYINFO
#define WPARAM_CHANGER_PLAYTIME 13   // CHANGERPLAYINFO (disc and times)
#define WPARAM_CHANGER_ALLINFO 14    // request only: every item

// WPARAM_CHANGER_PLAYSTATE.
struct CHANGERPLAYSTATE {
    int32_t nState;        // 0-9, else no state text
    int32_t nRepeat;       // 0 off, 1 the track repeats
    int32_t nPlayMode;     // bits: 1 random, 2 the intro scan
    int32_t nSpeed;        // multiplier of states 3 and 4; 0 none
};
static_assert(offsetof(CHANGERPLAYSTATE, nSpeed) == 12 && sizeof(CHANGERPLAYSTATE) == 16);

// WPARAM_CHANGER_PLAYINFO and WPARAM_CHANGER_PLAYTIME.
struct CHANGERPLAYINFO {
    int32_t nTrack;
    int32_t nTotalTracks;  // 0 no count, -1 no track shown
    int32_t nDisc;         // -1 none
    int32_t nTotalH;       // -1 no total time
    int32_t nTotalM;
    int32_t nTotalS;
    int32_t nElapsedH;     // -1 no elapsed time
    int32_t nElapsedM;
    int32_t nElapsedS;
};
static_assert(offsetof(CHANGERPLAYINFO, nDisc) == 8 && offsetof(CHANGERPLAYINFO, nTotalH) == 12);
static_assert(offsetof(CHANGERPLAYINFO, nElapsedH) == 24 && offsetof(CHANGERPLAYINFO, nElapsedS) == 32);
static_assert(sizeof(CHANGERPLAYINFO) == 36);

inline constexpr KVTItemDecl kChangerItemDecls[] = {
    {WPARAM_CHANGER_PLAYSTATE, KVTItemKind::Record, sizeof(CHANGERPLAYSTATE), "play state"},
    {WPARAM_CHANGER_PLAYINFO, KVTItemKind::Record, sizeof(CHANGERPLAYINFO), "play information"},
    {WPARAM_CHANGER_PLAYTIME, KVTItemKind::Record, sizeof(CHANGERPLAYINFO), "play time"},
};
inline constexpr KVTItemTable kChangerItems{kChangerItemDecls};
