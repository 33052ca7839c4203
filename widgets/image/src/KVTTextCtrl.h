// CKVTTextCtrl: the control text centred both ways in the control, in its
// font (Tahoma 20 by default) and its text colour turned by the library hue,
// shortened with "..." when too wide.
#pragma once

#include "KVTBaseCtrl.h"

class CKVTTextCtrl : public CKVTBaseCtrl {
public:
    CKVTTextCtrl();

    // Leaves the device context with its previous font and text colour.
    int Draw(HDC hdc, IKVTImage* pTarget, void* pBits, void* pBufDesc, RECT rcPaint) override;
};
