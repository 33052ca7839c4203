// The virtual disc parser "KVTDvdVirtParser.dll": discs copied to the unit's
// storage. One object answers IKVTDvdVirt, IKVTDvdVirtEx and IKVTEventSource;
// it reports with WM_KVTDVDVIRTINFO (wParam the item code, lParam a value or a
// record, valid only while the handler runs). Operations in their fixed slot
// order after IUnknown's three.
#pragma once

#include <cstddef>
#include <cstdint>

#include "KVTEventSource.h"
#include "KVTItems.h"
#include "KVTMessages.h"
#include "Platform.h"

// {A1A0C1EC-8947-449A-B8D7-662B32630770}
PLAT_GUID(CLSID_KVTDvdVirt, 0xA1A0C1EC, 0x8947, 0x449A, 0xB8, 0xD7, 0x66, 0x2B, 0x32, 0x63, 0x07, 0x70);
// {879CEEA2-8394-41A7-A93E-190BEE04834F}
PLAT_GUID(IID_IKVTDvdVirt, 0x879CEEA2, 0x8394, 0x41A7, 0xA9, 0x3E, 0x19, 0x0B, 0xEE, 0x04, 0x83, 0x4F);
// {EEA899E1-A84E-44F9-969F-B593A44C3D05}
PLAT_GUID(IID_IKVTDvdVirtEx, 0xEEA899E1, 0xA84E, 0x44F9, 0x96, 0x9F, 0xB5, 0x93, 0xA4, 0x4C, 0x3D, 0x05);

#define KVT_DVDVIRT_DLL u"KVTDvdVirtParser.dll"

// SendCmd commands.
#define DVDVIRTCMD_PLAYROW 1   // (row, data item 0): play the touched row
#define DVDVIRTCMD_LISTUP 3    // (0, 0): the track list is set up

struct IKVTDvdVirt : IUnknown {
    // A control's key bound as a parser key: pressed, held, released.
    virtual HRESULT OnKeyDown(UINT uKeyID) = 0;
    virtual HRESULT OnKeyHold(UINT uKeyID) = 0;
    virtual HRESULT OnKeyUp(UINT uKeyID) = 0;
    virtual HRESULT Unused6() { return E_NOTIMPL; }
    // A command (DVDVIRTCMD_*) with two values.
    virtual HRESULT SendCmd(UINT uCmd, int nValue1, int nValue2) = 0;
    // Asks for item uCode; answered later with WM_KVTDVDVIRTINFO of that code.
    virtual HRESULT RequestInfo(UINT uCode) = 0;
};

// Data items of ReadData.
#define DVDVIRTDATA_ITEM0 0        // 4 bytes, passed on with DVDVIRTCMD_PLAYROW
#define DVDVIRTDATA_DISC 1         // 4 bytes: the current disc slot 1-6
#define DVDVIRTDATA_WORKSTATUS 11  // 16 bytes: a DVDVIRTWORKSTATUS

struct IKVTDvdVirtEx : IUnknown {
    // Copies data item uItem into the caller's buffer of uLength bytes at
    // once; non-zero when copied. A missing item leaves the buffer as it is.
    virtual BOOL ReadData(UINT uItem, void* pBuffer, UINT uLength) = 0;
};

// Item codes of WM_KVTDVDVIRTINFO.
#define WPARAM_DVDVIRT_WORKSTATUS 1   // DVDVIRTWORKSTATUS
#define WPARAM_DVDVIRT_PROGRESS 3     // DVDVIRTPROGRESS: disc and track
#define WPARAM_DVDVIRT_CLEARLIST 4    // value, not used: the track list is emptied
#define WPARAM_DVDVIRT_TIME 5         // DVDVIRTPROGRESS: the times
#define WPARAM_DVDVIRT_TRACKROW 13    // DVDVIRTTRACKROW
#define WPARAM_DVDVIRT_ROWREMOVE 14   // value: row index in the low 16 bits
#define WPARAM_DVDVIRT_ROWSELECT 15   // value: row number counted from 1

