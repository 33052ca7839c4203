// Text drawing shared by the control libraries: a text placed in a rectangle
// by its alignment, shortened with "..." (or "...:" for a text ending in ':')
// when it is too wide.
#pragma once

#include "KVTString.h"
#include "Platform.h"

// No background box behind the text.
constexpr COLORREF kNoTextBackground = 0xFF00FF;

// Draws pText in rc aligned by uFormat (DT_CENTER, DT_RIGHT, DT_VCENTER),
// clipped to *prcClip (rc when null). A text wider than rc is cut to the
// longest prefix that leaves the suffix 0 to 2 pixels of slack; a rectangle
// narrower than the suffix shows "..." alone. crBack other than
// kNoTextBackground fills the box of the drawn string behind it.
void DrawShortenedText(HDC hdc, const CKVTString* pText, RECT rc, UINT uFormat, COLORREF crBack, const RECT* prcClip);
