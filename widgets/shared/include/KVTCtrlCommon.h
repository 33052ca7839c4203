// Small pieces the controls and factories of both control libraries share:
// signed arguments, the default control font, the collection of the variadic list arguments,
// the design-to-screen scaling and the factory over a class table.
#pragma once

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <vector>

#include "KVTCtrlInterface.h"

// A number handed in wParam or lParam: the unit's 32-bit value, read from
// the low 32 bits as a signed int.
inline int ArgInt(WPARAM v) { return static_cast<int>(static_cast<uint32_t>(v)); }
inline int ArgInt(LPARAM v) { return static_cast<int>(static_cast<uint32_t>(v)); }

// A LOGFONTW of the face "Tahoma" at the given height, weight 400, default
// charset and ClearType quality, everything else zero.
inline LOGFONTW TahomaFont(LONG nHeight) {
    LOGFONTW lf{};
    lf.lfHeight = nHeight;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;  // DEFAULT_CHARSET
    lf.lfQuality = 5;  // CLEARTYPE_QUALITY
    const WCHAR face[] = u"Tahoma";
    for (size_t i = 0; i < sizeof(face) / sizeof(face[0]); ++i) lf.lfFaceName[i] = face[i];
    return lf;
}

// Collects nCount variadic values of type T into a vector. Every value type
// of the list operations (int, COLORREF, pointers) passes through "..."
// unpromoted.
template <class T>
std::vector<T> CollectArgs(int nCount, va_list args) {
    std::vector<T> values;
    for (int i = 0; i < nCount; ++i) values.push_back(va_arg(args, T));
    return values;
}

// Fills the vector vt with the nCount values that follow the argument nCount
// of the enclosing variadic operation. va_start and va_end must stay in the
// variadic function itself, hence a macro.
#define COLLECT_ARGS(vt, nCount)                                                 \
    do {                                                                         \
        va_list args;                                                            \
        va_start(args, nCount);                                                  \
        vt = CollectArgs<std::decay_t<decltype(vt)>::value_type>(nCount, args); \
        va_end(args);                                                            \
    } while (0)

// Design-to-screen scaling with 16.16 fixed-point factors per axis (signed
// division, arithmetic shifts).
struct CtrlScale {
    CtrlScale(const RECT& rcDesign, const RECT& rcScreen)
        : sx(Factor(rcScreen.right - rcScreen.left, rcDesign.right - rcDesign.left)),
          sy(Factor(rcScreen.bottom - rcScreen.top, rcDesign.bottom - rcDesign.top)) {}
    // rc scaled, then widened by the margins (added to each edge).
    RECT Map(const RECT& rc, const RECT& rcMargins) const {
        return {Coord(rc.left, sx) + rcMargins.left, Coord(rc.top, sy) + rcMargins.top,
                Coord(rc.right, sx) + rcMargins.right, Coord(rc.bottom, sy) + rcMargins.bottom};
    }

private:
    static int64_t Factor(LONG screen, LONG design) { return (static_cast<int64_t>(screen) * 65536) / design; }
    static LONG Coord(LONG v, int64_t factor) { return static_cast<LONG>((static_cast<int64_t>(v) * factor) >> 16); }
    int64_t sx, sy;
};

// The maker of a control class of a library's table.
template <class Base>
struct CtrlMakerRow {
    const GUID* pClsid;
    Base* (*pfnMake)();
};

// The factory over a library's class table (compared in its order) and the
// makers of the classes built: 1 for an id without a maker or no memory
// (*ppv untouched); else the result of the new control's QueryInterface for
// IKVTCtrlBase, which adds the first reference. Should that fail, the control
// is destroyed and the failure returned.
template <class Base, size_t nClasses, size_t nMakers>
HRESULT CreateCtrlFromTable(const KVTCtrlClass (&classes)[nClasses], const CtrlMakerRow<Base> (&makers)[nMakers],
                            REFCLSID rclsid, void** ppv) {
    Base* (*pfnMake)() = nullptr;
    for (const KVTCtrlClass& cls : classes) {
        if (*cls.pClsid != rclsid) continue;
        const auto row = std::find_if(std::begin(makers), std::end(makers),
                                      [&cls](const CtrlMakerRow<Base>& r) { return r.pClsid == cls.pClsid; });
        if (row != std::end(makers)) pfnMake = row->pfnMake;
        break;
    }
    if (!pfnMake) return 1;
    Base* pCtrl = nullptr;
    try {
        pCtrl = pfnMake();
    } catch (const std::bad_alloc&) {
        return 1;
    }
    HRESULT hr = pCtrl->QueryInterface(IID_IKVTCtrlBase, ppv);
    if (FAILED(hr)) delete pCtrl;
    return hr;
}
