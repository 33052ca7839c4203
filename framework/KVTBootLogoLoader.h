// The boot-logo loader: an outside in-process COM server ("BootLogoLoader.dll",
// program id "BootLogo.Object") that knows the built-in car logos of the logo
// package, makes the data of a logo (a built-in one or a picture file) and
// writes the chosen logo into the unit's boot-logo store. The car-logo page
// finds it by its program id. Its operations keep their slots; the two the
// page never calls are placeholders answering E_NOTIMPL.
#pragma once

#include "plat/Com.h"

// {7412CB06-4E6F-48D3-8962-0242F5B469EB}
PLAT_GUID(IID_IBootLogoLoader, 0x7412CB06, 0x4E6F, 0x48D3, 0x89, 0x62, 0x02, 0x42, 0xF5, 0xB4, 0x69, 0xEB);
// {3C9E5A71-B2D4-4F08-9A6E-51D7C0E2B834}: the class the program id names.
PLAT_GUID(CLSID_BootLogoLoader, 0x3C9E5A71, 0xB2D4, 0x4F08, 0x9A, 0x6E, 0x51, 0xD7, 0xC0, 0xE2, 0xB8, 0x34);

#define BOOTLOGO_PROGID u"BootLogo.Object"
#define BOOTLOGO_DLL u"BootLogoLoader.dll"
// WriteBootLogo's first argument: the logo shown at start-up.
#define BOOTLOGO_STARTUP 1

// Positions after IUnknown's three are given as numbers. Data handed out is
// an array of the caller's to release with delete[].
struct IBootLogoLoader : IUnknown {
    // 3: opens the logo package at lpszPath; 0 on success, with the number of
    // built-in logos in *pnCount (*pnSecond: the loader's own, not used).
    virtual HRESULT OpenLogoPackage(LPCWSTR lpszPath, int* pnSecond, int* pnCount) = 0;
    // 4, 5
    virtual HRESULT Unused04() { return E_NOTIMPL; }
    virtual HRESULT Unused05() { return E_NOTIMPL; }
    // 6: the logo data made from the picture file: *ppData and its size in
    // *pnSize; a null buffer or size 0 when it fails.
    virtual HRESULT LoadLogoData(BYTE** ppData, LPCWSTR lpszPicture, int* pnSize) = 0;
    // 7: the same for built-in logo nIndex.
    virtual HRESULT GetLogoData(BYTE** ppData, int nIndex, int* pnSize) = 0;
    // 8: takes the logo data into the boot-logo store (nKind BOOTLOGO_STARTUP).
    virtual HRESULT WriteBootLogo(int nKind, BYTE* pData, int nSize) = 0;
};
