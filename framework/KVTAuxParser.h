// The AUX input parser "KVTAuxParser.dll": the unit's two AUX inputs. One
// object answers IKVTAux and IKVTEventSource; it reports with WM_KVTAUXINFO
// (wParam the item code, lParam a plain integer). Operations in their fixed
// slot order after IUnknown's three; the AUX page sends it no key.
#pragma once

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {676A5C4E-8665-412A-BD69-E261516E7D96}
PLAT_GUID(CLSID_KVTAux, 0x676A5C4E, 0x8665, 0x412A, 0xBD, 0x69, 0xE2, 0x61, 0x51, 0x6E, 0x7D, 0x96);
// {B651F073-AB8C-4F39-B861-300641A75F2B}
PLAT_GUID(IID_IKVTAux, 0xB651F073, 0xAB8C, 0x4F39, 0xB8, 0x61, 0x30, 0x06, 0x41, 0x75, 0xF2, 0x2B);

#define KVT_AUX_DLL u"KVTAuxParser.dll"

struct IKVTAux : IUnknown {
    virtual HRESULT Unused3() { return E_NOTIMPL; }
    virtual HRESULT Unused4() { return E_NOTIMPL; }
    virtual HRESULT Unused5() { return E_NOTIMPL; }
    // Asks for item uCode of message uMsg (WM_KVTAUXINFO); uParam is 0.
    // Answered later with that message and code.
    virtual HRESULT RequestInfo(UINT uMsg, UINT uCode, UINT uParam) = 0;
};

// Item codes of WM_KVTAUXINFO, each a plain integer.
#define WPARAM_AUX_WORKSTATUS 2   // the input's work status
#define WPARAM_AUX_INPUTSTATE 3   // the active input: 1 first, 2 second

#define AUX_STATUS_NOSIGNAL 2

inline constexpr KVTItemDecl kAuxItemDecls[] = {
    {WPARAM_AUX_WORKSTATUS, KVTItemKind::Value, 0, "work status"},
    {WPARAM_AUX_INPUTSTATE, KVTItemKind::Value, 0, "input state"},
};
inline constexpr KVTItemTable kAuxItems{kAuxItemDecls};