#define DVDVIRT_STATUS_RECORDING 7

// WPARAM_DVDVIRT_WORKSTATUS, and data item 11.
struct DVDVIRTWORKSTATUS {
    int32_t nStatus;       // 0-6 play states, 7 recording
    int32_t nReserved[2];
    int32_t nSpeed;        // multiplier of states 3 and 4; -1 or 0 none
};
static_assert(offsetof(DVDVIRTWORKSTATUS, nSpeed) == 12 && sizeof(DVDVIRTWORKSTATUS) == 16);

// WPARAM_DVDVIRT_PROGRESS and WPARAM_DVDVIRT_TIME.
struct DVDVIRTPROGRESS {
    int32_t nTrack;        // from 1
    int32_t nTotalTracks;  // 0 no count
    int32_t nDisc;         // slot 1-6; -1 none
    int32_t nTotalH;       // -1 no total time
    int32_t nTotalM;
    int32_t nTotalS;
    int32_t nElapsedH;     // -1 no elapsed time
    int32_t nElapsedM;
    int32_t nElapsedS;
};
static_assert(offsetof(DVDVIRTPROGRESS, nDisc) == 8 && offsetof(DVDVIRTPROGRESS, nTotalH) == 12);
static_assert(offsetof(DVDVIRTPROGRESS, nElapsedH) == 24 && sizeof(DVDVIRTPROGRESS) == 36);

// WPARAM_DVDVIRT_TRACKROW: a list row with its text held as the parser's
// string object holds it: up to 7 characters inline at 16 while the capacity
// is below 8, else a pointer there. Read it with the media pages' bounded
// track-row reader, never as a C string: the text may lack its NUL.
#define DVDVIRT_ROW_INLINE 8       // inline room, in characters, with the NUL
struct DVDVIRTTRACKROW {
    int32_t nReserved;
    int32_t nRow;          // from 1
    int32_t bCurrent;      // non-zero: the track now playing
    int32_t nTextReserved; // first word of the string object
    union {
        WCHAR szInline[DVDVIRT_ROW_INLINE];
        const WCHAR* pszText;
    } text;
    int32_t nLength;       // characters
    int32_t nCapacity;     // characters; below 8: the text is inline
};
static_assert(offsetof(DVDVIRTTRACKROW, nRow) == 4 && offsetof(DVDVIRTTRACKROW, bCurrent) == 8);
static_assert(offsetof(DVDVIRTTRACKROW, text) == 16 && offsetof(DVDVIRTTRACKROW, nLength) == 32);
static_assert(offsetof(DVDVIRTTRACKROW, nCapacity) == 36 && sizeof(DVDVIRTTRACKROW) == 40);

inline constexpr KVTItemDecl kDvdVirtItemDecls[] = {
    {WPARAM_DVDVIRT_WORKSTATUS, KVTItemKind::Record, sizeof(DVDVIRTWORKSTATUS), "work status"},
    {WPARAM_DVDVIRT_PROGRESS, KVTItemKind::Record, sizeof(DVDVIRTPROGRESS), "progress"},
    {WPARAM_DVDVIRT_CLEARLIST, KVTItemKind::Value, 0, "list cleared"},
    {WPARAM_DVDVIRT_TIME, KVTItemKind::Record, sizeof(DVDVIRTPROGRESS), "time"},
    {WPARAM_DVDVIRT_TRACKROW, KVTItemKind::Pointers, sizeof(DVDVIRTTRACKROW), "track row"},
    {WPARAM_DVDVIRT_ROWREMOVE, KVTItemKind::Value, 0, "row removed"},
    {WPARAM_DVDVIRT_ROWSELECT, KVTItemKind::Value, 0, "row selected"},
};
inline constexpr KVTItemTable kDvdVirtItems{kDvdVirtItemDecls};
